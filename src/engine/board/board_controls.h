// board_controls.h: the board's collect, cash, shot, nudge and stop buttons,
// the offer texts, the button flashing, and the two ways a visit ends: the
// exit sequence that announces the win (with a bonus up to a whole pound)
// and the jackpot show.
#pragma once

#include "runtime/scheduler.h"

namespace tb {

class Engine;

class BoardControls {
  public:
    explicit BoardControls(Engine& e);

    // The win reached the jackpot: every button off and the light show.
    void board_jackpot();
    // The exit sequence: announces win_amount and hands it to the main window.
    void start_exit();
    void start_collected_feature();
    void stop_timers();

    Timer butflash;
    Timer change_display;
    Timer exittimer;
    Timer bonus_win;
    Timer flashing_lights;

  private:
    void collect();
    void take_cash();
    void take_shots();
    void take_nudges();
    void stop_pressed();
    void change_display_tick();
    void butflash_tick();
    void exit_tick();
    void bonus_win_tick();
    void flashing_lights_tick();
    Engine& e_;
};

} // namespace tb
