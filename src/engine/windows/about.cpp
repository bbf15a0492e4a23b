// about.cpp: the start-up banner and the About box.
#include "windows/about.h"

#include "engine.h"

namespace tb {

namespace {

// The banner's length in timer ticks: banner_tick counts one step per tick and, at step 35, stops
// the timer, unloads the banner and loads the main window.
constexpr int banner_steps = 35;
constexpr int sparkle_step = 2;
// The light grey ground of the About box. The helpers below give it to labels because a Control's
// own default ground is white.
constexpr Rgb dialog_colour{192, 192, 192};

Control label(const char* name, Rect r, std::string text) {
    Control c{ControlKind::label, name, r};
    c.text = std::move(text);
    c.back = dialog_colour;
    return c;
}

// Push buttons keep the Control defaults for colours and font.
Control push_button(const char* name, Rect r, const char* text) {
    Control c{ControlKind::button, name, r};
    c.text = text;
    return c;
}

// A frame control whose rect has zero height draws as a horizontal rule in its fore colour.
Control line(const char* name, Rect r, Rgb colour) {
    Control c{ControlKind::frame, name, r};
    c.fore = colour;
    return c;
}

} // namespace

// 6960 by 870 twips is 464 by 58 pixels at 15 twips per pixel. The "banner" picture covers the
// whole area, since the window has no frame.
SoftwareForm::SoftwareForm() {
    name = "Software";
    width = 6960;
    height = 870;
    background = "banner";
    frame = FrameStyle::borderless;
    in_taskbar = false;
}

// The add calls run in the header's member order, which is also the draw order. Each reference
// stays valid because controls is a deque that only grows at the back.
AboutForm::AboutForm()
    : pic_icon(add(Control{ControlKind::picture, "picIcon", {240, 240, 480, 480}})),
      lbl_title(add(label("lblTitle", {1050, 240, 3885, 480}, ""))),
      lbl_version(add(label("lblVersion", {1050, 780, 3885, 225}, ""))),
      lbl_description(add(label("lblDescription", {1050, 1125, 3885, 1170},
                                "Tumblebrass is a realistic simulation game based on a real UK Fruit Machine "
                                "with a \xC2\xA3"
                                "15 Jackpot Repeater and a separate feature board."))),
      lbl_disclaimer(add(label("lblDisclaimer", {255, 2625, 3720, 825},
                               "A game of amusement only: no money is staked or won, and the machine's odds "
                               "are its own. Play for fun."))),
      // Wide enough for "System Info..." in the desktop's own button font.
      cmd_ok(add(push_button("cmdOK", {4080, 2625, 1425, 345}, "OK"))),
      cmd_sys_info(add(push_button("cmdSysInfo", {4080, 3075, 1425, 345}, "&System Info..."))) {
    name = "About";
    width = 5730;
    height = 3555;
    back_colour = dialog_colour;
    frame = FrameStyle::dialog;
    in_taskbar = false;
    pic_icon.picture = "icon";
    // The title's text is left empty here; show_about fills it from the engine's title on each
    // opening.
    lbl_title.font_points = 14;
    lbl_title.bold = true;
    // An etched separator above the buttons: white under grey.
    add(line("Line1(0)", {84, 2430, 5225, 0}, {128, 128, 128}));
    // The white rule sits 14 twips right and 15 twips (one pixel) below the grey one, at 98
    // against 84 and 2445 against 2430, which gives the etched look.
    add(line("Line1(1)", {98, 2445, 5210, 0}, {255, 255, 255}));
}

About::About(Engine& e) : timer1(e.scheduler, "Timer1", 90), e_(e) {
    e.add_form(software);
    e.add_form(form);
    timer1.on_tick([this] { banner_tick(); });
    // The banner cannot be closed: start-up goes on behind it.
    e.on_close("Software", [] { return false; });
    // "ab" is the About entry of the main window's Help menu.
    e.on_menu("Main", "ab", [this] { show_about(); });
    e.on_click("About", "cmdOK", [this] { form.unload(); });
    e.on_key_enter("About", [this] { form.unload(); });
    e.on_click("About", "cmdSysInfo", [this] { start_sys_info(); });
}

void About::show_banner() {
    e_.sounds.tune(TuneCommand::open);
    // Resetting the step lets a later call count the full 35 ticks again.
    banner_step = 0;
    timer1.start();
    software.show();
}

void About::banner_tick() {
    ++banner_step;
    // An equality test, so the sparkle plays once, on the second tick.
    if (banner_step == sparkle_step)
        e_.sounds.play_always("sparkle");
    // Once the timer stops, no further ticks arrive and banner_step stays at 35.
    if (banner_step == banner_steps) {
        timer1.stop();
        software.unload();
        e_.lifecycle.load_main();
    }
}

void About::show_about() {
    // The caption and title are set on every opening, so they follow whatever e_.title() returns
    // at that moment.
    form.caption = "About " + e_.title();
    form.lbl_title.text = e_.title();
    form.lbl_version.text = "Version 2.0";
    form.show();
}

void About::start_sys_info() {
    // If system_info gives nothing, a fixed notice is shown under the program's title instead of
    // the facts.
    if (auto info = e_.platform.desktop.system_info())
        e_.platform.dialogs.inform("System Information", *info);
    else
        e_.platform.dialogs.inform(e_.title(), "System Information Is Unavailable At This Time");
}

} // namespace tb
