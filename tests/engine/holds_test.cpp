// holds_test.cpp: hold offers, hold and cancel presses, LET 'EM SPIN, DONT
// HOLD ANY, the restart sequence, the typed messages and the lamp flashing.
#include "play.h"

#include <gtest/gtest.h>

using namespace tbtest;

namespace {

// Puts the three given stops on the payline, reel 1 to reel 3, so a test can fix the line without
// a spin.
void line(Bench& b, int s1, int s2, int s3) {
    put_reel(b, 1, s1);
    put_reel(b, 2, s2);
    put_reel(b, 3, s3);
}

// A free spin-in earned by DONT HOLD ANY over melon, pound, melon, or by
// LET 'EM SPIN with a blue and a red seven held on a third play.
void earn_spin_in(Bench& b, bool dont_hold_any) {
    tb::Engine& e = b.e();
    if (dont_hold_any) {
        line(b, 6, 2, 13); // melon, pound, melon
        // 80 lies in the low band of the DONT HOLD ANY table below, where a roll of 2 makes the
        // call.
        e.m.payout_percent = 80;
        // The call rolls one die, so its value must be queued on the scripted source before the
        // call.
        b.random.push(2);
        e.holds.call_dont_hold();
    } else {
        line(b, 3, 8, 2); // bseven, rseven, pound
        // Two earlier held plays of a pair make these two presses the third, the count at which
        // the LetEmSpin test sees the spin-in earned.
        e.main.pair_hold_count = 2;
        e.main.holds_offered = true;
        e.mouse_down("Main", "hold1");
        e.mouse_down("Main", "hold2");
    }
}

} // namespace

TEST(HoldOffer, IsWeightedByThePayoutPercentageAndByPairsOnTheLine) {
    struct Case {
        const char* what;
        float payout_percent;
        tb::Integer pair_hold_count;
        std::array<int, 3> stops;
        int roll;
        bool offered;
    };
    // At 92 only a roll of 1 offers, and at 80 rolls up to 3 do, so 90 falls in the lower band.
    // With one held pair, two cherries or two melons on the line offer even on a losing 6. With
    // two held pairs, two pounds do. Two cherries with two held pairs, or pounds with none, do
    // not.
    const Case cases[] = {
        {"above 90: one roll in six", 92, 0, {4, 6, 8}, 1, true},
        {"above 90: a two fails", 92, 0, {4, 6, 8}, 2, false},
        {"at 80: three rolls in six", 80, 0, {4, 6, 8}, 3, true},
        {"90 is not above 90", 90, 0, {4, 6, 8}, 3, true},
        {"at 80: a four fails", 80, 0, {4, 6, 8}, 4, false},
        {"one held pair and two cherries", 92, 1, {5, 9, 8}, 6, true},
        {"one held pair and two melons", 92, 1, {6, 8, 13}, 6, true},
        {"two held pairs and two pounds", 92, 2, {2, 7, 8}, 6, true},
        {"two held pairs and two cherries", 92, 2, {5, 9, 8}, 6, false},
        {"no held pair and two pounds", 92, 0, {2, 7, 8}, 6, false},
    };
    // A fresh Bench for each row keeps offers, rolls and holds from carrying between cases.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bench b;
        start_bench(b);
        tb::Engine& e = b.e();
        e.m.payout_percent = c.payout_percent;
        e.main.pair_hold_count = c.pair_hold_count;
        line(b, c.stops[0], c.stops[1], c.stops[2]);
        b.random.push(c.roll);
        e.holds.offer_holds();
        EXPECT_EQ(e.main.holds_offered, c.offered);
        // No roll may be left over: every row, the pair rows included, uses exactly the one die
        // queued for it.
        EXPECT_EQ(b.random.left(), 0u);
    }
}

TEST(HoldOffer, NothingIsOfferedWithAWinWithTheTrailOnBonusOrWithoutCreditForAnotherPlay) {
    // Each pass sets one bar on its own: a win still standing, the trail at position 4, or 0.25 of
    // credit.
    for (int which = 0; which < 3; ++which) {
        Bench b;
        start_bench(b);
        tb::Engine& e = b.e();
        if (which == 0)
            e.m.win_amount = 2_gbp;
        if (which == 1)
            e.main.trail_position = 4;
        if (which == 2)
            e.main.credits = 0.25_gbp;
        e.holds.offer_holds(); // no die is rolled: the scripted source is empty
        EXPECT_FALSE(e.main.holds_offered);
    }
}

TEST(Holds, APressHoldsTheReelOnlyWhileHoldsAreOfferedAndTakesItsTrailValue) {
    Bench b;
    start_bench(b);
    tb::Engine& e = b.e();
    line(b, 5, 2, 3);
    // With holds not yet offered, the press must leave reel 1 free.
    e.mouse_down("Main", "hold1");
    EXPECT_FALSE(e.main.hold1_state);
    e.main.holds_offered = true;
    e.mouse_down("Main", "hold1");
    EXPECT_TRUE(e.main.hold1_state);
    EXPECT_EQ(e.main_form.hold1.picture, "holdpiclight");
    // With reel 1 on stop 5, the trail value recorded for the held reel is 3.
    EXPECT_EQ(e.main.held_trail[0], 3);
    EXPECT_EQ(b.audio.effects, std::vector<std::string>{"hold"});

    // CANCEL frees every hold, darkens its own lamp and plays the cancel effect.
    e.mouse_down("Main", "cancelbutton");
    EXPECT_FALSE(e.main.hold1_state);
    EXPECT_EQ(e.main_form.cancelbutton.picture, "cancelpicdark");
    EXPECT_EQ(b.audio.effects.back(), "cancel");
}

TEST(LetEmSpin, ABlueAndARedSevenHeldOnThreePlaysSpinTheSevenInForFree) {
    Bench b;
    start_bench(b);
    tb::Engine& e = b.e();
    line(b, 3, 8, 2); // bseven, rseven, pound
    e.main.pair_hold_count = 2;
    e.main.holds_offered = true;
    e.mouse_down("Main", "hold1");
    e.mouse_down("Main", "hold2");
    // Holding the blue and red seven raises the count from 2 to 3, which marks the spin-in due and
    // starts the LET 'EM SPIN message timer.
    EXPECT_EQ(e.main.pair_hold_count, 3);
    EXPECT_TRUE(e.main.spin_in_due);
    EXPECT_TRUE(e.holds.letemspin.enabled());
    EXPECT_EQ(b.audio.effects.back(), "okeydoke");

    // The stake before START is kept to show the free play adds nothing to it.
    const tb::Pence staked = e.m.total_staked;
    e.mouse_down("Main", "start");
    EXPECT_EQ(b.display(), "   * THE BOYS CLEVER *");
    EXPECT_EQ(b.audio.effects.back(), "like-it");
    EXPECT_FALSE(e.holds.letemspin.enabled());
    // Credit stays at 10.00 because the spin-in play is not charged.
    EXPECT_EQ(e.main.credits, 10.0_gbp);
    // Reel 3 starts exactly 2800 ms after START: still idle at 2799 and turning at 2800, while
    // reel 1 does not turn at all.
    e.advance(2799);
    EXPECT_FALSE(e.spin.reelspin3.enabled());
    e.advance(1);
    EXPECT_TRUE(e.spin.reelspin3.enabled());
    EXPECT_FALSE(e.spin.reelspin1.enabled());
    // 120 ms more brings the seven in on reel 3.
    e.advance(120);
    EXPECT_EQ(e.main_form.reel3.picture, "bsm"); // the blue seven's spun-in window on reel 3
    EXPECT_EQ(e.m.line_symbol3, "bseven");
    EXPECT_EQ(e.m.reel3_stop, 2); // the stop itself is not moved
    EXPECT_FALSE(e.main.spin_in_due);
    settle(b);
    EXPECT_EQ(e.m.bank, 1.00_gbp); // mixed sevens
    EXPECT_EQ(e.m.total_staked, staked);
    EXPECT_EQ(e.main.credits, 10.0_gbp);
    // After settling, the pair count is cleared, holds are released and START is lit for the next
    // paid play.
    EXPECT_EQ(e.main.pair_hold_count, 0);
    EXPECT_FALSE(e.main.hold1_state);
    EXPECT_TRUE(e.main_form.start.enabled);
}

TEST(LetEmSpin, APairHeldOnThreePaidPlaysInARowEarnsTheSpinIn) {
    Bench b;
    start_bench(b);
    tb::Engine& e = b.e();
    // Reels 1 and 2 make the pound pair that is held on each play.
    line(b, 2, 7, 1); // pound, pound, bell
    e.main.holds_offered = true;
    // Each paid play holds the same pair. press_start feeds reel 3's stop and the later draws, so
    // the held pair stays on the line and holds are offered again.
    for (int play = 1; play <= 3; ++play) {
        SCOPED_TRACE(testing::Message() << "play " << play);
        e.mouse_down("Main", "hold1");
        e.mouse_down("Main", "hold2");
        EXPECT_EQ(e.main.pair_hold_count, play);
        if (play == 3)
            break;
        EXPECT_FALSE(e.main.spin_in_due);
        // Reel 3 draws the pound again, then a cherry; the trail is not held; a losing die.
        press_start(b, {15, 5, 8, 6});
        // Reel 3 ends on stop 5, a cherry, so no three pounds are won before the spin-in.
        EXPECT_EQ(e.m.reel3_stop, 5);
        EXPECT_TRUE(e.main.holds_offered); // two pounds on the line with a held pair
    }
    EXPECT_TRUE(e.main.spin_in_due);
    EXPECT_TRUE(e.holds.letemspin.enabled());
    // Two paid plays took 0.50 from the 10.00 credit. The free play below charges nothing, so
    // stake and credit stay 100.50 and 9.50.
    EXPECT_EQ(e.m.total_staked, 100.50_gbp);

    e.mouse_down("Main", "start");
    // Runs scheduled events one at a time until the feature-start timer comes on, the point at
    // which reel 3's spun-in symbol is read.
    while (!e.feature_start.feature_start.enabled())
        e.scheduler.run_next();
    EXPECT_EQ(e.m.line_symbol3, "pound");
    // The spin-in brings a pound to reel 3, completing three pounds with the held pair.
    EXPECT_EQ(e.main_form.reel3.picture, "spc");
    settle(b);
    EXPECT_EQ(e.m.bank, 1.00_gbp);
    EXPECT_EQ(e.main.credits, 9.50_gbp);
    EXPECT_EQ(e.m.total_staked, 100.50_gbp);
}

TEST(LetEmSpin, AThirdHoldIsABadHoldAndTheNextStartIsAPaidPlay) {
    Bench b;
    start_bench(b);
    tb::Engine& e = b.e();
    line(b, 5, 9, 2);
    e.main.pair_hold_count = 2;
    e.main.holds_offered = true;
    e.mouse_down("Main", "hold1");
    e.mouse_down("Main", "hold2");
    // A third hold over a pair is refused as a BAD HOLD, and the spin-in is not earned even though
    // the count was 2.
    e.mouse_down("Main", "hold3");
    EXPECT_EQ(b.display(), "     *** BAD HOLD ***");
    EXPECT_EQ(b.audio.effects.back(), "badhold");
    EXPECT_FALSE(e.main.spin_in_due);
    press_start(b, {8, 6, 6}); // the trail is not held; the hold and nudge offers' dice lose
    // 9.75 shows the next START was charged 0.25 as a normal play.
    EXPECT_EQ(e.main.credits, 9.75_gbp);
    EXPECT_EQ(e.main.pair_hold_count, 0);
}

TEST(DontHoldAny, TheCallIsWeightedByThePayoutPercentageAndMadeOverAPairOnTheLine) {
    // dont_hold_call starts as after a bad hold: a failed roll ends the step and leaves it.
    struct Case {
        const char* what;
        float payout_percent;
        int roll;
        std::array<int, 3> stops;
        bool offered_before;
        bool offered_after;
        tb::DontHoldCall call;
    };
    // The low band runs 75 to 85 and needs a 2; the high band runs 85.1 to 9999 and needs a 1. A
    // failed roll ends the step. Outside both bands no roll decides: the call stands on an
    // existing offer, or on a pair across reels 1 and 3 with none. An offer over two sevens of
    // different colours is not a pair and makes no call.
    const Case cases[] = {
        {"75 is in the low band: a two offers", 75, 2, {1, 6, 13}, false, true, tb::DontHoldCall::on},
        {"85 is in the low band too", 85, 2, {1, 6, 13}, false, true, tb::DontHoldCall::on},
        {"low band: a three fails", 80, 3, {1, 6, 13}, true, false, tb::DontHoldCall::after_bad_hold},
        {"85.1 is in the high band: a one offers", 85.1f, 1, {1, 6, 13}, false, true, tb::DontHoldCall::on},
        {"high band: a two fails", 85.1f, 2, {1, 6, 13}, true, false, tb::DontHoldCall::after_bad_hold},
        {"9999 is in the high band", 9999, 1, {1, 6, 13}, false, true, tb::DontHoldCall::on},
        {"between the bands the offer stands", 85.05f, 6, {1, 6, 13}, true, true, tb::DontHoldCall::on},
        {"between the bands: reels 2 and 3 need an offer",
         85.05f,
         6,
         {1, 6, 13},
         false,
         false,
         tb::DontHoldCall::off},
        {"below the bands: reels 1 and 2 need an offer",
         74.9f,
         1,
         {1, 1, 2},
         false,
         false,
         tb::DontHoldCall::off},
        {"reels 1 and 3 are called without an offer", 50, 6, {6, 2, 13}, false, true, tb::DontHoldCall::on},
        {"above the bands the offer stands", 10000, 6, {1, 1, 2}, true, true, tb::DontHoldCall::on},
        {"an offer with no exact pair: sevens of both colours",
         80,
         1,
         {3, 8, 4},
         false,
         true,
         tb::DontHoldCall::off},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bench b;
        start_bench(b);
        tb::Engine& e = b.e();
        line(b, c.stops[0], c.stops[1], c.stops[2]);
        e.m.payout_percent = c.payout_percent;
        // Two nudges are set so the test can see that a call spends them.
        e.m.nudges = 2;
        e.main.holds_offered = c.offered_before;
        // Starting from after_bad_hold shows that a failed roll leaves the call in that state.
        e.main.dont_hold_call = tb::DontHoldCall::after_bad_hold;
        b.random.push(c.roll);
        e.holds.call_dont_hold();
        EXPECT_EQ(b.random.left(), 0u);
        EXPECT_EQ(e.main.holds_offered, c.offered_after);
        EXPECT_EQ(e.main.dont_hold_call, c.call);
        // A call, and only a call, enables the message timer, marks the spin-in due, clears the
        // nudges and plays okeydoke.
        const bool called = c.call == tb::DontHoldCall::on;
        EXPECT_EQ(e.holds.dontholdany.enabled(), called);
        EXPECT_EQ(e.main.spin_in_due, called);
        EXPECT_EQ(e.m.nudges, called ? 0 : 2);
        EXPECT_EQ(b.audio.effects,
                  called ? std::vector<std::string>{"okeydoke"} : std::vector<std::string>{});
    }
}

TEST(DontHoldAny, AHoldIsABadHoldCancelRestoresTheCallAndStartSpinsTheSymbolIn) {
    Bench b;
    start_bench(b);
    tb::Engine& e = b.e();
    line(b, 6, 2, 13); // melon, pound, melon: reels 1 and 3 pair
    e.m.payout_percent = 80;
    b.random.push(5); // a failed roll ends the step: no call even over reels 1 and 3
    e.holds.call_dont_hold();
    EXPECT_FALSE(e.main.holds_offered);
    EXPECT_EQ(e.main.dont_hold_call, tb::DontHoldCall::off);
    EXPECT_FALSE(e.holds.dontholdany.enabled());
    // A second roll of 2 at 80 makes the call over the melon pair.
    b.random.push(2);
    e.holds.call_dont_hold();
    EXPECT_EQ(e.main.dont_hold_call, tb::DontHoldCall::on);
    EXPECT_TRUE(e.main.spin_in_due);
    EXPECT_TRUE(e.holds.dontholdany.enabled());

    // Any hold over the call is a BAD HOLD: the call drops to after_bad_hold and the spin-in is no
    // longer due.
    e.mouse_down("Main", "hold2");
    EXPECT_EQ(b.display(), "     *** BAD HOLD ***");
    EXPECT_EQ(e.main.dont_hold_call, tb::DontHoldCall::after_bad_hold);
    EXPECT_TRUE(e.main.bad_hold_made);
    EXPECT_FALSE(e.main.spin_in_due);
    // CANCEL undoes the BAD HOLD: the call and the due spin-in come back and the hold on reel 2 is
    // released.
    e.mouse_down("Main", "cancelbutton");
    EXPECT_EQ(e.main.dont_hold_call, tb::DontHoldCall::on);
    EXPECT_TRUE(e.main.spin_in_due);
    EXPECT_FALSE(e.main.hold2_state);
    EXPECT_EQ(b.audio.effects.back(), "okeydoke");
    e.advance(550); // the call is typed again
    EXPECT_EQ(b.display(), "       DONT HOLD ANY");

    // START takes the spin-in free, leaving credit at 10.00, and stops the message timer with its
    // interval back at 10.
    e.mouse_down("Main", "start");
    EXPECT_FALSE(e.holds.dontholdany.enabled());
    EXPECT_EQ(e.holds.dontholdany.interval(), 10);
    EXPECT_EQ(e.main.credits, 10.0_gbp);
    // 2800 ms before the first reel, then 120 ms for each of the three reels.
    e.advance(2800 + 3 * 120);
    // Every reel turned and shows the spun-in window of its line symbol.
    EXPECT_EQ(e.main_form.reel1.picture, "cmp");
    EXPECT_EQ(e.main_form.reel2.picture, "sms");
    EXPECT_EQ(e.main_form.reel3.picture, "sms");
    EXPECT_EQ(e.m.line_symbol2, "melon");
    settle(b);
    // The three melons pay 4.00 to the bank, and the call is cleared for the next play.
    EXPECT_EQ(e.m.bank, 4.00_gbp);
    EXPECT_EQ(e.main.dont_hold_call, tb::DontHoldCall::off);
}

// Once START has taken the spin-in, presses on HOLD and CANCEL change
// nothing until the symbol has come in: a BAD HOLD then would leave no reel
// to turn and START dark for good.
TEST(SpinIn, HoldAndCancelPressesAfterStartAreIgnoredUntilTheSymbolIsIn) {
    for (const bool dont_hold_any : {true, false}) {
        SCOPED_TRACE(dont_hold_any ? "DONT HOLD ANY" : "LET 'EM SPIN");
        Bench b;
        start_bench(b);
        tb::Engine& e = b.e();
        earn_spin_in(b, dont_hold_any);
        ASSERT_TRUE(e.main.spin_in_due);
        e.mouse_down("Main", "start");
        // Presses while the machine waits, then while the reels turn (one
        // reel for LET 'EM SPIN from 2800 ms, all three for DONT HOLD ANY).
        std::vector<tb::Millis> waits = {0, 1400, 1350, 60};
        if (dont_hold_any)
            waits.insert(waits.end(), {120, 120});
        for (const tb::Millis wait : waits) {
            e.advance(wait);
            for (const char* button : {"hold1", "hold2", "hold3", "cancelbutton"})
                e.mouse_down("Main", button);
            // None of these presses may bring up BAD HOLD.
            EXPECT_NE(b.display(), "     *** BAD HOLD ***");
        }
        settle(b);
        // Each path must end as it does with no presses: 4.00 for the melons, 1.00 for the mixed
        // sevens, and no charge.
        EXPECT_EQ(e.m.bank, dont_hold_any ? 4.00_gbp : 1.00_gbp);
        EXPECT_EQ(e.main.credits, 10.0_gbp);
        EXPECT_TRUE(e.main_form.start.enabled);
        EXPECT_EQ(e.main.dont_hold_call, tb::DontHoldCall::off);
    }
}

TEST(RestartSequence, WithNoCreditHold321231StartsANewGameAndAWrongPressStartsItAgain) {
    struct Case {
        std::vector<int> presses;
        bool new_game;
    };
    // The sequence is 3 2 1 2 3 1. A wrong HOLD 2 or HOLD 3 starts the match over, and a 3 then
    // counts as the first press of a new try, as in the third case. A HOLD 1 out of turn is
    // skipped.
    const Case cases[] = {
        {{3, 2, 1, 2, 3, 1}, true},     {{3, 2, 2, 1, 2, 3, 1}, false}, {{3, 2, 1, 3, 2, 1, 2, 3, 1}, true},
        {{3, 2, 1, 2, 1, 3, 1}, true}, // HOLD 1 out of turn is passed over, not a wrong press
        {{3, 2, 1, 2, 2, 3, 1}, false},
    };
    for (const Case& c : cases) {
        Bench b;
        start_bench(b);
        tb::Engine& e = b.e();
        // The sequence is tried with no credit on the machine.
        e.main.credits = 0_gbp;
        if (c.new_game)
            b.random.push(6); // New game offers holds
        for (int reel : c.presses)
            e.mouse_down("Main", "hold" + std::to_string(reel));
        EXPECT_EQ(e.main.credits, c.new_game ? 10.0_gbp : 0.0_gbp);
        // Only a completed sequence rolls a die; a failed one must leave nothing to roll.
        EXPECT_EQ(b.random.left(), 0u);
    }
}

namespace {

// The typed frames, one row per letter, after the seven leading blanks.
using Typing = std::vector<std::vector<std::string>>;

void expect_typed(const std::vector<std::string>& frames, const Typing& rows, std::size_t count) {
    // Prefixes the seven leading blanks to every entry of every row, then compares frame by frame.
    std::vector<std::string> expected;
    for (const auto& row : rows)
        for (const auto& text : row)
            expected.push_back("       " + text);
    // Both sizes are asserted first so a wrong table or frame count stops the test before any
    // frame is indexed.
    ASSERT_EQ(expected.size(), count);
    ASSERT_EQ(frames.size(), count);
    for (std::size_t i = 0; i < count; ++i)
        EXPECT_EQ(frames[i], expected[i]) << "frame " << i + 1;
}

} // namespace

TEST(Messages, DontHoldAnyIsTypedLetterByLetterBehindATurningBar) {
    const Typing rows = {
        {"\\", "-", "/", "-"},
        {"D", "D\\", "D-", "D/", "D-"},
        {"DO", "DO\\", "DO-", "DO/", "DO-"},
        {"DON", "DON ", "DON\\", "DON-", "DON/", "DON-"},
        {"DONT", "DONT \\", "DONT -", "DONT /", "DONT -"},
        {"DONT H", "DONT H\\", "DONT H-", "DONT H/", "DONT H-"},
        {"DONT HO\\", "DONT HO-", "DONT HO/", "DONT HO-"},
        {"DONT HOL", "DONT HOL\\", "DONT HOL-", "DONT HOL/", "DONT HOL-"},
        {"DONT HOLD \\", "DONT HOLD -", "DONT HOLD /", "DONT HOLD -"},
        {"DONT HOLD A", "DONT HOLD A\\", "DONT HOLD A-", "DONT HOLD A/", "DONT HOLD A-"},
        {"DONT HOLD AN", "DONT HOLD AN\\", "DONT HOLD AN-", "DONT HOLD AN/", "DONT HOLD AN-"},
    };
    expect_typed(tb::dontholdany_frames(), rows, 53);
}

// The blank after LET is typed on a frame of its own and the M comes with the
// blank behind it; the bar then turns behind that blank.
TEST(Messages, LetEmSpinIsTypedLetterByLetterBehindATurningBar) {
    const Typing rows = {
        {"\\", "-", "/", "-"},
        {"L", "L\\", "L-", "L/", "L-"},
        {"LE", "LE\\", "LE-", "LE/", "LE-"},
        {"LET", "LET ", "LET \\", "LET -", "LET /", "LET -"},
        {"LET '", "LET '\\", "LET '-", "LET '/", "LET '-"},
        {"LET 'E", "LET 'E\\", "LET 'E-", "LET 'E/", "LET 'E-"},
        {"LET 'EM ", "LET 'EM \\", "LET 'EM -", "LET 'EM /", "LET 'EM -"},
        {"LET 'EM S", "LET 'EM S\\", "LET 'EM S-", "LET 'EM S/", "LET 'EM S-"},
        {"LET 'EM SP", "LET 'EM SP\\", "LET 'EM SP-", "LET 'EM SP/", "LET 'EM SP-"},
        {"LET 'EM SPI", "LET 'EM SPI\\", "LET 'EM SPI-", "LET 'EM SPI/", "LET 'EM SPI-"},
    };
    // Ten rows: the bar alone 4, the LET row 6 and the eight others 5 each, so 4+6+40 = 50.
    expect_typed(tb::letemspin_frames(), rows, 50);
}

TEST(Messages, TheTimersTypeFlashAndEndOnTheMoneyLine) {
    struct Case {
        bool dont_hold;
        int typed, flash_first, flash_last, last;
        std::string whole;
    };
    // For DONT HOLD ANY, frames 1 to 53 type, 54 shows the whole text, 55 to 70 flash, 71 keeps
    // the whole text from the even frame 70, and 72 brings back the money line. LET 'EM SPIN runs
    // 1 to 50, 51, 53 to 68, and 70.
    const Case cases[] = {{true, 53, 55, 70, 72, "       DONT HOLD ANY"},
                          {false, 50, 53, 68, 70, "       LET 'EM SPIN"}};
    for (const Case& c : cases) {
        Bench b;
        start_bench(b);
        tb::Engine& e = b.e();
        tb::Timer& timer = c.dont_hold ? e.holds.dontholdany : e.holds.letemspin;
        const auto& typing = c.dont_hold ? tb::dontholdany_frames() : tb::letemspin_frames();
        // Frame 1 starts the message from its first typed frame, and the frame must be back at 1
        // at the end.
        e.main.message_frame = 1;
        timer.start();
        for (int frame = 1; frame <= c.last; ++frame) {
            const std::string before = b.display();
            // Advancing by the timer's own interval moves exactly one frame per step, whatever
            // interval the timer holds.
            e.advance(timer.interval());
            std::string expected;
            if (frame <= c.typed)
                expected = typing[static_cast<std::size_t>(frame - 1)];
            else if (frame == c.typed + 1)
                expected = c.whole;
            else if (frame >= c.flash_first && frame <= c.flash_last)
                expected = frame % 2 ? "" : c.whole;
            else if (frame == c.last)
                expected = money_line("0.00", "10.00");
            else
                expected = before;
            ASSERT_EQ(b.display(), expected) << "frame " << frame;
        }
        // The message timer switches itself off and resets its interval to 10 after the money
        // line.
        EXPECT_FALSE(timer.enabled());
        EXPECT_EQ(timer.interval(), 10);
        EXPECT_EQ(e.main.message_frame, 1);
    }
}

TEST(Lamps, HoldLampsFlashSlowlyAndThoseOfAPairTwiceAsFast) {
    // bell, bell, cherry: reels 1 and 2 pair; L lit, D dark, per phase 1..6.
    const char* unheld[6] = {"LLL", "DDL", "LLL", "DDD", "LLD", "DDD"};
    // A held reel 1 keeps its lamp lit in every phase, and the other two flash as before.
    const char* reel1_held[6] = {"LLL", "LDL", "LLL", "LDD", "LLD", "LDD"};
    for (bool hold_reel1 : {false, true}) {
        Bench b;
        start_bench(b);
        tb::Engine& e = b.e();
        line(b, 1, 1, 5);
        e.main.holds_offered = true;
        if (hold_reel1) {
            e.main.hold1_state = true;
            e.main_form.hold1.picture = "holdpiclight";
        }
        // The first 100 ms moves the flash from phase 0 to 1, and each later 100 ms is one phase.
        e.advance(100); // phase 0 -> 1
        for (int phase = 1; phase <= 6; ++phase) {
            e.advance(100);
            std::string seen;
            for (int n = 1; n <= 3; ++n)
                seen += e.main_form.hold(n).picture == "holdpiclight" ? 'L' : 'D';
            EXPECT_EQ(seen, (hold_reel1 ? reel1_held : unheld)[phase - 1]) << "phase " << phase;
            if (phase == 1) {
                EXPECT_EQ(e.main_form.start.picture, "startpiclight");
                // In phase 1 CANCEL is lit only when a hold has been made; in phase 4 both START
                // and CANCEL are dark.
                EXPECT_EQ(e.main_form.cancelbutton.picture, hold_reel1 ? "cancelpiclight" : "cancelpicdark");
            }
            if (phase == 4) {
                EXPECT_EQ(e.main_form.start.picture, "startpicdark");
                EXPECT_EQ(e.main_form.cancelbutton.picture, "cancelpicdark");
            }
        }
    }
}

TEST(Lamps, StartStaysDarkWhileDisabledOrWhileAWinIsPaid) {
    Bench b;
    start_bench(b);
    tb::Engine& e = b.e();
    e.m.win_amount = 1_gbp;
    // A win being paid into the bank: pay step 1 with the wintobank timer running.
    e.main.pay_step = 1;
    e.money.wintobank.start();
    // Over eight 100 ms ticks, through the flash phases, START must never light.
    for (int tick = 0; tick < 8; ++tick) {
        e.advance(100);
        EXPECT_EQ(e.main_form.start.picture, "startpicdark");
    }
    EXPECT_EQ(e.main_form.stopper.picture, "stoppicdark");
}

TEST(Holds, AReelStillTurningCannotBeHeld) {
    Bench b;
    start_bench(b);
    tb::Engine& e = b.e();
    // The reels' stops, then whatever the end of the play draws, losing.
    b.random.push({4, 8, 13, 6, 6, 6, 6, 6, 6});
    e.mouse_down("Main", "start");
    e.main.holds_offered = true; // whatever offered them
    // Runs events until reel 3 starts turning; the ASSERT stops the test if the queue empties
    // first.
    while (!e.spin.reelspin3.enabled())
        ASSERT_TRUE(e.scheduler.run_next());
    // HOLD 3 while reel 3 is still turning must not hold it, even with holds offered.
    e.mouse_down("Main", "hold3");
    EXPECT_FALSE(e.main.hold3_state);
    settle(b);
    EXPECT_FALSE(e.spin.reelspin3.enabled());
    EXPECT_TRUE(e.main_form.start.enabled);
}

TEST(SpinIn, WhenThePairHasGoneByTheTimeItComesNothingTurnsAndStartLightsAgain) {
    // A bonus game played between the call and START can move the reels:
    // the spin-in then found no pair, turned nothing and left START dark.
    for (const bool dont_hold_any : {true, false}) {
        SCOPED_TRACE(dont_hold_any ? "DONT HOLD ANY" : "LET 'EM SPIN");
        Bench b;
        start_bench(b);
        tb::Engine& e = b.e();
        earn_spin_in(b, dont_hold_any);
        ASSERT_TRUE(e.main.spin_in_due);
        // The line is moved after the call so no pair remains when START takes the spin-in.
        line(b, 3, 6, 2); // bseven, melon, pound: no pair left
        e.mouse_down("Main", "start");
        // 3000 ms is past the 2800 ms at which a spin-in reel would have started.
        e.advance(3000);
        EXPECT_FALSE(e.spin.reelspin1.enabled() || e.spin.reelspin2.enabled() || e.spin.reelspin3.enabled());
        EXPECT_TRUE(e.main_form.start.enabled);
        EXPECT_FALSE(e.main.spin_in_due);
        EXPECT_FALSE(e.main.hold1_state);
        EXPECT_EQ(e.main.credits, 10.00_gbp);
    }
}

TEST(Holds, NudgesWonAfterABadHoldAreSpentWithTheHoldButtons) {
    // A BAD HOLD stood until the next paid play and took every press, so
    // nudges won in between could never be spent.
    Bench b;
    start_bench(b);
    tb::Engine& e = b.e();
    // The BAD HOLD flag is set, two nudges are won and the nudge timer runs.
    line(b, 3, 6, 8);
    e.main.bad_hold_made = true;
    e.m.nudges = 2;
    e.nudges.nudgetimer.start();
    // HOLD 2 spends one nudge and moves reel 2 from stop 6 to stop 5, with no BAD HOLD shown.
    e.mouse_down("Main", "hold2");
    EXPECT_EQ(e.m.nudges, 1);
    EXPECT_EQ(e.m.reel2_stop, 5);
    EXPECT_NE(b.display(), "     *** BAD HOLD ***");
}
