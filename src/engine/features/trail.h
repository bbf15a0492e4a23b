// trail.h: the number trail: nine lamps beside the reels, climbed by the
// numbers on the line after a losing play, held into the next play now and then.
#pragma once

#include "core/state.h"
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
    // Lamps 1..last lit or dark (last above 9 means all nine).
    void set_lamps_up_to(int last, bool lit);

    // The trail has reached START: 1.00 goes to the feature start. A trail
    // that got there is never carried into another play.
    void reach_start();
    // A new play begins while a held trail still blinks: the blinking ends
    // now, with the held lamps lit, so the new numbers climb from them.
    void finish_flash();

    // For the simulator: how often the trail has reached START.
    long full_trails() const { return full_trails_; }

    Timer numbers2;
    Timer trail_flash;
    Timer init_trail_timer;

  private:
    void numbers2_tick();
    void trail_flash_tick();
    void init_trail_tick();
    int trail_clear_step_ = 1;
    long full_trails_ = 0;
    Engine& e_;
};

} // namespace tb
