// main_form.cpp: where every control of the main window sits.
#include "windows/main_form.h"

namespace tb {

namespace {

// The nine trail lamps, bottom to top.
constexpr std::array<const char*, 9> lamp_names = {"numberone",   "numbertwo",   "numberthree",
                                                   "numberfour",  "numberfive",  "numbersix",
                                                   "numberseven", "numbereight", "numbernine"};
// Matched by index with lamp_names: the fourth lamp reads "BONUS" and the ninth, at the top, reads
// "START".
constexpr std::array<const char*, 9> lamp_texts = {"1", "2", "3", "BONUS", "5", "6", "7", "8", "START"};

// Each id names the handler that a module binds with on_menu. For example, "hscoreopen" is bound
// by the high-score window.
Menu game_menu() {
    return {"Game",
            {{"newgame", "New"},
             {"-", "-"},
             {"gstat", "Statistics"},
             {"hscoreopen", "View Highscores"},
             {"-", "-"},
             {"insertcoin", "Insert Coin"},
             {"-", "-"},
             {"updatecheck", "Check for Update"},
             {"-", "-"},
             {"exitgame", "Exit"}}};
}

// The six display entries choose the LED display's lit colour. Red matches led_design_colour.
Menu options_menu() {
    return {"Options",
            {{"fastspin", "Fast Reelspin"},
             {"slowspin", "Slow Reelspin"},
             {"randomspin", "Random Reelspin"},
             {"-", "-"},
             {"soundon", "Sound On"},
             {"soundoff", "Sound Off"},
             {"-", "-"},
             {"red", "Red Display"},
             {"purple", "Purple Display"},
             {"pink", "Pink Display"},
             {"blue", "Blue Display"},
             {"yellow", "Yellow Display"},
             {"green", "Green Display"},
             {"-", "-"},
             {"flashon", "Flashing Logo On"},
             {"flashoff", "Flashing Logo Off"}}};
}

// "rguidemenu" opens the reel guide and "ab" opens the About box.
Menu help_menu() {
    return {"Help",
            {{"co", "Online Help"},
             {"rguidemenu", "Reel Guide"},
             {"vws", "Visit Website"},
             {"-", "-"},
             {"ab", "About"}}};
}

} // namespace

// The initialisers run in the header's declaration order, which is the draw order, so the reels
// come after the display and the button panel under its buttons.
MainForm::MainForm()
    : toplogo(add(picture_box("toplogo", {0, 0, 12015, 1215}, "title2"))),
      image1(add(picture_box("Image1", {2040, 1320, 6780, 780}, "displayframe"))),
      displayline(add(Control{ControlKind::display, "displayline", {2310, 1560, 6330, 420}})),
      transfer(add(picture_button("transfer", {9000, 1440, 255, 570}, "transferpic"))),
      reel1(add(picture_box("reel1", {2040, 2160, 2175, 4695}, "cbp"))),
      reel2(add(picture_box("reel2", {4320, 2160, 2175, 4695}, "msp"))),
      reel3(add(picture_box("reel3", {6600, 2160, 2175, 4695}, "bsm"))),
      picture1(add(picture_box("picture1", {240, 2160, 1680, 2760}, "nudge0"))),
      nudgenow(add(picture_button("nudgenow", {240, 5040, 1680, 900}, "nudgenowpicdark"))),
      trailheld(add(picture_box("trailheld", {9000, 5760, 1140, 1140}, "trailheld"))),
      picture2(add(picture_box("picture2", {0, 6960, 12015, 1455}, "buttonpanel"))),
      cancelbutton(add(picture_button("cancelbutton", {480, 7200, 1215, 855}, "cancelpicdark"))),
      hold1(add(picture_button("hold1", {2520, 7200, 1215, 855}, "holdpicdark"))),
      hold2(add(picture_button("hold2", {4800, 7200, 1215, 855}, "holdpicdark"))),
      hold3(add(picture_button("hold3", {7080, 7200, 1215, 855}, "holdpicdark"))),
      stopper(add(picture_button("stopper", {9000, 7200, 1215, 855}, "stoppicdark"))),
      start(add(picture_button("start", {10560, 7080, 1320, 1110}, "startpicdark"))) {
    name = "Main";
    // 12000 by 8415 twips is 800 by 561 pixels.
    width = 12000;
    height = 8415;
    background = "back";
    frame = FrameStyle::fixed;
    for (std::size_t i = 0; i < number.size(); ++i) {
        // Lamps step upward by 645 twips. Lamp 1 (i = 0) sits at y 6360 and lamp 9 at 6360 - 8*645
        // = 1200, and each is 570 high, leaving a 75-twip gap.
        Control lamp{ControlKind::label, lamp_names[i], {10200, 6360 - static_cast<int>(i) * 645, 1815, 570}};
        lamp.text = lamp_texts[i];
        // An unlit trail lamp: black figures on dark red.
        lamp.fore = {0, 0, 0};
        lamp.back = {192, 0, 0};
        lamp.font = "Arial Black";
        lamp.font_points = 20.25;
        lamp.border = true;
        // The lamps are added after the seventeen named controls, so they are drawn above them.
        number[i] = &add(lamp);
    }
    // The display starts in its design red until a display option sets another colour.
    displayline.fore = led_design_colour;
    trailheld.visible = false;
    // Only the stopper features light STOP; while it is enabled START stays dark.
    stopper.enabled = false;
    // The menu order is Game, Options, Help, and menu_entry searches them in this order.
    menus = {game_menu(), options_menu(), help_menu()};
}

} // namespace tb
