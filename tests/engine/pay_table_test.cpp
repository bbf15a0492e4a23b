// pay_table_test.cpp: what a line pays and how a play ends.
#include "play.h"
#include "reels/pay_table.h"

#include <gtest/gtest.h>

using namespace tbtest;

TEST(PayTable, OnlyThreeOfAKindOrThreeSevensOfBothColoursPay) {
    struct Line {
        const char *s1, *s2, *s3;
        tb::Pence win;
    };
    const Line lines[] = {
        {"bell", "bell", "bell", 15.00_gbp},      {"rseven", "rseven", "rseven", 8.00_gbp},
        {"bseven", "bseven", "bseven", 6.00_gbp}, {"bar", "bar", "bar", 5.00_gbp},
        {"melon", "melon", "melon", 4.00_gbp},    {"cherry", "cherry", "cherry", 2.00_gbp},
        {"pound", "pound", "pound", 1.00_gbp},    {"rseven", "rseven", "bseven", 1.00_gbp},
        {"rseven", "bseven", "rseven", 1.00_gbp}, {"bseven", "rseven", "rseven", 1.00_gbp},
        {"bseven", "bseven", "rseven", 1.00_gbp}, {"bseven", "rseven", "bseven", 1.00_gbp},
        {"rseven", "bseven", "bseven", 1.00_gbp}, {"cherry", "cherry", "bell", 0_gbp},
        {"bell", "bell", "rseven", 0_gbp},        {"rseven", "rseven", "pound", 0_gbp},
        {"pound", "pound", "cherry", 0_gbp},      {"bar", "melon", "bar", 0_gbp},
    };
    for (const Line& l : lines)
        EXPECT_EQ(tb::line_win(l.s1, l.s2, l.s3), l.win) << l.s1 << " " << l.s2 << " " << l.s3;
}

// The reels as start_bench leaves them read bell, rseven, bseven, a losing line, so a win already
// set must survive evaluate_line.
TEST(PayTable, ALineWithoutAWinLeavesTheWinAsItWas) {
    Bench b;
    start_bench(b);
    b.e().m.win_amount = 0.10_gbp;
    b.e().pay_table.evaluate_line(); // bell, rseven, bseven
    EXPECT_EQ(b.e().m.win_amount, 0.10_gbp);
}

TEST(LineWin, TheJackpotIsPaidIntoTheBankAndItsRepeatChanceFollowsThePayout) {
    Bench b;
    start_bench(b);
    tb::Engine& e = b.e();
    // Stop 1 on every reel puts three bells on the line, the 15.00 line of the pay table.
    put_reel(b, 1, 1);
    put_reel(b, 2, 1);
    // All three reels are held, so the spin passes over them and the line stays as placed.
    e.main.hold1_state = e.main.hold2_state = true;
    put_reel(b, 3, 1);
    e.main.hold3_state = true;
    e.mouse_down("Main", "start");
    e.advance(30); // all held: the reels are passed over on the first tick
    EXPECT_EQ(e.m.win_amount, 15.00_gbp);
    EXPECT_EQ(e.m.feature_mode, tb::FeatureMode::hilo);
    EXPECT_FALSE(e.main_form.start.enabled);
    EXPECT_TRUE(e.feature_start.feature_start.enabled());
    e.advance(120); // the light show's first tick darkens the row
    EXPECT_EQ(e.main_form.start.picture, "startpicdark");
    EXPECT_FALSE(e.main.hold1_state);
    EXPECT_EQ(e.main_form.hold1.picture, "holdpicdark");
    // The stake of this play is counted once, when the play starts, and the payout that follows
    // does not change it.
    EXPECT_EQ(e.m.total_staked, 100.25_gbp);
    settle(b);
    EXPECT_EQ(e.m.bank, 15.00_gbp);
    EXPECT_EQ(count(b.audio.effects, "win2bank"), 75);
    // START stays dark: the jackpot's repeat chance comes next.
    EXPECT_FALSE(e.main_form.start.enabled);
    EXPECT_TRUE(e.repeat_chance.start_repeatchance.enabled());
    EXPECT_EQ(e.m.total_staked, 100.25_gbp);
    // The credit shown is 10.00 less the 0.25 stake of this play.
    EXPECT_EQ(b.display(), money_line("15.00", "9.75"));
}

TEST(EndOfGame, ALosingPlayOnTheLastCreditLeavesStartDark) {
    Bench b;
    start_bench(b);
    tb::Engine& e = b.e();
    // A quarter is exactly one play's stake, so after this play no credit is left for another.
    e.main.credits = 0.25_gbp;
    press_start(b, {2, 4, 6}); // no die: no credit, no offer
    EXPECT_FALSE(e.main_form.start.enabled);
    EXPECT_EQ(e.main_form.start.picture, "startpicdark");
    EXPECT_FALSE(e.main.holds_offered);
}

// Two payouts run one after the other on the same bench; only the first waits a tick before its
// win sound.
TEST(LineWin, TheFirstPayoutOfARunWaitsOneTickAndLaterOnesSoundAtOnce) {
    Bench b;
    start_bench(b);
    tb::Engine& e = b.e();
    for (int play = 1; play <= 2; ++play) {
        SCOPED_TRACE(testing::Message() << "payout " << play);
        for (int n = 1; n <= 3; ++n) {
            // Reel 1 on stop 2 and reels 2 and 3 on stop 7 show three pounds, a 1.00 line.
            put_reel(b, n, n == 1 ? 2 : 7); // three pounds
            e.main.hold_state(n) = true;
        }
        e.mouse_down("Main", "start");
        e.advance(30);
        until_payout(b);
        const int wins = count(b.audio.effects, "win");
        // The first 100 ms tick adds no win sound on the first payout but adds one at once on the
        // second.
        e.advance(100);
        EXPECT_EQ(b.display(), "          1.00");
        EXPECT_EQ(count(b.audio.effects, "win"), wins + (play == 1 ? 0 : 1));
        e.advance(100);
        EXPECT_EQ(count(b.audio.effects, "win"), wins + 1);
        settle(b);
        // Settling a payout leaves pay_step back at 1, ready for the next run.
        EXPECT_EQ(e.main.pay_step, 1);
    }
    EXPECT_EQ(e.m.bank, 2.00_gbp);
}
