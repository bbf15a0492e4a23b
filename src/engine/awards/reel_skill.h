// reel_skill.h: Reel Skill, played on the main reels: HOLD 1 stops a fast
// reel 1, HOLD 3 a stepping reel 3; a match steps reel 2 round to complete
// the line.
#pragma once

#include "awards/award_intro.h"
#include "runtime/scheduler.h"

namespace tb {

class Engine;

class ReelSkill {
  public:
    explicit ReelSkill(Engine& e);

    // HOLD 1 or HOLD 3 while its reel runs: true when the press stopped it.
    bool hold_pressed(int reel);
    bool running() const;

    AwardIntro intro;
    Timer start_reelskill;
    Timer reelskill;
    Timer reelskill2;
    Timer reelskill3;

  private:
    void start_tick();
    void reel1_tick();
    void reel3_tick();
    void reel2_tick();
    Engine& e_;
};

} // namespace tb
