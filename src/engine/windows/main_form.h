// main_form.h: the main window's controls and menus, as the cabinet lays them out.
#pragma once

#include "windows/controls.h"

#include <array>

namespace tb {

struct MainForm : Form {
    MainForm();

    // Drawn bottom to top in this order.
    Control& toplogo;
    Control& image1; // the display's frame
    Control& displayline;
    Control& transfer;
    Control& reel1;
    Control& reel2;
    Control& reel3;
    Control& picture1; // the nudge panel
    Control& nudgenow;
    Control& trailheld;
    Control& picture2; // the button panel
    Control& cancelbutton;
    Control& hold1;
    Control& hold2;
    Control& hold3;
    Control& stopper;
    Control& start;
    // numberone (the "1" lamp, bottom) .. numbernine ("START", top).
    std::array<Control*, 9> number{};

    Control& reel(int n) { return n == 1 ? reel1 : n == 2 ? reel2 : reel3; }
    Control& hold(int n) { return n == 1 ? hold1 : n == 2 ? hold2 : hold3; }
};

} // namespace tb
