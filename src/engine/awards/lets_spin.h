// lets_spin.h: Let's Spin: the three reels roll together through the strip
// until STOP banks the three of a kind on the line.
#pragma once

#include "awards/award_intro.h"
#include "core/state.h"
#include "runtime/scheduler.h"

#include <array>

namespace tb {

class Engine;

// What each of the sixteen positions pays, position 1 first, in pence.
inline constexpr std::array<int, 16> letsspin_pence = {200, 100, 800, 300, 400, 500, 100, 200,
                                                       800, 100, 300, 200, 500, 400, 100, 1500};

class LetsSpin {
  public:
    explicit LetsSpin(Engine& e);

    // The STOP button while the reels roll: true when it banked the line.
    bool stop_pressed();

    AwardIntro intro;
    Timer rollem;

    // 0 until the first roll of a run, then the position shown next, 1..16;
    // the next Let's Spin rolls on from it.
    int letsspin_position = 0;

  private:
    void tick();
    Engine& e_;
};

} // namespace tb
