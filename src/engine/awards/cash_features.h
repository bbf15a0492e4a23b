// cash_features.h: the cash awards played on the board's ladder lamps:
// Cash Shot, Fast Cash, Cash Stoppa, Super Repeater and Cash Ladder Repeater.
#pragma once

#include "awards/award_intro.h"
#include "core/state.h"
#include "runtime/scheduler.h"

#include <array>
#include <string>

namespace tb {

class Engine;

// What each award pays for a ladder lamp, bottom (m1) to top (m10), in pence.
inline constexpr std::array<int, 10> fastcash_pence = {100, 200, 200, 300, 400, 400, 500, 600, 800, 1500};
inline constexpr std::array<int, 10> cashstopper_pence = {100, 200, 200, 300, 300, 400, 500, 600, 800, 1500};

class CashFeatures {
  public:
    explicit CashFeatures(Engine& e);
    void stop_timers();

    AwardIntro start_cashshot;
    AwardIntro start_fastcash;
    AwardIntro start_cashstopper;
    AwardIntro start_superrepeater;
    AwardIntro start_cashladder;
    Timer cashshot;
    Timer fastcash;
    Timer cashstopper;
    Timer super_repeater;

    // While the Cash Shot lamp of the current rung is lit.
    bool ladder_lamp_lit = false;

  private:
    void cashshot_start();
    void cashshot_tick();
    void cashshot_stop();
    void fastcash_start();
    void fastcash_tick();
    void fastcash_stop();
    void cashstopper_start();
    void cashstopper_tick();
    void cashstopper_stop();
    void superrepeater_start();
    void superrepeater_tick();
    void superrepeater_stop();
    void cashladder_start();
    Engine& e_;
};

} // namespace tb
