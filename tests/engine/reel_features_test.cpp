// reel_features_test.cpp: the awards played on the main reels: Seven
// Spinner, Pick a Win, Win Streak, Win Spins, Reel Skill and Let's Spin.
#include "board_bench.h"
#include "reels/strip.h"

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>

using namespace tbtest;

namespace {

using Faces = std::array<const char*, 3>;

// A machine whose feature spins are short and draw nothing.
void fast_bench(Bench& b) {
    start_bench(b);
    // reelspin_mode 1 is set after start-up, so the spins made by the award tests below follow it
    // and start-up itself is untouched.
    b.e().m.reelspin_mode = 1;
    // Credits are fixed at 5.00 so every test starts from the same money whatever start-up left.
    b.e().main.credits = 5.00_gbp;
}

void expect_line(tb::Engine& e, Faces pictures, Faces symbols) {
    // Both the window picture and the symbol on the win line are compared for each reel; the
    // arrays are 0-based, so reel n reads index n - 1.
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(e.main_form.reel(n).picture, pictures[static_cast<std::size_t>(n - 1)]) << "reel " << n;
        EXPECT_EQ(e.reels.line_symbol(n), symbols[static_cast<std::size_t>(n - 1)]) << "reel " << n;
    }
}

// Enters a reel award on the main window as the board's start step leaves it.
void enter(Bench& b, const char* award, tb::Timer& start) {
    tb::Engine& e = b.e();
    // The award name decides what the start timer plays, and win_amount is cleared so the win
    // checked later is only what this award paid.
    e.m.award_name = award;
    e.m.win_amount = 0_gbp;
    // The award timers step through feature_start_step, so it is zeroed before start() and the
    // award begins at its first step.
    e.main.feature_start_step = 0;
    start.start();
}

void until_paying(Bench& b) {
    // Every award ends by starting the win-to-bank transfer, so that timer being enabled is the
    // point at which the result can be read.
    run_until(b, [&] { return b.e().money.wintobank.enabled(); });
}

} // namespace

// Each case scripts just the draws its band needs: at 85.5 and above nothing is drawn and the line
// pays 1.00, at 75.5 a draw of 2 gives three blue sevens for 4.00, and at 75 a draw of 3 gives
// three red sevens for 8.00.
TEST(SevenSpinner, ItsDrawNarrowsAsThePayoutRises) {
    const struct Case {
        float payout_percent;
        std::vector<int> draws; // empty: no draw is made
        Faces pictures, symbols;
        tb::Pence win;
    } cases[] = {
        {90, {}, {"psc", "msp", "psb"}, {"rseven", "rseven", "bseven"}, 1.00_gbp},
        {85.5f, {}, {"psc", "msp", "psb"}, {"rseven", "rseven", "bseven"}, 1.00_gbp},
        {75.5f, {2}, {"psb", "psb", "bsm"}, {"bseven", "bseven", "bseven"}, 4.00_gbp},
        {75, {3}, {"psc", "msp", "psc"}, {"rseven", "rseven", "rseven"}, 8.00_gbp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.payout_percent);
        // A fresh Bench for each case keeps scripted draws, stops and money from leaking between
        // cases.
        Bench b;
        fast_bench(b);
        tb::Engine& e = b.e();
        e.m.payout_percent = c.payout_percent;
        for (int d : c.draws)
            b.random.push(d);
        // The stops are copied before the award, so the comparison below can show that the award
        // changed only pictures and symbols.
        const auto stops = std::array{e.m.reel1_stop, e.m.reel2_stop, e.m.reel3_stop};
        enter(b, "luckysevens", e.reel_features.start_luckysevens);
        until_paying(b);
        // A draw left unused in the script fails the case as surely as a missing one.
        EXPECT_EQ(b.random.left(), 0u);
        expect_line(e, c.pictures, c.symbols);
        EXPECT_EQ(e.m.win_amount, c.win);
        EXPECT_EQ(count(b.audio.effects, "reelstop"), 3);
        // The outcome is a picture: the reels keep their stops.
        EXPECT_EQ(stops, (std::array{e.m.reel1_stop, e.m.reel2_stop, e.m.reel3_stop}));
        // The stopper and START stay dark while the win is being paid.
        EXPECT_FALSE(e.main_form.stopper.enabled);
        EXPECT_FALSE(e.main_form.start.enabled);
    }
}

// For each award and percentage the largest allowed draw must be used up and must let the payout
// start, while the next value up must end in a logic_error, as the scripted draw refuses anything
// above the bound the award asks for.
TEST(ReelAwards, TheDrawStaysInsideItsPayoutBand) {
    // The largest outcome each band allows; one more is refused by the script.
    const struct Case {
        const char* award;
        float payout_percent;
        // Win Streak keeps a largest draw of 7 at both 0 and 500 percent, so its draw does not
        // depend on the band.
        int largest;
    } cases[] = {
        {"luckysevens", 75, 3}, {"luckysevens", 85, 2}, {"pickawin", 70, 8},    {"pickawin", 75, 7},
        {"pickawin", 80, 6},    {"pickawin", 90, 4},    {"pickawin", 90.5f, 3}, {"winspins", 69.9f, 8},
        {"winspins", 70, 6},    {"winspins", 80, 6},    {"winspins", 82, 4},    {"winspins", 90, 3},
        {"winspins", 90.5f, 2}, {"winstreak", 0, 7},    {"winstreak", 500, 7},
    };
    for (const Case& c : cases) {
        for (int draw : {c.largest, c.largest + 1}) {
            SCOPED_TRACE(std::string(c.award) + " at " + std::to_string(c.payout_percent) + " draws " +
                         std::to_string(draw));
            Bench b;
            fast_bench(b);
            tb::Engine& e = b.e();
            e.m.payout_percent = c.payout_percent;
            // One win spin and one pick left make Win Spins and Pick a Win finish after a single
            // draw, so one pushed value is enough for every award.
            e.m.winspins_count = 1;
            e.reel_features.picks_left = 1;
            b.random.push(draw);
            tb::ReelFeatures& r = e.reel_features;
            const std::string award = c.award;
            // Any award name not matched here falls through to Win Spins, which the table only
            // reaches with winspins.
            tb::Timer& start = award == "luckysevens" ? r.start_luckysevens
                               : award == "pickawin"  ? r.start_pickawin
                               : award == "winstreak" ? r.start_winstreak
                                                      : r.start_winspins;
            enter(b, c.award, start);
            if (draw == c.largest) {
                EXPECT_NO_THROW(until_paying(b));
                EXPECT_EQ(b.random.left(), 0u);
            } else {
                EXPECT_THROW(until_paying(b), std::logic_error);
            }
        }
    }
}

// With five picks left, STOP pressed while the first pick spins ends the award on that pick: the
// draw 2 gives three cherries for 2.00, and only one pick is used up.
TEST(PickAWin, StopDuringTheFirstPickPaysThatPickAlone) {
    Bench b;
    fast_bench(b);
    tb::Engine& e = b.e();
    e.m.payout_percent = 50;
    e.main.pick_taken = false;
    e.reel_features.picks_left = 5;
    b.random.push(2);
    enter(b, "pickawin", e.reel_features.start_pickawin);
    // Reel 1's spin timer being enabled marks the first pick under way, with the five picks shown
    // and the stopper lit.
    run_until(b, [&] { return e.spin.spinreel1.enabled(); });
    EXPECT_EQ(b.display(), "  YOU HAVE 5 PICKS LEFT");
    EXPECT_TRUE(e.main_form.stopper.enabled);
    e.mouse_down("Main", "stopper");
    // The press is answered at once and the stopper goes dark, so a second press is not taken.
    EXPECT_EQ(b.audio.effects.back(), "yeah");
    EXPECT_FALSE(e.main_form.stopper.enabled);
    until_paying(b);
    expect_line(e, {"bcm", "pcb", "scp"}, {"cherry", "cherry", "cherry"});
    EXPECT_EQ(e.m.win_amount, 2.00_gbp);
    EXPECT_EQ(e.reel_features.picks_left, 4);
    // The pick state is reset and the award's timer is off, while START and TRANSFER are lit for
    // the next play.
    EXPECT_FALSE(e.main.pick_taken);
    EXPECT_TRUE(e.main_form.start.enabled);
    EXPECT_TRUE(e.main_form.transfer.enabled);
    EXPECT_FALSE(e.reel_features.start_pickawin.enabled());
}

// Without a stop all five draws are used and the last one decides the win: draws ending in 7 pay
// 8.00 and draws ending in 1 pay the pound line, 1.00. With a stop the pick already shown is kept:
// after the second pick the draw 8 gives bells for 15.00, and after the third the draw 4 gives
// blue sevens for 4.00.
TEST(PickAWin, NeverStoppingPaysTheFifthPickAndAStopBetweenPicksKeepsTheLastOne) {
    const struct Case {
        const char* what;
        int stop_after; // picks shown before the stop press; 0 for none
        std::vector<int> draws;
        tb::Pence win;
        Faces symbols;
    } cases[] = {
        {"never stopped", 0, {8, 1, 5, 3, 7}, 8.00_gbp, {"rseven", "rseven", "bseven"}},
        {"never stopped on a pound", 0, {8, 7, 5, 3, 1}, 1.00_gbp, {"pound", "pound", "pound"}},
        {"stopped after the second", 2, {3, 8}, 15.00_gbp, {"bell", "bell", "bell"}},
        {"stopped after the third", 3, {8, 6, 4}, 4.00_gbp, {"bseven", "bseven", "bseven"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bench b;
        fast_bench(b);
        tb::Engine& e = b.e();
        e.m.payout_percent = 50;
        e.main.pick_taken = false;
        e.reel_features.picks_left = 5;
        for (int d : c.draws)
            b.random.push(d);
        enter(b, "pickawin", e.reel_features.start_pickawin);
        // The stop is pressed from inside the run predicate: picks_left falling to 5 - stop_after
        // means that many picks have been shown, and the press comes while the award's timer still
        // runs. For stop_after 2 the press comes at three picks left.
        run_until(b, [&] {
            // Between picks, once the pick to keep has been shown.
            if (c.stop_after > 0 && e.main_form.stopper.enabled && e.reel_features.start_pickawin.enabled() &&
                e.reel_features.picks_left == 5 - c.stop_after)
                e.mouse_down("Main", "stopper");
            return e.money.wintobank.enabled();
        });
        EXPECT_EQ(b.random.left(), 0u);
        EXPECT_EQ(e.m.win_amount, c.win);
        // Only reels 1 and 3 are compared here, which is enough to tell the red seven from the
        // blue.
        EXPECT_EQ(e.reels.line_symbol(1), c.symbols[0]);
        EXPECT_EQ(e.reels.line_symbol(3), c.symbols[2]);
    }
}

// At 250 percent the draw of 7 gives three red sevens for 8.00, which is added to the 3.00 already
// on the streak for 11.00.
TEST(WinStreak, PaysEachSpinAddsToItsTotalAndOffersTheRepeatChance) {
    Bench b;
    fast_bench(b);
    tb::Engine& e = b.e();
    e.m.payout_percent = 250;
    e.m.winstreak_total = 3.00_gbp;
    b.random.push(7);
    enter(b, "winstreak", e.reel_features.start_winstreak);
    run_until(b, [&] { return e.spin.spinreel1.enabled(); });
    EXPECT_EQ(b.display(), "      * WIN STREAK *");
    until_paying(b);
    expect_line(e, {"msp", "msp", "msp"}, {"rseven", "rseven", "rseven"});
    EXPECT_EQ(e.m.win_amount, 8.00_gbp);
    EXPECT_EQ(e.m.winstreak_total, 11.00_gbp);
    // The repeat chance is offered only once the transfer has finished.
    run_until(b, [&] { return !e.money.wintobank.enabled(); });
    EXPECT_TRUE(e.repeat_chance.start_repeatchance.enabled());
}

// Six draws of 8 give six bell lines at 15.00 each; the display shows the running total after
// every spin, from 15.00 up to 90.00, and the sum is paid as one win at the end.
TEST(WinSpins, SixBellsPay90AtTheEndAndEachSpinShowsTheTotal) {
    Bench b;
    fast_bench(b);
    tb::Engine& e = b.e();
    // Each spin recomputes the percentage from the totals.
    e.m.total_staked = 1000_gbp;
    e.m.total_paid = 500_gbp;
    e.m.payout_percent = 50;
    e.m.winspins_count = 6;
    e.m.bank = 0_gbp;
    b.random.push({8, 8, 8, 8, 8, 8});
    enter(b, "winspins", e.reel_features.start_winspins);
    std::vector<std::string> totals;
    run_until(b, [&] {
        // Totals are the display lines that start with eleven spaces, and a line is recorded only
        // when it differs from the last one recorded, so a total shown for many ticks counts once.
        if (b.display().rfind("           ", 0) == 0 && (totals.empty() || totals.back() != b.display()))
            totals.push_back(b.display());
        return e.money.wintobank.enabled();
    });
    EXPECT_EQ(totals, (std::vector<std::string>{"           15.00", "           30.00", "           45.00",
                                                "           60.00", "           75.00", "           90.00"}));
    EXPECT_EQ(e.m.win_amount, 90.00_gbp);
    // The award's running total is cleared once it ends, and no holds are offered after it.
    EXPECT_EQ(e.reel_features.winspins_total, 0);
    EXPECT_FALSE(e.main.holds_offered);
    expect_line(e, {"cbp", "cbp", "cbp"}, {"bell", "bell", "bell"});
    run_until(b, [&] { return !e.money.wintobank.enabled(); });
    // The bank started at zero, so all 90.00 of the win reached it.
    EXPECT_EQ(e.m.bank, 90.00_gbp);
    EXPECT_TRUE(e.main_form.start.enabled);
}

TEST(WinSpins, AboveNinetyEachSpinGivesPoundOrCherry) {
    Bench b;
    fast_bench(b);
    tb::Engine& e = b.e();
    e.m.total_staked = 1000_gbp;
    e.m.total_paid = 950_gbp;
    e.m.payout_percent = 95;
    e.m.winspins_count = 3;
    b.random.push({1, 2, 2});
    enter(b, "winspins", e.reel_features.start_winspins);
    until_paying(b);
    EXPECT_EQ(e.m.win_amount, 5.00_gbp);
    expect_line(e, {"scp", "bcm", "scp"}, {"cherry", "cherry", "cherry"});
}

// Each case puts the board marker on the award's square and presses collect, then waits for the
// TAKEN text and for the board to unload; the award must then be running on the main window under
// the same name, with its own title on the display.
TEST(ReelAwards, CollectedOnTheBoardTheyCloseItAndRunOnTheMainReels) {
    const struct Case {
        int square;
        const char* award;
        const char* taken;
        const char* main_text;
    } cases[] = {
        {2, "luckysevens", "  * TAKEN SEVEN SPINNER *", "     * SEVEN SPINNER *"},
        {27, "pickawin", "      TAKEN PICK A WIN", "       * PICK A WIN *"},
        {39, "winstreak", "      TAKEN WIN STREAK", "     NOW WERE STREAKING"},
        {30, "winspins", "      TAKEN WIN SPINS", "       * WIN SPINS *"},
        {25, "reelskill", "      TAKEN REEL SKILL", "       * REEL SKILL *"},
        {35, "rollem", "      TAKEN LET'S SPIN", "      LET'S GO SPIN'EM"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.award);
        Bench b;
        fast_bench(b);
        tb::Engine& e = b.e();
        // The draws 3, 1, 1 are the board opening's die, reel layout and luck draws, the same as
        // script_board_opening pushes.
        open_board(b, 1.00_gbp, tb::FeatureMode::feature, {3, 1, 1});
        e.feature.board_pos = static_cast<tb::Integer>(c.square);
        e.m.award_name = c.award;
        e.m.feature_mode = tb::FeatureMode::feature;
        // Collect is lit by hand, so the press is taken whatever state the board's opening left it
        // in.
        e.feature_form.featurecollect->enabled = true;
        e.mouse_down("Feature", "featurecollect");
        run_until(b, [&] { return e.feature_form.displayline.text == c.taken; });
        run_until(b, [&] { return !e.feature_form.loaded; });
        EXPECT_EQ(e.m.award_name, c.award);
        EXPECT_EQ(b.display(), c.main_text);
        EXPECT_FALSE(e.main_form.start.enabled);
        // The step is back at 0, as enter() sets it by hand in the other tests, so the award on
        // the main reels starts from its first step.
        EXPECT_EQ(e.main.feature_start_step, 0);
        // Let's Spin runs on its own timer, so any one of the three runners being active counts.
        const bool on_main =
            e.reel_features.running() || e.reel_skill.running() || e.lets_spin.rollem.enabled();
        EXPECT_TRUE(on_main);
    }
}

TEST(ReelSkill, TheIntroFlashesTheTitleInTheDisplaysTwoLooksThenReelOneSpins) {
    Bench b;
    fast_bench(b);
    tb::Engine& e = b.e();
    enter(b, "reelskill", e.reel_skill.start_reelskill);
    std::vector<bool> looks;
    tb::Integer last_step = 0;
    run_until(b, [&] {
        const tb::Integer step = e.main.feature_start_step;
        // A look is recorded only when the step number changes while the intro timer still runs,
        // so a step seen on several ticks counts once.
        if (e.reel_skill.start_reelskill.enabled() && step != last_step) {
            last_step = step;
            if (step >= 2)
                looks.push_back(e.main_form.displayline.alternate);
        }
        return e.reel_skill.reelskill.enabled();
    });
    // Steps 1..9 were shown: the look after each of them.
    EXPECT_EQ(looks, (std::vector<bool>{false, true, false, true, false, true, false, true, false}));
    EXPECT_EQ(b.display(), "      * REEL SKILL *");
    EXPECT_EQ(b.audio.effects.back(), "fastcash");
    const tb::Integer before = e.m.reel1_stop;
    e.advance(40);
    // Advancing 40 moves reel 1 back four stops with wrap on the 16-stop strip: from stop 5 the
    // formula gives (5 + 16 - 4 - 1) % 16 + 1 = 1, and from stop 3 it gives 15.
    EXPECT_EQ(e.m.reel1_stop, (before + 16 - 4 - 1) % 16 + 1);
    // While it spins the reel shows a motion frame, whose picture name starts with effect.
    EXPECT_EQ(e.main_form.reel1.picture.rfind("effect", 0), 0u);
    EXPECT_FALSE(e.main_form.start.enabled);
}

TEST(ReelSkill, AMismatchEndsWithNothingAndStartLit) {
    Bench b;
    fast_bench(b);
    tb::Engine& e = b.e();
    enter(b, "reelskill", e.reel_skill.start_reelskill);
    run_until(b, [&] { return e.reel_skill.reelskill.enabled(); });
    e.advance(30);
    e.m.reel1_stop = 15; // the press shows stop 16, a cherry
    e.mouse_down("Main", "hold1");
    EXPECT_EQ(e.m.line_symbol1, "cherry");
    EXPECT_EQ(e.main_form.reel1.picture, "pcb");
    EXPECT_FALSE(e.reel_skill.reelskill.enabled());
    ASSERT_TRUE(e.reel_skill.reelskill2.enabled());
    // Reel 3 starts from stop 3; after advancing 200 it stands on stop 2, a pound, which cannot
    // match reel 1's cherry.
    e.m.reel3_stop = 3;
    e.advance(200);
    EXPECT_EQ(e.m.reel3_stop, 2);
    EXPECT_EQ(e.m.line_symbol3, "pound");
    EXPECT_EQ(e.main_form.reel3.picture, "bps");
    EXPECT_EQ(b.audio.effects.back(), "dong");
    e.mouse_down("Main", "hold3");
    EXPECT_FALSE(e.reel_skill.running());
    EXPECT_TRUE(e.main_form.start.enabled);
    EXPECT_EQ(e.m.win_amount, 0_gbp);
    // A mismatch pays nothing, and the board's feature start is not begun.
    EXPECT_FALSE(e.feature_start.feature_start.enabled());
}

TEST(ReelSkill, ReelOneStopsOnTheStopItShowsSoALaterNudgeMovesItOneSymbol) {
    // HOLD 1 shows the stop the reel stood on before its last move. Were the
    // stop the machine keeps left one below the picture, a nudge won on the
    // board would jump reel 1 two symbols and the next run would start it
    // one symbol away from where it stood.
    Bench b;
    fast_bench(b);
    tb::Engine& e = b.e();
    enter(b, "reelskill", e.reel_skill.start_reelskill);
    run_until(b, [&] { return e.reel_skill.reelskill.enabled(); });
    // The stop is 15 before the press, and the press must keep 16, the stop whose picture it
    // shows.
    e.m.reel1_stop = 15;
    e.mouse_down("Main", "hold1");
    EXPECT_EQ(e.main_form.reel1.picture, "pcb"); // stop 16
    EXPECT_EQ(e.m.reel1_stop, 16);
    e.m.reel3_stop = 2;
    e.mouse_down("Main", "hold3"); // a mismatch: the award ends
    ASSERT_FALSE(e.reel_skill.running());
    // One nudge with the nudge timer running lets HOLD 1 move reel 1 a single stop, from 16 to 15,
    // and the picture must be the one strip_stop gives for that same stop.
    e.m.nudges = 1;
    e.nudges.nudgetimer.start();
    e.mouse_down("Main", "hold1");
    EXPECT_EQ(e.m.reel1_stop, 15);
    EXPECT_EQ(e.main_form.reel1.picture, tb::strip_stop(15).window);
}

// Reel 1 is held on a bell (stop 16 shows stop 1), and reel 3 runs until it shows a bell and is
// then held. Two bells start the third stage, which steps reel 2 from stop 6 down to stop 1, five
// steps each heard as addnudge, and the bell line pays 15.00.
TEST(ReelSkill, BellsOnReelsOneAndThreeStepReelTwoToABellAndTheLinePays) {
    Bench b;
    fast_bench(b);
    tb::Engine& e = b.e();
    enter(b, "reelskill", e.reel_skill.start_reelskill);
    run_until(b, [&] { return e.reel_skill.reelskill.enabled(); });
    e.m.reel1_stop = 16; // the press shows stop 1, the bell
    e.mouse_down("Main", "hold1");
    EXPECT_EQ(e.m.line_symbol1, "bell");
    e.m.reel3_stop = 4;
    run_until(b, [&] { return e.m.line_symbol3 == "bell"; });
    e.mouse_down("Main", "hold3");
    ASSERT_TRUE(e.reel_skill.reelskill3.enabled());
    e.m.reel2_stop = 6;
    // The effects are cleared so that only the stepping sounds of reel 2 are counted.
    b.audio.effects.clear();
    run_until(b, [&] { return !e.reel_skill.reelskill3.enabled(); });
    EXPECT_EQ(e.m.reel2_stop, 1);
    EXPECT_EQ(count(b.audio.effects, "addnudge"), 5);
    // Stop 4 on the way carries a trail value of 1.
    EXPECT_EQ(e.main.trail_value[1], 1);
    expect_line(e, {"cbp", "cbp", "cbp"}, {"bell", "bell", "bell"});
    EXPECT_EQ(e.m.win_amount, 15.00_gbp);
    // Unlike a mismatch, a paying line goes on to the board's feature start.
    EXPECT_TRUE(e.feature_start.feature_start.enabled());
}

TEST(ReelSkill, TheHoldButtonsStopTheReelsOnlyWhileTheirReelRunsAndNotWhileNudgesAreHeld) {
    Bench b;
    fast_bench(b);
    tb::Engine& e = b.e();
    enter(b, "reelskill", e.reel_skill.start_reelskill);
    run_until(b, [&] { return e.reel_skill.reelskill.enabled(); });
    // The hold button of the running reel flashes as the stop button does.
    std::vector<std::string> faces;
    const tb::Millis t0 = e.scheduler.now();
    // Hold 1's picture is recorded at each change for just over 1200 after the reel starts, to
    // catch the flash.
    run_until(b, [&] {
        if (faces.empty() || faces.back() != e.main_form.hold1.picture)
            faces.push_back(e.main_form.hold1.picture);
        return e.scheduler.now() > t0 + 1200;
    });
    // That time shows exactly two light frames and at least two dark ones, while hold 3 stays dark
    // because reel 3 is not running.
    EXPECT_EQ(count(faces, "stoppiclight"), 2);
    EXPECT_GE(count(faces, "stoppicdark"), 2);
    EXPECT_EQ(e.main_form.hold3.picture, "holdpicdark");
    // HOLD 3 is ignored while reel 1 runs.
    e.mouse_down("Main", "hold3");
    EXPECT_TRUE(e.reel_skill.reelskill.enabled());
    // With nudges held HOLD 1 is ignored too; only once they are 0 does it stop reel 1 and hand on
    // to the second stage.
    e.m.nudges = 2;
    e.mouse_down("Main", "hold1");
    EXPECT_TRUE(e.reel_skill.reelskill.enabled());
    e.m.nudges = 0;
    e.mouse_down("Main", "hold1");
    EXPECT_TRUE(e.reel_skill.reelskill2.enabled());
    // A second HOLD 1 after reel 1 has stopped changes nothing and leaves hold1_state unset.
    e.mouse_down("Main", "hold1");
    EXPECT_TRUE(e.reel_skill.reelskill2.enabled());
    EXPECT_FALSE(e.main.hold1_state);
}

// Each 160 the roll moves one position, setting the same line on all three reels and the win to
// its value: the first roll shows nothing new, the second gives cherries for 2.00, and two rolls
// later come red sevens for 8.00.
TEST(LetsSpin, RollsThroughTheSixteenPositionsAndStopBanksTheOneShown) {
    Bench b;
    fast_bench(b);
    tb::Engine& e = b.e();
    e.main_form.stopper.enabled = true;
    e.m.award_name = "rollem";
    e.lets_spin.rollem.start();
    const tb::Pence money_before = e.money.ledger.player_money;
    const std::string before = e.main_form.reel1.picture;
    e.advance(160);
    // The first roll of a run shows nothing new.
    EXPECT_EQ(e.main_form.reel1.picture, before);
    EXPECT_EQ(e.m.win_amount, 0_gbp);
    e.advance(160);
    expect_line(e, {"pcb", "pcb", "pcb"}, {"cherry", "cherry", "cherry"});
    EXPECT_EQ(e.m.win_amount, 2.00_gbp);
    e.advance(160 * 2);
    expect_line(e, {"msp", "msp", "msp"}, {"rseven", "rseven", "rseven"});
    EXPECT_EQ(e.m.win_amount, 8.00_gbp);
    // Running on to position 1 gives bells paying 15.00.
    run_until(b, [&] { return e.lets_spin.letsspin_position == 1; });
    expect_line(e, {"cbp", "cbp", "cbp"}, {"bell", "bell", "bell"});
    EXPECT_EQ(e.m.win_amount, 15.00_gbp);
    // The win shown is counted as it changes, so the ledger ends on the banked one.
    EXPECT_EQ(e.money.ledger.player_money - money_before, 15.00_gbp);
    // STOP ends the roll, darkens the stopper and starts the transfer of the win on show.
    e.mouse_down("Main", "stopper");
    EXPECT_FALSE(e.lets_spin.rollem.enabled());
    EXPECT_FALSE(e.main_form.stopper.enabled);
    ASSERT_TRUE(e.money.wintobank.enabled());
    run_until(b, [&] { return !e.money.wintobank.enabled(); });
    EXPECT_EQ(e.m.bank, 15.00_gbp);
    // The next Let's Spin rolls on from where this one stopped.
    e.main_form.stopper.enabled = true;
    e.lets_spin.rollem.start();
    e.advance(160);
    // After the restart the first roll already shows cherries, as the roll goes on from position
    // 1.
    expect_line(e, {"pcb", "pcb", "pcb"}, {"cherry", "cherry", "cherry"});
}
