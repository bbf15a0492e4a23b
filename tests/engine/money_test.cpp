// money_test.cpp: the stake, the payout into the bank and the transfer back into credit.
#include "core/money_format.h"
#include "play.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <set>

using namespace tbtest;

namespace {

// A bench paying `win` into an empty bank from the first payout step.
void begin_payout(Bench& b, tb::Pence win) {
    // pay_step is set to 1 so the timer begins with the opening flash rather than partway through
    // a payout.
    tb::Engine& e = b.e();
    e.m.win_amount = win;
    e.main.pay_step = 1;
    e.money.wintobank.start();
}

} // namespace

// Timeline at 100 ms a tick: tick 1 shows and sounds the win, nine ticks of flashing follow, then
// one 0.20 step per tick, then ten closing ticks.
TEST(Payout, AWinOfOnePoundIsPaidInFiveStepsOfTwentyPenceAfterNineTicksOfFlashing) {
    Bench b;
    start_bench(b);
    tb::Engine& e = b.e();
    e.m.total_paid = 80_gbp;
    e.m.total_staked = 100_gbp;
    e.m.cashbox = 100_gbp;
    begin_payout(b, 1.00_gbp);

    e.advance(100);
    EXPECT_EQ(b.display(), "          1.00");
    EXPECT_EQ(b.audio.effects.back(), "win");
    EXPECT_EQ(e.m.last_win, 1.00_gbp);
    e.advance(200);
    EXPECT_EQ(b.display(), "");
    e.advance(600); // tick 9: the last flash
    EXPECT_EQ(count(b.audio.effects, "win2bank"), 0);

    e.advance(100);
    EXPECT_EQ(count(b.audio.effects, "win2bank"), 1);
    // After the first step 0.20 is in the bank, 0.80 of the win is left and the credit is the
    // bench's 10.00.
    EXPECT_EQ(b.display(), " 0.20     0.80      10.00");
    e.advance(400);
    EXPECT_EQ(count(b.audio.effects, "win2bank"), 5);
    EXPECT_EQ(e.m.bank, 1.00_gbp);
    EXPECT_EQ(e.m.total_paid, 81.00_gbp);
    EXPECT_EQ(e.m.cashbox, 99.00_gbp);
    // The payout percentage is total paid over total staked: 81 / 100 gives 81.
    EXPECT_NEAR(e.m.payout_percent, 81.0f, 1e-3);

    // Ten closing ticks; the last lights START and stops the payout.
    e.main_form.start.enabled = false;
    e.advance(900);
    EXPECT_TRUE(e.money.wintobank.enabled());
    e.advance(100);
    EXPECT_FALSE(e.money.wintobank.enabled());
    EXPECT_TRUE(e.main_form.start.enabled);
    EXPECT_EQ(b.display(), money_line("1.00", "10.00"));
    // pay_step is back at 1, ready for the next payout.
    EXPECT_EQ(e.main.pay_step, 1);
    EXPECT_EQ(count(b.audio.effects, "win2bank"), 5);
}

TEST(Payout, EachPaidStepDrawsOnPool16WhilePositiveThenPool4ThenRunsPool16IntoDebt) {
    Bench b;
    start_bench(b);
    tb::Engine& e = b.e();
    e.m.total_staked = 100_gbp;
    e.m.pool16 = 0.10_gbp;
    e.m.pool4 = 0.30_gbp;
    begin_payout(b, 1.00_gbp);
    // Traced: pool16 0.10 pays the first 0.20 step and goes to -0.10; with pool16 no longer
    // positive the next two steps come from pool4 (0.30 - 0.40 = -0.10); with both negative the
    // fourth step runs pool16 on to -0.30.
    e.advance(1000); // the first paid step
    EXPECT_EQ(e.m.pool16, -0.10_gbp);
    EXPECT_EQ(e.m.pool4, 0.30_gbp);
    e.advance(200);
    EXPECT_EQ(e.m.pool4, -0.10_gbp);
    e.advance(100);
    EXPECT_EQ(e.m.pool16, -0.30_gbp);
}

TEST(Payout, AFullCashboxSendsTheStakeToTheOverflowUntilAPaidStepMakesRoom) {
    Bench b;
    start_bench(b);
    tb::Engine& e = b.e();
    e.m.cashbox = 125_gbp;
    // At a cashbox of 125 the whole 0.25 stake goes to the overflow, but the credit still drops
    // from 10.00 to 9.75 and the pools still receive 0.16 + 0.04 + 0.05 = 0.25.
    e.money.take_stake();
    EXPECT_EQ(e.m.cashbox, 125.0_gbp);
    EXPECT_EQ(e.m.cashbox_overflow, 0.25_gbp);
    EXPECT_EQ(e.main.credits, 9.75_gbp);
    EXPECT_EQ(e.m.pool16, 0.16_gbp);
    EXPECT_EQ(e.m.pool4, 0.04_gbp);
    EXPECT_EQ(e.m.pool5, 0.05_gbp);

    e.m.total_staked = 100_gbp;
    begin_payout(b, 0.20_gbp);
    e.advance(1000);
    // One 0.20 paid step takes the cashbox below 125, so the next stake goes in whole and
    // overshoots to 125.05 while the overflow stays at 0.25.
    EXPECT_EQ(e.m.cashbox, 124.80_gbp);
    e.money.take_stake();
    EXPECT_EQ(e.m.cashbox, 125.05_gbp);
    EXPECT_EQ(e.m.cashbox_overflow, 0.25_gbp);
}

TEST(InsertCoin, MovesOnePoundInFourStepsAfterAnIdleTickThenRefusesAFullCredit) {
    Bench b;
    start_bench(b);
    tb::Engine& e = b.e();
    e.m.bank = 5.00_gbp;
    e.main.credits = 9.75_gbp;
    e.main_form.start.enabled = false;
    // Pressing transfer darkens its own button and lights START at once.
    e.mouse_down("Main", "transfer");
    EXPECT_FALSE(e.main_form.transfer.enabled);
    EXPECT_TRUE(e.main_form.start.enabled);
    // The first tick is idle; the bank only starts moving on the second.
    e.advance(100);
    EXPECT_EQ(e.m.bank, 5.00_gbp);
    e.advance(100);
    EXPECT_EQ(b.display(), money_line("4.75", "10.00"));
    // Four 0.25 steps move 1.00 in all: bank 5.00 to 4.00, credit 9.75 to 10.75.
    e.advance(300);
    EXPECT_EQ(e.m.bank, 4.00_gbp);
    EXPECT_EQ(e.main.credits, 10.75_gbp);
    EXPECT_EQ(count(b.audio.effects, "win2bank"), 4);
    EXPECT_FALSE(e.main_form.transfer.enabled);
    // One more tick relights transfer and stops the timer.
    e.advance(100);
    EXPECT_TRUE(e.main_form.transfer.enabled);
    EXPECT_FALSE(e.money.banktocredits.enabled());

    // With 10.75 in credit the menu's insert coin is refused with a warning and moves nothing.
    e.menu("Main", "insertcoin");
    ASSERT_EQ(b.dialogs.shown.size(), 1u);
    EXPECT_EQ(b.dialogs.shown[0].kind, "warning");
    EXPECT_EQ(b.dialogs.shown[0].title, "Tumblebrass");
    EXPECT_EQ(b.dialogs.shown[0].text, "Please play the game a little and then Insert Credits!!");
    EXPECT_FALSE(e.money.banktocredits.enabled());
}

TEST(InsertCoin, ExplainsWhyNothingCanBeMoved) {
    struct Case {
        tb::Pence bank, credits;
        const char* text;
    };
    // Per the rows: credit of 10.00 or more gets the "play a little" message, a bank of zero or a
    // bank under one stake with no credit says start a new game, and a bank under one stake with
    // credit left says continue.
    const Case cases[] = {
        {0.00_gbp, 0.00_gbp, "You have no credits to insert!  Start a new game!"},
        {0.00_gbp, 5.00_gbp, "You have no credits to insert!  Start a new game!"},
        {0.05_gbp, 5.00_gbp, "You have no credits to insert!  Continue your game!"},
        {0.20_gbp, 5.00_gbp, "You have no credits to insert!  Continue your game!"},
        {3.00_gbp, 10.00_gbp, "Please play the game a little and then Insert Credits!!"},
        // Less than a stake left in the bank and no credit: the game is over.
        {0.05_gbp, 0.00_gbp, "You have no credits to insert!  Start a new game!"},
        {0.20_gbp, 0.00_gbp, "You have no credits to insert!  Start a new game!"},
    };
    for (const Case& c : cases) {
        Bench b;
        start_bench(b);
        b.e().m.bank = c.bank;
        b.e().main.credits = c.credits;
        b.e().main_form.start.enabled = false;
        // Every refusal leaves START dark and starts no transfer.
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
        tb::Pence bank, credits;
        tb::Pence bank_after, credits_after;
        int steps;
        bool start_lit;
    };
    // Only whole 0.25 stakes move, at most four per press: 0.95 moves three and keeps 0.20, and
    // 5.00 moves four and keeps 4.00. A -0.25 credit plus one stake is 0.00, which cannot stake,
    // so START stays dark.
    const Case cases[] = {
        {0.40_gbp, 0.00_gbp, 0.15_gbp, 0.25_gbp, 1, true},
        {0.25_gbp, 0.00_gbp, 0.00_gbp, 0.25_gbp, 1, true},
        {0.95_gbp, 0.00_gbp, 0.20_gbp, 0.75_gbp, 3, true},
        {1.20_gbp, 0.00_gbp, 0.20_gbp, 1.00_gbp, 4, true},
        {5.00_gbp, 9.75_gbp, 4.00_gbp, 10.75_gbp, 4, true},
        {0.25_gbp, -0.25_gbp, 0.00_gbp, 0.00_gbp, 1, false},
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
        // Ten ticks cover the idle tick, up to four steps and the closing tick, and the bank is
        // checked never to dip below zero along the way.
        for (int tick = 0; tick < 10; ++tick) {
            e.advance(100);
            EXPECT_GE(e.m.bank, 0.0_gbp);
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
    e.main.credits = 0.15_gbp;
    // Credit of 0.15 cannot pay a stake, so pressing START takes nothing, starts no reel and
    // leaves START dark.
    e.mouse_down("Main", "start");
    EXPECT_EQ(e.main.credits, 0.15_gbp);
    EXPECT_FALSE(e.spin.reelspin1.enabled());
    EXPECT_FALSE(e.main_form.start.enabled);
}

TEST(WholePence, ASingleFromAFileIsTakenAsTheNearestWholeNumberOfPence) {
    // Values are rounded to the nearest penny with halves away from zero; a tiny negative becomes
    // 0 without a -0.00, NaN becomes 0, and infinity or the largest float clamp to plus or minus
    // largest_amount.
    EXPECT_EQ(tb::pence_of_single(5.99999857f), 6.0_gbp);
    EXPECT_EQ(tb::pence_of_single(9.99999523f), 10.0_gbp);
    EXPECT_EQ(tb::pence_of_single(0.1f + 0.2f), 0.3_gbp);
    EXPECT_EQ(tb::pence_of_single(0.125f), 0.13_gbp) << "halves away from zero";
    EXPECT_EQ(tb::pence_of_single(-0.125f), -0.13_gbp);
    EXPECT_EQ(tb::pence_of_single(-1.43e-6f), 0.0_gbp);
    EXPECT_EQ(tb::fixed(tb::pence_of_single(-1.43e-6f)), "0.00") << "no -0.00";
    EXPECT_EQ(tb::pence_of_single(12345.678f), 12345.68_gbp);
    EXPECT_EQ(tb::pence_of_single(std::numeric_limits<tb::Single>::quiet_NaN()), 0_gbp);
    EXPECT_EQ(tb::pence_of_single(std::numeric_limits<tb::Single>::infinity()), tb::largest_amount);
    EXPECT_EQ(tb::pence_of_single(-std::numeric_limits<tb::Single>::max()), -tb::largest_amount);
}

TEST(WholePence, EveryAmountBelow131072PoundsSurvivesTheSingleOfTheStateFiles) {
    // Up to 2^17 pounds a Single tells every penny apart, so what the files
    // hold and the percentage is computed from is the very amount.
    constexpr std::int64_t limit = 131072 * 100;
    // Every penny in the range makes the round trip; ASSERT stops at the first failure so one bad
    // value does not flood the output.
    for (std::int64_t p = -limit; p <= limit; ++p)
        ASSERT_EQ(tb::pence_of_single(tb::to_single(tb::Pence{p})), tb::Pence{p}) << p;
    // Above it, neighbouring pennies share a Single.
    EXPECT_EQ(tb::to_single(131072.01_gbp), tb::to_single(131072.02_gbp));
}

TEST(WholePence, WholePoundsRoundHalvesToEven) {
    const std::pair<tb::Pence, std::int64_t> cases[] = {
        {12.50_gbp, 12}, {13.50_gbp, 14}, {12.49_gbp, 12}, {12.51_gbp, 13}, {0.50_gbp, 0},
        {-0.50_gbp, 0},  {-1.50_gbp, -2}, {-2.50_gbp, -2}, {-2.51_gbp, -3}, {30.40_gbp, 30},
    };
    for (const auto& [amount, whole] : cases)
        EXPECT_EQ(tb::whole_pounds_to_even(amount), whole) << tb::fixed(amount);
}

TEST(EmptyMachine, IsCreditBelowAStakeWithNoStakeInTheBankAndNoWinToPay) {
    struct Case {
        tb::Pence credits, bank, win;
        bool empty;
    };
    const Case cases[] = {
        {0.00_gbp, 0.00_gbp, 0.00_gbp, true},  {0.20_gbp, 0.00_gbp, 0.00_gbp, true},
        {-0.25_gbp, 0.00_gbp, 0.00_gbp, true}, {0.00_gbp, 0.20_gbp, 0.00_gbp, true},
        {0.00_gbp, 0.10_gbp, 0.10_gbp, true},  {0.25_gbp, 0.00_gbp, 0.00_gbp, false},
        {0.00_gbp, 0.25_gbp, 0.00_gbp, false}, {0.00_gbp, 0.00_gbp, 0.20_gbp, false},
        {0.20_gbp, 5.00_gbp, 0.00_gbp, false},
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

// Callers rely on settle to finish the payout: the triple-win test checks win_amount is back to
// zero afterwards.
void pay_win(Bench& b, tb::Pence win) {
    b.e().m.win_amount = win;
    b.e().money.wintobank.start();
    settle(b);
}

// Every stake the credit can pay, and every stake the bank can move back, until neither is left.
void play_out(Bench& b) {
    tb::Engine& e = b.e();
    for (;;) {
        // Each stake is followed by update_totals so total_staked counts it.
        while (tb::money::can_stake(e.main.credits)) {
            e.money.take_stake();
            e.money.update_totals();
        }
        // A bank holding less than one whole stake ends the loop, leaving any odd pence there.
        if (tb::money::transferable(e.m.bank) == 0_gbp)
            return;
        e.money.insert_coin();
        settle(b);
    }
}

} // namespace

TEST(MoneyNeverDrifts, EveryThreeWinSequenceEndsOnTheExactBankAndTheEmptyMachineRestarts) {
    // Seven win sizes taken three at a time give 7 x 7 x 7 = 343 runs, each on a fresh bench.
    const int wins[] = {1, 2, 4, 5, 6, 8, 15};
    for (int w1 : wins)
        for (int w2 : wins)
            for (int w3 : wins) {
                SCOPED_TRACE(testing::Message() << "wins " << w1 << ", " << w2 << ", " << w3);
                Bench b;
                start_bench(b);
                tb::Engine& e = b.e();
                e.m.total_staked = 100_gbp;
                e.main.credits = 10.75_gbp;
                for (int w : {w1, w2, w3})
                    pay_win(b, tb::pounds(w));
                const int sum = w1 + w2 + w3;
                // The bank is checked to hold exactly the sum of the three wins in whole pounds,
                // with no float drift.
                ASSERT_EQ(e.m.bank, tb::pounds(sum));
                EXPECT_EQ(e.m.win_amount, 0.0_gbp);
                EXPECT_EQ(e.m.last_win, tb::pounds(w3));
                // 26 characters puts the 5-character credit "10.75" at index 21.
                ASSERT_EQ(b.display().size(), 26u) << b.display();
                EXPECT_EQ(b.display().substr(21), "10.75");
                EXPECT_TRUE(e.main_form.start.enabled);

                play_out(b);
                EXPECT_EQ(e.main.credits, 0.0_gbp);
                EXPECT_EQ(e.m.bank, 0.0_gbp);
                // The 10.75 credit is 43 stakes and each pound won becomes 4 more; for wins 1, 2,
                // 4 that is 43 + 28 = 71 stakes, 17.75 on top of 100.
                EXPECT_EQ(e.m.total_staked, 100_gbp + (43 + sum * 4) * 0.25_gbp);
                // The machine is now empty, so the hold sequence 3, 2, 1, 2, 3, 1 restarts it with
                // a fresh 10.00 credit after one random draw.
                b.random.push(6); // New game rolls for a hold offer
                for (int reel : {3, 2, 1, 2, 3, 1})
                    e.mouse_down("Main", "hold" + std::to_string(reel));
                EXPECT_EQ(e.main.credits, 10.0_gbp);
            }
}

TEST(MoneyNeverDrifts, BanksOfTenAndAHundredPoundsPaidInStepsKeepTheCreditInColumn22) {
    Bench b;
    start_bench(b);
    tb::Engine& e = b.e();
    e.m.total_staked = 100_gbp;
    // 4 + 6 makes a bank of 10.00, where the bank text gains a digit and the blanks drop to 15;
    // the later wins add 90 more for 100.00 and 14 blanks.
    for (int w : {4, 6})
        pay_win(b, tb::pounds(w));
    EXPECT_EQ(b.display(), " 10.00" + std::string(15, ' ') + "10.00");
    for (int w : {15, 15, 15, 15, 15, 8, 5, 2})
        pay_win(b, tb::pounds(w));
    EXPECT_EQ(e.m.bank, 100.0_gbp);
    EXPECT_EQ(b.display(), " 100.00" + std::string(14, ' ') + "10.00");
}

TEST(Payout, ItsEndLightsStartOnlyForCreditThatPaysAStake) {
    struct Case {
        tb::Pence credits;
        bool start_lit;
    };
    for (const Case c :
         {Case{0.25_gbp, true}, Case{0.20_gbp, false}, Case{0.0_gbp, false}, Case{10.0_gbp, true}}) {
        Bench b;
        start_bench(b);
        tb::Engine& e = b.e();
        e.m.total_staked = 100_gbp;
        e.main.credits = c.credits;
        e.main_form.start.enabled = false;
        pay_win(b, 1.0_gbp);
        EXPECT_EQ(e.main_form.start.enabled, c.start_lit) << "credits " << c.credits;
    }
}

TEST(RestartSequence, AnEmptyMachinesFewPenceCountAsNoCredit) {
    struct Case {
        tb::Pence credits, bank;
        bool restarts;
    };
    for (const Case c : {Case{0.20_gbp, 0.0_gbp, true}, Case{0.0_gbp, 0.20_gbp, true},
                         Case{0.20_gbp, 0.25_gbp, false}, Case{0.25_gbp, 0.0_gbp, false}}) {
        Bench b;
        start_bench(b);
        tb::Engine& e = b.e();
        e.main.credits = c.credits;
        e.m.bank = c.bank;
        // A random value is queued only for the rows expected to restart, since a restart draws
        // one for the hold offer.
        if (c.restarts)
            b.random.push(6);
        for (int reel : {3, 2, 1, 2, 3, 1})
            e.mouse_down("Main", "hold" + std::to_string(reel));
        EXPECT_EQ(e.main.credits, c.restarts ? 10.0_gbp : c.credits)
            << "credits " << c.credits << " bank " << c.bank;
    }
}

TEST(Session, CountsTheStakesAndPaidStepsOfThisRunOnlyAndOutlivesAStatisticsReset) {
    Bench b;
    start_bench(b);
    tb::Engine& e = b.e();
    // The bench loads saved totals, but the session counters begin at zero.
    EXPECT_EQ(e.money.session().staked, 0_gbp) << "the loaded totals are not this session's";
    EXPECT_EQ(e.money.session().paid, 0_gbp);

    // Two queued triples of random values; the trailing comment says they give a losing play, so
    // only the stake is counted.
    b.random.push({4, 8, 13});
    b.random.push({8, 6, 6}); // a losing play
    e.mouse_down("Main", "start");
    settle(b);
    EXPECT_EQ(e.money.session().staked, 0.25_gbp);
    EXPECT_EQ(e.money.session().paid, 0_gbp);

    e.m.cashbox = 100_gbp;
    begin_payout(b, 1.40_gbp);
    settle(b);
    EXPECT_EQ(e.money.session().paid, 1.40_gbp);
    // The payout adds 1.40 to both the session and the loaded total of 80.00.
    EXPECT_EQ(e.m.total_paid, 81.40_gbp);

    b.dialogs.answers = {true};
    // The statistics reset is confirmed by the queued yes answer; it puts total_staked back to 100
    // but leaves the session counters untouched.
    e.menu("Main", "gstat");
    e.mouse_down("Statistics", "Picture2");
    EXPECT_EQ(e.m.total_staked, 100_gbp) << "the statistics were reset";
    EXPECT_EQ(e.money.session().staked, 0.25_gbp);
    EXPECT_EQ(e.money.session().paid, 1.40_gbp);
}

namespace {

// The pictures the bank's button shows over one whole flash of the lamps.
std::set<std::string> transfer_looks(tb::Engine& e) {
    std::set<std::string> looks;
    // Six ticks of 100 ms span one whole flash, so a steady lamp gives one picture and a flashing
    // one gives two.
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
        tb::Pence credits, bank;
        bool enabled;
        Lamp lamp;
    };
    const Case cases[] = {
        {5.00_gbp, 13.00_gbp, true, Lamp::lit},     {0.25_gbp, 0.25_gbp, true, Lamp::lit},
        {9.75_gbp, 1.00_gbp, true, Lamp::lit},      {0.00_gbp, 13.00_gbp, true, Lamp::flashing},
        {0.20_gbp, 0.25_gbp, true, Lamp::flashing}, {-0.25_gbp, 5.00_gbp, true, Lamp::flashing},
        {0.00_gbp, 13.00_gbp, false, Lamp::dark},   {5.00_gbp, 13.00_gbp, false, Lamp::dark},
        {10.00_gbp, 13.00_gbp, true, Lamp::dark},   {5.00_gbp, 0.24_gbp, true, Lamp::dark},
        {0.00_gbp, 0.00_gbp, true, Lamp::dark},     {0.00_gbp, 0.20_gbp, true, Lamp::dark},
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
        const std::string where =
            "credits " + tb::fixed(c.credits) + " bank " + tb::fixed(c.bank) + (c.enabled ? "" : " disabled");
        EXPECT_EQ(tb::money::transfer_lamp(e.m, e.main, c.enabled), c.lamp) << where;
        EXPECT_EQ(transfer_looks(e), looks.at(c.lamp)) << where;
        // What the lamp says is what a press does.
        e.mouse_down("Main", "transfer");
        // A press starts the transfer exactly when the lamp is not dark.
        EXPECT_EQ(e.money.banktocredits.enabled(), c.lamp != Lamp::dark) << where;
    }
}

TEST(TransferLamp, GoesDarkWhileItsTransferRunsAndShowsWhatIsLeftAfterwards) {
    Bench b;
    start_bench(b);
    tb::Engine& e = b.e();
    e.main.credits = 0.00_gbp;
    e.m.bank = 1.30_gbp;
    e.main_form.start.enabled = false;
    // No credit and 1.30 in the bank means only the bank can pay a stake, so the lamp flashes.
    EXPECT_EQ(transfer_looks(e), (std::set<std::string>{"transferpic", "transferpicdark"}));
    e.mouse_down("Main", "transfer");
    e.advance(200);
    EXPECT_EQ(e.main_form.transfer.picture, "transferpicdark") << "no second transfer while one runs";
    settle(b);
    // Four stakes move, leaving 1.00 of credit and 0.30 in the bank; the credit can now stake, so
    // the lamp holds lit.
    EXPECT_EQ(e.main.credits, 1.00_gbp);
    EXPECT_EQ(e.m.bank, 0.30_gbp);
    EXPECT_EQ(transfer_looks(e), std::set<std::string>{"transferpic"}) << "0.30 still moves one stake";
    // The second press moves one more stake, leaving 0.05, which is below a stake, so the lamp
    // goes dark.
    e.mouse_down("Main", "transfer");
    settle(b);
    EXPECT_EQ(transfer_looks(e), std::set<std::string>{"transferpicdark"}) << "the 5p left moves nothing";
}
