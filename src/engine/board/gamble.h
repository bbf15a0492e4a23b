// gamble.h: the higher/lower gamble up the cash ladder, the prompt and the
// flashing around it, and the exchange of a win for a start square on the board.
#pragma once

#include "runtime/scheduler.h"

namespace tb {

class Engine;

class Gamble {
  public:
    explicit Gamble(Engine& e);

    // After a roll in "hilo" mode: the call won or lost.
    void hilo_result();
    void step_up_ladder();
    // The win buys a start square: the board sweep places the marker.
    void start_exchange();
    void stop_timers();

    Timer win_timer;
    Timer hitimer;
    Timer gambletimer;
    Timer exchange_timer;
    Timer exchange_effect;

  private:
    void call(const char* choice);
    void exchange_pressed();
    void win_timer_tick();
    void hitimer_tick();
    void gambletimer_tick();
    void exchange_timer_tick();
    void exchange_effect_tick();
    Engine& e_;
};

} // namespace tb
