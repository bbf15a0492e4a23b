// controls.cpp: looking controls and menu entries up by name.
#include "windows/controls.h"

namespace tb {

Control picture_box(const char* name, Rect r, const char* pic) {
    Control c{ControlKind::picture, name, r};
    c.picture = pic;
    return c;
}

Control picture_button(const char* name, Rect r, const char* pic) {
    // A picture button is a picture box that also takes clicks.
    Control c = picture_box(name, r, pic);
    c.clickable = true;
    return c;
}

// A linear search in draw order: with duplicate names the first control wins, and nullptr means no
// match.
Control* Form::find(const std::string& control_name) {
    for (auto& c : controls)
        if (c.name == control_name)
            return &c;
    return nullptr;
}

void Form::show() {
    // A front request is counted only when the window is already loaded and visible; a hidden
    // window is simply shown again.
    if (loaded && visible)
        ++front_requests;
    loaded = visible = true;
}

// Menus and entries are searched in order. Every separator has the id "-", so that id finds only
// the first one.
MenuEntry* Form::menu_entry(const std::string& id) {
    for (auto& m : menus)
        for (auto& e : m.entries)
            if (e.id == id)
                return &e;
    return nullptr;
}

} // namespace tb
