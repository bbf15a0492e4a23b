// award_intro.h: the intro every board award plays before it starts: its
// taken text, "GET READY" flashing, then the award's own start step.
#pragma once

#include "runtime/scheduler.h"

#include <functional>
#include <string>

namespace tb {

class Engine;

class AwardIntro {
  public:
    // The intro counts the board's award_step, which collect sets to 1.
    AwardIntro(Engine& e, const std::string& timer, std::string taken_text, std::function<void()> start_step);

    Timer timer;

  private:
    void tick();
    std::string taken_;
    std::function<void()> start_step_;
    Engine& e_;
};

} // namespace tb
