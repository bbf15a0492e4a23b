// trail_test.cpp: the number trail: climbing after a losing play, BONUS and
// START, the trail hold and its flash, and the clearing at the next play.
#include "play.h"

#include <gtest/gtest.h>

using namespace tbtest;

namespace {

// Which of the nine lamps are lit, bottom first: "111000000".
std::string lamps(tb::Engine& e) {
    std::string s;
    for (int lamp = 1; lamp <= 9; ++lamp)
        s += e.trail.lamp_lit(lamp) ? '1' : '0';
    return s;
}

// Clearing first leaves only lamps 1 to last lit, so light_up_to(e, 3) then reads "111000000" as
// later tests expect.
void light_up_to(tb::Engine& e, int last) {
    e.trail.clear_trail();
    e.trail.set_lamps_up_to(last, true);
}

// Runs the machine until the trail has stopped climbing.
void climb(Bench& b) {
    // Runs scheduled events one at a time for as long as numbers2 is enabled. The 1000 cap fails
    // the test rather than hanging if the trail never stops, and ASSERT_LT only returns from
    // climb, so the caller's checks still run.
    for (int ticks = 0; b.e().trail.numbers2.enabled(); ++ticks) {
        ASSERT_LT(ticks, 1000);
        b.e().scheduler.run_next();
    }
}

} // namespace

TEST(Trail, ALosingPlayClimbsOneLampATickAndEndsThePlayOnTheLampItReached) {
    Bench b;
    start_bench(b);
    tb::Engine& e = b.e();
    // bar (1), red seven (2), melon: three lamps; then the trail hold's draw
    // (6: not held) and spare dice for the end of the play.
    b.random.push({4, 14, 6, 6, 6, 6});
    e.mouse_down("Main", "start");
    // Runs scheduled events until all three reel spinners have stopped, which is when the reels'
    // numbers are added to trail_position.
    while (e.spin.reelspin1.enabled() || e.spin.reelspin2.enabled() || e.spin.reelspin3.enabled())
        e.scheduler.run_next();
    EXPECT_EQ(e.main.trail_position, 3);
    EXPECT_TRUE(e.trail.numbers2.enabled());
    // The sum is known at once, but no lamp is lit until the climb's first tick.
    EXPECT_EQ(lamps(e), "000000000");
    EXPECT_FALSE(e.main_form.start.enabled);
    // Snapshot of the "trail" sounds, so that only the blips from the climb itself are counted.
    const auto trail_sounds = count(b.audio.effects, "trail");
    // The climb ticks every 100 ms: nothing at 99 ms, and lamp 1 plus one blip at 100.
    e.advance(99);
    EXPECT_EQ(lamps(e), "000000000");
    e.advance(1);
    EXPECT_EQ(lamps(e), "100000000");
    EXPECT_EQ(count(b.audio.effects, "trail"), trail_sounds + 1);
    e.advance(100);
    EXPECT_EQ(lamps(e), "110000000");
    // Start stays disabled for the whole climb.
    EXPECT_FALSE(e.main_form.start.enabled);
    e.advance(100);
    EXPECT_EQ(lamps(e), "111000000");
    // Lamp 3 equals trail_position 3, so numbers2 stops there and the play ends.
    EXPECT_FALSE(e.trail.numbers2.enabled());
    EXPECT_TRUE(e.main_form.start.enabled); // the play has ended
    EXPECT_FALSE(e.main_form.trailheld.visible);
    // A lit lamp is yellow on red, a dark one black on dark red.
    EXPECT_EQ(e.main_form.number[0]->back, (tb::Rgb{255, 0, 0}));
    EXPECT_EQ(e.main_form.number[0]->fore, (tb::Rgb{255, 255, 0}));
    EXPECT_EQ(e.main_form.number[3]->back, (tb::Rgb{192, 0, 0}));
    EXPECT_EQ(e.main_form.number[3]->fore, (tb::Rgb{0, 0, 0}));
}

TEST(Trail, StopsOnBonusOnlyWhenItEndsThereAndStopsAtStartWhenItOvershoots) {
    struct Case {
        const char* what;
        int from, to;
        const char* lit;
        bool bonus, full;
    };
    // Each case starts with lamps 1 to from lit under a held trail and adds trail_value = to -
    // from. It ends on BONUS only when to is 4, and it fills the trail when to reaches 9 or more.
    const Case cases[] = {
        {"3 to 6 passes BONUS", 3, 6, "111111000", false, false},
        {"1 to 4 stops on BONUS", 1, 4, "111100000", true, false},
        {"7 by 3 overshoots START", 7, 10, "111111111", false, true},
        {"8 by 1 reaches START", 8, 9, "111111111", false, true},
        {"a held trail's lit lamps are skipped", 3, 5, "111110000", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bench b;
        start_bench(b);
        tb::Engine& e = b.e();
        light_up_to(e, c.from);
        e.main_form.trailheld.visible = true; // a held trail
        e.main.trail_position = static_cast<tb::Integer>(c.to);
        e.main.trail_value = {static_cast<tb::Integer>(c.to - c.from), 0, 0};
        b.random.push({6, 6, 6, 6});
        e.trail.advance_trail();
        climb(b);
        EXPECT_EQ(lamps(e), c.lit);
        // One tick (and one blip) per lamp, the lit ones skipped.
        EXPECT_EQ(count(b.audio.effects, "trail"), std::min(c.to, 9) - c.from);
        EXPECT_EQ(e.stoppers.start_bonus.enabled(), c.bonus);
        // A full trail starts the START feature with a 1.00 win, whether it lands on 9 or passes
        // it.
        if (c.full) {
            EXPECT_TRUE(e.feature_start.feature_start.enabled());
            EXPECT_EQ(e.m.win_amount, 1.00_gbp);
            EXPECT_EQ(e.main.trail_position, c.to);      // above 9 when it overshot
            EXPECT_FALSE(e.main_form.trailheld.visible); // never carried into the next play
        } else {
            EXPECT_FALSE(e.feature_start.feature_start.enabled());
            EXPECT_EQ(e.m.win_amount, 0_gbp);
        }
    }
}

TEST(Trail, NothingToAdvanceEndsThePlayAtOnce) {
    Bench b;
    start_bench(b);
    tb::Engine& e = b.e();
    // Start is disabled first, so that the check below sees advance_trail itself end the play.
    e.main_form.start.enabled = false;
    b.random.push({6, 6});
    e.trail.advance_trail();
    EXPECT_FALSE(e.trail.numbers2.enabled());
    EXPECT_TRUE(e.main_form.start.enabled);
}

TEST(Trail, ClimbsNoFurtherThanTheTrailWhenThereIsNothingLeftToLight) {
    // A trail already standing where its lamps are never runs on to START.
    Bench b;
    start_bench(b);
    tb::Engine& e = b.e();
    // Lamps 1 to 4 already match trail_position 4. The held_trail left over is not added by
    // advance_trail: nothing more lights, and nothing is banked or won.
    light_up_to(e, 4);
    e.main.trail_position = 4;
    e.main.held_trail = {2, 0, 0}; // left from an earlier hold
    b.random.push({6, 6, 6});
    e.trail.advance_trail();
    climb(b);
    EXPECT_EQ(lamps(e), "111100000");
    EXPECT_FALSE(e.money.wintobank.enabled());
    EXPECT_EQ(e.m.win_amount, 0_gbp);
}

TEST(TrailHold, IsDecidedByTheTrailsLengthAndNeverWithAWinNudgesOrTooLittleCredit) {
    struct Case {
        const char* what;
        int position;
        int draw; // 0: no draw is made
        bool held;
        tb::Pence win = 0_gbp, credits = 10_gbp;
        int nudges = 0;
    };
    // By these cases: for positions 1 to 4, a draw of 1, 2 or 3 holds and 4 does not; for 5 or 6,
    // a draw of 4 or 5 holds and 3 does not; for 7 to 9, a draw of 3 holds and 2 does not.
    const Case cases[] = {
        {"1..4: a three holds", 3, 3, true},
        {"1..4: a four does not", 4, 4, false},
        {"1..4: a one holds", 1, 1, true},
        {"5 or 6: a four holds", 5, 4, true},
        {"5 or 6: a five holds", 6, 5, true},
        {"5 or 6: a three does not", 6, 3, false},
        {"7..9: a three holds", 7, 3, true},
        {"7..9: a three holds at 9", 9, 3, true},
        {"7..9: a two does not", 8, 2, false},
        {"0: never", 0, 0, false},
        {"above 9: never", 10, 0, false},
        {"with a win", 3, 0, false, 2.0_gbp},
        {"with 0.25 credit", 3, 0, false, 0_gbp, 0.25_gbp},
        {"with nudges held", 3, 0, false, 0_gbp, 10_gbp, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bench b;
        start_bench(b);
        tb::Engine& e = b.e();
        e.main.trail_position = static_cast<tb::Integer>(c.position);
        e.m.win_amount = c.win;
        e.main.credits = c.credits;
        e.m.nudges = static_cast<tb::Integer>(c.nudges);
        // A draw of 0 pushes nothing. Because random.left() must then be 0, the cases for position
        // 0, above 9, a win, 0.25 credit or held nudges prove that hold_trail makes no draw at
        // all.
        if (c.draw)
            b.random.push(c.draw);
        e.trail.hold_trail();
        EXPECT_EQ(b.random.left(), 0u);
        EXPECT_EQ(e.main_form.trailheld.visible, c.held);
        // The flash and the "trailhld" sound come only with a hold, once each.
        EXPECT_EQ(e.trail.trail_flash.enabled(), c.held);
        EXPECT_EQ(count(b.audio.effects, "trailhld"), c.held ? 1 : 0);
    }
}

TEST(TrailHold, ANewDecisionAgainstTheHoldHidesTheSign) {
    Bench b;
    start_bench(b);
    tb::Engine& e = b.e();
    e.main_form.trailheld.visible = true;
    e.main.trail_position = 2;
    // A draw of 8 at position 2 is a decision against holding, so the sign left visible from
    // before is hidden.
    b.random.push(8);
    e.trail.hold_trail();
    EXPECT_FALSE(e.main_form.trailheld.visible);
}

TEST(TrailHold, AHeldTrailBlinksFiveTimesIn750MsAndStaysLit) {
    Bench b;
    start_bench(b);
    tb::Engine& e = b.e();
    light_up_to(e, 3);
    e.main.trail_position = 3;
    b.random.push(2);
    e.trail.hold_trail();
    std::string seen;
    // Eleven 75 ms ticks. The flash alternates dark and lit five times over the first ten ticks
    // (750 ms), then leaves the lamps lit, stops trail_flash and resets trail_flash_tick to 0.
    for (int tick = 1; tick <= 11; ++tick) {
        e.advance(75);
        seen += e.trail.lamp_lit(1) ? 'L' : 'd';
        // The sign stays up for the whole flash.
        EXPECT_TRUE(e.main_form.trailheld.visible);
    }
    EXPECT_EQ(seen, "dLdLdLdLdLL");
    EXPECT_FALSE(e.trail.trail_flash.enabled());
    EXPECT_EQ(lamps(e), "111000000");
    EXPECT_EQ(e.main.trail_flash_tick, 0);
}

TEST(TrailHold, AHoldCalledOffWhileItBlinksStaysOffAndTheTrailStaysLit) {
    Bench b;
    start_bench(b);
    tb::Engine& e = b.e();
    light_up_to(e, 5);
    e.main.trail_position = 5;
    b.random.push(4);
    e.trail.hold_trail();
    e.advance(75 * 3);                     // dark, lit, dark
    e.main_form.trailheld.visible = false; // nudges were offered
    // Once the sign is hidden, the remaining flash ticks never show it again, and the flash still
    // ends with lamps 1 to 5 lit.
    for (int tick = 0; tick < 12; ++tick) {
        e.advance(75);
        EXPECT_FALSE(e.main_form.trailheld.visible);
    }
    EXPECT_FALSE(e.trail.trail_flash.enabled());
    EXPECT_EQ(lamps(e), "111110000");
}

TEST(TrailHold, AHeldReelAddsItsHeldNumberOnEveryPlayAndAHeldTrailCarriesOver) {
    Bench b;
    start_bench(b);
    tb::Engine& e = b.e();
    put_reel(b, 1, 5); // cherry: 3
    // holds_offered has to be set for the hold1 click to take effect; holding the cherry reel
    // records its 3 in held_trail[0].
    e.main.holds_offered = true;
    e.mouse_down("Main", "hold1");
    EXPECT_EQ(e.main.held_trail[0], 3);
    // Reels 2 and 3 land on melon and pound; the trail hold's draw holds it.
    press_start(b, {6, 2, 1, 6, 6, 6});
    EXPECT_EQ(e.main.trail_position, 3);
    EXPECT_TRUE(e.main_form.trailheld.visible);
    // 1000 ms covers the 750 ms flash, leaving lamps 1 to 3 lit.
    e.advance(1000); // the flash ends
    EXPECT_EQ(lamps(e), "111000000");

    e.main.holds_offered = true;
    e.mouse_down("Main", "hold1");
    EXPECT_EQ(e.main.held_trail[0], 3);
    press_start(b, {6, 2, 6, 6, 6, 6});
    // 3 held lamps plus the held cherry's 3 gives 6.
    EXPECT_EQ(e.main.trail_position, 6); // the held trail, and the held cherry again
    EXPECT_EQ(lamps(e), "111111000");
    // The climb from 3 to 6 passes BONUS, as in the "3 to 6" case above, so start_bonus is not
    // enabled.
    EXPECT_FALSE(e.stoppers.start_bonus.enabled());
}

TEST(TrailClearing, TheNextPlayClearsAnUnheldTrailFromTheTopOrAtOnceWithAReelHeld) {
    {
        Bench b;
        start_bench(b);
        tb::Engine& e = b.e();
        light_up_to(e, 9);
        // An unheld full trail: start sets trail_position to 0 at once but darkens the lamps from
        // the top, one every 25 ms, with 9 ticks in all before init_trail_timer stops.
        e.main.trail_position = 9;
        b.random.push({6, 2, 6, 6, 6, 6});
        e.mouse_down("Main", "start");
        EXPECT_EQ(e.main.trail_position, 0);
        EXPECT_EQ(lamps(e), "111111111");
        e.advance(25);
        EXPECT_EQ(lamps(e), "111111110");
        e.advance(25 * 7);
        EXPECT_EQ(lamps(e), "100000000");
        e.advance(25);
        EXPECT_EQ(lamps(e), "000000000");
        EXPECT_FALSE(e.trail.init_trail_timer.enabled());
    }
    {
        Bench b;
        start_bench(b);
        tb::Engine& e = b.e();
        light_up_to(e, 6);
        e.main.trail_position = 6;
        // With reel 1 held, the lamps go dark at once instead of one by one.
        e.main.hold1_state = true;
        b.random.push({2, 6, 6, 6, 6});
        e.mouse_down("Main", "start");
        EXPECT_EQ(lamps(e), "000000000");
        EXPECT_EQ(e.main.trail_position, 0);
    }
    {
        Bench b;
        start_bench(b);
        tb::Engine& e = b.e();
        light_up_to(e, 2);
        e.main.trail_position = 2;
        // A held trail survives the next start: its lamps and trail_position are both still 2
        // after 300 ms.
        e.main_form.trailheld.visible = true;
        b.random.push({6, 2, 6, 6, 6, 6});
        e.mouse_down("Main", "start");
        e.advance(300);
        EXPECT_EQ(lamps(e), "110000000");
        EXPECT_EQ(e.main.trail_position, 2);
    }
}

TEST(TrailHold, APlayStartedWhileTheHeldTrailBlinksClimbsFromTheHeldLamps) {
    // Pressed at once, the reels stop while the hold still blinks: the new
    // numbers climb from the held lamps and stop where the trail is.
    Bench b;
    start_bench(b);
    tb::Engine& e = b.e();
    light_up_to(e, 5);
    e.main.trail_position = 5;
    b.random.push(4);
    e.trail.hold_trail();
    // The first 75 ms flash tick darkens every lamp.
    e.advance(75);
    EXPECT_EQ(lamps(e), "000000000");
    // Cleared so that only the new play's climb blips are counted.
    b.audio.effects.clear();
    press_start(b, {5, 2, 6, 6, 6, 6}); // cherry: 3 more
    // Three blips, for lamps 6, 7 and 8. The held lamps darkened by the flash come back lit, and
    // the climb stops at 8.
    EXPECT_EQ(count(b.audio.effects, "trail"), 3);
    EXPECT_EQ(e.main.trail_position, 8);
    EXPECT_EQ(lamps(e), "111111110");
    // Stopping short of 9 means no START win and nothing banked.
    EXPECT_EQ(e.m.win_amount, 0_gbp);
    EXPECT_FALSE(e.money.wintobank.enabled());
}

TEST(Trail, NewGameDarkensEveryLamp) {
    Bench b;
    start_bench(b);
    tb::Engine& e = b.e();
    // light_trail lights all nine lamps, which gives new_game something to darken.
    e.trail.light_trail();
    EXPECT_EQ(lamps(e), "111111111");
    b.random.push({6, 6});
    e.lifecycle.new_game();
    EXPECT_EQ(lamps(e), "000000000");
}
