// trail.h: the number trail: nine lamps beside the reels, climbed by the
// numbers on the line after a losing play, held into the next play now and then.
#pragma once

#include "runtime/scheduler.h"

namespace tb {

class Engine;

class Trail {
  public:
    explicit Trail(Engine& e);

    // After a play that paid nothing (and after a nudge): lights the trail up
    // to trail_position, or closes the play at once when nothing moves it.
    void advance_trail();
    // The end of every play: may hold the trail into the next one.
    void hold_trail();
    // All nine lamps dark / all nine lit.
    void clear_trail();
    void light_trail();
    // Lamp 1..9 (9 is START). A lamp's lit state is its background colour.
    bool lamp_lit(int lamp) const;
    void set_lamp(int lamp, bool lit);

    Timer numbers2;
    Timer trail_flash;
    Timer init_trail_timer;

  private:
    Engine& e_;
};

} // namespace tb
