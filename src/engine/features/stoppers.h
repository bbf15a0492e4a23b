// stoppers.h: the bonus game reached when the trail stops on BONUS: the
// intro, the feature picked with STOP, and its six features.
#pragma once

#include "core/state.h"
#include "runtime/scheduler.h"

#include <array>
#include <functional>

namespace tb {

class Engine;

class Stoppers {
  public:
    explicit Stoppers(Engine& e);

    // The trail stopped on BONUS: starts the bonus game.
    void enter_bonus();
    // The STOP button, for every feature that uses it.
    void stopper_mouse_down();
    // Holds the whole machine still until the clock's next whole second, then
    // runs `then`, the rest of the step that waits: no timer ticks and no
    // input is handled until then, and a timer `then` starts ticks one
    // interval after the wait.
    void pause_to_next_second(std::function<void()> then);
    // CANCEL while the Trail Skill runs: the runner slows down, up to a limit.
    void slow_trailskill();

    // True while the bonus game shows something of its own on the display
    // and trail (the intro included), so nothing else writes over it.
    bool busy() const;
    // The feature now shown or last picked, 1..6.
    int bonus_feature() const { return bonus_feature_; }

    // Figures for the simulator: bonus games entered, features started (1..6).
    long bonus_games() const { return bonus_games_; }
    long played(int feature) const {
        return feature >= 1 && feature <= 6 ? played_[static_cast<std::size_t>(feature - 1)] : 0;
    }

    Timer start_bonus;
    Timer bonus_timer;
    Timer selector;
    Timer trailskill;
    Timer trailclimb;
    Timer bonusnumbers;

  private:
    void relight_start();
    void start_bonus_tick();
    void bonus_timer_tick();
    void start_feature(int feature);
    void selector_tick();
    void settle_selector();
    void trailskill_tick();
    void settle_trailskill();
    void trailclimb_tick();
    // false when the climb failed into a new bonus game.
    bool settle_trailclimb();
    void bonusnumbers_tick();
    void choose_bonus_numbers();
    void choose_nudges();
    // A feature ends without a win: the player may play or collect again.
    void collect();

    int start_bonus_step_ = 0;
    int bonus_feature_ = 1;
    int last_bonus_feature_ = 0;
    int selector_previous_ = 0;
    int selector_tick_ = 0;
    int bonus_numbers_count_ = 1;
    long bonus_games_ = 0;
    std::array<long, 6> played_{};
    Engine& e_;
};

} // namespace tb
