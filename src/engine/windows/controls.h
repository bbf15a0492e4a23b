// controls.h: a window's controls as plain data.
//
// The engine keeps every picture, lamp, label, display line and menu entry
// of every window here; the front end only draws them and reports clicks,
// so everything the player sees can be checked without a screen.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace tb {

// Positions and sizes are in twips, the unit the cabinet's layout was
// designed in: 15 twips make one logical pixel.
constexpr int twips_per_pixel = 15;

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

enum class ControlKind {
    picture, // a picture box, or a picture button when it takes clicks
    label,   // text on a coloured ground (trail lamps, captions)
    display, // the one-line LED display
    textbox, // a box the player types in
    button,  // a push button with a caption
    frame,   // a rectangle outline in `fore` (a marker or a separator line)
};

struct Control {
    Control(ControlKind k, std::string control_name, Rect r)
        : kind(k), name(std::move(control_name)), rect(r) {}

    ControlKind kind;
    std::string name;
    Rect rect;
    bool visible = true;
    bool enabled = true;
    std::string picture; // picture: the store's picture name, "" for none
    std::string text;    // label, display, textbox, button: the text shown
    Rgb fore{0, 0, 0};   // label and textbox text; the display's lit colour
    Rgb back{255, 255, 255};
    bool alternate = false; // display: the alternate (inverse) look
    bool clickable = false; // picture: a picture button, acting on mouse-down
    bool has_focus = false; // textbox: where typing goes
    std::string font;       // label, textbox, button: a font family, "" for the default
    double font_points = 0; // 0 for the default size
    bool border = false;    // label: a bordered lamp or caption
    bool bold = false;
    bool centred = false;     // label: the text centred in its rect
    bool transparent = false; // label: no ground of its own, the window shows through

    friend bool operator==(const Control&, const Control&) = default;
};

// A picture box showing `pic`, and a picture button that acts on mouse-down.
Control picture_box(const char* name, Rect r, const char* pic);
Control picture_button(const char* name, Rect r, const char* pic);

struct MenuEntry {
    MenuEntry(std::string entry_id, std::string entry_caption)
        : id(std::move(entry_id)), caption(std::move(entry_caption)) {}

    std::string id;      // the handler's name
    std::string caption; // what the player reads; "-" is a separator
    bool checked = false;
    bool enabled = true;
    bool visible = true;
};

struct Menu {
    std::string caption;
    std::vector<MenuEntry> entries;
};

// The lit colour the LED display was designed with (the red of the display
// option 1); it keeps it while no valid option sets another.
constexpr Rgb led_design_colour{255, 0, 0};

// The lavender ground of the side windows.
constexpr Rgb side_window_colour{192, 192, 255};

// The look of a window's frame.
enum class FrameStyle {
    fixed,      // a fixed-size window with a caption bar
    tool,       // a small tool window
    dialog,     // a fixed dialog frame
    borderless, // no frame at all (the start-up banner)
};

struct Form {
    std::string name;    // "Main", "Highscore", ...
    std::string caption; // window title
    int width = 0;       // client area, twips
    int height = 0;
    std::string background; // picture painted over the whole client area
    Rgb back_colour{192, 192, 192};
    FrameStyle frame = FrameStyle::fixed;
    bool loaded = false;  // the window exists
    bool visible = false; // and is shown
    bool topmost = false;
    bool in_taskbar = true;
    bool no_close_box = false; // only the machine closes it
    // Bumped when the machine asks for the window to come to the front (a
    // window opened again while it is already open).
    int front_requests = 0;
    std::deque<Control> controls; // drawn in this order; references stay valid
    std::vector<Menu> menus;

    Control& add(Control c) {
        controls.push_back(std::move(c));
        return controls.back();
    }
    Control* find(const std::string& control_name);
    // Loads and shows the window, or brings it to the front when it is open.
    void show();
    void unload() { loaded = visible = false; }
    MenuEntry* menu_entry(const std::string& id);
};

} // namespace tb
