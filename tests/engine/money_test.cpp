// money_test.cpp: the stake, the payout into the bank and the transfer back into credit.
#include "play.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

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
        const char* text;
    };
    const Case cases[] = {
        {0.00f, 0.00f, "You have no credits to insert!  Start a new game!"},
        {0.00f, 5.00f, "You have no credits to insert!  Start a new game!"},
        {0.05f, 5.00f, "You have no credits to insert!  Continue your game!"},
        {0.20f, 5.00f, "You have no credits to insert!  Continue your game!"},
        {3.00f, 10.00f, "Please play the game a little and then Insert Credits!!"},
        // Less than a stake left in the bank and no credit: the game is over.
        {0.05f, 0.00f, "You have no credits to insert!  Start a new game!"},
        {0.20f, 0.00f, "You have no credits to insert!  Start a new game!"},
    };
    for (const Case& c : cases) {
        Bench b;
        start_bench(b);
        b.e().m.bank = c.bank;
        b.e().main.credits = c.credits;
        b.e().main_form.start.enabled = false;
        b.e().money.insert_coin();
        SCOPED_TRACE(testing::Message() << "bank " << c.bank << " credits " << c.credits);
        EXPECT_FALSE(b.e().money.banktocredits.enabled());
        EXPECT_FALSE(b.e().main_form.start.enabled);
        ASSERT_EQ(b.dialogs.shown.size(), 1u);
        EXPECT_EQ(b.dialogs.shown[0].text, c.text);
    }
}

TEST(InsertCoin, MovesWholeStakesOnlyAndLeavesTheRestInTheBank) {
    struct Case {
        tb::Single bank, credits;
        tb::Single bank_after, credits_after;
        int steps;
        bool start_lit;
    };
    const Case cases[] = {
        {0.40f, 0.00f, 0.15f, 0.25f, 1, true},  {0.25f, 0.00f, 0.00f, 0.25f, 1, true},
        {0.95f, 0.00f, 0.20f, 0.75f, 3, true},  {1.20f, 0.00f, 0.20f, 1.00f, 4, true},
        {5.00f, 9.75f, 4.00f, 10.75f, 4, true}, {0.25f, -0.25f, 0.00f, 0.00f, 1, false},
    };
    for (const Case& c : cases) {
        Bench b;
        start_bench(b);
        tb::Engine& e = b.e();
        e.m.bank = c.bank;
        e.main.credits = c.credits;
        e.main_form.start.enabled = false;
        SCOPED_TRACE(testing::Message() << "bank " << c.bank << " credits " << c.credits);
        e.money.insert_coin();
        EXPECT_EQ(e.main_form.start.enabled, c.start_lit);
        for (int tick = 0; tick < 10; ++tick) {
            e.advance(100);
            EXPECT_GE(e.m.bank, 0.0f);
        }
        EXPECT_EQ(e.m.bank, c.bank_after);
        EXPECT_EQ(e.main.credits, c.credits_after);
        EXPECT_EQ(count(b.audio.effects, "win2bank"), c.steps);
        EXPECT_FALSE(e.money.banktocredits.enabled());
        EXPECT_TRUE(e.main_form.transfer.enabled);
        EXPECT_TRUE(b.dialogs.shown.empty());
    }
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

TEST(WholePence, EveryAmountIsTheSingleNearestAWholeNumberOfPence) {
    EXPECT_EQ(tb::money::whole_pence(5.99999857), 6.0f);
    EXPECT_EQ(tb::money::whole_pence(9.99999523), 10.0f);
    EXPECT_EQ(tb::money::whole_pence(0.1 + 0.2), 0.3f);
    EXPECT_EQ(tb::money::whole_pence(0.125), 0.13f) << "halves away from zero";
    EXPECT_EQ(tb::money::whole_pence(-0.125), -0.13f);
    EXPECT_EQ(tb::money::whole_pence(-1.43e-6), 0.0f);
    EXPECT_FALSE(std::signbit(tb::money::whole_pence(-1.43e-6))) << "no -0.00";
    EXPECT_EQ(tb::money::whole_pence(12345.678), 12345.68f);
}

TEST(EmptyMachine, IsCreditBelowAStakeWithNoStakeInTheBankAndNoWinToPay) {
    struct Case {
        tb::Single credits, bank, win;
        bool empty;
    };
    const Case cases[] = {
        {0.00f, 0.00f, 0.00f, true},  {0.20f, 0.00f, 0.00f, true},  {-0.25f, 0.00f, 0.00f, true},
        {0.00f, 0.20f, 0.00f, true},  {0.00f, 0.10f, 0.10f, true},  {0.25f, 0.00f, 0.00f, false},
        {0.00f, 0.25f, 0.00f, false}, {0.00f, 0.00f, 0.20f, false}, {0.20f, 5.00f, 0.00f, false},
    };
    for (const Case& c : cases) {
        tb::MachineState m;
        tb::MainState s;
        s.credits = c.credits;
        m.bank = c.bank;
        m.win_amount = c.win;
        EXPECT_EQ(tb::money::empty_machine(m, s), c.empty)
            << "credits " << c.credits << " bank " << c.bank << " win " << c.win;
    }
}

namespace {

void pay_win(Bench& b, tb::Single win) {
    b.e().m.win_amount = win;
    b.e().money.wintobank.start();
    settle(b);
}

// Every stake the credit can pay, and every stake the bank can move back, until neither is left.
void play_out(Bench& b) {
    tb::Engine& e = b.e();
    for (;;) {
        while (tb::money::can_stake(e.main.credits)) {
            e.money.take_stake();
            e.money.update_totals();
        }
        if (tb::money::transferable(e.m.bank) == 0)
            return;
        e.money.insert_coin();
        settle(b);
    }
}

} // namespace

TEST(MoneyNeverDrifts, EveryThreeWinSequenceEndsOnTheExactBankAndTheEmptyMachineRestarts) {
    const int wins[] = {1, 2, 4, 5, 6, 8, 15};
    for (int w1 : wins)
        for (int w2 : wins)
            for (int w3 : wins) {
                SCOPED_TRACE(testing::Message() << "wins " << w1 << ", " << w2 << ", " << w3);
                Bench b;
                start_bench(b);
                tb::Engine& e = b.e();
                e.m.total_staked = 100;
                e.main.credits = 10.75f;
                for (int w : {w1, w2, w3})
                    pay_win(b, static_cast<tb::Single>(w));
                const int sum = w1 + w2 + w3;
                ASSERT_EQ(e.m.bank, static_cast<tb::Single>(sum));
                EXPECT_EQ(e.m.win_amount, 0.0f);
                EXPECT_EQ(e.m.last_win, static_cast<tb::Single>(w3));
                ASSERT_EQ(b.display().size(), 26u) << b.display();
                EXPECT_EQ(b.display().substr(21), "10.75");
                EXPECT_TRUE(e.main_form.start.enabled);

                play_out(b);
                EXPECT_EQ(e.main.credits, 0.0f);
                EXPECT_EQ(e.m.bank, 0.0f);
                EXPECT_EQ(e.m.total_staked, static_cast<tb::Single>(100 + (43 + sum * 4) * 0.25));
                b.random.push(6); // New game rolls for a hold offer
                for (int reel : {3, 2, 1, 2, 3, 1})
                    e.mouse_down("Main", "hold" + std::to_string(reel));
                EXPECT_EQ(e.main.credits, 10.0f);
            }
}

TEST(MoneyNeverDrifts, BanksOfTenAndAHundredPoundsPaidInStepsKeepTheCreditInColumn22) {
    Bench b;
    start_bench(b);
    tb::Engine& e = b.e();
    e.m.total_staked = 100;
    for (int w : {4, 6})
        pay_win(b, static_cast<tb::Single>(w));
    EXPECT_EQ(b.display(), " 10.00" + std::string(15, ' ') + "10.00");
    for (int w : {15, 15, 15, 15, 15, 8, 5, 2})
        pay_win(b, static_cast<tb::Single>(w));
    EXPECT_EQ(e.m.bank, 100.0f);
    EXPECT_EQ(b.display(), " 100.00" + std::string(14, ' ') + "10.00");
}

TEST(Payout, ItsEndLightsStartOnlyForCreditThatPaysAStake) {
    struct Case {
        tb::Single credits;
        bool start_lit;
    };
    for (const Case c : {Case{0.25f, true}, Case{0.20f, false}, Case{0.0f, false}, Case{10.0f, true}}) {
        Bench b;
        start_bench(b);
        tb::Engine& e = b.e();
        e.m.total_staked = 100;
        e.main.credits = c.credits;
        e.main_form.start.enabled = false;
        pay_win(b, 1.0f);
        EXPECT_EQ(e.main_form.start.enabled, c.start_lit) << "credits " << c.credits;
    }
}

TEST(RestartSequence, AnEmptyMachinesFewPenceCountAsNoCredit) {
    struct Case {
        tb::Single credits, bank;
        bool restarts;
    };
    for (const Case c : {Case{0.20f, 0.0f, true}, Case{0.0f, 0.20f, true}, Case{0.20f, 0.25f, false},
                         Case{0.25f, 0.0f, false}}) {
        Bench b;
        start_bench(b);
        tb::Engine& e = b.e();
        e.main.credits = c.credits;
        e.m.bank = c.bank;
        if (c.restarts)
            b.random.push(6);
        for (int reel : {3, 2, 1, 2, 3, 1})
            e.mouse_down("Main", "hold" + std::to_string(reel));
        EXPECT_EQ(e.main.credits, c.restarts ? 10.0f : c.credits)
            << "credits " << c.credits << " bank " << c.bank;
    }
}

TEST(Session, CountsTheStakesAndPaidStepsOfThisRunOnlyAndOutlivesAStatisticsReset) {
    Bench b;
    start_bench(b);
    tb::Engine& e = b.e();
    EXPECT_FLOAT_EQ(e.money.session().staked, 0) << "the loaded totals are not this session's";
    EXPECT_FLOAT_EQ(e.money.session().paid, 0);

    b.random.push({4, 8, 13});
    b.random.push({8, 6, 6}); // a losing play
    e.mouse_down("Main", "start");
    settle(b);
    EXPECT_FLOAT_EQ(e.money.session().staked, 0.25f);
    EXPECT_FLOAT_EQ(e.money.session().paid, 0);

    e.m.cashbox = 100;
    begin_payout(b, 1.40f);
    settle(b);
    EXPECT_NEAR(e.money.session().paid, 1.40f, 1e-5);
    EXPECT_NEAR(e.m.total_paid, 81.40f, 1e-4);

    b.dialogs.answers = {true};
    e.menu("Main", "gstat");
    e.mouse_down("Statistics", "Picture2");
    ASSERT_FLOAT_EQ(e.m.total_staked, 100) << "the statistics were reset";
    EXPECT_FLOAT_EQ(e.money.session().staked, 0.25f);
    EXPECT_NEAR(e.money.session().paid, 1.40f, 1e-5);
}

namespace {

// The pictures the bank's button shows over one whole flash of the lamps.
std::set<std::string> transfer_looks(tb::Engine& e) {
    std::set<std::string> looks;
    for (int tick = 0; tick < 6; ++tick) {
        e.advance(100);
        looks.insert(e.main_form.transfer.picture);
    }
    return looks;
}

} // namespace

TEST(TransferLamp, IsLitExactlyWhenAPressMovesMoneyAndFlashesWhileOnlyTheBankCanPayAStake) {
    using Lamp = tb::money::TransferLamp;
    struct Case {
        tb::Single credits, bank;
        bool enabled;
        Lamp lamp;
    };
    const Case cases[] = {
        {5.00f, 13.00f, true, Lamp::lit},     {0.25f, 0.25f, true, Lamp::lit},
        {9.75f, 1.00f, true, Lamp::lit},      {0.00f, 13.00f, true, Lamp::flashing},
        {0.20f, 0.25f, true, Lamp::flashing}, {-0.25f, 5.00f, true, Lamp::flashing},
        {0.00f, 13.00f, false, Lamp::dark},   {5.00f, 13.00f, false, Lamp::dark},
        {10.00f, 13.00f, true, Lamp::dark},   {5.00f, 0.24f, true, Lamp::dark},
        {0.00f, 0.00f, true, Lamp::dark},     {0.00f, 0.20f, true, Lamp::dark},
    };
    const std::map<Lamp, std::set<std::string>> looks = {
        {Lamp::dark, {"transferpicdark"}},
        {Lamp::lit, {"transferpic"}},
        {Lamp::flashing, {"transferpic", "transferpicdark"}},
    };
    for (const Case& c : cases) {
        Bench b;
        start_bench(b);
        tb::Engine& e = b.e();
        e.main.credits = c.credits;
        e.m.bank = c.bank;
        e.main_form.transfer.enabled = c.enabled;
        const std::string where = "credits " + std::to_string(c.credits) + " bank " + std::to_string(c.bank) +
                                  (c.enabled ? "" : " disabled");
        EXPECT_EQ(tb::money::transfer_lamp(e.m, e.main, c.enabled), c.lamp) << where;
        EXPECT_EQ(transfer_looks(e), looks.at(c.lamp)) << where;
        // What the lamp says is what a press does.
        e.mouse_down("Main", "transfer");
        EXPECT_EQ(e.money.banktocredits.enabled(), c.lamp != Lamp::dark) << where;
    }
}

TEST(TransferLamp, GoesDarkWhileItsTransferRunsAndShowsWhatIsLeftAfterwards) {
    Bench b;
    start_bench(b);
    tb::Engine& e = b.e();
    e.main.credits = 0.00f;
    e.m.bank = 1.30f;
    e.main_form.start.enabled = false;
    EXPECT_EQ(transfer_looks(e), (std::set<std::string>{"transferpic", "transferpicdark"}));
    e.mouse_down("Main", "transfer");
    e.advance(200);
    EXPECT_EQ(e.main_form.transfer.picture, "transferpicdark") << "no second transfer while one runs";
    settle(b);
    EXPECT_FLOAT_EQ(e.main.credits, 1.00f);
    EXPECT_FLOAT_EQ(e.m.bank, 0.30f);
    EXPECT_EQ(transfer_looks(e), std::set<std::string>{"transferpic"}) << "0.30 still moves one stake";
    e.mouse_down("Main", "transfer");
    settle(b);
    EXPECT_EQ(transfer_looks(e), std::set<std::string>{"transferpicdark"}) << "the 5p left moves nothing";
}
