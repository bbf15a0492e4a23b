// spin.h: one START press: the stake, the spin of the reels and where each
// reel stops.
#pragma once

#include "runtime/scheduler.h"

#include <array>
#include <utility>

namespace tb {

class Engine;

class Spin {
  public:
    explicit Spin(Engine& e);

    // One press on START: a free spin-in, a paid play, or nothing without credit.
    void play();
    // Clears what one play leaves behind: trail values, win and feature keys.
    void reset_play();
    void spin_reels();
    // Draw and show where reel 1, 2 or 3 stops, then hand on to the next reel.
    void stop_reel1();
    void stop_reel2();
    void stop_reel3();

    // The base spin: reel 1, 2 and 3 in turn, 30 ms a frame.
    Timer reelspin1, reelspin2, reelspin3;
    // The reel features' spins; they stop the reels themselves.
    Timer spinreel1, spinreel2, spinreel3;

    Timer& reelspin(int n) { return n == 1 ? reelspin1 : n == 2 ? reelspin2 : reelspin3; }
    Timer& spinreel(int n) { return n == 1 ? spinreel1 : n == 2 ? spinreel2 : spinreel3; }

    // True once for the spin of a paid play, when its reels have stopped.
    bool take_paid_spin() { return std::exchange(paid_spin_, false); }

  private:
    bool paid_spin_ = false;
    void show_blur(int timer, int frame, bool unheld_only);
    void reelspin_tick(int n);
    void spinreel_tick(int n);
    // Reel n to a freshly drawn stop, unless it is held.
    void draw_stop(int n);
    Engine& e_;
};

} // namespace tb
