// nudges_test.cpp: the nudge offer and its bands, the random and skill
// selections, the adding animation, the nudging phase and the nudge itself.
#include "play.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>

using namespace tbtest;

namespace {

void line(Bench& b, int s1, int s2, int s3) {
    put_reel(b, 1, s1);
    put_reel(b, 2, s2);
    put_reel(b, 3, s3);
}

// A machine just after a losing play, ready for the nudge offer.
void ready(Bench& b, float payout_percent) {
    start_bench(b);
    tb::Engine& e = b.e();
    e.m.payout_percent = payout_percent;
    e.main.holds_offered = false;
    line(b, 3, 6, 8); // bseven, melon, rseven: no pair, no numbers
}

// The player has `nudges` to spend with the hold buttons.
void nudging(Bench& b, int nudges) {
    b.e().m.nudges = static_cast<tb::Integer>(nudges);
    b.e().nudges.nudgetimer.start();
}

bool lamps_lit_up_to(tb::Engine& e, int last) {
    for (int lamp = 1; lamp <= 9; ++lamp)
        if (e.trail.lamp_lit(lamp) != (lamp <= last))
            return false;
    return true;
}

} // namespace

TEST(NudgeOffer, ThePayoutPercentageChoosesTheKindAndThePlainCount) {
    struct Case {
        float p;
        std::vector<int> draws; // after the roll of 3
        int mode;               // 1 plain, 2 random, 3 skill
        int nudges;             // a plain offer's count
    };
    const Case cases[] = {
        {0, {}, 3, 0},         {69, {}, 3, 0},
        {-4, {}, 3, 0},    // below the bands: the skill band is nearest
        {69.4f, {}, 3, 0}, // between 69 and 70: nearer 69
        {69.6f, {2}, 2, 0},    {70, {3}, 3, 0},
        {85, {2}, 2, 0},       {75, {1, 4}, 1, 4}, // plain, 70..80: 1..5
        {80.5f, {1}, 1, 0},                        // plain, between the count bands: none
        {85.4f, {1, 3}, 1, 3},                     // between 85 and 86, nearer 85; counts 1..3
        {85.7f, {3}, 1, 3},                        // nearer 86: plain without a draw of the kind
        {90, {3}, 1, 3},                           // 90 still draws 1..3
        {95, {2}, 1, 2},                           // above 90: 1..2
        {100, {2}, 1, 2},      {100.5f, {}, 1, 1},
        {1000, {}, 1, 1},      {4000, {}, 1, 1}, // above the bands: plain
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.p);
        Bench b;
        ready(b, c.p);
        tb::Engine& e = b.e();
        b.random.push(3);
        for (int d : c.draws)
            b.random.push(d);
        e.nudges.offer_nudges();
        EXPECT_EQ(b.random.left(), 0u);
        EXPECT_EQ(e.nudges.selecting(), c.mode != 1);
        EXPECT_EQ(e.nudges.skill_nudges.enabled(), c.mode == 3);
        EXPECT_EQ(e.nudges.pseudo_nudges.enabled(), c.mode == 2);
        EXPECT_EQ(e.nudges.addnudges.enabled(), c.mode == 1);
        EXPECT_EQ(e.main_form.stopper.enabled, c.mode != 1);
        EXPECT_EQ(e.main_form.hold1.enabled, c.mode == 1);
        if (c.mode == 1) {
            EXPECT_EQ(e.m.nudges, c.nudges);
            EXPECT_EQ(e.main_form.hold2.picture, "nudgepiclight");
        } else {
            EXPECT_EQ(b.display(), c.mode == 3 ? "       SKILL NUDGES" : "      RANDOM NUDGES");
        }
    }
}

TEST(NudgeOffer, IsMadeOnlyOnARollOfThreeAfterALosingPlayBelowBonusAndNineWithCreditForAnotherPlay) {
    struct Case {
        const char* what;
        std::optional<int> roll; // none: the die is not rolled
        tb::Pence credits;
        tb::Integer trail_position;
        tb::Pence win;
        bool offered;
    };
    const Case cases[] = {
        {"a three", 3, 10_gbp, 0, 0_gbp, true},
        {"a four", 4, 10_gbp, 0, 0_gbp, false},
        {"the trail on BONUS", std::nullopt, 10_gbp, 4, 0_gbp, false},
        {"the trail on 8", 3, 10_gbp, 8, 0_gbp, true},
        {"the trail on START", std::nullopt, 10_gbp, 9, 0_gbp, false},
        {"0.25 credit", std::nullopt, 0.25_gbp, 0, 0_gbp, false},
        {"0.50 credit", 3, 0.5_gbp, 0, 0_gbp, true},
        {"a win", std::nullopt, 10_gbp, 0, 2_gbp, false},
        {"holds on offer", std::nullopt, 10_gbp, 0, 0_gbp, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bench b;
        ready(b, 95);
        tb::Engine& e = b.e();
        e.main.credits = c.credits;
        e.main.trail_position = c.trail_position;
        e.m.win_amount = c.win;
        e.m.nudges = 2; // left from before: a refused offer takes them, unless holds are on offer
        const bool holds = std::string(c.what) == "holds on offer";
        if (holds)
            e.main.holds_offered = true;
        if (c.roll)
            b.random.push(*c.roll);
        if (c.offered)
            b.random.push(1); // the plain count
        e.nudges.offer_nudges();
        EXPECT_EQ(b.random.left(), 0u);
        EXPECT_EQ(e.nudges.addnudges.enabled(), c.offered);
        EXPECT_EQ(e.m.nudges, c.offered ? 1 : holds ? 2 : 0);
    }
}

TEST(NudgeOffer, LetsGoOfTheHoldsAndOfATrailHeldMomentsBeforeForGood) {
    Bench b;
    ready(b, 95);
    tb::Engine& e = b.e();
    e.main.trail_position = 3;
    e.trail.set_lamps_up_to(3, true);
    e.main.hold2_state = true;
    b.random.push({1, 3, 3, 1}); // trail held; no holds; nudges offered; one nudge
    e.pay_table.end_of_game();
    EXPECT_EQ(b.random.left(), 0u);
    EXPECT_FALSE(e.main_form.trailheld.visible);
    EXPECT_FALSE(e.main.hold2_state);
    EXPECT_FALSE(e.main.holds_offered);
    for (int ms = 0; ms < 1000; ms += 25) {
        e.advance(25);
        ASSERT_FALSE(e.main_form.trailheld.visible) << ms;
    }
    EXPECT_TRUE(lamps_lit_up_to(e, 3));
}

TEST(Nudging, TheAddingAnimationFillsThePanelThenTheNudgesAreAnnouncedAndTheButtonsBlink) {
    Bench b;
    ready(b, 75);
    tb::Engine& e = b.e();
    tb::MainForm& f = e.main_form;
    b.random.push({3, 1, 3}); // offered; plain; three nudges
    e.nudges.offer_nudges();
    const char* filling[] = {"nudge1", "nudge12", "nudge123"};
    for (const char* face : filling) {
        e.advance(350);
        EXPECT_EQ(f.picture1.picture, face);
        EXPECT_EQ(b.display(), "   ** ADDING NUDGES **");
        EXPECT_FALSE(f.start.enabled);
        EXPECT_EQ(b.audio.effects.back(), "addnudge");
    }
    EXPECT_FALSE(e.nudges.nudgetimer.enabled());
    e.advance(350);
    EXPECT_FALSE(e.nudges.addnudges.enabled());
    EXPECT_TRUE(e.nudges.nudgetimer.enabled());
    EXPECT_EQ(b.audio.effects.back(), "nudgenow");
    EXPECT_EQ(e.main.addnudge_step, 1);

    // The count blinks on the panel, NUDGE NOW and the buttons blink together,
    // and each message stands for four ticks.
    f.picture1.picture = "nudge0";
    const struct {
        const char* panel;
        const char* holds;
        const char* nudge_now;
        const char* text;
    } ticks[] = {
        {"nudge123", "nudgepicdark", "nudgenowpicdark", "    YOU HAVE 3 NUDGES"},
        {"nudge0", "nudgepiclight", "nudgenowpiclight", "    YOU HAVE 3 NUDGES"},
        {"nudge123", "nudgepicdark", "nudgenowpicdark", "    YOU HAVE 3 NUDGES"},
        {"nudge0", "nudgepiclight", "nudgenowpiclight", "    YOU HAVE 3 NUDGES"},
        {"nudge123", "nudgepicdark", "nudgenowpicdark", "       * NUDGE NOW *"},
        {"nudge0", "nudgepiclight", "nudgenowpiclight", "       * NUDGE NOW *"},
        {"nudge123", "nudgepicdark", "nudgenowpicdark", "       * NUDGE NOW *"},
        {"nudge0", "nudgepiclight", "nudgenowpiclight", "       * NUDGE NOW *"},
        {"nudge123", "nudgepicdark", "nudgenowpicdark", "    YOU HAVE 3 NUDGES"},
    };
    for (const auto& t : ticks) {
        e.advance(150);
        EXPECT_EQ(f.picture1.picture, t.panel);
        EXPECT_EQ(f.hold3.picture, t.holds);
        EXPECT_EQ(f.nudgenow.picture, t.nudge_now);
        EXPECT_EQ(b.display(), t.text);
        EXPECT_FALSE(f.start.enabled);
    }
}

TEST(Nudging, OneNudgeIsSaidInTheSingularAndMoreWithTheirNumber) {
    const std::pair<int, const char*> cases[] = {
        {1, "     YOU HAVE 1 NUDGE"}, {2, "    YOU HAVE 2 NUDGES"}, {5, "    YOU HAVE 5 NUDGES"}};
    for (const auto& [nudges, text] : cases) {
        Bench b;
        ready(b, 95);
        tb::Engine& e = b.e();
        nudging(b, nudges);
        e.advance(150);
        EXPECT_EQ(b.display(), text);
        EXPECT_EQ(e.main_form.picture1.picture, tb::nudge_counter_picture(nudges));
    }
}

TEST(Nudging, EachPressMovesTheReelDownOneStopAndTheLastOneEndsThePhaseWithTheAfterNudgeOffer) {
    Bench b;
    ready(b, 95);
    tb::Engine& e = b.e();
    tb::MainForm& f = e.main_form;
    line(b, 1, 6, 8); // bell, melon, rseven
    nudging(b, 2);
    e.mouse_down("Main", "hold1");
    EXPECT_EQ(e.m.reel1_stop, 16); // from stop 1 to 16: the cherry above comes down
    EXPECT_EQ(e.m.line_symbol1, "cherry");
    EXPECT_EQ(f.reel1.picture, "pcb");
    EXPECT_EQ(e.m.nudges, 1);
    EXPECT_FALSE(e.main.hold1_state); // a nudge is not a hold
    e.mouse_down("Main", "hold1");
    EXPECT_EQ(e.m.reel1_stop, 15);
    EXPECT_EQ(e.m.nudges, 0);
    EXPECT_FALSE(e.trail.numbers2.enabled()); // no numbers came onto the line

    b.random.push(2); // the after-nudge die: holds not offered above 85.1
    e.advance(150);
    EXPECT_EQ(b.random.left(), 0u);
    EXPECT_FALSE(e.nudges.nudgetimer.enabled());
    EXPECT_TRUE(f.start.enabled);
    EXPECT_EQ(f.picture1.picture, "nudge0");
    EXPECT_EQ(f.nudgenow.picture, "nudgenowpicdark");
    EXPECT_EQ(f.hold1.picture, "holdpicdark");
    EXPECT_EQ(b.audio.effects.back(), "trail");
    EXPECT_EQ(b.display(), money_line("0.00", "10.00"));
    EXPECT_FALSE(e.main.holds_offered);

    // The hold buttons are hold buttons again.
    e.main.holds_offered = true;
    e.mouse_down("Main", "hold1");
    EXPECT_TRUE(e.main.hold1_state);
    EXPECT_EQ(e.m.reel1_stop, 15);
}

TEST(Nudging, ANumberNudgedOntoTheLineCountsAgainAndClimbsTheTrail) {
    Bench b;
    ready(b, 95);
    tb::Engine& e = b.e();
    line(b, 3, 6, 8);
    nudging(b, 3);
    e.mouse_down("Main", "hold2"); // melon (6) to cherry 3 (5)
    EXPECT_EQ(e.main.trail_value[1], 3);
    EXPECT_EQ(e.main.trail_position, 3);
    EXPECT_TRUE(e.trail.numbers2.enabled());
    e.mouse_down("Main", "hold2"); // cherry 3 (5) to bar 1 (4): both count
    EXPECT_EQ(e.main.trail_value[1], 1);
    EXPECT_EQ(e.main.trail_position, 4);
    e.advance(300);
    EXPECT_TRUE(lamps_lit_up_to(e, 3));
    EXPECT_EQ(e.m.nudges, 1);
}

TEST(Nudging, AClimbThatEndsTheGameAgainKeepsTheNudgesLeftUnlessANewOfferReplacesThem) {
    // The climb's end of game rolls for a new nudge offer; a refused roll
    // used to take the nudges the player still had, five times in six.
    for (const int roll : {6, 3}) {
        SCOPED_TRACE(roll);
        Bench b;
        ready(b, 95);
        tb::Engine& e = b.e();
        line(b, 3, 6, 8);
        nudging(b, 3);
        e.mouse_down("Main", "hold2"); // a 3 comes onto the line
        ASSERT_TRUE(e.trail.numbers2.enabled());
        // With nudges left the trail hold is not decided; no holds; then the
        // nudge offer's roll (and, on a 3, a plain offer of one nudge at 95 %).
        b.random.push({6, roll});
        if (roll == 3)
            b.random.push(1);
        e.advance(300);
        ASSERT_FALSE(e.trail.numbers2.enabled());
        EXPECT_EQ(b.random.left(), 0u);
        EXPECT_EQ(e.m.nudges, roll == 3 ? 1 : 2);
    }
}

TEST(Nudging, TheLastNudgeEndsThePhaseOnTheNextTickWhileTheTrailItMovedStillClimbs) {
    // The after-nudge offer is made first; the end of the play that the
    // climb brings can only add an offer to it, never take it back.
    struct Case {
        float p;
        int after_nudge_roll; // the after-nudge die
        int end_roll;         // the end of the play's hold die
        const char* what;
    };
    const Case cases[] = {
        {95, 6, 1, "above 90: the after-nudge die refuses, the end of the play offers"},
        {80, 6, 1, "75..85: the after-nudge die refuses, the end of the play offers"},
        {95, 1, 6, "above 90: the after-nudge die offers, the end of the play's refusal keeps it"},
        {80, 2, 6, "75..85: the after-nudge die offers, the end of the play's refusal keeps it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bench b;
        ready(b, c.p);
        tb::Engine& e = b.e();
        tb::MainForm& f = e.main_form;
        line(b, 3, 6, 8);
        nudging(b, 1);
        e.mouse_down("Main", "hold2"); // the last nudge brings a 3 onto the line
        ASSERT_TRUE(e.trail.numbers2.enabled());
        b.random.push(c.after_nudge_roll);
        e.advance(150); // the next nudging tick: lamps are still lighting
        EXPECT_EQ(b.random.left(), 0u);
        EXPECT_FALSE(e.nudges.nudgetimer.enabled());
        EXPECT_TRUE(e.trail.numbers2.enabled());
        EXPECT_EQ(e.main.holds_offered, c.after_nudge_roll <= 2);
        EXPECT_EQ(f.hold1.picture, "holdpicdark");
        EXPECT_EQ(f.picture1.picture, "nudge0");
        EXPECT_FALSE(f.start.enabled); // the climb ends the play and lights START
        // Lamp 3 ends the play again: the trail is not held, the hold die; the
        // holds now on offer leave no nudge offer.
        b.random.push({8, c.end_roll});
        e.advance(150);
        EXPECT_EQ(b.random.left(), 0u);
        EXPECT_FALSE(e.trail.numbers2.enabled());
        EXPECT_TRUE(e.main.holds_offered);
        EXPECT_TRUE(f.start.enabled);
        EXPECT_TRUE(lamps_lit_up_to(e, 3));
    }
}

TEST(Nudging, ASkillOfferMadeWhileNudgingIsPlayedOutBeforeThePhaseEnds) {
    Bench b;
    ready(b, 50);
    tb::Engine& e = b.e();
    tb::MainForm& f = e.main_form;
    line(b, 3, 6, 8);
    nudging(b, 2);
    e.mouse_down("Main", "hold2"); // a 3 comes onto the line, one nudge left
    b.random.push({6, 3});         // at lamp 3: no holds, a new (skill) offer
    e.advance(300);
    ASSERT_TRUE(e.nudges.selecting());
    e.advance(1200); // no end of the phase, no DONT HOLD ANY over a selection
    EXPECT_TRUE(e.nudges.nudgetimer.enabled());
    EXPECT_EQ(e.main.dont_hold_call, tb::DontHoldCall::off);
    EXPECT_FALSE(f.start.enabled);
    e.mouse_down("Main", "stopper");
    const tb::Integer won = e.m.nudges;
    ASSERT_GE(won, 1);
    e.advance(350 * (won + 1));
    e.mouse_down("Main", "hold1");
    EXPECT_EQ(e.m.nudges, won - 1); // the new nudges can be used
}

TEST(Nudging, ALastNudgeThatClimbsToBonusLeavesTheMachineToTheBonusGameFirst) {
    // An after-nudge DONT HOLD ANY made under the bonus game would outlive
    // it and leave START dark: the phase ends once the bonus game is over.
    Bench b;
    ready(b, 95);
    tb::Engine& e = b.e();
    e.trail.set_lamps_up_to(2, true);
    e.main.trail_position = 2;
    line(b, 15, 6, 3);
    nudging(b, 1);
    e.mouse_down("Main", "hold1"); // the red seven (2) comes onto the line: BONUS
    ASSERT_EQ(e.main.trail_position, 4);
    ASSERT_TRUE(e.trail.numbers2.enabled());
    e.advance(150); // no after-nudge die is drawn
    EXPECT_TRUE(e.nudges.nudgetimer.enabled());
    EXPECT_FALSE(e.main.holds_offered);
    for (int ms = 0; ms < 1000 && !e.stoppers.start_bonus.enabled(); ms += 10)
        e.advance(10);
    ASSERT_TRUE(e.stoppers.start_bonus.enabled());
    EXPECT_TRUE(e.nudges.nudgetimer.enabled());
    EXPECT_NE(e.main.dont_hold_call, tb::DontHoldCall::on);
}

TEST(Nudging, NudgesSpentWhileThePanelFillsEndThePhaseWhileTheTrailStillClimbs) {
    Bench b;
    ready(b, 95);
    tb::Engine& e = b.e();
    tb::MainForm& f = e.main_form;
    line(b, 10, 6, 8);     // pound, melon, rseven
    b.random.push({3, 2}); // offered; two nudges
    e.nudges.offer_nudges();
    e.advance(690);
    e.mouse_down("Main", "hold1"); // the cherry 3 comes onto the line
    e.mouse_down("Main", "hold1");
    EXPECT_EQ(e.m.nudges, 0);
    ASSERT_TRUE(e.trail.numbers2.enabled());
    b.random.push(6); // the after-nudge die: no holds
    e.advance(170);   // the panel stops filling and the phase ends; the trail still climbs
    EXPECT_FALSE(e.nudges.addnudges.enabled());
    EXPECT_FALSE(e.nudges.nudgetimer.enabled());
    EXPECT_EQ(b.random.left(), 0u);
    EXPECT_FALSE(f.start.enabled);
    // Lamp 3 ends the play again (trail not held, no holds, no nudges), and lights START.
    b.random.push({8, 6, 6});
    e.advance(140);
    EXPECT_EQ(b.random.left(), 0u);
    EXPECT_TRUE(f.start.enabled);
    EXPECT_EQ(e.main.dont_hold_call, tb::DontHoldCall::off);
}

TEST(Nudging, ARefusedOfferWhileThePanelFillsKeepsTheNudgesLeft) {
    // A nudge made while the panel still fills climbs the trail; the end of
    // the play it brings rolls for a new offer. A refusal leaves the player's
    // nudges as it does in the nudging phase.
    Bench b;
    ready(b, 75);
    tb::Engine& e = b.e();
    b.random.push({3, 1, 4}); // offered; plain; four nudges at 75 %
    e.nudges.offer_nudges();
    e.advance(360);
    ASSERT_TRUE(e.nudges.addnudges.enabled());
    e.mouse_down("Main", "hold2"); // the cherry 3 comes onto the line
    EXPECT_EQ(e.m.nudges, 3);
    ASSERT_TRUE(e.trail.numbers2.enabled());
    b.random.push({6, 6}); // at lamp 3 (nudges left, so the trail hold waits): no holds, the offer refused
    e.advance(300);
    EXPECT_EQ(b.random.left(), 0u);
    EXPECT_EQ(e.m.nudges, 3);
    e.advance(350 * 4); // the panel fills to three and the nudging phase starts
    EXPECT_TRUE(e.nudges.nudgetimer.enabled());
    EXPECT_EQ(e.main_form.picture1.picture, "nudge123");
    e.mouse_down("Main", "hold1");
    EXPECT_EQ(e.m.nudges, 2);
}

TEST(Nudging, AWinMadeByANudgeEndsTheNudgesThroughTheFeatureStart) {
    Bench b;
    ready(b, 95);
    tb::Engine& e = b.e();
    tb::MainForm& f = e.main_form;
    line(b, 10, 9, 16); // pound, cherry, cherry
    nudging(b, 3);
    e.advance(150);
    e.mouse_down("Main", "hold1"); // the cherry of stop 9 comes onto the line
    EXPECT_EQ(e.m.line_symbol1, "cherry");
    EXPECT_EQ(e.m.win_amount, 2.0_gbp);
    EXPECT_TRUE(e.feature_start.feature_start.enabled());
    e.advance(120); // the light show's first tick takes the nudges left
    EXPECT_EQ(e.m.nudges, 0);
    EXPECT_EQ(f.picture1.picture, "nudge0");
    e.mouse_down("Main", "hold1"); // nothing left to nudge
    EXPECT_EQ(e.m.reel1_stop, 9);
    e.advance(150); // no after-nudge offer: nothing is drawn
    EXPECT_FALSE(e.nudges.nudgetimer.enabled());
    EXPECT_EQ(b.random.left(), 0u);
    settle(b);
    EXPECT_EQ(e.m.bank, 2.0_gbp);
    EXPECT_TRUE(f.start.enabled);
}

TEST(RandomNudges, TheLampJumpsAtRandomNeverTwiceTheSameAndStopAwardsTheLitOne) {
    Bench b;
    ready(b, 75);
    tb::Engine& e = b.e();
    tb::MainForm& f = e.main_form;
    b.random.push({3, 2}); // offered; random
    e.nudges.offer_nudges();
    b.random.push({4, 4, 4, 2, 2, 5, 2});
    const char* shown[] = {"nudge4", "nudge2", "nudge5", "nudge2"};
    for (const char* face : shown) {
        e.advance(120);
        EXPECT_EQ(f.picture1.picture, face);
        EXPECT_EQ(b.audio.effects.back(), "ping");
        EXPECT_FALSE(f.start.enabled);
    }
    EXPECT_EQ(b.random.left(), 0u);
    e.mouse_down("Main", "stopper");
    EXPECT_FALSE(e.nudges.selecting());
    EXPECT_EQ(e.m.nudges, 2);
    EXPECT_TRUE(e.nudges.addnudges.enabled());
    EXPECT_TRUE(f.hold1.enabled);
    EXPECT_EQ(f.hold3.picture, "nudgepiclight");
    e.advance(350 * 3);
    EXPECT_EQ(f.picture1.picture, "nudge12");
    EXPECT_TRUE(e.nudges.nudgetimer.enabled());
}

TEST(SkillNudges, TheLampStepsFromThreeRoundAndStopTakesTheLampShown) {
    Bench b;
    ready(b, 50);
    tb::Engine& e = b.e();
    tb::MainForm& f = e.main_form;
    b.random.push(3);
    e.nudges.offer_nudges();
    const char* shown[] = {"nudge3", "nudge4", "nudge5", "nudge1", "nudge2", "nudge3", "nudge4", "nudge5"};
    for (const char* face : shown) {
        e.advance(120);
        EXPECT_EQ(f.picture1.picture, face);
    }
    e.mouse_down("Main", "stopper");
    EXPECT_EQ(e.m.nudges, 5);
    EXPECT_FALSE(f.stopper.enabled);
    e.advance(350 * 5);
    EXPECT_EQ(f.picture1.picture, "nudge12345");
    e.advance(350);
    EXPECT_TRUE(e.nudges.nudgetimer.enabled());
}

TEST(AddingNudges, WithNoneToAddTheMachineGivesStartAndTheTransferBack) {
    // The bonus game's Nudges took both away; a percentage between its bands gives none.
    Bench b;
    ready(b, 84.95f);
    tb::Engine& e = b.e();
    tb::MainForm& f = e.main_form;
    f.start.enabled = false;
    f.transfer.enabled = false;
    e.display.show("        * NUDGES *");
    e.m.nudges = 0;
    e.nudges.addnudges.start();
    e.advance(350);
    EXPECT_FALSE(e.nudges.addnudges.enabled());
    EXPECT_FALSE(e.nudges.nudgetimer.enabled());
    EXPECT_TRUE(f.start.enabled);
    EXPECT_TRUE(f.transfer.enabled);
    EXPECT_EQ(b.display(), money_line("0.00", "10.00"));
}

TEST(AddingNudges, APlainOfferOfNoneStopsAtOnceAndLeavesTheNudgeFaces) {
    Bench b;
    ready(b, 80.5f);
    tb::Engine& e = b.e();
    tb::MainForm& f = e.main_form;
    b.random.push({3, 1});
    e.nudges.offer_nudges();
    f.start.enabled = true; // as the end of the play leaves it
    e.display.show("message");
    e.advance(350);
    EXPECT_FALSE(e.nudges.addnudges.enabled());
    EXPECT_EQ(f.hold1.picture, "nudgepiclight");
    EXPECT_EQ(b.display(), "message");
    EXPECT_TRUE(f.start.enabled);
}

TEST(Nudging, TheBonusIntroIsNotWrittenOverByTheNudgeMessages) {
    Bench b;
    ready(b, 95);
    tb::Engine& e = b.e();
    nudging(b, 2);
    e.stoppers.start_bonus.start();
    for (int ms = 0; ms < 800; ms += 10) {
        e.advance(10);
        ASSERT_EQ(b.display().find("NUDGE"), std::string::npos) << ms;
    }
    EXPECT_EQ(e.main_form.hold1.picture, "nudgepicdark");
}

TEST(Nudging, APressWhileAReelTurnsDoesNotNudge) {
    Bench b;
    ready(b, 95);
    tb::Engine& e = b.e();
    e.m.nudges = 2;
    e.spin.reelspin2.start(); // a bonus game's Respin turns the reels
    e.mouse_down("Main", "hold1");
    EXPECT_EQ(e.m.reel1_stop, 3);
    EXPECT_EQ(e.m.nudges, 2);
}

TEST(Nudging, NewGameClearsTheNudgeLamps) {
    Bench b;
    ready(b, 95);
    tb::Engine& e = b.e();
    e.main_form.picture1.picture = "nudge123";
    e.main_form.nudgenow.picture = "nudgenowpiclight";
    e.m.nudges = 3;
    b.random.push(6); // New game's hold offer
    e.lifecycle.new_game();
    EXPECT_EQ(e.main_form.picture1.picture, "nudge0");
    EXPECT_EQ(e.main_form.nudgenow.picture, "nudgenowpicdark");
    EXPECT_EQ(e.m.nudges, 0);
}

TEST(Nudging, StartBeginsNoPlayWhileNudgesAreOfferedAddedOrSpent) {
    // A play begun in the middle of a skill selection let a hold land on a
    // turning reel, which then turned for ever.
    const std::vector<std::pair<const char*, std::function<void(tb::Engine&)>>> phases = {
        {"skill selection", [](tb::Engine& e) { e.nudges.skill_nudges.start(); }},
        {"random selection", [](tb::Engine& e) { e.nudges.pseudo_nudges.start(); }},
        {"adding", [](tb::Engine& e) { e.m.nudges = 2, e.nudges.addnudges.start(); }},
        {"nudging", [](tb::Engine& e) { e.m.nudges = 2, e.nudges.nudgetimer.start(); }},
    };
    for (const auto& [what, begin] : phases) {
        SCOPED_TRACE(what);
        Bench b;
        ready(b, 50);
        tb::Engine& e = b.e();
        begin(e);
        e.main_form.start.enabled = true; // whatever lit it
        e.mouse_down("Main", "start");
        EXPECT_EQ(e.main.credits, 10.00_gbp);
        EXPECT_FALSE(e.spin.reelspin1.enabled());
    }
}

TEST(SkillNudges, ASelectionWhoseStopWasTakenByABonusGameLightsItAgain) {
    // A bonus game reached during a selection took the STOP press that
    // picked its feature and left STOP dark: the selection turned for ever.
    for (const bool skill : {true, false}) {
        SCOPED_TRACE(skill ? "skill" : "random");
        Bench b;
        ready(b, 50);
        tb::Engine& e = b.e();
        (skill ? e.nudges.skill_nudges : e.nudges.pseudo_nudges).start();
        e.main_form.stopper.enabled = false;
        b.random.push({2, 4, 1, 3, 5, 2});
        e.advance(300);
        EXPECT_TRUE(e.main_form.stopper.enabled);
        EXPECT_FALSE(e.main_form.start.enabled);
        e.mouse_down("Main", "stopper");
        EXPECT_FALSE(e.nudges.selecting());
        EXPECT_TRUE(e.nudges.addnudges.enabled());
    }
}
