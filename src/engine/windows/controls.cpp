// controls.cpp: looking controls and menu entries up by name.
#include "windows/controls.h"

namespace tb {

Control* Form::find(const std::string& control_name) {
    for (auto& c : controls)
        if (c.name == control_name)
            return &c;
    return nullptr;
}

void Form::show() {
    if (loaded && visible)
        ++front_requests;
    loaded = visible = true;
}

MenuEntry* Form::menu_entry(const std::string& id) {
    for (auto& m : menus)
        for (auto& e : m.entries)
            if (e.id == id)
                return &e;
    return nullptr;
}

} // namespace tb
