// attract.h: attract mode: with nothing left to play, the display scrolls the
// machine's texts while the lamps and buttons chase.
#pragma once

#include "runtime/scheduler.h"

namespace tb {

class Engine;

class Attract {
  public:
    explicit Attract(Engine& e);

    // New game ends attract mode; the watch for an empty machine runs on.
    void stop();

    Timer startattract;
    Timer scrolltimer;
    Timer attracthold;

  private:
    Engine& e_;
};

} // namespace tb
