// deep_water.h: Deep Water, played on the question panel: a selector runs
// through five outcomes until the player stops it: Game Over, Boost (a free
// throw), Thin Ice (a YES/NO escape), Life Jacket (an extra life) or
// Evaporated. An extra life saves the player once from losing.
#pragma once

#include "core/state.h"
#include "runtime/scheduler.h"

namespace tb {

class Engine;

class DeepWater {
  public:
    explicit DeepWater(Engine& e);

    Timer shock_timer;
    Timer shock_trueskill;
    Timer start_boost;
    Timer start_thin_ice;
    Timer yesorno;
    Timer savedbyextra;

    int last_shock_outcome = 0;
    int pause_step = 0;

    bool extra_life_held() const;

  private:
    void random_tick();
    void fixed_tick();
    void show_outcome(int outcome);
    void stop();
    void lose_or_save(bool show_game_over);
    void boost_tick();
    void thin_ice_tick();
    void yesorno_tick();
    void thin_ice_stop();
    void saved_tick();
    void start_saving();
    Engine& e_;
};

} // namespace tb
