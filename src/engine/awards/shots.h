// shots.h: the shots award: each shot stops the flashing ladder on a random
// prize, which the player collects or gives up for the next shot.
#pragma once

#include "core/state.h"
#include "runtime/scheduler.h"

namespace tb {

class Engine;

class Shots {
  public:
    explicit Shots(Engine& e);

    Timer start_takeshots;
    Timer shots_timer;

    int shots_awarded = 0;
    int shots_flash_phase = 0;

    // Lights a prize among the lamps the shots can reach and makes it the win.
    void draw_shot_prize();
    // The offered prize is given up: its lamp neither flashes nor is drawn again.
    void retire_shot_lamp();

  private:
    void take();
    void intro_tick();
    void flash_tick();
    void stop();
    Engine& e_;
};

} // namespace tb
