// dice_gamble_test.cpp: how the die's face is decided, the higher/lower
// gamble up the ladder, and the exchange of a win for a start square.
#include "board_bench.h"

#include <gtest/gtest.h>

using namespace tbtest;

namespace {

// A board open in the given mode, standing on `pos`, with the roll's
// previous face and call set.
void board_at(Bench& b, tb::FeatureMode mode, int pos, bool lucky, float payout) {
    tb::Engine& e = b.e();
    // The board is always opened as a 1.00 hilo board with {3, 1, 1}; the fields set after it then
    // override mode, luck, payout and square, so each case differs only in those four.
    open_board(b, 1.00_gbp, tb::FeatureMode::hilo, {3, 1, 1});
    e.m.feature_mode = mode;
    e.m.lucky_board = lucky;
    e.m.payout_percent = payout;
    e.feature.board_pos = static_cast<tb::Integer>(pos);
    // Stopping the move timer keeps board_pos where it was put until the test throws the die.
    e.dice.movetimer.stop();
}

// roll_die with the draws given; the face thrown.
int throw_die(Bench& b, std::initializer_list<int> draws) {
    // roll_die takes these draws in order; a caller may also push its draws beforehand and pass an
    // empty list.
    b.random.push(draws);
    tb::Engine& e = b.e();
    e.dice.roll_die();
    e.dice.movetimer.stop();
    // The roll may start the move, exit and exchange timers; stopping them leaves the state
    // exactly as the throw left it, before any marker move, board exit or flashing.
    e.board_controls.exittimer.stop();
    e.gamble.exchange_timer.stop();
    // Every scripted draw must be used: a leftover means roll_die drew fewer times than the case
    // expects, for example a guard that did not throw again.
    EXPECT_EQ(b.random.left(), 0u);
    // die_value holds the face after the guards and the steering, which can differ from the first
    // face drawn.
    return e.feature.die_value;
}

} // namespace

// The draws of a throw are read as the face first, then the steering draws x, y and z: on 30, {1,
// 1, 4, 4} throws 1 and x = 1 steers it to 34, so the face is 4. A guard's redraw takes only a
// fresh face before the steering draws, so {6, 4, 4, 4, 4} from Start ends on 4. In the lucky hilo
// case the losing 1 uses four draws and a whole second throw of {6, 4, 4, 4} follows.
TEST(RollDie, TheGuardsRedrawAndTheSteeringReplacesTheFace) {
    struct Case {
        const char* what;
        tb::FeatureMode mode;
        int pos;
        bool lucky;
        float payout;
        // The previous face that the hi or lo call is judged against.
        int prev;
        tb::HiLo call;
        // The ladder amount at stake; together with payout_percent it decides whether a winning
        // face is thrown again.
        tb::Pence win;
        std::vector<int> draws;
        int face;
    };
    // From the hilo cases: with prev 3 called hi at 2.00, a winning face is thrown again at 90.5
    // and 95 per cent but stands at 90; at 5.00 the limit lies between 75 and 80. In {5, 6, 3, 1,
    // ...} the wins 5 and 6 and the tie 3 are each thrown again before the 1 is kept.
    const Case cases[] = {
        {"from Start a 6 is thrown again",
         tb::FeatureMode::feature,
         1,
         false,
         50,
         3,
         tb::HiLo::none,
         1_gbp,
         {6, 4, 4, 4, 4},
         4},
        {"on 41 the face becomes 1",
         tb::FeatureMode::feature,
         41,
         false,
         50,
         3,
         tb::HiLo::none,
         1_gbp,
         {5, 4, 4, 4},
         1},
        {"on 40 it becomes 2",
         tb::FeatureMode::feature,
         40,
         false,
         50,
         3,
         tb::HiLo::none,
         1_gbp,
         {6, 4, 4, 4},
         2},
        {"on 39 it becomes 3",
         tb::FeatureMode::feature,
         39,
         false,
         50,
         3,
         tb::HiLo::none,
         1_gbp,
         {1, 4, 4, 4},
         3},
        {"lucky at 85 per cent the 41 is not steered",
         tb::FeatureMode::feature,
         41,
         true,
         85,
         3,
         tb::HiLo::none,
         1_gbp,
         {5, 4, 4, 4},
         5},
        {"lucky above 85 per cent it is",
         tb::FeatureMode::feature,
         41,
         true,
         86,
         3,
         tb::HiLo::none,
         1_gbp,
         {5, 4, 4, 4},
         1},
        {"on 30 an x of 1 steers to 34",
         tb::FeatureMode::feature,
         30,
         false,
         50,
         3,
         tb::HiLo::none,
         1_gbp,
         {1, 1, 4, 4},
         4},
        {"lucky, an x of 1 does not",
         tb::FeatureMode::feature,
         30,
         true,
         50,
         3,
         tb::HiLo::none,
         1_gbp,
         {1, 1, 4, 4},
         1},
        {"lucky, an x of 3 still does",
         tb::FeatureMode::feature,
         30,
         true,
         50,
         3,
         tb::HiLo::none,
         1_gbp,
         {1, 3, 4, 4},
         4},
        {"on 36 an x of 2 steers to 37",
         tb::FeatureMode::feature,
         36,
         false,
         50,
         3,
         tb::HiLo::none,
         1_gbp,
         {4, 2, 4, 4},
         1},
        {"on 15 a y of 6 steers to 21",
         tb::FeatureMode::feature,
         15,
         false,
         50,
         3,
         tb::HiLo::none,
         1_gbp,
         {2, 4, 6, 4},
         6},
        {"on 22 a z of 1 steers to 28",
         tb::FeatureMode::feature,
         22,
         false,
         50,
         3,
         tb::HiLo::none,
         1_gbp,
         {2, 4, 4, 1},
         6},
        {"on 37 nothing steers",
         tb::FeatureMode::feature,
         37,
         false,
         99,
         3,
         tb::HiLo::none,
         1_gbp,
         {6, 1, 1, 1},
         6},
        {"on 38 nothing steers",
         tb::FeatureMode::feature,
         38,
         false,
         99,
         3,
         tb::HiLo::none,
         1_gbp,
         {5, 1, 6, 6},
         5},
        {"hilo: no ties", tb::FeatureMode::hilo, 1, false, 50, 3, tb::HiLo::hi, 1_gbp, {3, 5, 4, 4, 4}, 5},
        {"prev 3, hi, 2.00, 95 per cent: a win is thrown again",
         tb::FeatureMode::hilo,
         1,
         false,
         95,
         3,
         tb::HiLo::hi,
         2_gbp,
         {5, 6, 3, 1, 4, 4, 4},
         1},
        {"the same just above 90 per cent",
         tb::FeatureMode::hilo,
         1,
         false,
         90.5f,
         3,
         tb::HiLo::hi,
         2_gbp,
         {5, 1, 4, 4, 4},
         1},
        {"at 90 per cent the win stands",
         tb::FeatureMode::hilo,
         1,
         false,
         90,
         3,
         tb::HiLo::hi,
         2_gbp,
         {5, 4, 4, 4},
         5},
        {"5.00 at 80 per cent loses",
         tb::FeatureMode::hilo,
         1,
         false,
         80,
         4,
         tb::HiLo::lo,
         5_gbp,
         {2, 6, 4, 4, 4},
         6},
        {"8.00 at 80 per cent loses",
         tb::FeatureMode::hilo,
         1,
         false,
         80,
         2,
         tb::HiLo::lo,
         8_gbp,
         {1, 3, 4, 4, 4},
         3},
        {"5.00 at 75 per cent may win",
         tb::FeatureMode::hilo,
         1,
         false,
         75,
         4,
         tb::HiLo::lo,
         5_gbp,
         {2, 4, 4, 4},
         2},
        {"prev 1 is never guarded",
         tb::FeatureMode::hilo,
         1,
         false,
         99,
         1,
         tb::HiLo::hi,
         8_gbp,
         {2, 4, 4, 4},
         2},
        {"lucky: a losing face is thrown again",
         tb::FeatureMode::hilo,
         1,
         true,
         99,
         3,
         tb::HiLo::hi,
         8_gbp,
         {1, 4, 4, 4, 6, 4, 4, 4},
         6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh Bench for each case, so no draw, timer or field carries over from the case
        // before.
        Bench b;
        start_bench(b);
        tb::Engine& e = b.e();
        board_at(b, c.mode, c.pos, c.lucky, c.payout);
        e.feature.prev_die = static_cast<tb::Integer>(c.prev);
        e.feature.hilo_choice = c.call;
        e.m.win_amount = c.win;
        // The draws are pushed here, so throw_die is called with an empty list and only checks
        // that all of them were used.
        for (int d : c.draws)
            b.random.push(d);
        EXPECT_EQ(throw_die(b, {}), c.face);
        // The die picture shows the final face: on 41 a drawn 5 becomes 1, so dicepic reads
        // dice1pic.
        EXPECT_EQ(e.feature_form.dicepic->picture, "dice" + std::to_string(c.face) + "pic");
    }
}

TEST(RollDie, ASteeredFaceShowsOnTheDieWhileTheNumberLabelsKeepTheDrawnOne) {
    Bench b;
    start_bench(b);
    tb::Engine& e = b.e();
    board_at(b, tb::FeatureMode::feature, 41, false, 50);
    // From 41 the drawn 5 is steered to 1, which reaches 42.
    EXPECT_EQ(throw_die(b, {5, 4, 4, 4}), 1);
    EXPECT_EQ(e.feature_form.dicepic->picture, "dice1pic");
    const tb::Rgb yellow{255, 255, 0};
    // The labels are indexed by face minus one: index 4, the drawn 5, is yellow, while index 0,
    // the steered 1, is not.
    EXPECT_EQ(e.feature_form.die_left[4]->fore, yellow);
    EXPECT_EQ(e.feature_form.die_right[4]->fore, yellow);
    EXPECT_NE(e.feature_form.die_left[0]->fore, yellow);
}

TEST(RollDie, TheMarkerIsSteeredOntoTheNextQuestionSquareAtItsRates) {
    // Every steering draw, each equally likely: the share of throws steered.
    struct Case {
        int pos;
        bool lucky;
        // How many of the six values of the square's steering draw make the marker land on the
        // next question square.
        int steered_in_six;
    };
    const Case cases[] = {{33, false, 3}, {29, true, 2},  {36, false, 3}, {20, false, 2},
                          {15, true, 1},  {27, false, 2}, {22, true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "square " << c.pos << " lucky " << c.lucky);
        int steered = 0;
        for (int d = 1; d <= 6; ++d) {
            Bench b;
            start_bench(b);
            tb::Engine& e = b.e();
            board_at(b, tb::FeatureMode::feature, c.pos, c.lucky, 90);
            // Squares from 29 up are steered by the second draw (x), squares up to 20 by the third
            // (y), and 21 to 28 by the fourth (z); the two unused steering draws stay at 4.
            const bool group_b = c.pos >= 29;
            const bool group_c = c.pos <= 20;
            // A drawn 2 reaches none of the question squares by itself.
            const int face =
                throw_die(b, {2, group_b ? d : 4, group_c ? d : 4, !group_b && !group_c ? d : 4});
            // The next question square: 21 from up to 20, 28 from up to 27, 34 from up to 33 and
            // 37 beyond; from 33 only a face of 1 counts as steered.
            const int target = c.pos <= 20 ? 21 : c.pos <= 27 ? 28 : c.pos <= 33 ? 34 : 37;
            // A bool adds as 0 or 1, so each steered throw adds one.
            steered += c.pos + face == target;
            (void)e;
        }
        // For example, on 33 when not lucky three of the six values steer, while on 29 when lucky
        // only two do.
        EXPECT_EQ(steered, c.steered_in_six);
    }
}

TEST(RollDie, StandingOn39To41AlwaysReaches42WhenTheBoardIsNotLucky) {
    for (int pos = 39; pos <= 41; ++pos)
        for (int d = 1; d <= 6; ++d) {
            SCOPED_TRACE(testing::Message() << pos << " " << d);
            Bench b;
            start_bench(b);
            board_at(b, tb::FeatureMode::feature, pos, false, 50);
            // The same value feeds the face and all three steering draws; every combination must
            // land exactly on 42, so the face is always 42 minus the square.
            EXPECT_EQ(pos + throw_die(b, {d, d, d, d}), 42);
        }
}

TEST(Movement, RunningPast42LightsTheJackpotAndStartsTheShowWithoutAnOffer) {
    Bench b;
    start_bench(b);
    tb::Engine& e = b.e();
    board_at(b, tb::FeatureMode::feature, 38, false, 50);
    e.feature_form.startbutton->enabled = true;
    // From 38 a 5 carries the marker to 43, past the last board square 42.
    b.random.push({5, 4, 4, 4});
    e.mouse_down("Feature", "startbutton");
    // Once the flashing lights run, the marker is expected to have finished on 43.
    run_until(b, [&] { return e.board_controls.flashing_lights.enabled(); });
    EXPECT_EQ(e.feature.board_pos, 43);
    EXPECT_EQ(e.feature_form.jackpotsquare.picture, "jpotlit");
    EXPECT_EQ(e.m.award_name, "jackpot");
    EXPECT_FALSE(e.feature_form.startbutton->enabled);
    // change_display stays off: no offer follows a run past 42.
    EXPECT_FALSE(e.board_controls.change_display.enabled());
    // One move sound for each square stepped, 39 through 43.
    EXPECT_EQ(count(b.audio.effects, "move"), 5);
}

TEST(Gamble, ACorrectCallStepsUpTheLadderFlashesAndThenOffersTheExchange) {
    Bench b;
    start_bench(b);
    tb::Engine& e = b.e();
    tb::FeatureForm& f = e.feature_form;
    open_board(b, 1.00_gbp, tb::FeatureMode::hilo, {3, 1, 1});
    // A drawn 5 is expected to win the hi call.
    b.random.push({5, 4, 4, 4});
    e.mouse_down("Feature", "hibutton");
    // Collect is shut off as soon as a call is made, while the die spins.
    EXPECT_FALSE(f.featurecollect->enabled);
    EXPECT_EQ(f.hibutton->picture, "hipiclight");
    run_until(b, [&] { return !e.dice.spin_dice.enabled(); });
    EXPECT_EQ(f.displayline.text, "       *** WINNER ***");
    // The win moves from 1.00 up one rung to 1.60; ladder[1] lights and ladder[0] goes out.
    EXPECT_EQ(e.m.win_amount, 1.60_gbp);
    EXPECT_TRUE(lit(*f.ladder[1]));
    EXPECT_FALSE(lit(*f.ladder[0]));
    EXPECT_FALSE(f.exchange_label(2).visible);
    // Changes in the visibility of exchange label 3 are counted at every scheduler step until the
    // exchange timer stops; six are expected.
    int toggles = 0;
    bool shown = f.exchange_label(3).visible;
    run_until(b, [&] {
        if (f.exchange_label(3).visible != shown) {
            shown = !shown;
            ++toggles;
        }
        return !e.gamble.exchange_timer.enabled();
    });
    EXPECT_EQ(toggles, 6);
    EXPECT_TRUE(f.exchange_label(2).visible);
    EXPECT_TRUE(f.exchange_label(9).visible);
    EXPECT_EQ(f.square(1).back, (tb::Rgb{255, 0, 0}));
    EXPECT_TRUE(f.exchangebutton->enabled);
    EXPECT_TRUE(f.featurecollect->enabled);
    EXPECT_TRUE(f.hibutton->enabled); // the die shows 5: both calls can be made
    EXPECT_TRUE(f.lobutton->enabled);
    EXPECT_TRUE(e.gamble.win_timer.enabled());
}

TEST(Gamble, AWrongCallLosesTheWinAndLightsLose) {
    Bench b;
    start_bench(b);
    tb::Engine& e = b.e();
    open_board(b, 2.00_gbp, tb::FeatureMode::hilo, {3, 1, 1});
    // A drawn 2 is expected to lose the hi call.
    b.random.push({2, 4, 4, 4});
    e.mouse_down("Feature", "hibutton");
    run_until(b, [&] { return !e.dice.spin_dice.enabled(); });
    EXPECT_EQ(e.feature_form.displayline.text, "       *** LOSER ***");
    EXPECT_TRUE(lit(*e.feature_form.losegamble));
    EXPECT_EQ(e.m.win_amount, 0.0_gbp);
    // With the win gone, the exit timer is left running to close the board.
    EXPECT_TRUE(e.board_controls.exittimer.enabled());
    EXPECT_EQ(count(b.audio.effects, "lose"), 1);
}

TEST(Gamble, TheFlashingAt800EndsWithItsLabelShownAndTheBoardLit) {
    Bench b;
    start_bench(b);
    tb::Engine& e = b.e();
    open_board(b, 6.00_gbp, tb::FeatureMode::hilo, {1, 1, 1});
    b.random.push({4, 4, 4, 4});
    e.mouse_down("Feature", "hibutton");
    // Wait first for the exchange flashing to start and then for it to end, since it begins only
    // after the spin.
    run_until(b, [&] { return e.gamble.exchange_timer.enabled(); });
    run_until(b, [&] { return !e.gamble.exchange_timer.enabled(); });
    // A correct call from 6.00 climbs one rung to 8.00.
    EXPECT_EQ(e.m.win_amount, 8.00_gbp);
    EXPECT_TRUE(e.feature_form.exchange_label(9).visible);
    EXPECT_EQ(e.feature_form.square(2).back, (tb::Rgb{255, 255, 0}));
}

TEST(Gamble, ACorrectCallFrom800WinsTheJackpotAndNoButtonComesBack) {
    Bench b;
    start_bench(b);
    tb::Engine& e = b.e();
    open_board(b, 8.00_gbp, tb::FeatureMode::hilo, {1, 1, 1});
    b.random.push({4, 4, 4, 4});
    e.mouse_down("Feature", "hibutton");
    run_until(b, [&] { return !e.dice.spin_dice.enabled(); });
    EXPECT_TRUE(lit(*e.feature_form.ladder[9]));
    // One more correct call from 8.00 gives 15.00 and lights the top rung, ladder[9].
    EXPECT_EQ(e.m.win_amount, 15.00_gbp);
    EXPECT_TRUE(e.board_controls.flashing_lights.enabled());
    // No exchange flashing starts, so no exchange is offered.
    EXPECT_FALSE(e.gamble.exchange_timer.enabled());
    // The board closes by itself; once it has unloaded, no control may be both clickable and
    // enabled.
    run_until(b, [&] { return !e.feature_form.loaded; });
    for (const tb::Control& c : e.feature_form.controls)
        EXPECT_FALSE(c.clickable && c.enabled) << c.name;
}

TEST(Gamble, TheSweepStopsAtEachRungsSquare) {
    struct Case {
        tb::Pence win;
        int square;
        int pounds;
        int lowest_dark; // the last square the sweep darkened
    };
    // At 3.60 the sweep stops on 21, leaving 20 lit above the marker.
    const Case cases[] = {{1.00_gbp, 1, 1, 2},   {1.60_gbp, 3, 2, 4},   {2.00_gbp, 10, 2, 11},
                          {3.00_gbp, 15, 3, 16}, {3.60_gbp, 19, 4, 21}, {4.00_gbp, 22, 4, 23},
                          {5.00_gbp, 24, 5, 25}, {6.00_gbp, 31, 6, 32}, {8.00_gbp, 36, 8, 37}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.win);
        Bench b;
        start_bench(b);
        tb::Engine& e = b.e();
        open_board(b, c.win, tb::FeatureMode::hilo, {3, 1, 1});
        // start_exchange switches the board to feature mode at once and shows EXCHANGING before
        // the sweep runs.
        e.gamble.start_exchange();
        EXPECT_EQ(e.m.feature_mode, tb::FeatureMode::feature);
        EXPECT_EQ(e.feature_form.displayline.text, "       * EXCHANGING *");
        // The sweep runs on exchange_effect; when it stops, the marker sits on the rung's square
        // with its pounds recorded and exchange_step back at 0.
        run_until(b, [&] { return !e.gamble.exchange_effect.enabled(); });
        EXPECT_EQ(e.feature.board_pos, c.square);
        EXPECT_EQ(e.feature.exchanged_pounds, c.pounds);
        EXPECT_EQ(e.feature.exchange_step, 0);
        // A square is dark exactly when it is at or above lowest_dark: with 1.00 on square 1,
        // squares 2 to 42 are dark and square 1 is not.
        for (int n = 1; n <= 42; ++n)
            EXPECT_EQ(e.feature_form.square(n).back ==
                          tb::square_colour(tb::square_info(n).group, tb::Shade::dark),
                      n >= c.lowest_dark)
                << "square " << n;
        EXPECT_TRUE(e.feature_form.startbutton->enabled);
        EXPECT_TRUE(e.dice.squareflash.enabled());
        EXPECT_TRUE(e.board_controls.change_display.enabled());
        // The start prompt is checked only for the case that ends on square 1.
        if (c.square == 1) {
            EXPECT_EQ(e.feature_form.displayline.text, "  TUMBLEBRASS - PRESS START");
        }
    }
}

TEST(Gamble, ExchangingAt160StartsOnThePoundSquareWithOnlyStartToPress) {
    Bench b;
    start_bench(b);
    tb::Engine& e = b.e();
    tb::FeatureForm& f = e.feature_form;
    // Sound is turned on so that the exchange effect and the tune commands are recorded.
    e.m.sound_mode = "on";
    open_board(b, 1.00_gbp, tb::FeatureMode::hilo, {3, 1, 1});
    b.random.push({5, 4, 4, 4});
    e.mouse_down("Feature", "hibutton");
    // The exchange button becomes usable only after the win flashing ends.
    run_until(b, [&] { return f.exchangebutton->enabled; });
    e.mouse_down("Feature", "exchangebutton");
    EXPECT_FALSE(f.exchangebutton->visible);
    EXPECT_EQ(count(b.audio.effects, "exchange"), 1);
    const tb::Millis t0 = e.scheduler.now();
    // Ten seconds of board texts after the press, long enough for the sweep and several turns of
    // the prompt.
    const auto texts = board_texts_until(b, [&] { return e.scheduler.now() > t0 + 10000; });
    EXPECT_EQ(e.feature.board_pos, 3);
    // The last tune command restarts the tune from its beginning.
    EXPECT_EQ(b.audio.tunes.back(), tb::TuneCommand::play_from_start);
    // The collect question alternates with MOVE ON, and each is expected at least twice within the
    // ten seconds.
    EXPECT_GE(count(texts, "        COLLECT 1.00"), 2);
    EXPECT_GE(count(texts, "       OR MOVE ON?"), 2);
    // Of the visible controls, only start may be clickable and enabled.
    for (const tb::Control& c : f.controls)
        if (c.clickable && c.enabled && c.visible) {
            EXPECT_EQ(c.name, "startbutton");
        }
}

TEST(Gamble, AFullTrailIsExchangedAtOnceAndPlayedFromStart) {
    Bench b;
    start_bench(b);
    tb::Engine& e = b.e();
    e.m.sound_mode = "on";
    // Opened in feature mode, the board plays the feature sound once and offers no collect and no
    // gamble.
    open_board(b, 1.00_gbp, tb::FeatureMode::feature, {3, 1, 1});
    EXPECT_EQ(count(b.audio.effects, "feature"), 1);
    EXPECT_FALSE(e.feature_form.featurecollect->enabled);
    EXPECT_FALSE(e.feature_form.hibutton->enabled);
    // The exchange runs by itself; the test only waits for start to become enabled.
    run_until(b, [&] { return e.feature_form.startbutton->enabled; });
    EXPECT_EQ(e.feature.board_pos, 1);
    EXPECT_EQ(e.feature_form.displayline.text, "  TUMBLEBRASS - PRESS START");
}

TEST(Gamble, ThePromptAsksHigherOrLowerFirstAndGambleOrExchangeLater) {
    Bench b;
    start_bench(b);
    tb::Engine& e = b.e();
    open_board(b, 1.00_gbp, tb::FeatureMode::hilo, {3, 1, 1});
    const tb::Millis t0 = e.scheduler.now();
    // Four prompt steps of 700 ms each.
    auto texts = board_texts_until(b, [&] { return e.scheduler.now() > t0 + 700 * 4; });
    EXPECT_EQ(texts,
              (std::vector<std::string>{"           HIGHER", "             OR", "           LOWER", " "}));
    b.random.push({5, 4, 4, 4});
    e.mouse_down("Feature", "hibutton");
    const tb::Millis from = e.scheduler.now();
    texts = board_texts_until(b, [&] { return e.scheduler.now() >= from + 5000; });
    // After a win the prompt turns to the exchange question, shown once in five seconds, and
    // HIGHER is not shown again.
    EXPECT_EQ(count(texts, "          EXCHANGE"), 1);
    EXPECT_EQ(count(texts, "           HIGHER"), 0);
}
