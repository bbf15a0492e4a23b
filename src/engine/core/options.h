// options.h: the Options menu (sound, reel-spin speed, display colour,
// flashing logo) and the logo flasher.
#pragma once

#include "runtime/scheduler.h"

namespace tb {

class Engine;

class Options {
  public:
    explicit Options(Engine& e);
    // Puts the check marks (and the display colour) where the loaded options say.
    void show_options();

    // Flashes the logo, the NUDGE NOW lamp and the TRAIL HELD sign while the
    // machine waits for a player.
    Timer flashtimer;

  private:
    void set_sound(const char* mode);
    void set_reelspin(int mode);
    void set_colour(int colour);
    void set_flash_logo(const char* flash);
    void flash_tick();
    Engine& e_;
};

} // namespace tb
