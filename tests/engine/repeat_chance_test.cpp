// repeat_chance_test.cpp: the REPEAT CHANCE after a repeating award: its
// intro, the YES/NO alternation and how the machine settles it.
#include "board_bench.h"

#include <gtest/gtest.h>

using namespace tbtest;

namespace {

const std::string repeat_text = "      REPEAT CHANCE";
const std::string no_text = "       REPEAT CHANCE    NO";
const std::string yes_text = "YES    REPEAT CHANCE";

// A chance offered for `award` once its intro has run, the alternation going.
void offer_chance(Bench& b, const char* award) {
    tb::Engine& e = b.e();
    e.m.award_name = award;
    e.repeat_chance.after_payout();
    run_until(b, [&] { return e.repeat_chance.yes_no.enabled(); });
}

void run_to(Bench& b, const std::string& shown) {
    run_until(b, [&] { return b.display() == shown; });
}

// Presses STOP while `shown` is on the display and runs until the chance
// settles, a jackpot's whole-second wait included; the time it settled.
tb::Millis settle_on(Bench& b, const std::string& shown) {
    tb::Engine& e = b.e();
    run_to(b, shown);
    e.mouse_down("Main", "stopper");
    run_until(b, [&] { return !e.repeat_chance.yes_no.enabled(); });
    const tb::Millis settled = e.scheduler.now();
    while (e.scheduler.frozen())
        e.advance(1);
    return settled;
}

} // namespace

TEST(RepeatChance, FollowsThePayoutOfTheFourRepeatingAwardsOnly) {
    const struct {
        const char* award;
        bool offered;
    } cases[] = {{"jackpot", true},     {"winstreak", true},  {"cashladder", true}, {"superrepeater", true},
                 {"CASHladder", false}, {"moneybelt", false}, {"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.award);
        Bench b;
        start_bench(b);
        tb::Engine& e = b.e();
        e.m.award_name = c.award;
        e.m.win_amount = 1.00_gbp;
        e.money.wintobank.start();
        run_until(b, [&] { return !e.money.wintobank.enabled(); });
        EXPECT_EQ(e.repeat_chance.start_repeatchance.enabled(), c.offered);
        EXPECT_EQ(e.main_form.start.enabled, !c.offered);
    }
}

TEST(RepeatChance, TheIntroFlashesForElevenTicksAndThenAlternatesNoAndYes) {
    Bench b;
    start_bench(b);
    tb::Engine& e = b.e();
    e.m.award_name = "jackpot";
    e.repeat_chance.after_payout();
    std::vector<std::string> texts;
    std::string last = b.display();
    const tb::Millis t0 = e.scheduler.now();
    run_until(b, [&] {
        if (b.display() != last)
            texts.push_back(last = b.display());
        return e.repeat_chance.yes_no.enabled();
    });
    EXPECT_EQ(e.scheduler.now() - t0, 11 * 150);
    EXPECT_EQ(texts, (std::vector<std::string>{repeat_text, "", repeat_text, "", repeat_text, "", repeat_text,
                                               "", repeat_text}));
    EXPECT_EQ(b.audio.effects, (std::vector<std::string>{"lucky", "repeat"}));
    EXPECT_TRUE(e.main_form.stopper.enabled);
    texts.clear();
    for (int i = 0; i < 4; ++i) {
        run_until(b, [&] { return b.display() != last; });
        texts.push_back(last = b.display());
    }
    // The answer left from start-up is NO, so the first one shown is YES.
    EXPECT_EQ(texts, (std::vector<std::string>{yes_text, no_text, yes_text, no_text}));
}

TEST(RepeatChance, SettlesByTheAwardAndItsBand) {
    const struct Case {
        const char* award;
        float payout_percent;
        tb::Pence streak_total;
        const std::string& shown_at_stop;
        bool settles;
    } cases[] = {
        {"jackpot", 75, 0_gbp, no_text, true},
        {"jackpot", 75.5f, 0_gbp, no_text, false},
        {"jackpot", 75.5f, 0_gbp, yes_text, true},
        {"jackpot", 100, 0_gbp, yes_text, true},
        {"jackpot", 100.5f, 0_gbp, yes_text, false},
        {"superrepeater", 40, 0_gbp, no_text, true},
        {"superrepeater", 101, 0_gbp, yes_text, false},
        {"cashladder", 75, 0_gbp, no_text, true},
        {"cashladder", 80, 0_gbp, no_text, false},
        {"cashladder", 80, 0_gbp, yes_text, true},
        {"cashladder", 80.5f, 0_gbp, yes_text, false},
        {"winstreak", 200, 10_gbp, no_text, true},
        {"winstreak", 20, 11_gbp, yes_text, false},
        // No rule covers these figures: the chance ends on NO all the same.
        {"jackpot", -1, 0_gbp, yes_text, false},
        {"cashladder", 10000, 0_gbp, yes_text, false},
        {"winstreak", 50, -1_gbp, yes_text, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.award) + " at " + std::to_string(c.payout_percent) + ", pressed on " +
                     c.shown_at_stop);
        Bench b;
        start_bench(b);
        tb::Engine& e = b.e();
        e.main.credits = 5.00_gbp;
        e.m.last_win = 5.00_gbp;
        e.m.payout_percent = c.payout_percent;
        e.m.winstreak_total = c.streak_total;
        offer_chance(b, c.award);
        const tb::Millis pressed = e.scheduler.now();
        // Pressed early in a second, so that a whole-second wait stays short.
        e.scheduler.set_time_of_day_at_start(-e.scheduler.now());
        const tb::Millis settled = settle_on(b, c.shown_at_stop);
        EXPECT_EQ(e.repeat_chance.choice(), c.settles);
        EXPECT_FALSE(e.repeat_chance.stopped());
        // A forced answer comes up on the same or the next tick.
        EXPECT_LE(settled - pressed, 400);
        const bool yes = c.settles;
        const bool staked = yes && std::string(c.award) == "jackpot";
        EXPECT_EQ(b.display(), money_line("0.00", staked ? "4.75" : "5.00"));
        EXPECT_TRUE(e.main_form.start.enabled);
        EXPECT_TRUE(e.main_form.transfer.enabled);
        EXPECT_EQ(count(b.audio.effects, "badhold"), yes ? 0 : 1);
        if (!yes) {
            EXPECT_FALSE(e.main_form.stopper.enabled);
        }
    }
}

TEST(RepeatChance, AJackpotYesChargesAStakeEvenFromTooLittleCreditAndPays15Again) {
    Bench b;
    start_bench(b);
    tb::Engine& e = b.e();
    e.main.credits = 0.10_gbp;
    e.m.payout_percent = 50;
    offer_chance(b, "jackpot");
    const tb::Pence staked = e.m.total_staked;
    const tb::MoneyLedger before = e.money.ledger;
    const tb::Pence money_before = e.main.credits + e.m.bank + e.m.win_amount;
    settle_on(b, yes_text);
    EXPECT_EQ(e.main.credits, -0.15_gbp);
    // The repeat is bought, not staked: the player's money counts it, the
    // total staked does not.
    EXPECT_EQ(e.m.total_staked, staked);
    EXPECT_EQ(e.money.ledger.charges - before.charges, 0.25_gbp);
    EXPECT_EQ(e.money.ledger.stakes, before.stakes);
    EXPECT_EQ(e.money.ledger.player_money - before.player_money,
              e.main.credits + e.m.bank + e.m.win_amount - money_before);
    EXPECT_EQ(e.m.win_amount, 15.00_gbp);
    EXPECT_TRUE(e.money.wintobank.enabled());
    EXPECT_FALSE(e.main_form.stopper.enabled);
    // START is lit as soon as the answer is applied, while the 15.00 is paid.
    EXPECT_TRUE(e.main_form.start.enabled);
    run_until(b, [&] { return !e.money.wintobank.enabled(); });
    EXPECT_EQ(e.m.bank, 15.00_gbp);
    // The jackpot stays the award, so its payout offers the chance again.
    EXPECT_TRUE(e.repeat_chance.start_repeatchance.enabled());
}

TEST(RepeatChance, ARepeaterYesPaysTheWinJustBankedAgain) {
    for (const char* award : {"cashladder", "superrepeater"}) {
        SCOPED_TRACE(award);
        Bench b;
        start_bench(b);
        tb::Engine& e = b.e();
        e.main.credits = 5.00_gbp;
        // The payout keeps the percentage low enough for a YES.
        e.m.total_staked = 1000_gbp;
        e.m.total_paid = 0_gbp;
        e.m.payout_percent = 50;
        e.m.award_name = award;
        e.m.win_amount = 6.00_gbp;
        e.money.wintobank.start();
        run_until(b, [&] { return e.repeat_chance.yes_no.enabled(); });
        EXPECT_EQ(e.m.bank, 6.00_gbp);
        settle_on(b, yes_text);
        EXPECT_EQ(e.m.win_amount, 6.00_gbp);
        EXPECT_EQ(e.main.credits, 5.00_gbp);
        run_until(b, [&] { return !e.money.wintobank.enabled(); });
        EXPECT_EQ(e.m.bank, 12.00_gbp);
        EXPECT_TRUE(e.repeat_chance.start_repeatchance.enabled());
    }
}

TEST(RepeatChance, AWinStreakYesRunsTheStreakAgain) {
    Bench b;
    start_bench(b);
    tb::Engine& e = b.e();
    e.m.winstreak_total = 3.00_gbp;
    offer_chance(b, "winstreak");
    settle_on(b, yes_text);
    EXPECT_TRUE(e.repeat_chance.choice());
    EXPECT_TRUE(e.reel_features.start_winstreak.enabled());
}

TEST(RepeatChance, AStopDuringTheIntroOrNoStopAtAllSettlesNothing) {
    Bench b;
    start_bench(b);
    tb::Engine& e = b.e();
    e.m.payout_percent = 50;
    e.m.award_name = "jackpot";
    e.repeat_chance.after_payout();
    run_until(b, [&] { return e.repeat_chance.intro_step() == 5; });
    e.main_form.stopper.enabled = true;
    e.mouse_down("Main", "stopper");
    EXPECT_FALSE(e.repeat_chance.stopped());
    run_until(b, [&] { return e.repeat_chance.yes_no.enabled(); });
    const tb::Millis t0 = e.scheduler.now();
    run_until(b, [&] { return e.scheduler.now() > t0 + 10000; });
    EXPECT_TRUE(e.repeat_chance.yes_no.enabled());
    EXPECT_FALSE(e.money.wintobank.enabled());
    EXPECT_EQ(count(b.audio.effects, "badhold"), 0);
}

TEST(RepeatChance, AJackpotYesWaitsForTheNextWholeSecondBeforeItPays) {
    // Settled early in a second: the stake is taken and shown at once, the
    // 15.00 after the wait, and the payout's first tick one interval later.
    Bench b;
    start_bench(b);
    tb::Engine& e = b.e();
    e.main.credits = 5.00_gbp;
    e.m.payout_percent = 50;
    offer_chance(b, "jackpot");
    run_to(b, no_text);
    e.scheduler.set_time_of_day_at_start(220 - e.scheduler.now());
    e.mouse_down("Main", "stopper");
    run_until(b, [&] { return !e.repeat_chance.yes_no.enabled(); });
    ASSERT_TRUE(e.scheduler.frozen());
    const tb::Millis wait_ends = e.scheduler.now() + 1000 - e.scheduler.time_of_day() % 1000;
    EXPECT_EQ(e.main.credits, 4.75_gbp);
    EXPECT_EQ(b.display(), money_line("0.00", "4.75"));
    EXPECT_EQ(e.m.win_amount, 0_gbp);
    EXPECT_FALSE(e.money.wintobank.enabled());
    EXPECT_FALSE(e.main_form.start.enabled);
    e.advance(wait_ends - e.scheduler.now() - 1);
    EXPECT_EQ(e.m.win_amount, 0_gbp);
    e.advance(1);
    EXPECT_EQ(e.m.win_amount, 15.00_gbp);
    EXPECT_TRUE(e.money.wintobank.enabled());
    EXPECT_TRUE(e.main_form.start.enabled);
    EXPECT_TRUE(e.main_form.transfer.enabled);
    e.advance(e.money.wintobank.interval() - 1);
    EXPECT_EQ(b.display(), money_line("0.00", "4.75"));
    e.advance(1); // the payout's first tick, one interval after the wait
    EXPECT_EQ(b.display(), "          15.00");
}
