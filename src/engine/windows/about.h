// about.h: the windows that frame the program: the start-up banner and the
// About box.
#pragma once

#include "runtime/scheduler.h"
#include "windows/controls.h"

namespace tb {

class Engine;

struct SoftwareForm : Form {
    SoftwareForm();
};

struct AboutForm : Form {
    AboutForm();

    Control& pic_icon;
    Control& lbl_title;
    Control& lbl_version;
    Control& lbl_description;
    Control& lbl_disclaimer;
    Control& cmd_ok;
    Control& cmd_sys_info;
};

class About {
  public:
    explicit About(Engine& e);

    // The banner's load at program start: the tune is opened and the banner
    // counts its 35 ticks, after which the main window loads.
    void show_banner();
    bool banner_running() const { return timer1.enabled(); }

    void show_about();
    // StartSysInfo: a dialog of facts for a bug report.
    void start_sys_info();

    SoftwareForm software;
    AboutForm form;
    Timer timer1; // the banner's steps
    int banner_step = 0;

  private:
    void banner_tick();
    Engine& e_;
};

} // namespace tb
