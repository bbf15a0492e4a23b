// reel_features.h: the board awards played on the main reels: Seven
// Spinner, Pick a Win, Win Streak and Win Spins. Each spins the reels onto
// an outcome drawn before the spin.
#pragma once

#include "awards/award_intro.h"
#include "core/state.h"
#include "runtime/scheduler.h"

#include <array>
#include <string>

namespace tb {

class Engine;

// What one reel shows for an outcome: its window picture and line symbol.
struct ReelFace {
    const char* window;
    const char* symbol;
};

struct ReelOutcome {
    std::array<ReelFace, 3> reels;
    int pence;
};

// Outcome n is row n - 1.
extern const std::array<ReelOutcome, 3> sevenspinner_outcomes;
extern const std::array<ReelOutcome, 8> pickawin_outcomes;
extern const std::array<ReelOutcome, 7> winstreak_outcomes;
extern const std::array<ReelOutcome, 8> winspins_outcomes;

class ReelFeatures {
  public:
    explicit ReelFeatures(Engine& e);

    // A feature spin stopped reel n: the running award shows its outcome there.
    void reel_stopped(int reel);
    // The STOP button during Pick a Win keeps the pick; true when it acted.
    bool stop_pressed();
    // True while one of these awards runs on the main window.
    bool running() const;

    // The board's intros.
    AwardIntro intro_sevenspinner;
    AwardIntro intro_pickawin;
    AwardIntro intro_winstreak;
    AwardIntro intro_winspins;
    // The main window's start timers.
    Timer start_luckysevens;
    Timer start_pickawin;
    Timer start_winstreak;
    Timer start_winspins;

    int feature_outcome = 0;
    int pick_result = 0;
    int picks_left = 0;
    int winspins_total = 0; // whole pounds

  private:
    void leave_board(Timer& main_start);
    void luckysevens_tick();
    void pickawin_tick();
    void winstreak_tick();
    void winspins_tick();
    void spin_outcome();
    void pick();
    void end_pickawin();
    void winspins_spin();
    const ReelOutcome* outcome() const;
    void finish(const ReelOutcome* row);
    Engine& e_;
};

} // namespace tb
