// statistics.h: the window of the machine's money figures.
#pragma once

#include "core/state.h"
#include "runtime/scheduler.h"
#include "windows/controls.h"

#include <string>

namespace tb {

class Engine;

struct StatisticsForm : Form {
    StatisticsForm();

    Control& moneyin;
    Control& moneyout;
    Control& text5; // pool4
    Control& text2; // cashbox
    Control& text3; // cashbox_overflow
    Control& pcent;
    Control& hgh; // the target, "80%"
    Control& difference;
    Control& text1;    // last_win
    Control& text6;    // pool16
    Control& picture2; // reset
    Control& picture1; // back
};

// The percentage box: " 81.23%".
std::string percent_text(Single payout_percent);
// The difference from the 80% target: " 0", " +1.234", " -0.5".
std::string difference_text(Single payout_percent);

class Statistics {
  public:
    explicit Statistics(Engine& e);

    void show();
    // Recomputes the payout percentage and fills the boxes.
    void refresh();
    // Asks, then puts the accounting back to its starting values.
    void reset();
    void unload();

    StatisticsForm form;
    Timer timer2; // refreshes the figures
    Timer timer1; // blinks the buttons

  private:
    bool asking_ = false;
    Engine& e_;
};

} // namespace tb
