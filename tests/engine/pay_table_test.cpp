// pay_table_test.cpp: what a line pays and how a play ends.
#include "play.h"
#include "reels/pay_table.h"

#include <gtest/gtest.h>

using namespace tbtest;

TEST(PayTable, OnlyThreeOfAKindOrThreeSevensOfBothColoursPay) {
    struct Line {
        const char *s1, *s2, *s3;
        float win;
    };
    const Line lines[] = {
        {"bell", "bell", "bell", 15.00f},      {"rseven", "rseven", "rseven", 8.00f},
        {"bseven", "bseven", "bseven", 6.00f}, {"bar", "bar", "bar", 5.00f},
        {"melon", "melon", "melon", 4.00f},    {"cherry", "cherry", "cherry", 2.00f},
        {"pound", "pound", "pound", 1.00f},    {"rseven", "rseven", "bseven", 1.00f},
        {"rseven", "bseven", "rseven", 1.00f}, {"bseven", "rseven", "rseven", 1.00f},
        {"bseven", "bseven", "rseven", 1.00f}, {"bseven", "rseven", "bseven", 1.00f},
        {"rseven", "bseven", "bseven", 1.00f}, {"cherry", "cherry", "bell", 0},
        {"bell", "bell", "rseven", 0},         {"rseven", "rseven", "pound", 0},
        {"pound", "pound", "cherry", 0},       {"bar", "melon", "bar", 0},
    };
    for (const Line& l : lines)
        EXPECT_FLOAT_EQ(tb::line_win(l.s1, l.s2, l.s3), l.win) << l.s1 << " " << l.s2 << " " << l.s3;
}

TEST(PayTable, ALineWithoutAWinLeavesTheWinAsItWas) {
    Bench b;
    start_bench(b);
    b.e().m.win_amount = 0.10f;
    b.e().pay_table.evaluate_line(); // bell, rseven, bseven
    EXPECT_FLOAT_EQ(b.e().m.win_amount, 0.10f);
}

TEST(LineWin, TheJackpotIsPaidIntoTheBankAndItsRepeatChanceFollowsThePayout) {
    Bench b;
    start_bench(b);
    tb::Engine& e = b.e();
    put_reel(b, 1, 1);
    put_reel(b, 2, 1);
    e.main.hold1_state = e.main.hold2_state = "yes";
    put_reel(b, 3, 1);
    e.main.hold3_state = "yes";
    e.mouse_down("Main", "start");
    e.advance(30); // all held: the reels are passed over on the first tick
    EXPECT_FLOAT_EQ(e.m.win_amount, 15.00f);
    EXPECT_EQ(e.m.feature_mode, "hilo");
    EXPECT_FALSE(e.main_form.start.enabled);
    EXPECT_TRUE(e.feature_start.feature_start.enabled());
    e.advance(120); // the light show's first tick darkens the row
    EXPECT_EQ(e.main_form.start.picture, "startpicdark");
    EXPECT_EQ(e.main.hold1_state, "no");
    EXPECT_EQ(e.main_form.hold1.picture, "holdpicdark");
    EXPECT_FLOAT_EQ(e.m.total_staked, 100.25f);
    settle(b);
    EXPECT_NEAR(e.m.bank, 15.00f, 1e-4);
    EXPECT_EQ(count(b.audio.effects, "win2bank"), 75);
    // START stays dark: the jackpot's repeat chance comes next.
    EXPECT_FALSE(e.main_form.start.enabled);
    EXPECT_TRUE(e.repeat_chance.start_repeatchance.enabled());
    EXPECT_FLOAT_EQ(e.m.total_staked, 100.25f);
    EXPECT_EQ(b.display(), money_line("15.00", "9.75"));
}

TEST(EndOfGame, ALosingPlayOnTheLastCreditLeavesStartDark) {
    Bench b;
    start_bench(b);
    tb::Engine& e = b.e();
    e.main.credits = 0.25f;
    press_start(b, {2, 4, 6}); // no die: no credit, no offer
    EXPECT_FALSE(e.main_form.start.enabled);
    EXPECT_EQ(e.main_form.start.picture, "startpicdark");
    EXPECT_EQ(e.main.holds_offered, "no");
}

TEST(LineWin, TheFirstPayoutOfARunWaitsOneTickAndLaterOnesSoundAtOnce) {
    Bench b;
    start_bench(b);
    tb::Engine& e = b.e();
    for (int play = 1; play <= 2; ++play) {
        SCOPED_TRACE(testing::Message() << "payout " << play);
        for (int n = 1; n <= 3; ++n) {
            put_reel(b, n, n == 1 ? 2 : 7); // three pounds
            e.main.hold_state(n) = "yes";
        }
        e.mouse_down("Main", "start");
        e.advance(30);
        until_payout(b);
        const int wins = count(b.audio.effects, "win");
        e.advance(100);
        EXPECT_EQ(b.display(), "          1.00");
        EXPECT_EQ(count(b.audio.effects, "win"), wins + (play == 1 ? 0 : 1));
        e.advance(100);
        EXPECT_EQ(count(b.audio.effects, "win"), wins + 1);
        settle(b);
        EXPECT_EQ(e.main.pay_step, 1);
    }
    EXPECT_NEAR(e.m.bank, 2.00f, 1e-5);
}
