// attract_test.cpp: attract mode: when it starts, its 82 texts and their
// pace, the lamp and button chase, and New game ending it.
#include "play.h"

#include <gtest/gtest.h>

#include <array>

using namespace tbtest;

namespace {

// A machine whose last play has just ended with nothing left.
void emptied(Bench& b) {
    // Zeroing credits, bank and win together gives the tests a machine with nothing left; each
    // case below puts back one of the three.
    start_bench(b);
    tb::Engine& e = b.e();
    e.main.credits = 0_gbp;
    e.m.bank = 0_gbp;
    e.m.win_amount = 0_gbp;
}

// The end of the losing play that emptied the machine.
void end_last_play(Bench& b) {
    // The pay table's end_of_game closes the play, and the tests then watch whether the one-second
    // wait before attract mode is armed.
    b.e().pay_table.end_of_game();
}

// All three timers must run together: the text scroll, the chase held by attracthold, and the
// flash timer. No single one of them counts as attract mode.
bool attracting(tb::Engine& e) {
    return e.attract.scrolltimer.enabled() && e.attract.attracthold.enabled() &&
           e.options.flashtimer.enabled();
}

struct Scroll {
    int step;
    const char* text;
    tb::Millis interval; // the pace from this step on
};

// The 82 steps are the whole script. Texts hold for 1000 ms, and after each feature's name five 50
// ms steps alternate blank and name to flicker it before the name is held again. Step 10, for
// example, shows SUPER REPEATER, steps 11 to 15 flicker it, and step 16 holds it for 1000 ms.
const Scroll scroll[] = {
    {1, "    MORROWGATE", 1000},
    {2, "         PRESENT", 1000},
    {3, "       TUMBLEBRASS", 1000},
    {4, "        25P PLAY", 1000},
    {5,
     "       \xC2\xA3"
     "15 JACKPOT",
     1000},
    {6, "", 1000},
    {7, "   HAVE YOU PLAYED ALL", 1000},
    {8, "       MY FEATURES", 1000},
    {9, "        SUCH AS", 1000},
    {10, "    * SUPER REPEATER *", 1000},
    {11, "", 50},
    {12, "    * SUPER REPEATER *", 50},
    {13, "", 50},
    {14, "    * SUPER REPEATER *", 50},
    {15, "", 50},
    {16, "    * SUPER REPEATER *", 1000},
    {17, "      * REEL SKILL *", 1000},
    {18, "", 50},
    {19, "      * REEL SKILL *", 50},
    {20, "", 50},
    {21, "      * REEL SKILL *", 50},
    {22, "", 50},
    {23, "      * REEL SKILL *", 1000},
    {24, "       * SPIN 'EM *", 1000},
    {25, "", 50},
    {26, "       * SPIN 'EM *", 50},
    {27, "", 50},
    {28, "       * SPIN 'EM *", 50},
    {29, "", 50},
    {30, "       * SPIN 'EM *", 1000},
    {31, "      * WIN SPINS *", 1000},
    {32, "", 50},
    {33, "      * WIN SPINS *", 50},
    {34, "", 50},
    {35, "      * WIN SPINS *", 50},
    {36, "", 50},
    {37, "      * WIN SPINS *", 1000},
    {38, "    * SEVEN STEPPER *", 1000},
    {39, "", 50},
    {40, "    * SEVEN STEPPER *", 50},
    {41, "", 50},
    {42, "    * SEVEN STEPPER *", 50},
    {43, "", 50},
    {44, "    * SEVEN STEPPER *", 1000},
    {45, "      * CASH DASH *", 1000},
    {46, "", 50},
    {47, "      * CASH DASH *", 50},
    {48, "", 50},
    {49, "      * CASH DASH *", 50},
    {50, "", 50},
    {51, "      * CASH DASH *", 1000},
    {52, "      * PICK A WIN *", 1000},
    {53, "", 50},
    {54, "      * PICK A WIN *", 50},
    {55, "", 50},
    {56, "      * PICK A WIN *", 50},
    {57, "", 50},
    {58, "      * PICK A WIN *", 1000},
    {59, "        OR THE BIG", 1000},
    {60, "   * JACKPOT REPEATER *", 50},
    {61, "", 50},
    {62, "   * JACKPOT REPEATER *", 50},
    {63, "", 50},
    {64, "   * JACKPOT REPEATER *", 50},
    {65, "", 50},
    {66, "   * JACKPOT REPEATER *", 50},
    {67, "", 50},
    {68, "   * JACKPOT REPEATER *", 50},
    {69, "", 50},
    {70, "   * JACKPOT REPEATER *", 50},
    {71, "", 50},
    {72, "   * JACKPOT REPEATER *", 50},
    {73, "", 50},
    {74, "   * JACKPOT REPEATER *", 1000},
    {75, "          IT CAN", 1000},
    {76, "          REPEAT", 1000},
    {77, "        ON AND ON", 1000},
    {78, "          AND ON", 1000},
    {79, "         AND ON .", 1000},
    {80, "        AND ON . .", 1000},
    {81, "       AND ON . . .", 1000},
    {82, "", 1000},
};

} // namespace

TEST(Attract, StartsWithinASecondOfTheEndOfAPlayThatLeftNothing) {
    Bench b;
    emptied(b);
    tb::Engine& e = b.e();
    end_last_play(b);
    // The start button goes dark as soon as the play ends, before attract mode begins.
    EXPECT_EQ(e.main_form.start.picture, "startpicdark");
    // At 999 ms after the end attract mode has not begun, and at exactly 1000 ms it has, so the
    // wait is one second to the millisecond.
    e.advance(999);
    EXPECT_FALSE(attracting(e));
    e.advance(1);
    EXPECT_TRUE(attracting(e));
    // The first text appears one scroll interval, 1000 ms, after attract mode starts.
    e.advance(1000);
    EXPECT_EQ(b.display(), "    MORROWGATE");
}

TEST(Attract, WaitsForAMachineWithNothingLeftToPlayWith) {
    struct Case {
        const char* what;
        tb::Pence credits, bank, win;
        bool starts;
    };
    // 0.20 is below the 0.25 stake and still counts as empty; a whole stake, any money in the
    // bank, or a win still to be paid keeps attract mode away.
    const Case cases[] = {
        {"nothing at all", 0_gbp, 0_gbp, 0_gbp, true}, {"less than a stake", 0.20_gbp, 0_gbp, 0_gbp, true},
        {"a stake", 0.25_gbp, 0_gbp, 0_gbp, false},    {"money in the bank", 0_gbp, 0.50_gbp, 0_gbp, false},
        {"a win waiting", 0_gbp, 0_gbp, 1_gbp, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bench b;
        emptied(b);
        tb::Engine& e = b.e();
        e.main.credits = c.credits;
        e.m.bank = c.bank;
        e.m.win_amount = c.win;
        // watch arms the check without a finished play; its tick comes 1000 ms later.
        e.attract.watch();
        e.advance(1000);
        EXPECT_EQ(attracting(e), c.starts);
        // empty_machine must give the same answer as the timers in each case.
        EXPECT_EQ(tb::money::empty_machine(e.m, e.main), c.starts);
    }
}

TEST(Attract, APlayThatEndsWithoutCreditButWithMoneyInTheBankOrAWinToPayDoesNotStartIt) {
    for (const bool banked : {true, false}) {
        Bench b;
        emptied(b);
        tb::Engine& e = b.e();
        (banked ? e.m.bank : e.m.win_amount) = 0.60_gbp;
        end_last_play(b);
        e.advance(3000);
        EXPECT_FALSE(attracting(e));
        // startattract stays off as well, so attract mode is not merely late: the one-second wait
        // was never armed.
        EXPECT_FALSE(e.attract.startattract.enabled());
    }
}

TEST(Attract, WaitsWhileTheLastStakesNudgesAreStillPlayed) {
    Bench b;
    emptied(b);
    tb::Engine& e = b.e();
    // Two nudges still to play, with the nudge timer running, keep attract mode away for two
    // seconds.
    e.m.nudges = 2;
    e.nudges.nudgetimer.start();
    e.attract.watch();
    e.advance(2000);
    EXPECT_FALSE(attracting(e));
    // Once the nudges are used up, the next watch tick, within a second, finds the machine empty.
    e.m.nudges = 0;
    b.random.push(6); // the after-nudge die
    e.advance(1000);
    EXPECT_TRUE(attracting(e));
}

TEST(Attract, ScrollsItsEightyTwoTextsAtTheirPaceAndStartsAgain) {
    Bench b;
    emptied(b);
    tb::Engine& e = b.e();
    e.attract.watch();
    e.advance(1000); // the watch's tick
    ASSERT_EQ(std::size(scroll), 82u);
    tb::Millis pace = 1000;
    // Each text is reached by advancing the interval of the step before it: step 1 after 1000 ms,
    // step 12 after step 11's 50 ms.
    for (const Scroll& s : scroll) {
        SCOPED_TRACE(s.step);
        e.advance(pace);
        EXPECT_EQ(b.display(), s.text);
        EXPECT_EQ(e.attract.scrolltimer.interval(), s.interval);
        // scroll_step holds the step to show next, so after step s it reads s+1, and after step 82
        // it wraps to 1.
        EXPECT_EQ(e.main.scroll_step, s.step == 82 ? 1 : s.step + 1);
        pace = s.interval;
    }
    // After step 82's interval the script starts again from step 1.
    e.advance(pace);
    EXPECT_EQ(b.display(), "    MORROWGATE");
    // The table the machine keeps is the one shown.
    for (std::size_t i = 0; i < 82; ++i)
        EXPECT_EQ(std::string(tb::attract_lines()[i].text), scroll[i].text) << i + 1;
}

TEST(Attract, NewGameStopsItMidFlickerAndTheNextAttractModeGoesOnFromThereAtTheFastPace) {
    Bench b;
    emptied(b);
    tb::Engine& e = b.e();
    e.attract.watch();
    e.advance(1000 + 11 * 1000); // steps 1..11: the flicker of the first name begins
    // scroll_step 12 means step 11, the first blank of the SUPER REPEATER flicker, was the last
    // text shown, and its 50 ms pace is in force.
    ASSERT_EQ(e.main.scroll_step, 12);
    b.random.push(6); // New game's hold offer
    // new_game stops all three attract timers, arms startattract for a later attract mode, hides
    // the held trail and puts the title2 logo back.
    e.lifecycle.new_game();
    EXPECT_FALSE(e.attract.scrolltimer.enabled());
    EXPECT_FALSE(e.attract.attracthold.enabled());
    EXPECT_FALSE(e.options.flashtimer.enabled());
    EXPECT_TRUE(e.attract.startattract.enabled());
    EXPECT_FALSE(e.main_form.trailheld.visible);
    EXPECT_EQ(e.main_form.toplogo.picture, "title2");

    e.main.credits = 0_gbp; // played away
    e.advance(1000);        // the watch's next tick
    // The restart keeps the 50 ms interval and the step counter, so it resumes with step 12 after
    // 50 ms instead of beginning again with the name.
    ASSERT_TRUE(attracting(e));
    EXPECT_EQ(e.attract.scrolltimer.interval(), 50);
    e.advance(50);
    EXPECT_EQ(b.display(), "    * SUPER REPEATER *"); // step 12
    e.advance(50);
    EXPECT_EQ(b.display(), ""); // step 13
}

TEST(Attract, TheTrailFillsAsThePanelCountsUpAndDownAndTheButtonsSweepBothWays) {
    Bench b;
    emptied(b);
    tb::Engine& e = b.e();
    tb::MainForm& f = e.main_form;
    e.holds.holdbuttontimer.stop(); // only the chase paints the buttons here
    e.attract.watch();
    e.advance(1000);
    ASSERT_TRUE(e.attract.attracthold.enabled());
    // A fresh machine's first chase tick is idle.
    const std::string panel_before = f.picture1.picture;
    // One 60 ms chase tick leaves the panel picture and all nine trail lamps as they were.
    e.advance(60);
    EXPECT_EQ(f.picture1.picture, panel_before);
    for (int lamp = 1; lamp <= 9; ++lamp)
        EXPECT_FALSE(e.trail.lamp_lit(lamp));

    // The panel counts up from one nudge to five and back to one, one picture per even step: nine
    // pictures for steps 2 to 18.
    const char* panel[] = {"nudge1",    "nudge12",  "nudge123", "nudge1234", "nudge12345",
                           "nudge1234", "nudge123", "nudge12",  "nudge1"};
    // The picture each step puts on its button.
    const std::array<std::pair<const char*, const char*>, 20> sweep = {{
        {"cancelbutton", "cancelpiclight"}, {"hold1", "holdpiclight"},
        {"hold2", "holdpiclight"},          {"hold3", "holdpiclight"},
        {"start", "startpiclight"},         {"cancelbutton", "cancelpicdark"},
        {"hold1", "holdpicdark"},           {"hold2", "holdpicdark"},
        {"hold3", "holdpicdark"},           {"start", "startpicdark"},
        {"start", "startpiclight"},         {"hold3", "holdpiclight"},
        {"hold2", "holdpiclight"},          {"hold1", "holdpiclight"},
        {"cancelbutton", "cancelpiclight"}, {"start", "startpicdark"},
        {"hold3", "holdpicdark"},           {"hold2", "holdpicdark"},
        {"hold1", "holdpicdark"},           {"cancelbutton", "cancelpicdark"},
    }};
    // Over 20 steps of 60 ms, the buttons light left to right, go dark left to right, light right
    // to left and go dark right to left; the second cycle checks that step 21 begins the sweep
    // again.
    for (int cycle = 0; cycle < 2; ++cycle) {
        for (int step = 1; step <= 20; ++step) {
            SCOPED_TRACE(step);
            // Every button is first set to "x", so after the tick only the button this step paints
            // differs from "x".
            for (const auto& [name, pic] : sweep)
                f.find(name)->picture = "x"; // only this step's button changes
            e.advance(60);
            const auto& [name, pic] = sweep[static_cast<std::size_t>(step - 1)];
            EXPECT_EQ(f.find(name)->picture, pic);
            int changed = 0;
            for (const char* other : {"cancelbutton", "hold1", "hold2", "hold3", "start"})
                changed += f.find(other)->picture != "x";
            EXPECT_EQ(changed, 1);
            // On each even step up to 18, the trail has step/2 lamps lit. At step 12, for example,
            // the panel shows "nudge1234" while six lamps are lit, so the trail keeps filling as
            // the panel counts down.
            if (step % 2 == 0 && step <= 18) {
                EXPECT_EQ(f.picture1.picture, panel[step / 2 - 1]);
                for (int lamp = 1; lamp <= 9; ++lamp)
                    EXPECT_EQ(e.trail.lamp_lit(lamp), lamp <= step / 2) << lamp;
            }
            // By step 20 the trail is empty again, ready for the next cycle.
            if (step == 20) {
                for (int lamp = 1; lamp <= 9; ++lamp)
                    EXPECT_FALSE(e.trail.lamp_lit(lamp)) << lamp;
            }
        }
    }
}
