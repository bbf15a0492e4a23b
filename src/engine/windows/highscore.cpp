// highscore.cpp: the high-score table, its insertion and flashing row, and
// the name entry of a player who quits with a high score.
#include "windows/highscore.h"

#include "core/concat.h"
#include "core/money_format.h"
#include "core/state_files.h"
#include "core/text_codec.h"
#include "engine.h"

namespace tb {

namespace {

constexpr std::array<const char*, 10> row_names = {"one", "two",   "three", "four", "five",
                                                   "six", "seven", "eight", "nine", "ten"};
constexpr std::array<const char*, 10> row_labels = {"1.  ", "2.  ", "3.  ", "4.  ", "5.  ",
                                                    "6.  ", "7.  ", "8.  ", "9.  ", "10. "};
constexpr std::size_t name_width = 15;
constexpr Rgb name_text_colour{0, 192, 192};
constexpr Rgb flash_dim{0, 128, 128};
constexpr Rgb flash_bright{0, 255, 255};

Control label(const char* name, Rect r, const char* text, const char* font, int points) {
    Control c{ControlKind::label, name, r};
    c.text = text;
    c.font = font;
    c.font_points = points;
    c.centred = true;
    c.back = side_window_colour;
    return c;
}

Control row_display(std::size_t i) {
    // Rows sit edge to edge, so the ten of them and the buttons fit the window.
    Control c{ControlKind::display, row_names[i], {390, 1080 + static_cast<int>(i) * 450, 6495, 450}};
    c.fore = flash_bright;
    return c;
}

} // namespace

HighscoreForm::HighscoreForm()
    : title(add(label("Label1", {0, 60, 7275, 960}, "Highscores", "Arial Black", 36))),
      picture3(add(picture_button("Picture3", {240, 5760, 1695, 615}, "resetdark"))),
      picture1(add(picture_button("Picture1", {2790, 5760, 1695, 615}, "exitlight"))),
      picture2(add(picture_button("Picture2", {5340, 5760, 1695, 615}, "backlight"))) {
    name = "Highscore";
    caption = "Highscores";
    width = 7275;
    height = 6525;
    back_colour = side_window_colour;
    frame = FrameStyle::tool;
    in_taskbar = false;
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i] = &add(row_display(i));
    picture1.visible = false;
}

EnternamForm::EnternamForm()
    // At 18 points the heading wraps in this small window; 14 keeps it on one line.
    : label1(add(label("Label1", {120, 120, 4140, 975}, "Please Enter Your Name", "Arial Black", 14))),
      label3(add(label("Label3", {240, 1200, 3900, 375}, "", "", 0))),
      text2(add(Control{ControlKind::textbox, "Text2", {240, 1800, 855, 375}})),
      text1(add(Control{ControlKind::textbox, "Text1", {1200, 1800, 2940, 375}})),
      command1(add(Control{ControlKind::button, "Command1", {1200, 2400, 1935, 495}})) {
    name = "Enternam";
    caption = "Enter Your Name";
    width = 4380;
    height = 3060;
    back_colour = side_window_colour;
    background = "back";
    frame = FrameStyle::tool;
    label3.back = {0, 0, 0};
    label3.fore = name_text_colour;
    text2.text = "Name";
    text2.enabled = false;
    text1.back = {0, 0, 0};
    text1.fore = name_text_colour;
    text1.font = "Comic Sans MS";
    text1.font_points = 12;
    command1.text = "Enter Name";
    command1.font = "Arial Black";
    command1.font_points = 12;
}

std::string highscore_row(int row, const std::string& name, Integer score, char point) {
    return row_labels[static_cast<std::size_t>(row - 1)] + name + fixed(pounds(score), point);
}

Highscores::Highscores(Engine& e)
    : flashscore(e.scheduler, "flashscore", 100), timer2(e.scheduler, "Timer2", 200), e_(e) {
    e.add_form(form);
    e.add_form(enternam);
    flashscore.on_tick([this] {
        form.rows[static_cast<std::size_t>(flash_row - 1)]->fore =
            flash_phase == 1 ? flash_dim : flash_bright;
        flash_phase = flash_phase == 1 ? 2 : 1;
    });
    timer2.on_tick([this] {
        const bool first = blink_phase == 1;
        form.picture2.picture = first ? "backdark" : "backlight";
        form.picture1.picture = first ? "exitdark" : "exitlight";
        form.picture3.picture = first ? "resetlight" : "resetdark";
        blink_phase = first ? 2 : 1;
    });

    e.on_menu("Main", "hscoreopen", [this] {
        // While a name is being typed the table is not final: Exit from it
        // would quit without the new entry.
        if (!enternam.loaded)
            show();
    });
    e.on_mouse_down("Highscore", "Picture1", [this] { exit_game(); });
    e.on_mouse_down("Highscore", "Picture2", [this] { back(); });
    e.on_mouse_down("Highscore", "Picture3", [this] { reset(); });
    // Closing either window by its frame while quitting must still save the
    // score and end the program: the close submits the name typed so far, and
    // on the table it is the Exit button. A table left open from before the
    // quit only closes: the name entry still has the score.
    e.on_close("Highscore", [this] {
        if (e_.m.exiting == 1 && !enternam.loaded) {
            exit_game();
            return false;
        }
        unload();
        return true;
    });
    e.on_click("Enternam", "Command1", [this] { submit(); });
    e.on_key_enter("Enternam", [this] { submit(); });
    e.on_close("Enternam", [this] {
        submit();
        return false; // submit has unloaded it already
    });
    e.on_activate("Enternam", [this] { enternam.text1.has_focus = true; });
}

void Highscores::enter_name() {
    enternam.topmost = true;
    e_.sounds.play("clap");
    enternam.label3.text = concat({"You Won ", currency(e_.m.pending_score, e_.decimal_point)});
    enternam.text1.text.assign(1, ' '); // the box's design text, a single blank
    enternam.text1.has_focus = true;
    enternam.show();
}

void Highscores::submit() {
    if (!enternam.loaded)
        return;
    std::string name = storable_name(enternam.text1.text);
    const std::size_t length = utf8_length(name);
    if (length < name_width)
        name.insert(0, name_width - length, ' ');
    // A bank above 32767 is held at the largest score the table can keep.
    e_.m.hs_scores[9] = whole_score(e_.m.pending_score);
    e_.m.hs_names[9] = name;
    e_.m.pending_score = Pence{};
    e_.main_form.start.enabled = false;
    show();
    enternam.unload();
}

void Highscores::insert_last_entry() {
    auto& scores = e_.m.hs_scores;
    auto& names = e_.m.hs_names;
    flash_row = 10;
    for (std::size_t k = 9; k >= 1; --k) {
        if (scores[k - 1] >= scores[k])
            break;
        std::swap(scores[k - 1], scores[k]);
        std::swap(names[k - 1], names[k]);
        flash_row = static_cast<int>(k);
    }
}

void Highscores::draw_rows() {
    for (std::size_t i = 0; i < form.rows.size(); ++i)
        form.rows[i]->text =
            highscore_row(static_cast<int>(i + 1), e_.m.hs_names[i], e_.m.hs_scores[i], e_.decimal_point);
}

void Highscores::show() {
    // Opened again while open, it only comes to the front; but the table that
    // follows name entry always loads afresh, so the new entry goes in.
    if (form.loaded && e_.m.exiting != 1) {
        form.show();
        return;
    }
    if (e_.m.exiting == 1) {
        e_.main_form.visible = false;
        form.picture1.visible = true;
        form.picture2.visible = false;
        form.picture3.visible = false;
    }
    insert_last_entry();
    // A fresh load: no row keeps the dim phase of an earlier opening.
    for (Control* row : form.rows)
        row->fore = flash_bright;
    draw_rows();
    flash_phase = 1;
    blink_phase = 1;
    flashscore.start();
    timer2.start();
    form.show();
}

void Highscores::exit_game() {
    e_.platform.desktop.quit(e_.lifecycle.save_files({hscore_file}) ? 0 : 1);
}

void Highscores::back() {
    unload();
}

void Highscores::reset() {
    flashscore.stop();
    for (std::size_t i = 0; i < 10; ++i) {
        e_.m.hs_scores[i] = 0;
        e_.m.hs_names[i] = std::string(name_width, ' ');
        form.rows[i]->visible = true;
    }
    draw_rows();
}

void Highscores::unload() {
    flashscore.stop();
    timer2.stop();
    form.unload();
}

} // namespace tb
