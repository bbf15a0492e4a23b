// stoppers.h: the bonus game reached when the trail stops on BONUS: the
// intro, the feature picked with STOP, and its six features.
#pragma once

#include "runtime/scheduler.h"

namespace tb {

class Engine;

class Stoppers {
  public:
    explicit Stoppers(Engine& e);

    // The trail stopped on BONUS: starts the bonus game.
    void enter_bonus();
    // The STOP button, for every feature that uses it.
    void stopper_mouse_down();
    // Holds the whole machine still until the clock's next whole second.
    void pause_to_next_second();

    Timer start_bonus;
    Timer bonus_timer;
    Timer selector;
    Timer trailskill;
    Timer trailclimb;
    Timer bonusnumbers;

  private:
    Engine& e_;
};

} // namespace tb
