// feature_start_test.cpp: the light show on the main window and the hand-over
// of a win to the feature board.
#include "board_bench.h"

#include <gtest/gtest.h>

using namespace tbtest;

namespace {

// Starts the show for a win with the trail where it stands and plays it up
// to the hand-over, noting the main display at steps 2 to 14 and 15 to 27.
struct ShowSeen {
    // Display texts read at tick 3 (step 2), tick 15 (step 14) and tick 16 (step 15); tick n shows
    // step n - 1.
    std::string first, last_first, second;
    // Ticks of 120 ms counted until the board loaded.
    int ticks = 0;
};

ShowSeen play_show(Bench& b, tb::Pence win, tb::Integer trail) {
    tb::Engine& e = b.e();
    e.m.win_amount = win;
    e.main.trail_position = trail;
    e.feature_start.start();
    ShowSeen seen;
    // The board's opening is scripted before the first tick, since the board loads during the
    // loop.
    script_board_opening(b);
    // Each pass advances the engine by 120 ms, one step of the show.
    while (!e.feature_form.loaded) {
        e.advance(120);
        ++seen.ticks;
        if (seen.ticks == 3)
            seen.first = b.display();
        if (seen.ticks == 15)
            seen.last_first = b.display();
        if (seen.ticks == 16)
            seen.second = b.display();
        // A show that never loads the board stops after 41 ticks, which then fails the expected
        // 29.
        if (seen.ticks > 40)
            break;
    }
    return seen;
}

} // namespace

TEST(FeatureStart, TheMessagesOfTheShowSayWhatWasWonAndTheHandOverChoosesTheMode) {
    struct Case {
        const char* what;
        tb::Pence win;
        tb::Integer trail;
        const char* first;
        const char* second;
        tb::FeatureMode mode;
    };
    // A trail at 9, or at 11 past START, opens the board in feature mode; a 2.00 line win over a
    // full trail keeps hilo and shows no win message; 15.00 shows the jackpot messages.
    const Case cases[] = {
        {"a full trail", 1.00_gbp, 9, "  YOU HAVE A FULL TRAIL", "   STARTING TUMBLEBRASS",
         tb::FeatureMode::feature},
        {"a jackpot", 15.00_gbp, 3, "      J A C K P O T", "     R E P E A T E R", tb::FeatureMode::hilo},
        {"a trail past START", 1.00_gbp, 11, "    YOU HAVE WON 1.00", "   STARTING TUMBLEBRASS",
         tb::FeatureMode::feature},
        {"a plain 1.00 win", 1.00_gbp, 4, "    YOU HAVE WON 1.00", "   STARTING TUMBLEBRASS",
         tb::FeatureMode::hilo},
        {"a line win over a full trail", 2.00_gbp, 9, nullptr, "   STARTING TUMBLEBRASS",
         tb::FeatureMode::hilo},
        {"a 4.00 win", 4.00_gbp, 0, "    YOU HAVE WON 4.00", "   STARTING TUMBLEBRASS",
         tb::FeatureMode::hilo},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bench b;
        start_bench(b);
        tb::Engine& e = b.e();
        b.display(); // the bank line before the show
        const ShowSeen seen = play_show(b, c.win, c.trail);
        if (c.first) { // otherwise the money line stays
            EXPECT_EQ(seen.first, c.first);
            EXPECT_EQ(seen.last_first, c.first);
        }
        EXPECT_EQ(seen.second, c.second);
        // 29 ticks of 120 ms: the board loads 3480 ms after the show starts.
        EXPECT_EQ(seen.ticks, 29);
        EXPECT_EQ(e.m.feature_mode, c.mode);
        EXPECT_TRUE(e.feature_form.visible);
        EXPECT_FALSE(e.feature_start.feature_start.enabled());
        // One back sound is played, and the main display then returns to the money line.
        EXPECT_EQ(count(b.audio.effects, "back"), 1);
        EXPECT_EQ(b.display(), money_line("0.00", "10.00"));
    }
}

TEST(FeatureStart, TheLightRunsAlongTheDarkButtonRowAndTheTrailHeldSignBlinks) {
    Bench b;
    start_bench(b);
    tb::Engine& e = b.e();
    tb::MainForm& f = e.main_form;
    e.m.win_amount = 2.00_gbp;
    e.feature_start.start();
    e.advance(120); // step 0: the row goes dark
    EXPECT_EQ(f.start.picture, "startpicdark");
    EXPECT_FALSE(f.start.enabled);
    struct Step {
        int step;
        const char* lit; // the one lit button, "" for none
        bool trailheld;
    };
    const Step steps[] = {{1, "cancelbutton", true}, {2, "hold1", false}, {4, "hold3", false},
                          {5, "start", true},        {6, "", false},      {16, "hold3", true},
                          {17, "start", false},      {24, "", true},      {27, "hold2", false}};
    int at = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "step " << s.step);
        // Advance by the steps since the last check, 120 ms each.
        e.advance(120 * (s.step - at));
        at = s.step;
        // The first lit picture found names the lit button; the count that follows makes sure it
        // is the only one.
        const std::string lit = f.cancelbutton.picture == "cancelpiclight" ? "cancelbutton"
                                : f.hold1.picture == "holdpiclight"        ? "hold1"
                                : f.hold2.picture == "holdpiclight"        ? "hold2"
                                : f.hold3.picture == "holdpiclight"        ? "hold3"
                                : f.start.picture == "startpiclight"       ? "start"
                                                                           : "";
        EXPECT_EQ(lit, s.lit);
        const int lit_count = (f.cancelbutton.picture == "cancelpiclight") +
                              (f.hold1.picture == "holdpiclight") + (f.hold2.picture == "holdpiclight") +
                              (f.hold3.picture == "holdpiclight") + (f.start.picture == "startpiclight");
        EXPECT_LE(lit_count, 1);
        EXPECT_EQ(f.trailheld.visible, s.trailheld);
        EXPECT_FALSE(f.start.enabled);
    }
}

TEST(FeatureStart, AWinMadeWhileNudgesRemainEndsThemAndTheHoldsGo) {
    Bench b;
    start_bench(b);
    tb::Engine& e = b.e();
    e.m.nudges = 3;
    e.main.holds_offered = true;
    e.main.hold2_state = true;
    e.main.spin_in_due = true;
    e.m.win_amount = 1.00_gbp;
    e.feature_start.start();
    // One step is enough: the first 120 ms clear the nudges and every hold flag.
    e.advance(120);
    EXPECT_EQ(e.m.nudges, 0);
    EXPECT_FALSE(e.main.holds_offered);
    EXPECT_FALSE(e.main.hold2_state);
    EXPECT_FALSE(e.main.spin_in_due);
}

TEST(FeatureStart, ALineWinKeepsStartDarkFromTheReelsStoppingUntilTheBoardHasPaid) {
    Bench b;
    start_bench(b);
    tb::Engine& e = b.e();
    for (int n = 1; n <= 3; ++n) {
        put_reel(b, n, n == 1 ? 2 : 7); // three pounds
        e.main.hold_state(n) = true;
    }
    e.mouse_down("Main", "start");
    // 30 ms after the press the show's timer is running and start is dark.
    e.advance(30);
    EXPECT_TRUE(e.feature_start.feature_start.enabled());
    EXPECT_FALSE(e.main_form.start.enabled);
    // A second press while the show runs; credits are then expected at 9.75.
    e.mouse_down("Main", "start");
    EXPECT_EQ(e.main.credits, 9.75_gbp);
    until_payout(b);
    // The win is paid without opening the board, and start stays dark until the payout settles.
    EXPECT_FALSE(e.feature_form.loaded);
    EXPECT_FALSE(e.main_form.start.enabled);
    EXPECT_EQ(e.main.feature_start_step, 0); // the main window is active again
    EXPECT_TRUE(e.holds.holdbuttontimer.enabled());
    settle(b);
    EXPECT_EQ(e.m.bank, 1.00_gbp);
    EXPECT_TRUE(e.main_form.start.enabled);
}
