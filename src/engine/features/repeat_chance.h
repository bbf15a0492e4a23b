// repeat_chance.h: the REPEAT CHANCE after a repeating award is banked: a
// flashing intro, then YES and NO in turn until STOP settles it.
#pragma once

#include "core/state.h"
#include "runtime/scheduler.h"

#include <string>

namespace tb {

class Engine;

class RepeatChance {
  public:
    explicit RepeatChance(Engine& e);

    // The end of a payout: offers the chance when the award banked repeats.
    void after_payout();
    // The STOP button: true when the chance took the press.
    bool stop_pressed();
    // Applies the answer the chance settled on.
    void check_repeat();

    // The award keys that repeat.
    static bool repeats(const std::string& award_name);

    Timer start_repeatchance;
    Timer yes_no;

    int intro_step() const { return repeat_intro_step_; }
    // The answer shown: YES while true.
    bool choice() const { return repeat_choice_; }
    // STOP was pressed while the answers ran.
    bool stopped() const { return repeat_stopped_; }

  private:
    // What every answer ends with: the money line, the transfer and START.
    void repeat_over();
    void intro_tick();
    void yes_no_tick();
    // 2 when the rule waits for YES, 1 for NO, 0 when it takes the answer
    // shown, -1 when no rule covers the figures.
    int settles_on() const;
    int repeat_intro_step_ = 0;
    bool repeat_choice_ = false;
    bool repeat_stopped_ = false;
    Engine& e_;
};

} // namespace tb
