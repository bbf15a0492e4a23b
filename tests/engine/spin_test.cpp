// spin_test.cpp: START, the spin timers, and where the reels stop.
#include "play.h"
#include "reels/strip.h"

#include <gtest/gtest.h>

using namespace tbtest;

namespace {

void hold_on(Bench& b, int reel, int stop) {
    put_reel(b, reel, stop);
    b.e().main.hold_state(reel) = true;
}

} // namespace

TEST(Start, APaidPlayTakesTheStakeSpinsTheReelsInTurnAndLightsStartAgain) {
    Bench b;
    start_bench(b);
    tb::Engine& e = b.e();
    b.random.push({4, 8, 13});
    e.mouse_down("Main", "start");
    EXPECT_FALSE(e.main_form.start.enabled);
    EXPECT_EQ(e.main_form.start.picture, "startpiclight");
    EXPECT_EQ(b.audio.effects, std::vector<std::string>{"start"});
    EXPECT_EQ(b.display(), money_line("0.00", "9.75"));
    EXPECT_EQ(e.m.total_staked, 100.0_gbp); // counted only when the reels stop

    b.random.push({8, 6, 6}); // the trail is not held; the hold and nudge offers' dice lose
    settle(b);
    EXPECT_EQ(e.main_form.reel1.picture, "sbc");
    EXPECT_EQ(e.main_form.reel2.picture, "psc");
    EXPECT_EQ(e.main_form.reel3.picture, "sms");
    EXPECT_EQ(count(b.audio.effects, "reelstop"), 3);
    EXPECT_EQ(e.m.total_staked, 100.25_gbp);
    EXPECT_NEAR(e.m.payout_percent, 80 / 100.25f * 100, 1e-3);
    EXPECT_TRUE(e.main_form.start.enabled);
    EXPECT_EQ(e.main.trail_position, 1); // the bar of stop 4
    EXPECT_EQ(b.random.left(), 0u);
}

TEST(Start, APressWithNoCreditTakesNothingAndLeavesStartDark) {
    Bench b;
    start_bench(b);
    tb::Engine& e = b.e();
    e.main.credits = 0_gbp;
    e.mouse_down("Main", "start");
    EXPECT_FALSE(e.main_form.start.enabled);
    EXPECT_EQ(e.main_form.start.picture, "startpiclight");
    EXPECT_FALSE(machine_busy(e));
    EXPECT_TRUE(b.audio.effects.empty());
    e.mouse_down("Main", "start"); // disabled now: ignored
    EXPECT_EQ(e.main.credits, 0.0_gbp);
}

TEST(Spin, EachReelTurnsForFourFramesInFastAndRandomModeAndEightInSlowMode) {
    struct Case {
        tb::Integer mode;
        int frames;
    };
    for (const Case c : {Case{1, 4}, Case{2, 8}, Case{3, 4}, Case{0, 8}, Case{7, 8}}) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode);
        Bench b;
        start_bench(b);
        tb::Engine& e = b.e();
        e.m.reelspin_mode = c.mode;
        b.random.push({2, 2, 3, 6, 6});
        e.mouse_down("Main", "start");
        e.advance(30 * c.frames - 1);
        EXPECT_TRUE(e.spin.reelspin1.enabled());
        e.advance(1);
        EXPECT_FALSE(e.spin.reelspin1.enabled());
        EXPECT_TRUE(e.spin.reelspin2.enabled());
        e.advance(2 * 30 * c.frames);
        EXPECT_FALSE(machine_busy(e));
        EXPECT_EQ(count(b.audio.effects, "reelstop"), 3);
    }
}

TEST(Spin, ShowsTheBlurPicturesOfEachFrameOnTheReelsStillTurning) {
    // Frames 5..8 repeat frames 1..4.
    const std::array<std::array<const char*, 3>, 8> reelspin1 = {{
        {"effect1", "effect2", "effect3"},
        {"effect4", "effect1", "effect2"},
        {"effect3", "effect4", "effect1"},
        {"effect2", "effect3", "effect4"},
        {"effect1", "effect2", "effect3"},
        {"effect4", "effect1", "effect2"},
        {"effect3", "effect4", "effect1"},
        {"effect2", "effect3", "effect4"},
    }};
    Bench b;
    start_bench(b);
    tb::Engine& e = b.e();
    e.m.reelspin_mode = 2;
    b.random.push({5, 5, 6, 8, 6, 6});
    e.mouse_down("Main", "start");
    for (std::size_t frame = 0; frame < 8; ++frame) {
        e.advance(30);
        // On frame 8 reel 1 stops in the same tick.
        for (int n = frame == 7 ? 2 : 1; n <= 3; ++n)
            EXPECT_EQ(e.main_form.reel(n).picture, reelspin1[frame][static_cast<std::size_t>(n - 1)])
                << "frame " << frame + 1 << " reel " << n;
    }
    EXPECT_EQ(e.main_form.reel1.picture, "bcm"); // stop 5
    const char* reelspin2[4][2] = {
        {"effect1", "effect2"}, {"effect3", "effect4"}, {"effect2", "effect3"}, {"effect4", "effect1"}};
    for (int frame = 0; frame < 4; ++frame) {
        e.advance(30);
        EXPECT_EQ(e.main_form.reel1.picture, "bcm");
        EXPECT_EQ(e.main_form.reel2.picture, reelspin2[frame][0]);
        EXPECT_EQ(e.main_form.reel3.picture, reelspin2[frame][1]);
    }
    settle(b);
}

TEST(Spin, AHeldReelKeepsItsPictureAndIsPassedOverAtOnce) {
    Bench b;
    start_bench(b);
    tb::Engine& e = b.e();
    hold_on(b, 1, 2);
    hold_on(b, 3, 7);
    b.random.push({10, 6});
    e.mouse_down("Main", "start");
    e.advance(30);
    EXPECT_FALSE(e.spin.reelspin1.enabled());
    EXPECT_TRUE(e.spin.reelspin2.enabled());
    EXPECT_EQ(e.main_form.reel1.picture, "bps");
    EXPECT_EQ(e.main_form.reel3.picture, "mps");
    settle(b);
    // Reel 2 may complete a pair held on reels 1 and 3: three pounds.
    EXPECT_EQ(e.m.win_amount, 0.0_gbp); // paid into the bank by now
    EXPECT_EQ(e.m.bank, 1.00_gbp);
}

TEST(Spin, WithAllThreeReelsHeldStartTakesTheStakeAndEndsThePlayWithoutDrawing) {
    Bench b;
    start_bench(b);
    tb::Engine& e = b.e();
    for (int n = 1; n <= 3; ++n)
        hold_on(b, n, n + 3);
    b.random.push({6, 6}); // only the hold and nudge offers draw
    e.mouse_down("Main", "start");
    settle(b);
    EXPECT_EQ(e.main.credits, 9.75_gbp);
    EXPECT_EQ(e.m.total_staked, 100.25_gbp);
    EXPECT_EQ(e.main_form.reel1.picture, "sbc");
    EXPECT_FALSE(e.main.hold1_state);
    EXPECT_EQ(b.random.left(), 0u);
}

TEST(RedrawRules, ASpinningReelNeverCompletesALineOrAPairHeldOnTheOtherTwo) {
    struct Case {
        const char* rule;
        std::array<int, 3> held_stops; // 0: the reel spins
        std::vector<int> draws;        // the reel draws, the trail hold's draw, then the dice
        std::array<int, 3> final_stops;
    };
    const Case cases[] = {
        {"reels 1 and 2 held on bells: reel 3 never lands on the bell",
         {1, 1, 0},
         {1, 1, 5, 8, 6, 6},
         {1, 1, 5}},
        {"reels 2 and 3 held on melons: reel 1 draws again", {0, 6, 13}, {6, 13, 2, 6, 6}, {2, 6, 13}},
        {"nothing held: reel 3 draws again on the third bar",
         {0, 0, 0},
         {4, 11, 4, 11, 3, 8, 6, 6},
         {4, 11, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        Bench b;
        start_bench(b);
        tb::Engine& e = b.e();
        for (int n = 1; n <= 3; ++n)
            if (c.held_stops[static_cast<std::size_t>(n - 1)])
                hold_on(b, n, c.held_stops[static_cast<std::size_t>(n - 1)]);
        for (int d : c.draws)
            b.random.push(d);
        e.mouse_down("Main", "start");
        settle(b);
        EXPECT_EQ(b.random.left(), 0u);
        EXPECT_EQ(e.m.reel1_stop, c.final_stops[0]);
        EXPECT_EQ(e.m.reel2_stop, c.final_stops[1]);
        EXPECT_EQ(e.m.reel3_stop, c.final_stops[2]);
    }
}

TEST(RedrawRules, WithNothingHeldReel3DrawsAgainUntilTheLineIsNotThreeOfAKind) {
    // Reels 1 and 2 on the same symbol; reel 3 draws every stop of that symbol
    // before one that is not.
    for (const char* symbol : {"bell", "pound", "bseven", "rseven", "bar", "cherry", "melon"}) {
        SCOPED_TRACE(symbol);
        std::vector<int> same;
        for (int k = 1; k <= tb::stops_per_reel; ++k)
            if (tb::strip_stop(k).line_symbol == std::string(symbol))
                same.push_back(k);
        const int other = same.front() == 1 ? 2 : 1;
        Bench b;
        start_bench(b);
        tb::Engine& e = b.e();
        b.random.push({same.front(), same.back()});
        for (int k : same)
            b.random.push(k);
        b.random.push(other);
        const int trail = tb::strip_stop(same.front()).trail_value + tb::strip_stop(same.back()).trail_value +
                          tb::strip_stop(other).trail_value;
        if (trail > 0)
            b.random.push(8); // the trail is not held
        b.random.push({6, 6});
        e.mouse_down("Main", "start");
        settle(b);
        EXPECT_EQ(b.random.left(), 0u);
        EXPECT_EQ(e.m.reel3_stop, other);
        EXPECT_EQ(e.m.bank, 0.0_gbp);
    }
}

TEST(RedrawRules, SevensOfMixedColoursAreNotEqualThereSoAPlainSpinCanPayThem) {
    Bench b;
    start_bench(b);
    tb::Engine& e = b.e();
    b.random.push({3, 12, 8}); // bseven, bseven, rseven: no re-draw
    e.mouse_down("Main", "start");
    settle(b);
    EXPECT_EQ(b.random.left(), 0u);
    EXPECT_EQ(e.m.bank, 1.00_gbp);
}

TEST(FeatureSpin, StopsOnTheFifthTickWhenFastAndTheNinthWhenSlow) {
    struct Case {
        tb::Integer mode;
        std::vector<int> draws; // random mode draws 1..3 at frame 4
        int ticks;
    };
    const Case cases[] = {{1, {}, 5}, {2, {}, 9}, {3, {3}, 5}, {3, {2}, 9}, {5, {}, 9}};
    for (const Case& c : cases) {
        Bench b;
        start_bench(b);
        tb::Engine& e = b.e();
        e.m.reelspin_mode = c.mode;
        for (int d : c.draws)
            b.random.push(d);
        e.spin.spinreel2.start();
        e.advance(30);
        EXPECT_EQ(e.main_form.reel1.picture, "cbp");
        EXPECT_EQ(e.main_form.reel2.picture, "effect1");
        EXPECT_EQ(e.main_form.reel3.picture, "effect2");
        e.advance(30 * (c.ticks - 2));
        EXPECT_TRUE(e.spin.spinreel2.enabled()) << "mode " << c.mode;
        e.advance(30);
        EXPECT_FALSE(e.spin.spinreel2.enabled()) << "mode " << c.mode;
        EXPECT_EQ(b.audio.effects, std::vector<std::string>{"reelstop"});
        EXPECT_EQ(b.random.left(), 0u);
    }
}

TEST(Start, DuringAPayoutTheTransferLightsStartButAPressClearsNoWin) {
    Bench b;
    start_bench(b);
    tb::Engine& e = b.e();
    e.m.bank = 2_gbp;
    e.main.credits = 5_gbp;
    e.money.award_win(1.0_gbp);
    e.main_form.start.enabled = false;
    e.money.wintobank.start();
    e.advance(1500); // a step or so paid
    e.mouse_down("Main", "transfer");
    EXPECT_FALSE(e.main_form.start.enabled) << "the transfer leaves START to what is under way";
    e.mouse_down("Main", "start");
    settle(b);
    EXPECT_EQ(e.main.credits + e.m.bank + e.m.win_amount, 5_gbp + 2_gbp + 1.0_gbp) << "the whole win is paid";
    EXPECT_EQ(e.m.win_amount, 0_gbp);
}

TEST(Start, WhileTheReelsTurnStartTakesNoSecondStakeWhateverLitIt) {
    // The transfer lights START at once; mid-spin a press used to take a
    // stake for a play that never came.
    Bench b;
    start_bench(b);
    tb::Engine& e = b.e();
    e.m.bank = 5_gbp;
    b.random.push({4, 8, 13});
    e.mouse_down("Main", "start");
    e.mouse_down("Main", "transfer");
    EXPECT_FALSE(e.main_form.start.enabled) << "the transfer leaves START to what is under way";
    const tb::Pence credits = e.main.credits;
    e.mouse_down("Main", "start");
    EXPECT_EQ(e.main.credits, credits);
    b.random.push({6, 6, 6}); // whatever of the trail hold, hold and nudge offers draws, loses
    settle(b);
    EXPECT_EQ(e.m.total_staked, 100.25_gbp);
}

TEST(NewGame, DuringASpinLeavesStartAndTheHoldsToTheReelsStop) {
    // A hold offered mid-spin could hold reel 3 while it turned, and it
    // would then turn for ever.
    Bench b;
    start_bench(b);
    tb::Engine& e = b.e();
    b.random.push({4, 8, 13});
    e.mouse_down("Main", "start");
    b.dialogs.answers = {true};
    e.menu("Main", "newgame");
    EXPECT_EQ(e.main.credits, 10_gbp);
    EXPECT_FALSE(e.main_form.start.enabled);
    EXPECT_FALSE(e.main.holds_offered);
    e.mouse_down("Main", "hold3");
    EXPECT_FALSE(e.main.held(3));
    b.random.push({6, 6, 6}); // the reels' stop: the trail hold, the hold and the nudge offers lose
    settle(b);
    EXPECT_TRUE(e.main_form.start.enabled);
    EXPECT_FALSE(tbtest::machine_busy(e));
}

TEST(RedrawRules, AfterThreeHeldPairsReel3MayCompleteTheLineItsPairWasHeldFor) {
    // The third held pair in a row spins in for free; a paid play with a pair
    // held then may land the third symbol, which is what the pairs earned.
    struct Case {
        tb::Integer pair_hold_count;
        std::vector<int> draws; // reel 3's draws, then the offers' dice after the play
        int final_stop;
    };
    for (const Case& c : {Case{3, {1}, 1}, Case{2, {1, 5, 6, 6, 6}, 5}}) {
        SCOPED_TRACE(testing::Message() << "pair_hold_count " << c.pair_hold_count);
        Bench b;
        start_bench(b);
        tb::Engine& e = b.e();
        hold_on(b, 1, 1);
        hold_on(b, 2, 1);
        e.main.pair_hold_count = c.pair_hold_count;
        for (int d : c.draws)
            b.random.push(d);
        e.mouse_down("Main", "start");
        // Until the reels stop: a win then leaves for the board, which lays
        // a losing line on the reels.
        while (e.spin.reelspin1.enabled() || e.spin.reelspin2.enabled() || e.spin.reelspin3.enabled())
            e.scheduler.run_next();
        EXPECT_EQ(e.m.reel3_stop, c.final_stop);
        if (e.m.win_amount == 0_gbp)
            settle(b);
        EXPECT_EQ(b.random.left(), 0u);
    }
}
