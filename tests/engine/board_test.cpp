// board_test.cpp: the feature board's opening and closing, its offers, the
// exit sequence and the jackpot show.
#include "board_bench.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

using namespace tbtest;

// Each case opens the board on a fresh bench in hilo mode with a win and checks what the opening
// leaves. Exchange labels 2 to 9 are visible from `first_label` up, and only `lit_rung` has the
// red back that `lit` looks for. A zero win is raised to 1.00, collect is enabled and exchange is
// not, the gamble timer runs, exactly one "hilo" effect plays, and every pushed draw is used.
TEST(BoardOpening, ShowsTheExchangeLabelsAboveTheWinAndLightsItsRung) {
    struct Case {
        const char* what;
        tb::Pence win;
        int first_label; // the lowest label shown; 10 for none
        int lit_rung;    // -1 for none
    };
    // Worked case: a win of 8.00 has `first_label` 10, so none of labels 2 to 9 may show, and rung
    // 8 is the only lit one. A win of 0 behaves like 1.00: labels from 2 are visible and rung 0 is
    // lit.
    const Case cases[] = {
        {"0 counts as 1.00", 0.0_gbp, 2, 0},
        {"1.00", 1.00_gbp, 2, 0},
        {"2.00", 2.00_gbp, 4, 2},
        {"4.00", 4.00_gbp, 7, 5},
        {"5.00", 5.00_gbp, 8, 6},
        {"6.00", 6.00_gbp, 9, 7},
        {"8.00", 8.00_gbp, 10, 8},
    };
    // A new Bench per case keeps the win, lamps and audio log of one case out of the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bench b;
        start_bench(b);
        tb::Engine& e = b.e();
        // The draws are a die of 3, losing layout 1 and a lucky draw of 1; the lucky test shows
        // that a draw of 1 never makes the board lucky.
        open_board(b, c.win, tb::FeatureMode::hilo, {3, 1, 1});
        for (int n = 2; n <= 9; ++n)
            EXPECT_EQ(e.feature_form.exchange_label(n).visible, n >= c.first_label) << "exchange" << n;
        // Rungs 0 to 9 are checked by the red back test in `lit`, so exactly one rung, or none
        // when `lit_rung` is -1, may be red.
        for (int rung = 0; rung < 10; ++rung)
            EXPECT_EQ(lit(*e.feature_form.ladder[static_cast<std::size_t>(rung)]), rung == c.lit_rung)
                << "rung " << rung;
        // The board writes the raised amount back into `m.win_amount`, so the model itself holds
        // 1.00 after a zero entry.
        EXPECT_EQ(e.m.win_amount, c.win == 0_gbp ? 1.00_gbp : c.win);
        EXPECT_TRUE(e.feature_form.featurecollect->enabled);
        EXPECT_FALSE(e.feature_form.exchangebutton->enabled);
        EXPECT_TRUE(e.gamble.gambletimer.enabled());
        EXPECT_EQ(b.audio.effects, std::vector<std::string>{"hilo"});
        // An empty queue proves the opening took all three draws; a draw left over would show here
        // as a count above zero.
        EXPECT_EQ(b.random.left(), 0u);
    }
}

// The die face alone decides which calls can be made: face 1 disables lower and face 6 disables
// higher, while face 3 leaves both enabled.
TEST(BoardOpening, TheDieAllowsOnlyTheCallsItCanLose) {
    for (int face : {1, 3, 6}) {
        SCOPED_TRACE(face);
        Bench b;
        start_bench(b);
        tb::Engine& e = b.e();
        open_board(b, 1.00_gbp, tb::FeatureMode::hilo, {face, 1, 1});
        // The die picture name is built from the face, for example "dice3pic" for a 3.
        EXPECT_EQ(e.feature_form.dicepic->picture, "dice" + std::to_string(face) + "pic");
        // `die_left` is zero-based, so face 3 is element 2; the drawn face turns yellow, while the
        // layout test shows the numbers' normal colour is red.
        EXPECT_EQ(e.feature_form.die_left[static_cast<std::size_t>(face - 1)]->fore, (tb::Rgb{255, 255, 0}));
        EXPECT_EQ(e.feature_form.lobutton->enabled, face != 1);
        EXPECT_EQ(e.feature_form.hibutton->enabled, face != 6);
    }
}

// One bench serves all three cases, so each opening draws a new layout and the main reels must
// show it after every visit closes, not just after the first.
TEST(BoardOpening, PutsADrawnLosingLayoutOnTheMainReelsAtEveryVisitAndItStaysThere) {
    struct Case {
        int layout;
        std::array<int, 3> stops;
        const char* pictures[3];
        const char* symbols[3];
    };
    const Case cases[] = {
        {1, {3, 12, 7}, {"psb", "bsm", "mps"}, {"bseven", "bseven", "pound"}},
        {6, {11, 14, 1}, {"pbs", "msp", "cbp"}, {"bar", "rseven", "bell"}},
        {10, {11, 13, 2}, {"pbs", "sms", "bps"}, {"bar", "melon", "pound"}},
    };
    Bench b;
    start_bench(b);
    tb::Engine& e = b.e();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        // The middle draw is the layout number, which the board keeps in `feature.reel_layout`.
        open_board(b, 2.00_gbp, tb::FeatureMode::hilo, {3, c.layout, 1});
        EXPECT_EQ(e.feature.reel_layout, c.layout);
        // Collecting ends the visit, and waiting for `loaded` to clear lets the exit sequence run
        // to its end before the reels are read.
        e.mouse_down("Feature", "featurecollect");
        run_until(b, [&] { return !e.feature_form.loaded; });
        // For each of the three reels the stop, the picture name and the symbol on the win line
        // must match the layout, for example layout 6 leaves stops 11, 14 and 1.
        for (int n = 1; n <= 3; ++n) {
            const auto i = static_cast<std::size_t>(n - 1);
            EXPECT_EQ(e.reels.stop(n), c.stops[i]);
            EXPECT_EQ(e.main_form.reel(n).picture, c.pictures[i]);
            EXPECT_EQ(e.reels.line_symbol(n), c.symbols[i]);
        }
        // `settle` runs the bench on before the next opening on the same bench; the exit test
        // shows it completes the transfer of the win into the bank.
        settle(b);
    }
}

// The three cases pin the rule from both sides: 74.9 with a draw of 2 is lucky, a draw of 1 at
// 74.9 is not, and 75.0 with a draw of 2 is not, so the threshold is strict.
TEST(BoardOpening, IsLuckyOnlyBelow75PerCentOnADrawOfTwo) {
    struct Case {
        float payout;
        int draw;
        bool lucky;
    };
    for (const Case& c : {Case{74.9f, 2, true}, Case{74.9f, 1, false}, Case{75.0f, 2, false}}) {
        SCOPED_TRACE(testing::Message() << c.payout << " " << c.draw);
        Bench b;
        start_bench(b);
        tb::Engine& e = b.e();
        // The payout must be set before opening because the luck is decided during `board.open`.
        e.m.payout_percent = c.payout;
        open_board(b, 1.00_gbp, tb::FeatureMode::hilo, {3, 1, c.draw});
        EXPECT_EQ(e.m.lucky_board, c.lucky);
        // A lucky board shows the "title" logo and any other board shows "title2".
        EXPECT_EQ(e.feature_form.toplogo.picture, c.lucky ? "title" : "title2");
    }
}

// Activating the Feature window must relight every square and show the lit jackpot picture.
TEST(BoardOpening, ActivatingTheWindowAgainRelightsEverySquare) {
    Bench b;
    start_bench(b);
    tb::Engine& e = b.e();
    open_board(b, 1.00_gbp, tb::FeatureMode::hilo, {3, 1, 1});
    // The squares are reset first so that the check below cannot be passed by the lighting the
    // opening left.
    e.board.reset_board_squares();
    e.activated("Feature");
    // Each square's back must differ from the dark shade of its group's colour, which is what the
    // reset leaves.
    for (int n = 1; n <= tb::board_squares; ++n)
        EXPECT_NE(e.feature_form.square(n).back,
                  tb::square_colour(tb::square_info(n).group, tb::Shade::dark));
    EXPECT_EQ(e.feature_form.jackpotsquare.picture, "jpotlit");
}

// A FeatureForm built on its own, with no bench, already holds the fixed square rectangles in its
// layout units.
TEST(BoardOpening, TheSquaresLieInASnakeFromTheBottomRightUpToSquare42) {
    tb::FeatureForm f;
    // Square 1 sits at x 7080, y 6720; squares 6 and 7 share the left column at x 2280, and
    // squares 13 and 14 share the right column at x 8040.
    EXPECT_EQ(f.square(1).rect.x, 7080);
    EXPECT_EQ(f.square(1).rect.y, 6720);
    EXPECT_EQ(f.square(6).rect.x, 2280);
    EXPECT_EQ(f.square(6).rect.y, 6600); // a corner reaches up
    EXPECT_EQ(f.square(6).rect.h, 855);
    EXPECT_EQ(f.square(7).rect.x, 2280);
    EXPECT_EQ(f.square(13).rect.x, 8040);
    EXPECT_EQ(f.square(14).rect.x, 8040);
    // Square 14 is 1680 units above square 1's row, the same gap as between squares 41 and 42 at
    // the top right.
    EXPECT_EQ(f.square(14).rect.y, 5040);
    EXPECT_EQ(f.square(35).rect.x, 2280);
    EXPECT_EQ(f.square(41).rect.x, 8040);
    EXPECT_EQ(f.square(41).rect.y, 2400);
    EXPECT_EQ(f.square(42).rect.x, 8040);
    EXPECT_EQ(f.square(42).rect.y, 1680);
}

// The twelve die number labels come from the form's constructor, with no bench needed.
TEST(BoardLayout, TheDieNumbersStandInTwoColumnsBesideTheDieSixAtTheTop) {
    tb::FeatureForm f;
    for (int face = 1; face <= 6; ++face) {
        SCOPED_TRACE(face);
        const auto i = static_cast<std::size_t>(face - 1);
        // Left labels are named "dieN" and right ones "die_N"; both show the face number as text.
        EXPECT_EQ(f.die_left[i]->name, "die" + std::to_string(face));
        EXPECT_EQ(f.die_right[i]->name, "die_" + std::to_string(face));
        EXPECT_EQ(f.die_left[i]->rect.x, 240);
        EXPECT_EQ(f.die_right[i]->rect.x, 2040);
        EXPECT_EQ(f.die_left[i]->text, std::to_string(face));
        EXPECT_EQ(f.die_right[i]->text, std::to_string(face));
        EXPECT_EQ(f.die_right[i]->rect.y, f.die_left[i]->rect.y);
        // Red is the labels' resting colour; the die test shows the drawn face turns yellow.
        EXPECT_EQ(f.die_left[i]->fore, (tb::Rgb{255, 0, 0}));
        // Each face stands 240 units above the face below it, since y falls as the face rises, so
        // face 6 is at the top of both columns.
        if (face > 1) {
            EXPECT_EQ(f.die_left[i - 1]->rect.y - f.die_left[i]->rect.y, 240);
        }
    }
}

TEST(BoardLayout, EverySquareShowsItsCaptionWithItsOwnLineBreaks) {
    // Every caption but the six shots squares' ends in a line break.
    // clang-format off
    const char* const captions[tb::board_squares] = {
        "Start\n",           "Seven Spinner\n", "\xC2\xA3" "1\n", "Cash Shot\n",   "1 Shot",
        "Fast Cash\n",       "?\n",             "2 Shots",        "Cash Ladder\n", "\xC2\xA3" "2\n",
        "All or\nNothing\n", "2 Nudges\n",      "?\n",            "Money Belt\n",  "3 Nudges\n",
        "Cash\nLadder\n",    "\xC2\xA3" "3\n",   "Jackpot Dash\n", "3 Shots",       "Cash\nStoppa\n",
        "?\n",               "5 Shots",         "Cash Dash\n",    "\xC2\xA3" "5\n", "Reel Skill\n",
        "5 Nudges\n",        "Pick a Win\n",    "?\n",            "7 Nudges\n",    "Win Spins\n",
        "\xC2\xA3" "6\n",     "Super Money\n",   "7 Shots",        "?\n",           "Lets Spin\n",
        "9 Shots",           "?\n",             "\xC2\xA3" "8\n", "Win Streak\n",  "9\nNudges\n",
        "Super Repeater\n",  "?\n",
    };
    // clang-format on
    tb::FeatureForm f;
    // Every square is named "squareN" and its caption must match the table exactly, line breaks
    // included.
    for (int n = 1; n <= tb::board_squares; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(f.square(n).name, "square" + std::to_string(n));
        EXPECT_EQ(f.square(n).text, captions[n - 1]);
        // Square 11, the two-line "All or Nothing" caption, is the only one in Arial; all the
        // others use Arial Black.
        EXPECT_EQ(f.square(n).font, n == 11 ? "Arial" : "Arial Black");
        // Font sizes are only bounded, from 9 to 26.25 points, not fixed per square.
        EXPECT_GE(f.square(n).font_points, 9);
        EXPECT_LE(f.square(n).font_points, 26.25);
    }
}

// On opening, the board's nudge, start and stop buttons carry the main window's picture names; the
// first flash tick swaps them for the board's own names, which start with "f".
TEST(BoardLayout, TheStartStopAndNudgeButtonsOpenWithTheMainWindowsPicturesUntilTheFirstFlash) {
    Bench b;
    start_bench(b);
    tb::Engine& e = b.e();
    open_board(b, 1.00_gbp, tb::FeatureMode::hilo, {3, 1, 1});
    EXPECT_EQ(e.feature_form.nudgebutton->picture, "nudgepicdark");
    EXPECT_EQ(e.feature_form.startbutton->picture, "startpicdark");
    EXPECT_EQ(e.feature_form.stopfeature->picture, "stoppicdark");
    e.advance(3 * 200); // a dark phase of the button flashing comes within three ticks
    EXPECT_EQ(e.feature_form.nudgebutton->picture, "fnudgepicdark");
    EXPECT_EQ(e.feature_form.startbutton->picture, "fstartpicdark");
    EXPECT_EQ(e.feature_form.stopfeature->picture, "fstoppicdark");
}

TEST(ExitSequence, AWinOf160GetsABonusOf40AndLeavesAs200) {
    Bench b;
    start_bench(b);
    tb::Engine& e = b.e();
    open_board(b, 1.60_gbp, tb::FeatureMode::hilo, {3, 1, 1});
    e.mouse_down("Feature", "featurecollect");
    // The press writes this text at once, before any tick, so it is the starting text and is not
    // among the changes recorded below.
    EXPECT_EQ(e.feature_form.displayline.text, "     YOU HAVE WON 1.60");
    const auto texts = board_texts_until(b, [&] { return !e.feature_form.loaded; });
    // The first three changes after the press are the bonus announcement, the bonus amount and the
    // sum.
    const std::vector<std::string> bonus(texts.begin(), texts.begin() + 3);
    EXPECT_EQ(bonus, (std::vector<std::string>{"       * BONUS WIN *", "          * 0.40 *",
                                               "    1.60 + 0.40 IS 2.00"}));
    EXPECT_EQ(texts.back(), "     YOU HAVE WON 2.00");
    // The final amount is shown seven times, and the last change of all is that amount.
    EXPECT_EQ(count(texts, "     YOU HAVE WON 2.00"), 7);
    EXPECT_EQ(e.m.win_amount, 2.00_gbp);
    // The bonus is added into the win and then cleared, so it cannot be paid a second time.
    EXPECT_EQ(e.m.bonus_amount, 0.0_gbp);
    EXPECT_TRUE(e.money.wintobank.enabled());
    // The "yeah" effect plays once, and only because a bonus was paid; the next test shows a whole
    // pound plays none.
    EXPECT_EQ(count(b.audio.effects, "yeah"), 1);
    settle(b);
    // The bank starts empty on the bench, so after `settle` it holds exactly the 2.00 that left
    // the board.
    EXPECT_EQ(e.m.bank, 2.00_gbp);
}

// Both cases open with 2.00 and press collect; the second then sets the win to zero so the exit
// meets a loss.
TEST(ExitSequence, AWholePoundSkipsTheBonusAndALossSaysLoserSevenTimesAndPaysNothing) {
    for (tb::Pence win : {2.00_gbp, 0.0_gbp}) {
        SCOPED_TRACE(win);
        Bench b;
        start_bench(b);
        tb::Engine& e = b.e();
        // The main start button is disabled first so that re-enabling it after a loss can be seen.
        e.main_form.start.enabled = false;
        open_board(b, 2.00_gbp, tb::FeatureMode::hilo, {3, 1, 1});
        e.mouse_down("Feature", "featurecollect");
        // The win is changed after the press, and the texts still follow the new value, so the
        // exit sequence reads the win as it runs rather than at the press.
        e.m.win_amount = win;
        const auto texts = board_texts_until(b, [&] { return !e.feature_form.loaded; });
        const std::string said = win > 0_gbp ? "     YOU HAVE WON 2.00" : "       *** LOSER ***";
        // Exactly fourteen changes: seven of the message and seven of a single space, with no
        // bonus texts in either case.
        EXPECT_EQ(count(texts, said), 7);
        EXPECT_EQ(count(texts, " "), 7);
        EXPECT_EQ(texts.size(), 14u);
        // Only a win enables the transfer to the bank, and only a loss re-enables the main
        // window's start.
        EXPECT_EQ(e.money.wintobank.enabled(), win > 0_gbp);
        EXPECT_EQ(e.main_form.start.enabled, win == 0_gbp);
        EXPECT_EQ(count(b.audio.effects, "yeah"), 0);
    }
}

// An entry of 15.00 skips the lucky draw, which is why only two draws are pushed, and opens
// straight into the jackpot show.
TEST(JackpotShow, AnEntryOf15RunsTwentyFourTicksAndHands15ToTheMainWindow) {
    Bench b;
    start_bench(b);
    tb::Engine& e = b.e();
    // With sound on, the opening must log a tune stop and one "jackpot" effect.
    e.m.sound_mode = "on";
    open_board(b, 15.00_gbp, tb::FeatureMode::hilo, {3, 1});
    EXPECT_EQ(e.m.award_name, "jackpot");
    // During the show the gamble timer is off and collect is disabled, so the player cannot end it
    // early.
    EXPECT_FALSE(e.gamble.gambletimer.enabled());
    EXPECT_FALSE(e.feature_form.featurecollect->enabled);
    EXPECT_EQ(b.audio.tunes, std::vector<tb::TuneCommand>{tb::TuneCommand::stop});
    EXPECT_EQ(count(b.audio.effects, "jackpot"), 1);
    int ticks = 0;
    // The cap of 100 ticks stops the loop if the board never unloads; the exact count is checked
    // after the loop.
    while (e.feature_form.loaded && ticks < 100) {
        e.advance(200);
        ++ticks;
        // First tick: the repeater text, a lit lose gamble lamp, a yellow square 2 and a green
        // square 3.
        if (ticks == 1) {
            EXPECT_EQ(e.feature_form.displayline.text, "      JACKPOT REPEATER");
            EXPECT_TRUE(lit(*e.feature_form.losegamble));
            EXPECT_EQ(e.feature_form.square(2).back, (tb::Rgb{255, 255, 0}));
            EXPECT_EQ(e.feature_form.square(3).back, (tb::Rgb{0, 128, 0}));
        }
        // Second tick: the display is blank and square 3 changes to light green.
        if (ticks == 2) {
            EXPECT_EQ(e.feature_form.displayline.text, " ");
            EXPECT_EQ(e.feature_form.square(3).back, (tb::Rgb{128, 255, 128}));
        }
    }
    // The board unloads after exactly 24 ticks of 200 ms and hands the full 15.00 to the main
    // window.
    EXPECT_EQ(ticks, 24);
    EXPECT_TRUE(e.money.wintobank.enabled());
    EXPECT_EQ(e.m.win_amount, 15.00_gbp);
    settle(b);
    EXPECT_EQ(e.m.bank, 15.00_gbp);
}

// Each case moves from `from` by `roll` onto an offer square and presses its button. The cash
// cases land on 17 and 38, which are the 3.00 and 8.00 squares (14 + 3 and 36 + 2). The nudge
// cases land on 12, the 2-nudge square, and 40, the 9-nudge square. A nudge press pays only when
// the layout's nudge table gives a prize.
TEST(BoardOffers, CashReplacesTheWinAndNudgesPayTheirPrizeOnlyWhenTheyAreWorthSomething) {
    struct Case {
        const char* what;
        int from, roll, layout;
        const char* button;
        tb::Pence paid; // 0: the press does nothing
    };
    const Case cases[] = {
        {"3.00 square after a 1.00 entry", 14, 3, 1, "cashbutton", 3.00_gbp},
        {"8.00 square", 36, 2, 1, "cashbutton", 8.00_gbp},
        {"2 nudges on layout 5", 10, 2, 5, "nudgebutton", 2.00_gbp},
        {"2 nudges on layout 1 are worth nothing", 10, 2, 1, "nudgebutton", 0_gbp},
        {"9 nudges on layout 8", 37, 3, 8, "nudgebutton", 15.00_gbp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bench b;
        start_bench(b);
        tb::Engine& e = b.e();
        open_board(b, 1.00_gbp, tb::FeatureMode::hilo, {3, c.layout, 1});
        // The board is opened in hilo mode and only then switched to feature mode, so the opening
        // runs as usual before the move.
        e.m.feature_mode = tb::FeatureMode::feature;
        e.feature.board_pos = static_cast<tb::Integer>(c.from);
        e.feature_form.startbutton->enabled = true;
        // The roll comes first and the three 4s feed the draws the move takes after it.
        b.random.push({c.roll, 4, 4, 4});
        e.mouse_down("Feature", "startbutton");
        // A move is over only when both the move timer and the dice spin timer have stopped.
        run_until(b, [&] { return !e.dice.movetimer.enabled() && !e.dice.spin_dice.enabled(); });
        ASSERT_EQ(e.feature.board_pos, c.from + c.roll);
        EXPECT_TRUE(e.feature_form.startbutton->enabled);
        e.mouse_down("Feature", c.button);
        // A worthless press starts no exit and leaves nudge enabled, and for the next 9 s the
        // display shows "NO NUDGE WIN" and "2 NUDGES" at least twice each.
        if (c.paid == 0_gbp) {
            EXPECT_FALSE(e.board_controls.exittimer.enabled());
            EXPECT_TRUE(e.feature_form.nudgebutton->enabled);
            const tb::Millis t0 = e.scheduler.now();
            const auto texts = board_texts_until(b, [&] { return e.scheduler.now() > t0 + 9000; });
            EXPECT_GE(count(texts, "        NO NUDGE WIN"), 2);
            EXPECT_GE(count(texts, "          2 NUDGES"), 2);
            // The worthless case stops here, because none of the payment checks below apply to it.
            continue;
        }
        EXPECT_FALSE(e.feature_form.startbutton->enabled);
        EXPECT_TRUE(e.board_controls.exittimer.enabled());
        EXPECT_EQ(e.m.win_amount, c.paid);
        // A nudge payment shows "PREPARING TO NUDGE" on the main display and the count on the
        // board; a roll of 2 is the 2-nudge case and a roll of 3 the 9-nudge case.
        if (std::string(c.button) == "nudgebutton") {
            EXPECT_EQ(b.display(), "     PREPARING TO NUDGE");
            EXPECT_EQ(e.feature_form.displayline.text,
                      "     COLLECTED " + std::to_string(c.roll == 2 ? 2 : 9) + " NUDGES");
        }
        run_until(b, [&] { return !e.feature_form.loaded; });
        EXPECT_TRUE(e.money.wintobank.enabled());
    }
}

// Every pair of layout and nudge square is checked: the offer, its effect, and whether the press
// pays.
TEST(BoardOffers, EveryNudgeSquareOnEveryLosingLayoutIsWorthItsOwnPrize) {
    // What 2, 3, 5, 7 and 9 nudges are worth on each losing layout, in pounds.
    // clang-format off
    const std::array<const char*, 5> prizes[10] = {
        {"0",    "1.00", "6.00",  "6.00",  "6.00"},
        {"0",    "0",    "2.00",  "2.00",  "8.00"},
        {"0",    "0",    "2.00",  "2.00",  "2.00"},
        {"0",    "0",    "5.00",  "5.00",  "5.00"},
        {"2.00", "2.00", "2.00",  "2.00",  "2.00"},
        {"0",    "0",    "0",     "8.00",  "8.00"},
        {"0",    "1.00", "2.00",  "6.00",  "8.00"},
        {"0",    "0",    "15.00", "15.00", "15.00"},
        {"5.00", "5.00", "5.00",  "5.00",  "5.00"},
        {"0",    "0",    "1.00",  "1.00",  "5.00"},
    };
    // clang-format on
    constexpr std::array<int, 5> nudges = {2, 3, 5, 7, 9};
    // These are the squares whose captions read 2, 3, 5, 7 and 9 nudges, in the same order as
    // `nudges`.
    constexpr std::array<int, 5> squares = {12, 15, 26, 29, 40};
    for (int layout = 1; layout <= 10; ++layout)
        for (std::size_t i = 0; i < nudges.size(); ++i) {
            // A prize text becomes whole pence, for example "15.00" becomes 1500 and "0" becomes
            // 0; `lround` rounds to the nearest penny, so a binary fraction error cannot drop one.
            const long pence = std::lround(std::stod(prizes[layout - 1][i]) * 100);
            SCOPED_TRACE(testing::Message() << "layout " << layout << ", " << nudges[i] << " nudges");
            Bench b;
            start_bench(b);
            tb::Engine& e = b.e();
            open_board(b, 1.00_gbp, tb::FeatureMode::hilo, {3, layout, 1});
            e.m.feature_mode = tb::FeatureMode::feature;
            // Starting two squares back and rolling 2 lands exactly on the square under test.
            e.feature.board_pos = static_cast<tb::Integer>(squares[i] - 2);
            e.feature_form.startbutton->enabled = true;
            b.random.push({2, 4, 4, 4});
            e.mouse_down("Feature", "startbutton");
            run_until(b, [&] { return !e.dice.movetimer.enabled() && !e.dice.spin_dice.enabled(); });
            ASSERT_EQ(e.feature.board_pos, squares[i]);
            EXPECT_EQ(e.feature.nudge_count, nudges[i]);
            EXPECT_EQ(e.feature.nudge_prize.count(), pence);
            // The "offernudge" effect plays once when the prize is worth something and not at all
            // otherwise.
            EXPECT_EQ(count(b.audio.effects, "offernudge"), pence > 0 ? 1 : 0);
            const long before = e.m.win_amount.count();
            e.mouse_down("Feature", "nudgebutton");
            EXPECT_EQ(e.board_controls.exittimer.enabled(), pence > 0);
            // A worthless press leaves the win as it was before the press, and a paying press
            // replaces it with the prize.
            EXPECT_EQ(e.m.win_amount.count(), pence > 0 ? pence : before);
        }
}

// Rolling 3 from square 1 lands on square 4, "Cash Shot". It sets the award to cashclimber with
// three chances and offers both collect and a further move.
TEST(BoardOffers, AnAwardSquareOffersCollectAndItsKeyStaysForTheNextCashSquare) {
    Bench b;
    start_bench(b);
    tb::Engine& e = b.e();
    open_board(b, 1.00_gbp, tb::FeatureMode::hilo, {3, 1, 1});
    e.m.feature_mode = tb::FeatureMode::feature;
    e.feature.board_pos = 1;
    e.feature_form.startbutton->enabled = true;
    b.random.push({3, 4, 4, 4});
    e.mouse_down("Feature", "startbutton");
    // The press writes the spinning text at once; the changes recorded below come after it.
    EXPECT_EQ(e.feature_form.displayline.text, "      *** SPINNING ***");
    const tb::Millis t0 = e.scheduler.now();
    const auto texts = board_texts_until(b, [&] { return e.scheduler.now() > t0 + 3500; });
    EXPECT_EQ(e.feature.board_pos, 4);
    EXPECT_EQ(e.m.award_name, "cashclimber");
    EXPECT_EQ(e.feature.chances_left, 3);
    EXPECT_TRUE(e.feature_form.featurecollect->enabled);
    EXPECT_TRUE(e.feature_form.startbutton->enabled);
    EXPECT_EQ(texts, (std::vector<std::string>{"       *** MOVING ***", "        CASH SHOT",
                                               "      OR GO FOR MORE?"}));
    // Three "move" effects play for a roll of three.
    EXPECT_EQ(count(b.audio.effects, "move"), 3);
    // On to 10 over 6 and 9: the £2 square keeps the key of the award square.
    b.random.push({6, 4, 4, 4});
    e.mouse_down("Feature", "startbutton");
    // The start button is enabled again only when the move is over, so waiting for it marks the
    // landing.
    run_until(b, [&] { return e.feature_form.startbutton->enabled; });
    EXPECT_EQ(e.feature.board_pos, 10);
    EXPECT_EQ(e.m.award_name, "cashclimber");
    // On square 10 the award name is still cashclimber and the cash offer is enabled.
    EXPECT_TRUE(e.feature_form.cashbutton->enabled);
}

// Rolling 3 from square 2 lands on square 5, "1 Shot", which gives one shot.
TEST(BoardOffers, TheShotButtonTakesTheShots) {
    Bench b;
    start_bench(b);
    tb::Engine& e = b.e();
    open_board(b, 1.00_gbp, tb::FeatureMode::hilo, {3, 1, 1});
    e.m.feature_mode = tb::FeatureMode::feature;
    e.feature.board_pos = 2;
    e.feature_form.startbutton->enabled = true;
    b.random.push({3, 4, 4, 4});
    e.mouse_down("Feature", "startbutton");
    run_until(b, [&] { return e.feature_form.startbutton->enabled; });
    EXPECT_EQ(e.m.award_name, "shots");
    EXPECT_EQ(e.feature.shots_left, 1);
    EXPECT_TRUE(e.feature_form.shotbutton->enabled);
    // Pressing shot starts the take-shots timer at once and disables start, so no move can begin
    // during the shots.
    e.mouse_down("Feature", "shotbutton");
    EXPECT_TRUE(e.shots.start_takeshots.enabled());
    EXPECT_EQ(e.feature_form.displayline.text, "       * TAKEN SHOTS *");
    EXPECT_FALSE(e.feature_form.startbutton->enabled);
}

// Rolling 4 from square 3 lands on square 7, a "?" square, which gives the electric shock award.
TEST(BoardOffers, DeepWaterTakesTheStartButtonAndItsIntroRunsIntoTheSelector) {
    Bench b;
    start_bench(b);
    tb::Engine& e = b.e();
    open_board(b, 1.00_gbp, tb::FeatureMode::hilo, {3, 1, 1});
    e.m.feature_mode = tb::FeatureMode::feature;
    e.feature.board_pos = 3;
    e.feature.award_pick = 9; // as a shot prize might leave it
    e.feature_form.startbutton->enabled = true;
    b.random.push({4, 4, 4, 4});
    e.mouse_down("Feature", "startbutton");
    run_until(b, [&] { return !e.dice.movetimer.enabled() && !e.dice.spin_dice.enabled(); });
    EXPECT_EQ(e.feature.board_pos, 7);
    EXPECT_EQ(e.m.award_name, "electricshock");
    // Start stays disabled and the square flash is off, so the intro that follows owns the board.
    EXPECT_FALSE(e.feature_form.startbutton->enabled);
    EXPECT_FALSE(e.dice.squareflash.enabled());
    EXPECT_EQ(e.feature_form.displayline.text, "       * DEEP WATER *");
    EXPECT_EQ(b.audio.effects.back(), "question");
    // The question panel lights on the first 120 ms step of the intro.
    e.advance(120);
    EXPECT_EQ(e.feature_form.qpanel->picture, "qpanellight");
    e.advance(120 * 9);
    EXPECT_FALSE(e.feature_form.startbutton->enabled);
    // After 1320 ms in all, start is still disabled while stop is enabled, the shock timer runs,
    // and `award_pick` is reset from 9 to 1.
    e.advance(120);
    EXPECT_FALSE(e.feature_form.startbutton->enabled);
    EXPECT_TRUE(e.feature_form.stopfeature->enabled);
    EXPECT_TRUE(e.deep_water.shock_timer.enabled());
    EXPECT_EQ(e.m.award_name, "electricshock");
    EXPECT_EQ(e.feature.award_pick, 1);
}

// A hook for "moneybelttimer" records which award was current when the timer was started.
TEST(BoardOffers, CollectingAnAwardInTheGameStartsItsTimer) {
    Bench b;
    start_bench(b);
    tb::Engine& e = b.e();
    std::string started;
    e.award_hooks.provide("moneybelttimer", [&] { started = e.m.award_name; });
    open_board(b, 1.00_gbp, tb::FeatureMode::hilo, {3, 1, 1});
    e.m.feature_mode = tb::FeatureMode::feature;
    e.feature.board_pos = 29;
    e.feature_form.startbutton->enabled = true;
    // Rolling 3 from square 29 lands on square 32, "Super Money".
    b.random.push({3, 4, 4, 4}); // x = 4: not steered
    e.mouse_down("Feature", "startbutton");
    run_until(b, [&] { return e.feature_form.startbutton->enabled; });
    EXPECT_EQ(e.feature.board_pos, 32);
    EXPECT_TRUE(e.feature_form.featurecollect->enabled);
    e.mouse_down("Feature", "featurecollect");
    // Collecting in the game starts the award's timer at once, under the name "supermoneybelt".
    EXPECT_EQ(started, "supermoneybelt");
    EXPECT_FALSE(e.feature_form.startbutton->enabled);
    // Collecting also disables start, stops the display changer and sets the ladder value to 1.00.
    EXPECT_FALSE(e.board_controls.change_display.enabled());
    EXPECT_EQ(e.feature.ladder_value, 1.0_gbp);
}

// Each stop hook logs its key, so a case shows which handler a stop click reaches for each award
// name.
TEST(BoardOffers, TheStopButtonServesTheRunningAwardInItsOrder) {
    Bench b;
    start_bench(b);
    tb::Engine& e = b.e();
    std::vector<std::string> steps;
    for (const char* key : {"fastcash", "allornothing", "electricshock", "moneybelt", "CASHdash", "shots"})
        e.award_hooks.provide_stop(key, [&, key] {
            steps.push_back(key);
            // The fastcash hook changes the award name, so the single expected step shows that one
            // click serves one award and does not look at the name again.
            if (std::string(key) == "fastcash")
                e.m.award_name = "allornothing"; // as if the award moved on
        });
    open_board(b, 1.00_gbp, tb::FeatureMode::hilo, {3, 1, 1});
    e.feature_form.stopfeature->enabled = true;
    e.feature_form.exchangebutton->visible = false;
    struct Case {
        const char* key;
        std::vector<std::string> steps;
    };
    const Case cases[] = {
        {"fastcash", {"fastcash"}},        {"electricshock", {"electricshock"}},
        {"CASHdash", {"CASHdash"}},        {"nothing", {}},
        {"supermoneybelt", {"moneybelt"}}, {"shots", {"shots"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // The log is cleared and the award name is set again for each case, which also undoes the
        // fastcash hook's change.
        steps.clear();
        e.m.award_name = c.key;
        e.click("Feature", "stopfeature");
        EXPECT_EQ(steps, c.steps);
    }
}

// The flash counters are zeroed before opening so that the flash cycle starts from a known step.
TEST(ButtonFlashing, LitButtonsFlashTogetherAndHigherAndLowerTakeTurnsFasterLater) {
    Bench b;
    start_bench(b);
    tb::Engine& e = b.e();
    tb::FeatureForm& f = e.feature_form;
    e.feature.butflash_phase = 0;
    e.feature.hilo_flash_step = 0;
    open_board(b, 1.00_gbp, tb::FeatureMode::hilo, {3, 1, 1});
    EXPECT_EQ(f.startbutton->picture, "startpicdark"); // the main window's, until the first flash
    // The times at which higher lights are measured from this moment, so the gaps between them do
    // not depend on the opening.
    const tb::Millis t0 = e.scheduler.now();
    std::vector<std::string> collect, start, hi, lo;
    std::vector<tb::Millis> hi_lit_at;
    run_until(b, [&] {
        // A picture is recorded only when it changes, so each vector holds the sequence of
        // distinct pictures.
        if (collect.empty() || collect.back() != f.featurecollect->picture)
            collect.push_back(f.featurecollect->picture);
        if (start.empty() || start.back() != f.startbutton->picture)
            start.push_back(f.startbutton->picture);
        if (hi.empty() || hi.back() != f.hibutton->picture) {
            hi.push_back(f.hibutton->picture);
            if (hi.back() == "hipiclight")
                hi_lit_at.push_back(e.scheduler.now() - t0);
        }
        // The window is 2400 ms, enough for at least five lightings of higher.
        return e.scheduler.now() >= t0 + 2400;
    });
    EXPECT_EQ(collect.size(), 11u); // dark, then lit and dark in turn on every tick from the second
    EXPECT_EQ(collect[1], "collectpiclight");
    EXPECT_EQ(collect[2], "collectpicdark");
    EXPECT_EQ(start, (std::vector<std::string>{"startpicdark", "fstartpicdark"})); // disabled: never lit
    // Steps 1 and 3 at 200 ms, 5, 7 and 9 at 100 ms; each cycle is ten steps.
    ASSERT_GE(hi_lit_at.size(), 5u);
    EXPECT_EQ(hi_lit_at[1] - hi_lit_at[0], 400);
    EXPECT_EQ(hi_lit_at[2] - hi_lit_at[1], 400);
    EXPECT_EQ(hi_lit_at[3] - hi_lit_at[2], 200);
    EXPECT_EQ(hi_lit_at[4] - hi_lit_at[3], 200);
}

// With no credits and 2.00 in the bank, inserting a coin during a visit must not enable the main
// start.
TEST(BoardVisit, InsertCoinLeavesStartDarkAndAStartPressWipesNoWinOnTheBoard) {
    // A play started from the main window during a visit used to clear the
    // win on the board, so the player lost it.
    Bench b;
    start_bench(b);
    tb::Engine& e = b.e();
    e.main.credits = 0_gbp;
    e.m.bank = 2.00_gbp;
    e.main_form.start.enabled = false;
    open_board(b, 1.00_gbp, tb::FeatureMode::hilo, {3, 1, 1});
    e.menu("Main", "insertcoin");
    EXPECT_FALSE(e.main_form.start.enabled);
    // After a second the start is enabled by hand and pressed, and the board's win must stay 1.00
    // with the board still open.
    e.advance(1000);
    e.main_form.start.enabled = true; // whatever lit it
    e.mouse_down("Main", "start");
    EXPECT_EQ(e.m.win_amount, 1.00_gbp);
    EXPECT_EQ(e.main.credits, 1.00_gbp); // the transfer's four stakes, and no play's
    EXPECT_TRUE(e.feature_form.loaded);
}
