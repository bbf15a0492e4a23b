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
        e.m.win_amount = 1.00f;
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
        float streak_total;
        const std::string& shown_at_stop;
        const char* settles;
    } cases[] = {
        {"jackpot", 75, 0, no_text, "yes"},
        {"jackpot", 75.5f, 0, no_text, "no"},
        {"jackpot", 75.5f, 0, yes_text, "yes"},
        {"jackpot", 100, 0, yes_text, "yes"},
        {"jackpot", 100.5f, 0, yes_text, "no"},
        {"superrepeater", 40, 0, no_text, "yes"},
        {"superrepeater", 101, 0, yes_text, "no"},
        {"cashladder", 75, 0, no_text, "yes"},
        {"cashladder", 80, 0, no_text, "no"},
        {"cashladder", 80, 0, yes_text, "yes"},
        {"cashladder", 80.5f, 0, yes_text, "no"},
        {"winstreak", 200, 10, no_text, "yes"},
        {"winstreak", 20, 11, yes_text, "no"},
        // No rule covers these figures: the chance ends on NO all the same.
        {"jackpot", -1, 0, yes_text, "no"},
        {"cashladder", 10000, 0, yes_text, "no"},
        {"winstreak", 50, -1, yes_text, "no"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.award) + " at " + std::to_string(c.payout_percent) + ", pressed on " +
                     c.shown_at_stop);
        Bench b;
        start_bench(b);
        tb::Engine& e = b.e();
        e.main.credits = 5.00f;
        e.m.last_win = 5.00f;
        e.m.payout_percent = c.payout_percent;
        e.m.winstreak_total = c.streak_total;
        offer_chance(b, c.award);
        const tb::Millis pressed = e.scheduler.now();
        // Pressed early in a second, so that a whole-second wait stays short.
        e.scheduler.set_time_of_day_at_start(-e.scheduler.now());
        const tb::Millis settled = settle_on(b, c.shown_at_stop);
        EXPECT_EQ(e.repeat_chance.choice(), c.settles);
        EXPECT_EQ(e.repeat_chance.stopped(), "no");
        // A forced answer comes up on the same or the next tick.
        EXPECT_LE(settled - pressed, 400);
        const bool yes = std::string(c.settles) == "yes";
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
    e.main.credits = 0.10f;
    e.m.payout_percent = 50;
    offer_chance(b, "jackpot");
    const float staked = e.m.total_staked;
    const tb::MoneyLedger before = e.money.ledger;
    const double money_before = double(e.main.credits) + e.m.bank + e.m.win_amount;
    settle_on(b, yes_text);
    EXPECT_FLOAT_EQ(e.main.credits, -0.15f);
    // The repeat is bought, not staked: the player's money counts it, the
    // total staked does not.
    EXPECT_FLOAT_EQ(e.m.total_staked, staked);
    EXPECT_DOUBLE_EQ(e.money.ledger.charges - before.charges, 0.25);
    EXPECT_DOUBLE_EQ(e.money.ledger.stakes, before.stakes);
    EXPECT_NEAR(e.money.ledger.player_money - before.player_money,
                double(e.main.credits) + e.m.bank + e.m.win_amount - money_before, 1e-4);
    EXPECT_FLOAT_EQ(e.m.win_amount, 15.00f);
    EXPECT_TRUE(e.money.wintobank.enabled());
    EXPECT_FALSE(e.main_form.stopper.enabled);
    // START is lit as soon as the answer is applied, while the 15.00 is paid.
    EXPECT_TRUE(e.main_form.start.enabled);
    run_until(b, [&] { return !e.money.wintobank.enabled(); });
    EXPECT_NEAR(e.m.bank, 15.00f, 0.001);
    // The jackpot stays the award, so its payout offers the chance again.
    EXPECT_TRUE(e.repeat_chance.start_repeatchance.enabled());
}

TEST(RepeatChance, ARepeaterYesPaysTheWinJustBankedAgain) {
    for (const char* award : {"cashladder", "superrepeater"}) {
        SCOPED_TRACE(award);
        Bench b;
        start_bench(b);
        tb::Engine& e = b.e();
        e.main.credits = 5.00f;
        // The payout keeps the percentage low enough for a YES.
        e.m.total_staked = 1000;
        e.m.total_paid = 0;
        e.m.payout_percent = 50;
        e.m.award_name = award;
        e.m.win_amount = 6.00f;
        e.money.wintobank.start();
        run_until(b, [&] { return e.repeat_chance.yes_no.enabled(); });
        EXPECT_NEAR(e.m.bank, 6.00f, 0.001);
        settle_on(b, yes_text);
        EXPECT_FLOAT_EQ(e.m.win_amount, 6.00f);
        EXPECT_FLOAT_EQ(e.main.credits, 5.00f);
        run_until(b, [&] { return !e.money.wintobank.enabled(); });
        EXPECT_NEAR(e.m.bank, 12.00f, 0.001);
        EXPECT_TRUE(e.repeat_chance.start_repeatchance.enabled());
    }
}

TEST(RepeatChance, AWinStreakYesRunsTheStreakAgain) {
    Bench b;
    start_bench(b);
    tb::Engine& e = b.e();
    e.m.winstreak_total = 3.00f;
    offer_chance(b, "winstreak");
    settle_on(b, yes_text);
    EXPECT_EQ(e.repeat_chance.choice(), "yes");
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
    EXPECT_EQ(e.repeat_chance.stopped(), "");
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
    e.main.credits = 5.00f;
    e.m.payout_percent = 50;
    offer_chance(b, "jackpot");
    run_to(b, no_text);
    e.scheduler.set_time_of_day_at_start(220 - e.scheduler.now());
    e.mouse_down("Main", "stopper");
    run_until(b, [&] { return !e.repeat_chance.yes_no.enabled(); });
    ASSERT_TRUE(e.scheduler.frozen());
    const tb::Millis wait_ends = e.scheduler.now() + 1000 - e.scheduler.time_of_day() % 1000;
    EXPECT_FLOAT_EQ(e.main.credits, 4.75f);
    EXPECT_EQ(b.display(), money_line("0.00", "4.75"));
    EXPECT_FLOAT_EQ(e.m.win_amount, 0);
    EXPECT_FALSE(e.money.wintobank.enabled());
    EXPECT_FALSE(e.main_form.start.enabled);
    e.advance(wait_ends - e.scheduler.now() - 1);
    EXPECT_FLOAT_EQ(e.m.win_amount, 0);
    e.advance(1);
    EXPECT_FLOAT_EQ(e.m.win_amount, 15.00f);
    EXPECT_TRUE(e.money.wintobank.enabled());
    EXPECT_TRUE(e.main_form.start.enabled);
    EXPECT_TRUE(e.main_form.transfer.enabled);
    e.advance(e.money.wintobank.interval() - 1);
    EXPECT_EQ(b.display(), money_line("0.00", "4.75"));
    e.advance(1); // the payout's first tick, one interval after the wait
    EXPECT_EQ(b.display(), "          15.00");
}
