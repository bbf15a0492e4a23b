// attract.h: attract mode: with nothing left to play, the display scrolls the
// machine's texts while the lamps and buttons chase.
#pragma once

#include "core/state.h"
#include "runtime/scheduler.h"

#include <array>

namespace tb {

class Engine;

// One step of the scrolling texts: the line shown, and the interval the
// scroll takes from then on (0 keeps the one it has).
struct AttractLine {
    const char* text;
    Millis interval;
};
const std::array<AttractLine, 82>& attract_lines();

class Attract {
  public:
    explicit Attract(Engine& e);

    // The end of a play with an empty machine: from now on the machine
    // watches, once a second, for the moment it can go into attract mode.
    void watch();
    // New game ends attract mode; the watch for an empty machine runs on.
    void stop();
    bool running() const { return scrolltimer.enabled() || attracthold.enabled(); }
    // No reel turns, no feature, nudge or payout is under way.
    bool machine_at_rest() const;
    // A feature is making or holding a win: START must not begin a play.
    bool feature_under_way() const;

    Timer startattract;
    Timer scrolltimer;
    Timer attracthold;

  private:
    void watch_tick();
    void scroll_tick();
    void chase_tick();
    // A fresh machine starts the chase on an idle tick.
    int attract_step_ = 0;
    Engine& e_;
};

} // namespace tb
