// dash_features.h: Cash Dash, Jackpot Dash and All or Nothing: three board
// awards that race a figure or a light until the player stops it.
#pragma once

#include "awards/award_intro.h"
#include "core/state.h"
#include "runtime/scheduler.h"

namespace tb {

class Engine;

class DashFeatures {
  public:
    explicit DashFeatures(Engine& e);
    void stop_timers();

    AwardIntro start_cashdash;
    AwardIntro start_jackpotdash;
    AwardIntro start_allornothing;
    Timer cashdash;
    Timer power_gamble;
    Timer allornothing;

    // The place in the Cash Dash run; each Cash Dash of a game carries on
    // where the last one stopped.
    int cashdash_step = 0;

  private:
    void cashdash_start();
    void cashdash_tick();
    void cashdash_stop();
    void jackpotdash_start();
    void power_gamble_tick();
    void jackpotdash_stop();
    void allornothing_start();
    void allornothing_tick();
    void allornothing_stop();
    Engine& e_;
};

} // namespace tb
