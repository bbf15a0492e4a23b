// options.cpp: option menu entries, their check marks, and the logo flasher.
#include "core/options.h"

#include "core/display.h"
#include "engine.h"

#include <array>

namespace tb {

namespace {
// Entry n of each array stands for option value n + 1: reel-spin modes 1 to 3, display colours 1
// to 6.
constexpr std::array<const char*, 3> reelspin_entries = {"fastspin", "slowspin", "randomspin"};
constexpr std::array<const char*, 6> colour_entries = {"red", "purple", "pink", "blue", "yellow", "green"};
} // namespace

// Each lambda copies its own mode or colour, so every entry sets a fixed value; every setter then
// redraws the check marks through show_options.
Options::Options(Engine& e) : flashtimer(e.scheduler, "flashtimer", 400), e_(e) {
    flashtimer.on_tick([this] { flash_tick(); });
    e.on_menu("Main", "soundon", [this] { set_sound("on"); });
    e.on_menu("Main", "soundoff", [this] { set_sound("off"); });
    for (int mode = 1; mode <= 3; ++mode)
        e.on_menu("Main", reelspin_entries[static_cast<std::size_t>(mode - 1)],
                  [this, mode] { set_reelspin(mode); });
    for (int colour = 1; colour <= 6; ++colour)
        e.on_menu("Main", colour_entries[static_cast<std::size_t>(colour - 1)],
                  [this, colour] { set_colour(colour); });
    e.on_menu("Main", "flashon", [this] { set_flash_logo("yes"); });
    e.on_menu("Main", "flashoff", [this] { set_flash_logo("no"); });
}

void Options::show_options() {
    MainForm& f = e_.main_form;
    // Off is checked for any value but "on", so exactly one sound entry is checked even for an
    // unknown value; the logo entries work the same way.
    f.menu_entry("soundon")->checked = e_.m.sound_mode == "on";
    f.menu_entry("soundoff")->checked = e_.m.sound_mode != "on";
    f.menu_entry("flashon")->checked = e_.m.flash_logo == "yes";
    f.menu_entry("flashoff")->checked = e_.m.flash_logo != "yes";
    // A reel-spin mode outside 1 to 3 checks no entry.
    for (int mode = 1; mode <= 3; ++mode)
        f.menu_entry(reelspin_entries[static_cast<std::size_t>(mode - 1)])->checked =
            e_.m.reelspin_mode == mode;
    // An unknown colour marks nothing and leaves the display's own colour.
    for (int colour = 1; colour <= 6; ++colour)
        f.menu_entry(colour_entries[static_cast<std::size_t>(colour - 1)])->checked =
            e_.m.display_colour == colour;
    if (auto rgb = display_rgb(e_.m.display_colour))
        f.displayline.fore = *rgb;
}

// The setters write straight into MachineState's options, the fields game.dat holds.
void Options::set_sound(const char* mode) {
    e_.m.sound_mode = mode;
    show_options();
}

void Options::set_reelspin(int mode) {
    e_.m.reelspin_mode = static_cast<Integer>(mode);
    show_options();
}

void Options::set_colour(int colour) {
    e_.m.display_colour = static_cast<Integer>(colour);
    show_options();
}

void Options::set_flash_logo(const char* flash) {
    e_.m.flash_logo = flash;
    show_options();
}

// Toggles logo_phase between 0 and 1 each tick, swapping the lit and dark pictures; any other
// phase value leaves the lamps as they are.
void Options::flash_tick() {
    MainForm& f = e_.main_form;
    if (e_.main.logo_phase == 0) {
        f.trailheld.visible = false;
        f.nudgenow.picture = "nudgenowpiclight";
        f.toplogo.picture = "title2";
        e_.main.logo_phase = 1;
    } else if (e_.main.logo_phase == 1) {
        f.trailheld.visible = true;
        f.nudgenow.picture = "nudgenowpicdark";
        f.toplogo.picture = "title";
        e_.main.logo_phase = 0;
    }
}

} // namespace tb
