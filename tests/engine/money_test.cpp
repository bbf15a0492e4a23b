// money_test.cpp: the stake, the payout into the bank and the transfer back into credit.
#include "play.h"

#include <gtest/gtest.h>

using namespace tbtest;

namespace {

// A bench paying `win` into an empty bank from the first payout step.
void begin_payout(Bench& b, tb::Single win) {
    tb::Engine& e = b.e();
    e.m.win_amount = win;
    e.main.pay_step = 1;
    e.money.wintobank.start();
}

} // namespace

TEST(Payout, AWinOfOnePoundIsPaidInFiveStepsOfTwentyPenceAfterNineTicksOfFlashing) {
    Bench b;
    start_bench(b);
    tb::Engine& e = b.e();
    e.m.total_paid = 80;
    e.m.total_staked = 100;
    e.m.cashbox = 100;
    begin_payout(b, 1.00f);

    e.advance(100);
    EXPECT_EQ(b.display(), "          1.00");
    EXPECT_EQ(b.audio.effects.back(), "win");
    EXPECT_FLOAT_EQ(e.m.last_win, 1.00f);
    e.advance(200);
    EXPECT_EQ(b.display(), "");
    e.advance(600); // tick 9: the last flash
    EXPECT_EQ(count(b.audio.effects, "win2bank"), 0);

    e.advance(100);
    EXPECT_EQ(count(b.audio.effects, "win2bank"), 1);
    EXPECT_EQ(b.display(), " 0.20     0.80      10.00");
    e.advance(400);
    EXPECT_EQ(count(b.audio.effects, "win2bank"), 5);
    EXPECT_NEAR(e.m.bank, 1.00f, 1e-5);
    EXPECT_NEAR(e.m.total_paid, 81.00f, 1e-4);
    EXPECT_NEAR(e.m.cashbox, 99.00f, 1e-4);
    EXPECT_NEAR(e.m.payout_percent, 81.0f, 1e-3);

    // Ten closing ticks; the last lights START and stops the payout.
    e.main_form.start.enabled = false;
    e.advance(900);
    EXPECT_TRUE(e.money.wintobank.enabled());
    e.advance(100);
    EXPECT_FALSE(e.money.wintobank.enabled());
    EXPECT_TRUE(e.main_form.start.enabled);
    EXPECT_EQ(b.display(), money_line("1.00", "10.00"));
    EXPECT_EQ(e.main.pay_step, 1);
    EXPECT_EQ(count(b.audio.effects, "win2bank"), 5);
}

TEST(Payout, EachPaidStepDrawsOnPool16WhilePositiveThenPool4ThenRunsPool16IntoDebt) {
    Bench b;
    start_bench(b);
    tb::Engine& e = b.e();
    e.m.total_staked = 100;
    e.m.pool16 = 0.10f;
    e.m.pool4 = 0.30f;
    begin_payout(b, 1.00f);
    e.advance(1000); // the first paid step
    EXPECT_NEAR(e.m.pool16, -0.10f, 1e-6);
    EXPECT_NEAR(e.m.pool4, 0.30f, 1e-6);
    e.advance(200);
    EXPECT_NEAR(e.m.pool4, -0.10f, 1e-6);
    e.advance(100);
    EXPECT_NEAR(e.m.pool16, -0.30f, 1e-6);
}

TEST(Payout, AFullCashboxSendsTheStakeToTheOverflowUntilAPaidStepMakesRoom) {
    Bench b;
    start_bench(b);
    tb::Engine& e = b.e();
    e.m.cashbox = 125;
    e.money.take_stake();
    EXPECT_FLOAT_EQ(e.m.cashbox, 125.0f);
    EXPECT_FLOAT_EQ(e.m.cashbox_overflow, 0.25f);
    EXPECT_FLOAT_EQ(e.main.credits, 9.75f);
    EXPECT_NEAR(e.m.pool16, 0.16f, 1e-6);
    EXPECT_NEAR(e.m.pool4, 0.04f, 1e-6);
    EXPECT_NEAR(e.m.pool5, 0.05f, 1e-6);

    e.m.total_staked = 100;
    begin_payout(b, 0.20f);
    e.advance(1000);
    EXPECT_NEAR(e.m.cashbox, 124.80f, 1e-4);
    e.money.take_stake();
    EXPECT_NEAR(e.m.cashbox, 125.05f, 1e-4);
    EXPECT_FLOAT_EQ(e.m.cashbox_overflow, 0.25f);
}

TEST(InsertCoin, MovesOnePoundInFourStepsAfterAnIdleTickThenRefusesAFullCredit) {
    Bench b;
    start_bench(b);
    tb::Engine& e = b.e();
    e.m.bank = 5.00f;
    e.main.credits = 9.75f;
    e.main_form.start.enabled = false;
    e.mouse_down("Main", "transfer");
    EXPECT_FALSE(e.main_form.transfer.enabled);
    EXPECT_TRUE(e.main_form.start.enabled);
    e.advance(100);
    EXPECT_FLOAT_EQ(e.m.bank, 5.00f);
    e.advance(100);
    EXPECT_EQ(b.display(), money_line("4.75", "10.00"));
    e.advance(300);
    EXPECT_FLOAT_EQ(e.m.bank, 4.00f);
    EXPECT_FLOAT_EQ(e.main.credits, 10.75f);
    EXPECT_EQ(count(b.audio.effects, "win2bank"), 4);
    EXPECT_FALSE(e.main_form.transfer.enabled);
    e.advance(100);
    EXPECT_TRUE(e.main_form.transfer.enabled);
    EXPECT_FALSE(e.money.banktocredits.enabled());

    e.menu("Main", "insertcoin");
    ASSERT_EQ(b.dialogs.shown.size(), 1u);
    EXPECT_EQ(b.dialogs.shown[0].kind, "warning");
    EXPECT_EQ(b.dialogs.shown[0].title, "Tumblebrass");
    EXPECT_EQ(b.dialogs.shown[0].text, "Please play the game a little and then Insert Credits!!");
    EXPECT_FALSE(e.money.banktocredits.enabled());
}

TEST(InsertCoin, ExplainsWhyNothingCanBeMoved) {
    struct Case {
        tb::Single bank, credits;
        const char* text; // nullptr: no message
    };
    const Case cases[] = {
        {0.00f, 0.00f, "You have no credits to insert!  Start a new game!"},
        {0.00f, 5.00f, "You have no credits to insert!  Start a new game!"},
        {0.05f, 5.00f, "You have no credits to insert!  Continue your game!"},
        {3.00f, 10.00f, "Please play the game a little and then Insert Credits!!"},
        {0.05f, 0.00f, nullptr},
    };
    for (const Case& c : cases) {
        Bench b;
        start_bench(b);
        b.e().m.bank = c.bank;
        b.e().main.credits = c.credits;
        b.e().money.insert_coin();
        SCOPED_TRACE(testing::Message() << "bank " << c.bank << " credits " << c.credits);
        EXPECT_FALSE(b.e().money.banktocredits.enabled());
        if (!c.text) {
            EXPECT_TRUE(b.dialogs.shown.empty());
            continue;
        }
        ASSERT_EQ(b.dialogs.shown.size(), 1u);
        EXPECT_EQ(b.dialogs.shown[0].text, c.text);
    }
}

TEST(InsertCoin, ABankBelowOnePoundMovesWhatItHoldsAndNeverGoesBelowZero) {
    Bench b;
    start_bench(b);
    tb::Engine& e = b.e();
    e.m.bank = 0.40f;
    e.main.credits = 0;
    e.money.insert_coin();
    for (int tick = 0; tick < 10; ++tick) {
        e.advance(100);
        EXPECT_GE(e.m.bank, 0.0f);
    }
    EXPECT_EQ(e.m.bank, 0.0f);
    EXPECT_NEAR(e.main.credits, 0.40f, 1e-6);
    EXPECT_EQ(count(b.audio.effects, "win2bank"), 2);
    EXPECT_EQ(b.display(), money_line("0.00", "0.40"));
    EXPECT_FALSE(e.money.banktocredits.enabled());
    EXPECT_TRUE(e.main_form.transfer.enabled);
}

TEST(InsertCoin, CreditBelowAWholeStakeCannotPlay) {
    Bench b;
    start_bench(b);
    tb::Engine& e = b.e();
    e.main.credits = 0.15f;
    e.mouse_down("Main", "start");
    EXPECT_FLOAT_EQ(e.main.credits, 0.15f);
    EXPECT_FALSE(e.spin.reelspin1.enabled());
    EXPECT_FALSE(e.main_form.start.enabled);
}
