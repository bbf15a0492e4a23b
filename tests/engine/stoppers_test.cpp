// stoppers_test.cpp: the bonus game: its intro, the feature picked with
// STOP, the six features, STOP's other branches and the whole-second wait.
#include "play.h"

#include <gtest/gtest.h>

using namespace tbtest;

namespace {

// What the display shows on each lit step of the bonus intro.
const char* const bonus_text = "     *  B O N U S  *";

// Trail lamps 1 to 9 as '1' and '0', lamp 1 first, so a whole trail compares in one check.
std::string lamps(tb::Engine& e) {
    std::string s;
    for (int lamp = 1; lamp <= 9; ++lamp)
        s += e.trail.lamp_lit(lamp) ? '1' : '0';
    return s;
}

// Runs scheduled events one at a time until done holds, failing after 10000 events or when nothing
// is left, so a stalled feature cannot hang the test.
template <class Done> void run_until(Bench& b, Done done) {
    for (int ticks = 0; !done(); ++ticks) {
        ASSERT_LT(ticks, 10000);
        ASSERT_TRUE(b.e().scheduler.run_next());
    }
}

// The trail has stopped on BONUS: the intro runs until the features cycle.
void into_bonus(Bench& b) {
    tb::Engine& e = b.e();
    e.main.trail_position = 4;
    e.m.win_amount = 0_gbp;
    e.stoppers.enter_bonus();
    // The intro is over once bonus_timer starts cycling the features.
    run_until(b, [&] { return e.stoppers.bonus_timer.enabled(); });
}

// The selection shows `feature` and the player stops it there; `then` are
// the draws the feature makes as it starts.
void pick(Bench& b, int feature, const std::vector<int>& then = {}) {
    tb::Engine& e = b.e();
    // The first draw picks the feature shown after the 120 ms cycle step; the later draws are
    // taken as that feature starts.
    b.random.push(feature);
    for (int d : then)
        b.random.push(d);
    e.advance(120);
    ASSERT_EQ(e.stoppers.bonus_feature(), feature);
    e.mouse_down("Main", "stopper");
}

void climb(Bench& b) {
    // The climb is over once numbers2, which relights the trail lamps one by one, stops.
    run_until(b, [&] { return !b.e().trail.numbers2.enabled(); });
}

} // namespace

TEST(Bonus, TheIntroFlashesBonusFourTimesThenTheFeaturesCycleNeverTheSameTwice) {
    Bench b;
    start_bench(b);
    tb::Engine& e = b.e();
    e.main_form.start.enabled = true;
    e.main_form.trailheld.visible = true;
    e.main.trail_position = 4;
    e.stoppers.enter_bonus();
    EXPECT_FALSE(e.main_form.start.enabled);
    EXPECT_FALSE(e.main_form.trailheld.visible);
    EXPECT_EQ(count(b.audio.effects, "bonus"), 1);
    // Entering the bonus darkens START, hides trailheld, sounds "bonus" once and lights lamps 1 to
    // 4.
    EXPECT_EQ(lamps(e), "111100000");
    const std::string before = b.display();
    std::vector<std::string> shown;
    // Ten 100 ms ticks: the display alternates blank and the bonus text four times, and the
    // stopper stays dark until the features cycle.
    for (int tick = 0; tick < 10; ++tick) {
        EXPECT_FALSE(e.main_form.stopper.enabled);
        e.advance(100);
        shown.push_back(b.display());
    }
    // The first bonus after start-up waits one tick longer.
    const std::vector<std::string> expected = {before, "",         bonus_text, "",         bonus_text,
                                               "",     bonus_text, "",         bonus_text, bonus_text};
    EXPECT_EQ(shown, expected);
    EXPECT_FALSE(e.main_form.transfer.enabled);
    EXPECT_TRUE(e.main_form.stopper.enabled);
    EXPECT_TRUE(e.stoppers.bonus_timer.enabled());
    EXPECT_FALSE(e.stoppers.start_bonus.enabled());

    // Draws 2, 2, 3, 3, 3, 5: a draw equal to the feature just shown is drawn again, so six draws
    // show three features.
    b.random.push({2, 2, 3, 3, 3, 5});
    std::vector<std::string> features;
    for (int tick = 0; tick < 3; ++tick) {
        e.advance(120);
        features.push_back(b.display());
    }
    EXPECT_EQ(features, (std::vector<std::string>{"       * SELECTOR *", "     * TRAIL CLIMBER *",
                                                  "     * BONUS NUMBERS *"}));
    // "pick" sounds once for each feature shown.
    EXPECT_EQ(count(b.audio.effects, "pick"), 3);
    EXPECT_EQ(b.random.left(), 0u);
}

TEST(Bonus, ALaterIntroTakesNineTicks) {
    Bench b;
    start_bench(b);
    tb::Engine& e = b.e();
    into_bonus(b);
    // Stopping the cycle lets the second enter_bonus begin a fresh intro, which ends between 800
    // and 900 ms.
    e.stoppers.bonus_timer.stop();
    e.main.trail_position = 4;
    e.stoppers.enter_bonus();
    e.advance(800);
    EXPECT_FALSE(e.stoppers.bonus_timer.enabled());
    e.advance(100);
    EXPECT_TRUE(e.stoppers.bonus_timer.enabled());
}

TEST(TrailSkill, TheRunnerClimbsALampEvery40MsAndGoesRoundFromStart) {
    Bench b;
    start_bench(b);
    tb::Engine& e = b.e();
    into_bonus(b);
    pick(b, 1);
    EXPECT_EQ(b.display(), "     * TRAIL SKILL *");
    EXPECT_EQ(count(b.audio.effects, "dong"), 1);
    EXPECT_EQ(lamps(e), "000000000");
    EXPECT_TRUE(e.main_form.stopper.enabled);
    std::vector<std::string> seen;
    for (int tick = 0; tick < 10; ++tick) {
        // Every 40 ms the lit lamp moves up one; after lamp 9 the tenth tick wraps to lamp 1.
        e.advance(40);
        seen.push_back(lamps(e));
    }
    EXPECT_EQ(seen,
              (std::vector<std::string>{"100000000", "010000000", "001000000", "000100000", "000010000",
                                        "000001000", "000000100", "000000010", "000000001", "100000000"}));
    EXPECT_EQ(e.main.trail_position, 1);
    EXPECT_EQ(e.main.trailskill_position, 1);
}

TEST(TrailSkill, WhereItStopsDecidesAndStartWaitsUntilTheTrailIsLitAgain) {
    struct Case {
        int lamp;
        bool bonus, full;
    };
    for (const Case c :
         {Case{6, false, false}, Case{2, false, false}, Case{4, true, false}, Case{9, false, true}}) {
        SCOPED_TRACE(c.lamp);
        Bench b;
        start_bench(b);
        tb::Engine& e = b.e();
        into_bonus(b);
        // Setting trailskill_step to the lamp makes the runner appear there on its first 40 ms
        // tick.
        e.main.trailskill_step = static_cast<tb::Integer>(c.lamp);
        // Lamp 4 settles on the bonus start, lamp 9 on the full feature, and other lamps collect.
        pick(b, 1);
        e.advance(40);
        ASSERT_EQ(e.main.trailskill_position, c.lamp);
        e.mouse_down("Main", "stopper");
        EXPECT_FALSE(e.stoppers.trailskill.enabled());
        EXPECT_FALSE(e.main_form.stopper.enabled);
        EXPECT_TRUE(e.main_form.transfer.enabled);
        EXPECT_EQ(lamps(e), "000000000");
        EXPECT_TRUE(e.trail.numbers2.enabled());
        // Never while the lamps are still climbing.
        EXPECT_FALSE(e.main_form.start.enabled);
        if (!c.bonus && !c.full) {
            EXPECT_EQ(b.display(), money_line("0.00", "10.00"));
        }
        b.random.push({6, 6, 6, 6});
        while (e.trail.numbers2.enabled()) {
            EXPECT_FALSE(e.main_form.start.enabled);
            e.scheduler.run_next();
        }
        // Once the climb ends, the lamps up to the stopped one are lit again.
        EXPECT_EQ(lamps(e).substr(0, static_cast<std::size_t>(c.lamp)), std::string(c.lamp, '1'));
        EXPECT_EQ(e.stoppers.start_bonus.enabled(), c.bonus);
        EXPECT_EQ(e.feature_start.feature_start.enabled(), c.full);
        EXPECT_EQ(e.main_form.start.enabled, !c.bonus && !c.full);
    }
}

TEST(TrailSkill, TheNextRunnerStartsWhereTheLastOneStopped) {
    Bench b;
    start_bench(b);
    tb::Engine& e = b.e();
    into_bonus(b);
    pick(b, 1);
    // Three ticks leave the runner on lamp 3.
    e.advance(40 * 3);
    e.mouse_down("Main", "stopper");
    b.random.push({6, 6, 6}); // the trail hold, the hold and the nudge offers
    climb(b);
    ASSERT_EQ(b.random.left(), 0u);
    into_bonus(b);
    b.random.push(3); // the last pick is never shown first
    // The cycle moves past the shown 3, so pick's draw of 1 is not refused as a repeat of the last
    // pick.
    e.advance(120);
    pick(b, 1);
    e.advance(40);
    // The new runner starts from lamp 3, so its first tick lights lamp 4.
    EXPECT_EQ(lamps(e), "000100000");
}

TEST(TrailSkill, StoppedBeforeTheRunnerAppearsTheTrailStaysAtNothing) {
    Bench b;
    start_bench(b);
    tb::Engine& e = b.e();
    into_bonus(b);
    pick(b, 1);
    e.mouse_down("Main", "stopper");
    b.random.push({6, 6, 6});
    climb(b);
    // With no tick yet the runner was at nothing, so no lamp lights, nothing is won and START
    // lights.
    EXPECT_EQ(lamps(e), "000000000");
    EXPECT_EQ(e.m.win_amount, 0_gbp);
    EXPECT_FALSE(e.feature_start.feature_start.enabled());
    EXPECT_TRUE(e.main_form.start.enabled);
}

TEST(TrailSkill, CancelSlowsTheRunnerBy30MsUpTo400AndTheNextBonusStartsAt40) {
    Bench b;
    start_bench(b);
    tb::Engine& e = b.e();
    e.main.hold1_state = true;
    into_bonus(b);
    pick(b, 1);
    e.mouse_down("Main", "cancelbutton");
    // The first cancel slows the runner from 40 to 70 ms and clears hold1.
    EXPECT_EQ(e.stoppers.trailskill.interval(), 70);
    EXPECT_FALSE(e.main.hold1_state);
    // Twelve presses in all reach 400 (40 + 12 × 30); the rest leave it there and make no cancel
    // sound.
    for (int press = 0; press < 20; ++press)
        e.mouse_down("Main", "cancelbutton");
    EXPECT_EQ(e.stoppers.trailskill.interval(), 400);
    EXPECT_EQ(count(b.audio.effects, "cancel"), 0);
    // At the limit a press no longer restarts the countdown.
    e.advance(390);
    e.mouse_down("Main", "cancelbutton");
    // 390 + 10 ms is 400 ms since the last press that restarted the countdown, so the runner makes
    // its first step now.
    e.advance(10);
    EXPECT_EQ(e.main.trailskill_position, 1);
    e.mouse_down("Main", "stopper");
    b.random.push({6, 6, 6});
    climb(b);
    e.main.trail_position = 4;
    e.stoppers.enter_bonus();
    // A new bonus puts the runner back at 40 ms.
    EXPECT_EQ(e.stoppers.trailskill.interval(), 40);
}

TEST(Selector, AStopSettlesOnTheLampsLitBonusStartOrACollect) {
    struct Case {
        int draw;
        float payout;
        int position;
        const char* what; // "bonus", "full" or "collect"
    };
    // At 80% a draw of 4 settles on the bonus start and 9 on the full feature; at 90 and 95% a
    // draw of 9 is held to 8 and collects.
    const Case cases[] = {
        {4, 80, 4, "bonus"},   {9, 80, 9, "full"},    {6, 80, 6, "collect"},
        {1, 80, 1, "collect"}, {9, 90, 8, "collect"}, {9, 95, 8, "collect"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.draw << " at " << c.payout);
        Bench b;
        start_bench(b);
        tb::Engine& e = b.e();
        e.m.payout_percent = c.payout;
        into_bonus(b);
        pick(b, 2);
        EXPECT_EQ(b.display(), "       * SELECTOR *");
        EXPECT_EQ(lamps(e), "000000000");
        b.random.push(c.draw);
        // The selector shows its draw on the next 500 ms tick, lighting lamps up to it with one
        // "boing".
        e.advance(500);
        EXPECT_EQ(e.main.trail_position, c.position);
        EXPECT_EQ(lamps(e), std::string(static_cast<std::size_t>(c.position), '1') +
                                std::string(static_cast<std::size_t>(9 - c.position), '0'));
        EXPECT_EQ(count(b.audio.effects, "boing"), 1);
        e.mouse_down("Main", "stopper");
        EXPECT_FALSE(e.stoppers.selector.enabled());
        const std::string what = c.what;
        EXPECT_EQ(e.stoppers.start_bonus.enabled(), what == "bonus");
        EXPECT_EQ(e.feature_start.feature_start.enabled(), what == "full");
        EXPECT_EQ(e.main_form.start.enabled, what == "collect");
        EXPECT_EQ(e.main_form.transfer.enabled, what == "collect");
        if (what == "collect") {
            EXPECT_EQ(b.display(), money_line("0.00", "10.00"));
        }
    }
}

TEST(Selector, LeftAloneItDrawsTenTimesNeverTheSameTwiceAndSettlesByTheLamps) {
    struct Case {
        int last;
        const char* what;
    };
    for (const Case c : {Case{3, "collect"}, Case{6, "collect"}, Case{4, "bonus"}, Case{9, "full"}}) {
        SCOPED_TRACE(c.last);
        Bench b;
        start_bench(b);
        tb::Engine& e = b.e();
        into_bonus(b);
        pick(b, 2);
        // The second draw repeats the first and is drawn again.
        b.random.push({5, 5, 7, 1, 2, 6, 8, 2, 7, 1, c.last == 1 ? 2 : c.last});
        std::vector<int> positions;
        for (int tick = 0; tick < 10; ++tick) {
            EXPECT_TRUE(e.main_form.stopper.enabled);
            e.advance(500);
            positions.push_back(e.main.trail_position);
        }
        // After the tenth draw the selector stops itself and settles by the lit lamps as a stop
        // would.
        EXPECT_EQ(positions, (std::vector<int>{5, 7, 1, 2, 6, 8, 2, 7, 1, c.last}));
        EXPECT_FALSE(e.stoppers.selector.enabled());
        EXPECT_FALSE(e.main_form.stopper.enabled);
        const std::string what = c.what;
        EXPECT_EQ(e.stoppers.start_bonus.enabled(), what == "bonus");
        EXPECT_EQ(e.feature_start.feature_start.enabled(), what == "full");
        EXPECT_EQ(e.main_form.start.enabled, what == "collect");
    }
}

TEST(TrailClimber, EachStageClimbsWhenItsLampsAreLitAndAMissEndsByTheStage) {
    struct Case {
        int failed_stage; // 6: every stage climbed
        int position;
        bool holds_die;
        const char* what;
    };
    // failed_stage is the stage pressed while its lamps are dark; each climbed stage raises the
    // trail two lamps, and climbing all five reaches 9, so failing at stage 3 lands on 4 and the
    // bonus start.
    const Case cases[] = {
        {1, 0, false, "collect"}, {2, 2, true, "collect"},  {3, 4, false, "bonus"},
        {4, 6, true, "collect"},  {5, 8, false, "collect"}, {6, 9, false, "full"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failed_stage);
        Bench b;
        start_bench(b);
        tb::Engine& e = b.e();
        into_bonus(b);
        pick(b, 3);
        EXPECT_EQ(b.display(), "     * TRAIL CLIMBER *");
        EXPECT_EQ(lamps(e), "000000000");
        for (int stage = 1; stage < c.failed_stage && stage <= 5; ++stage) {
            e.advance(150); // the stage's lamps light
            e.mouse_down("Main", "stopper");
            if (stage < 5) {
                EXPECT_EQ(e.main.climb_step, stage + 1);
                EXPECT_TRUE(e.main_form.stopper.enabled);
            }
        }
        if (c.failed_stage <= 5) {
            // Rows with holds_die push one draw that the press on dark lamps must take.
            if (c.holds_die)
                b.random.push(6);
            e.mouse_down("Main", "stopper"); // the stage's lamps are dark
            EXPECT_EQ(b.random.left(), 0u);
        }
        // However the climb ends, climb_step goes back to 1.
        EXPECT_EQ(e.main.climb_step, 1);
        EXPECT_FALSE(e.stoppers.trailclimb.enabled());
        EXPECT_EQ(e.main.trail_position, c.position);
        const std::string what = c.what;
        EXPECT_EQ(e.stoppers.start_bonus.enabled(), what == "bonus");
        EXPECT_EQ(e.main_form.stopper.enabled, what == "bonus");
        EXPECT_EQ(e.feature_start.feature_start.enabled(), what == "full");
        EXPECT_EQ(e.main_form.start.enabled, what == "collect");
        if (what == "collect") {
            EXPECT_EQ(b.display(), money_line("0.00", "10.00"));
        }
    }
}

TEST(TrailClimber, AStagesPairBlinksLitOneTickDarkTheNext) {
    Bench b;
    start_bench(b);
    tb::Engine& e = b.e();
    into_bonus(b);
    pick(b, 3);
    e.advance(150);
    // Stage 1 lights lamps 1 and 2 on one 150 ms tick, with the stopper on stoppiclight, and
    // darkens them the next.
    EXPECT_EQ(lamps(e), "110000000");
    EXPECT_EQ(e.main_form.stopper.picture, "stoppiclight");
    e.advance(150);
    EXPECT_EQ(lamps(e), "000000000");
    e.advance(150);
    e.mouse_down("Main", "stopper");
    e.advance(150);
    // After stage 1 is climbed, lamps 1 and 2 stay lit and stage 2 blinks lamps 3 and 4 above
    // them.
    EXPECT_EQ(lamps(e), "111100000");
    e.advance(150);
    EXPECT_EQ(lamps(e), "110000000");
}

TEST(Respin, IsAFreeSpinFromBonusThatCountsOnlyTheNumbersItLandsOn) {
    struct Case {
        std::array<int, 3> stops;
        const char* lit;
        int position;
    };
    // A reel held in the play that reached BONUS keeps no number into the respin.
    for (const Case& c : {Case{{6, 2, 6}, "111100000", 4}, Case{{4, 2, 6}, "111110000", 5}}) {
        Bench b;
        start_bench(b);
        tb::Engine& e = b.e();
        e.main.held_trail = {3, 0, 0};
        e.main.credits = 9.75_gbp;
        const tb::Pence staked = e.m.total_staked;
        const float payout = e.m.payout_percent;
        into_bonus(b);
        pick(b, 4);
        EXPECT_EQ(b.display(), "        * RESPIN *");
        // The three reel stops, then three draws for what the game offers afterwards.
        b.random.push({c.stops[0], c.stops[1], c.stops[2], 6, 6, 6});
        run_until(b, [&] { return e.main_form.start.enabled; });
        EXPECT_EQ(lamps(e), c.lit);
        EXPECT_EQ(e.main.trail_position, c.position);
        // A free spin: credits, total_staked and payout_percent are unchanged.
        EXPECT_EQ(e.main.credits, 9.75_gbp);
        EXPECT_EQ(e.m.total_staked, staked);
        EXPECT_FLOAT_EQ(e.m.payout_percent, payout);
        EXPECT_TRUE(e.main_form.transfer.enabled);
        EXPECT_EQ(e.m.win_amount, 0_gbp);
        // held_trail is cleared, and changing the first reel's stop from 6 to 4 lights lamp 5 as
        // well.
        EXPECT_EQ(e.main.held_trail, (std::array<int, 3>{0, 0, 0}));
    }
}

TEST(BonusNumbers, TheCountFollowsThePayoutAndTheTrailClimbsOnFromBonus) {
    struct Case {
        float payout;
        std::vector<int> draws;
        int count;
    };
    // Traces: at 75% and below, down to 1%, five numbers come whatever the draw; from 75.05 to
    // 90.05 the draw is the count; at 90.1 a 5 is drawn again, at 95 a 1, and at 1000 a 5; at 0.5
    // and 1200 the draw stands.
    const std::vector<Case> cases = {
        {50, {3}, 5},    {1, {2}, 5},       {75, {1}, 5},     {75.05f, {4}, 4},
        {75.1f, {3}, 3}, {90, {2}, 2},      {90.05f, {5}, 5}, {90.1f, {5, 4}, 4},
        {95, {1, 2}, 2}, {1000, {5, 1}, 1}, {0.5f, {4}, 4},   {1200, {5}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.payout);
        Bench b;
        start_bench(b);
        tb::Engine& e = b.e();
        e.m.payout_percent = c.payout;
        into_bonus(b);
        pick(b, 5, c.draws);
        EXPECT_EQ(b.display(), "     * BONUS NUMBERS *");
        EXPECT_EQ(b.random.left(), 0u);
        EXPECT_EQ(e.main.trail_position, 4 + c.count);
        // The numbers above BONUS light one per 200 ms tick, starting at lamp 5.
        for (int lamp = 5; lamp <= 4 + c.count; ++lamp) {
            EXPECT_FALSE(e.trail.lamp_lit(lamp));
            e.advance(200);
            EXPECT_TRUE(e.trail.lamp_lit(lamp));
        }
        EXPECT_FALSE(e.stoppers.bonusnumbers.enabled());
        // Five numbers reach lamp 9 and start the full feature; fewer light START and transfer.
        EXPECT_EQ(e.feature_start.feature_start.enabled(), c.count == 5);
        EXPECT_EQ(e.main_form.start.enabled, c.count < 5);
        EXPECT_EQ(e.main_form.transfer.enabled, c.count < 5);
        EXPECT_EQ(lamps(e), std::string(static_cast<std::size_t>(4 + c.count), '1') +
                                std::string(static_cast<std::size_t>(5 - c.count), '0'));
    }
}

TEST(NudgesFeature, TheCountFollowsThePayoutAndAlwaysGivesNudges) {
    struct Case {
        float payout;
        int draw; // 0: none
        int nudges;
    };
    // Between two bands the nearer bound counts.
    const Case cases[] = {
        {50, 0, 5},     {1, 0, 5},  {69.9f, 0, 5}, {69.91f, 0, 5}, {69.94f, 0, 5}, {69.95f, 2, 2},
        {69.99f, 3, 3}, {70, 4, 4}, {84.9f, 1, 1}, {84.91f, 3, 3}, {84.94f, 2, 2}, {84.95f, 0, 1},
        {84.99f, 0, 1}, {85, 0, 1}, {1000, 0, 1},  {1500, 0, 1},   {0, 0, 5},      {0.5f, 0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.payout);
        Bench b;
        start_bench(b);
        tb::Engine& e = b.e();
        e.m.payout_percent = c.payout;
        into_bonus(b);
        pick(b, 6, c.draw ? std::vector<int>{c.draw} : std::vector<int>{});
        EXPECT_EQ(b.display(), "        * NUDGES *");
        // The count is chosen only when the whole-second wait ends, so one scheduled event must
        // run first.
        ASSERT_TRUE(e.scheduler.run_next()); // the whole-second wait ends
        EXPECT_EQ(b.random.left(), 0u);
        EXPECT_EQ(e.m.nudges, c.nudges);
        EXPECT_TRUE(e.nudges.addnudges.enabled());
    }
}

TEST(PauseToNextSecond, NothingTicksUntilTheNextWholeSecondAndInputWaitsForIt) {
    struct Case {
        tb::Millis time_of_day;
        tb::Millis wait;
    };
    const tb::Millis day = 24 * 3600 * 1000;
    for (const Case c :
         {Case{12 * 3600 * 1000 + 300, 700}, Case{5000, 1000}, Case{day - 500, 500}, Case{day - 1, 1}}) {
        SCOPED_TRACE(c.time_of_day);
        Bench b;
        start_bench(b);
        tb::Engine& e = b.e();
        // Shifts the clock so that time_of_day now equals the case's value.
        e.scheduler.set_time_of_day_at_start(c.time_of_day - e.scheduler.now());
        ASSERT_EQ(e.scheduler.time_of_day(), c.time_of_day);
        e.main.hold2_state = true;
        const tb::Integer phase = e.main.lamp_phase;
        std::vector<std::string> rest; // what the waiting step did after the wait, and when
        const tb::Millis begun = e.scheduler.now();
        // The step given runs only after the wait, recording how long it waited and whether hold2
        // was still set.
        e.stoppers.pause_to_next_second([&] {
            rest.push_back(std::to_string(e.scheduler.now() - begun) + " hold2 " +
                           (e.main.hold2_state ? "yes" : "no"));
        });
        EXPECT_TRUE(rest.empty());
        // A cancel press during the wait is held back, so hold2 stays set.
        e.mouse_down("Main", "cancelbutton");
        EXPECT_TRUE(e.main.hold2_state);
        e.advance(c.wait - 1);
        // No timer ticks while frozen, so lamp_phase has not moved.
        EXPECT_EQ(e.main.lamp_phase, phase);
        EXPECT_TRUE(e.main.hold2_state);
        EXPECT_TRUE(rest.empty());
        e.advance(1);
        EXPECT_FALSE(e.scheduler.frozen());
        // The rest of the step, before the press that waited.
        EXPECT_EQ(rest, std::vector<std::string>{std::to_string(c.wait) + " hold2 yes"});
        EXPECT_FALSE(e.main.hold2_state);
        // The lamp checks below need a 100 ms lamp tick to fall due inside the wait.
        if (c.wait < 100)
            continue;
        // The press first, then each timer that fell due ticks once.
        EXPECT_EQ(e.main.lamp_phase, phase % 6 + 1);
        e.advance(99);
        EXPECT_EQ(e.main.lamp_phase, phase % 6 + 1);
        e.advance(1);
        EXPECT_EQ(e.main.lamp_phase, (phase % 6 + 1) % 6 + 1);
    }
}

TEST(PauseToNextSecond, TheNudgesFeatureChoosesAndAddsItsNudgesAfterTheWait) {
    // Picked 400 ms into a second: the wait ends at +600 ms, the nudges are
    // chosen then, and the adding animation ticks one interval later.
    Bench b;
    start_bench(b);
    tb::Engine& e = b.e();
    e.m.payout_percent = 75;
    into_bonus(b);
    // Offsets the clock so that the pick, 120 ms later, falls 400 ms into a second.
    e.scheduler.set_time_of_day_at_start(400 - e.scheduler.now() - 120);
    pick(b, 6);
    EXPECT_TRUE(e.scheduler.frozen());
    EXPECT_FALSE(e.nudges.addnudges.enabled());
    EXPECT_EQ(e.m.nudges, 0);
    b.random.push(3); // the count, drawn when the wait ends
    e.advance(599);
    EXPECT_EQ(b.random.left(), 1u);
    EXPECT_EQ(b.display(), "        * NUDGES *");
    e.advance(1);
    EXPECT_FALSE(e.scheduler.frozen());
    EXPECT_EQ(e.m.nudges, 3);
    EXPECT_TRUE(e.nudges.addnudges.enabled());
    // The adding animation first shows 350 ms after the wait.
    e.advance(349);
    EXPECT_EQ(b.display(), "        * NUDGES *");
    e.advance(1);
    EXPECT_EQ(b.display(), "   ** ADDING NUDGES **");
    EXPECT_EQ(e.main_form.picture1.picture, "nudge1");
}

TEST(Stopper, TakesAPickAWin) {
    Bench b;
    start_bench(b);
    tb::Engine& e = b.e();
    e.m.award_name = "pickawin";
    e.main_form.stopper.enabled = true;
    // With a pickawin award, the stopper takes the pick, says "yeah" and goes dark.
    e.mouse_down("Main", "stopper");
    EXPECT_TRUE(e.main.pick_taken);
    EXPECT_EQ(count(b.audio.effects, "yeah"), 1);
    EXPECT_FALSE(e.main_form.stopper.enabled);
}

TEST(Bonus, ANudgeOntoBonusWithNudgesLeftLeavesTheDisplayToTheIntro) {
    Bench b;
    start_bench(b);
    tb::Engine& e = b.e();
    put_reel(b, 1, 5); // a nudge brings the bar (1) onto the line
    put_reel(b, 2, 6);
    put_reel(b, 3, 2);
    e.trail.set_lamps_up_to(3, true);
    e.main.trail_position = 3;
    e.m.nudges = 2;
    e.nudges.nudgetimer.start();
    // hold1 nudges reel 1, spending one of the two nudges, and the trail reaches position 4.
    e.advance(150);
    e.mouse_down("Main", "hold1");
    ASSERT_EQ(e.m.nudges, 1);
    ASSERT_EQ(e.main.trail_position, 4);
    run_until(b, [&] { return e.stoppers.start_bonus.enabled(); });
    std::vector<std::string> shown;
    while (!e.stoppers.bonus_timer.enabled()) {
        e.advance(10);
        // Records each display change once.
        if (shown.empty() || shown.back() != b.display())
            shown.push_back(b.display());
    }
    // Only blank, the bonus text and what showed before the intro may appear, so the nudge left
    // over does not overwrite the intro.
    for (const std::string& text : shown)
        EXPECT_TRUE(text.empty() || text == bonus_text || text == shown.front()) << text;
    EXPECT_EQ(count(shown, bonus_text), 4);
}

TEST(PauseToNextSecond, AFrozenMachineRunToItsNextTickHandlesTheWaitingInputFirst) {
    Bench b;
    start_bench(b);
    tb::Engine& e = b.e();
    e.scheduler.set_time_of_day_at_start(200 - e.scheduler.now());
    e.main.hold3_state = true;
    e.stoppers.pause_to_next_second([] {});
    e.mouse_down("Main", "cancelbutton");
    const tb::Millis start = e.scheduler.now();
    ASSERT_TRUE(e.scheduler.run_next());
    // run_next jumps to the end of the 800 ms wait, 200 ms past a whole second, and handles the
    // held cancel there.
    EXPECT_EQ(e.scheduler.now() - start, 800);
    EXPECT_FALSE(e.main.hold3_state);
    EXPECT_FALSE(e.scheduler.frozen());
}

TEST(Bonus, NewGameInTheMiddleLeavesStartDarkSoNoPlayWipesTheWinToCome) {
    // New game lit START while the bonus game ran, and a play then cleared
    // the win the bonus game had just made.
    Bench b;
    start_bench(b);
    tb::Engine& e = b.e();
    into_bonus(b);
    // Yes to the new-game question.
    b.dialogs.answers = {true};
    e.menu("Main", "newgame");
    EXPECT_EQ(e.main.credits, 10.00_gbp) << "the new game began";
    EXPECT_FALSE(e.main_form.start.enabled);
    const tb::Pence credits = e.main.credits;
    e.main_form.start.enabled = true; // whatever lit it
    // Even with START forced on, a press takes no credits while the bonus game is busy.
    e.mouse_down("Main", "start");
    EXPECT_EQ(e.main.credits, credits);
    EXPECT_TRUE(e.stoppers.busy());
}
