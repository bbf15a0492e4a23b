// awards_test.cpp: the board's named awards, from the collect press through
// their intro and stop to the win they leave.
#include "board_bench.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace tbtest;

namespace {

// The award intro is twenty steps of 150 ms, or 3000 ms, from the collect press to the step that
// starts the award.
constexpr tb::Millis intro_ms = 20 * 150;

// The board opened for features (with `entry` exchanged) and the marker set
// down on `square` as a landing would.
tb::Engine& land_on(Bench& b, int square, tb::Pence entry = 1.00_gbp) {
    // A second landing on the same bench skips start_bench, so state left by an earlier award,
    // such as the Cash Dash step counter, carries over.
    if (!b.e().main_form.loaded)
        start_bench(b);
    tb::Engine& e = b.e();
    open_board(b, entry, tb::FeatureMode::feature, {3, 1, 1});
    // Waiting for the exchange effect to end leaves the board idle before the marker is placed.
    run_until(b, [&] { return !e.gamble.exchange_effect.enabled(); });
    // The display changer and the square flash are stopped, so afterwards only the award's own
    // timers write the display line and the squares.
    e.board_controls.change_display.stop();
    e.dice.squareflash.stop();
    e.feature.board_pos = static_cast<tb::Integer>(square);
    // land_on_square runs the landing for board_pos as if the marker had arrived there.
    e.dice.land_on_square();
    return e;
}

// Collects the award and plays its intro up to its start step.
void collect_through_intro(Bench& b) {
    b.e().mouse_down("Feature", "featurecollect");
    // Advancing exactly intro_ms leaves the award at its start step, with the stop button enabled.
    b.e().advance(intro_ms);
}

void press_stop(Bench& b) {
    b.e().click("Feature", "stopfeature");
}

bool lamp(tb::Engine& e, int index) {
    // Lamps are numbered 1 to 10 as on the ladder, while the ladder vector counts from 0.
    return lit(*e.feature_form.ladder[static_cast<std::size_t>(index - 1)]);
}

int lit_lamps(tb::Engine& e) {
    int n = 0;
    for (int i = 1; i <= 10; ++i)
        n += lamp(e, i) ? 1 : 0;
    return n;
}

void until_closed(Bench& b) {
    run_until(b, [&] { return !b.e().feature_form.loaded; });
}

void expect_paid(Bench& b, tb::Pence pounds) {
    // Waiting for the board to close first runs the whole exit sequence, so the win checked is the
    // final one.
    until_closed(b);
    EXPECT_EQ(b.e().m.win_amount, pounds);
    // The win-to-bank timer runs only when something was won, so a zero payout must leave it off.
    EXPECT_EQ(b.e().money.wintobank.enabled(), pounds > 0_gbp);
}

bool jackpot_running(tb::Engine& e) {
    // A board jackpot counts as running when the award is named jackpot, the board's lights flash
    // and the stop button is disabled.
    return e.m.award_name == "jackpot" && e.board_controls.flashing_lights.enabled() &&
           !e.feature_form.stopfeature->enabled;
}

} // namespace

TEST(AwardIntro, ShowsTheTakenTextFlashesGetReadyAndStartsTheAward) {
    struct Case {
        int square;
        const char* taken;
        const char* started;
    };
    // Each landing square has its own taken text and start text. Between them the intro flashes
    // GET READY and a blank five times, giving 12 texts in all.
    const Case cases[] = {
        {4, "    * TAKEN CASH SHOT *", "     YOU HAVE 3 SHOTS"},
        {6, "    * TAKEN FAST CASH *", "         FAST CASH!"},
        {20, "   * TAKEN CASH STOPPER *", "      * CASH STOPPER *"},
        {41, "    TAKEN SUPER REPEATER", "     * SUPER REPEATER *"},
        {23, "    * TAKEN CASH DASH *", "       * CASH DASH *"},
        {18, "  * TAKEN JACKPOT DASH *", "    * JACKPOT DASH *"},
        {11, "    TAKEN ALL OR NOTHING", "    * HIT THE JACKPOT *"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.square);
        Bench b;
        tb::Engine& e = land_on(b, c.square);
        ASSERT_TRUE(e.feature_form.featurecollect->enabled);
        e.mouse_down("Feature", "featurecollect");
        // t0 is taken after the press, so the texts collected cover exactly intro_ms of the intro.
        const tb::Millis t0 = e.scheduler.now();
        EXPECT_FALSE(e.feature_form.stopfeature->enabled);
        const auto texts = board_texts_until(b, [&] { return e.scheduler.now() >= t0 + intro_ms; });
        std::vector<std::string> want = {c.taken};
        for (int i = 0; i < 5; ++i) {
            want.push_back("       * GET READY *");
            want.push_back(" ");
        }
        want.push_back(c.started);
        EXPECT_EQ(texts, want);
        // The stop button is enabled only once the award starts, and nothing has been won yet.
        EXPECT_TRUE(e.feature_form.stopfeature->enabled);
        EXPECT_EQ(e.m.win_amount, 0.0_gbp);
    }
}

// Cash Shot

TEST(CashShot, ThreeMissesAtTheFirstRungPayNothing) {
    // Three presses with no lamp lit spend all three chances on the first rung.
    Bench b;
    tb::Engine& e = land_on(b, 4);
    collect_through_intro(b);
    for (int i = 0; i < 3; ++i)
        press_stop(b);
    EXPECT_EQ(e.feature_form.displayline.text, "          UNLUCKY");
    EXPECT_FALSE(e.cash_features.cashshot.enabled());
    EXPECT_EQ(b.audio.effects.back(), "lose");
    expect_paid(b, 0_gbp);
    EXPECT_TRUE(e.main_form.start.enabled);
}

TEST(CashShot, AHitResetsTheChancesAndOnlyALitLampCounts) {
    Bench b;
    tb::Engine& e = land_on(b, 4);
    collect_through_intro(b);
    press_stop(b); // a miss: the lamp has not lit yet
    // A miss costs one of the three chances.
    EXPECT_EQ(e.feature.chances_left, 2);
    e.advance(220); // the press shortened the flash to 220 ms
    EXPECT_EQ(e.feature_form.displayline.text, "   YOU HAVE 2 CHANCES LEFT");
    ASSERT_TRUE(lamp(e, 1));
    // Pressing while the first lamp is lit wins its rung: the win becomes 1.00, the chances go
    // back to three and the ladder value moves on to the next rung's 1.60.
    press_stop(b);
    EXPECT_EQ(e.feature_form.displayline.text, "      * W I N N E R *");
    EXPECT_EQ(e.feature.chances_left, 3);
    EXPECT_EQ(e.m.win_amount, 1.00_gbp);
    EXPECT_EQ(e.feature.ladder_value, 1.60_gbp);
    EXPECT_EQ(b.audio.effects.back(), "win");
    // A second press before the next tick meets the next rung's dark lamp.
    press_stop(b);
    // The miss costs a chance, the win stays at 1.00, and lamp 1 stays lit as the rung already
    // won.
    EXPECT_EQ(e.feature.chances_left, 2);
    EXPECT_EQ(e.m.win_amount, 1.00_gbp);
    EXPECT_TRUE(lamp(e, 1));
    EXPECT_FALSE(lamp(e, 2));
    press_stop(b);
    // Each press shortens the flash by 20 ms from 240, and the fourth press so far brings it to
    // 160.
    EXPECT_EQ(e.cash_features.cashshot.interval(), 160);
    e.advance(160);
    EXPECT_EQ(e.feature_form.displayline.text, "       LAST CHANCE !");
    ASSERT_TRUE(lamp(e, 2));
    // A hit with the last chance still pays the rung just hit.
    press_stop(b);
    // The hit with the last chance ends the shot at once instead of resetting the chances.
    EXPECT_FALSE(e.cash_features.cashshot.enabled());
    expect_paid(b, 2.00_gbp); // 1.60 topped up to a whole pound
}

TEST(CashShot, TheFlashQuickensBy20MsAPressDownTo40) {
    Bench b;
    tb::Engine& e = land_on(b, 4);
    collect_through_intro(b);
    // Hit and miss in turn: the chances never run out.
    for (int press = 1; press <= 12; ++press) {
        // Odd presses wait for the lit lamp and hit. Even presses come at once and miss on the
        // next rung's dark lamp, so the chances go 3, 2, 3, 2 and never run out.
        if (press % 2 == 1)
            run_until(b, [&] { return e.cash_features.ladder_lamp_lit; });
        press_stop(b);
        // The interval after press n is 240 − 20n, held at 40: press 10 reaches 40, and presses 11
        // and 12 stay there.
        EXPECT_EQ(e.cash_features.cashshot.interval(), std::max(240 - 20 * press, 40)) << press;
    }
    // After twelve presses the shot still runs, because no three misses came in a row.
    EXPECT_TRUE(e.cash_features.cashshot.enabled());
    EXPECT_EQ(e.m.win_amount, 4.00_gbp); // six rungs won
}

TEST(CashShot, OnlyAPressOnTheLitJackpotLampWinsTheJackpot) {
    struct Case {
        bool lamp_lit;
        int chances;
        bool jackpot;
    };
    const Case cases[] = {{true, 3, true}, {true, 1, true}, {false, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lamp_lit << " " << c.chances);
        Bench b;
        tb::Engine& e = land_on(b, 4);
        collect_through_intro(b);
        // The ladder is set at its top rung, worth 15.00, with 8.00 already won, so the press
        // lands on the jackpot lamp.
        e.feature.ladder_value = 15.00_gbp;
        e.m.win_amount = 8.00_gbp;
        e.feature.chances_left = static_cast<tb::Integer>(c.chances);
        // One 240 ms tick lights lamp 10; the unlit case takes a second tick, which puts it out
        // again.
        e.advance(240);
        ASSERT_TRUE(lamp(e, 10));
        if (!c.lamp_lit)
            e.advance(240);
        press_stop(b);
        EXPECT_EQ(jackpot_running(e), c.jackpot);
        // A miss with one chance left goes to the exit sequence and keeps the 8.00 already won,
        // while a hit starts the board jackpot and pays 15.00.
        EXPECT_EQ(e.board_controls.exittimer.enabled(), !c.jackpot);
        until_closed(b);
        EXPECT_EQ(e.m.win_amount, c.jackpot ? 15.00_gbp : 8.00_gbp);
    }
}

// Fast Cash

TEST(FastCash, TheBarMovesByTheDrawAndItsTopLampIsTheWin) {
    struct Case {
        const char* what;
        int level;
        tb::Direction direction_before;
        int draw;
        int level_after;
        tb::Pence win;
        int top_lamp; // 0 for none
    };
    // Each row sets the bar's level and direction and queues one draw, then a single 15 ms tick
    // moves the bar. The win follows the top lit lamp, which need not be the new level: at 4 going
    // up the level becomes 5, yet lamp 4 is the top and pays 3.00.
    const Case cases[] = {
        {"at 10 going up stays at 10", 10, tb::Direction::up, 1, 10, 15.00_gbp, 10},
        {"at 1 going down pays nothing", 1, tb::Direction::up, 1, 1, 0.00_gbp, 0},
        {"low levels go up on 3 or 4", 2, tb::Direction::down, 3, 3, 2.00_gbp, 2},
        {"at 4 the direction stays", 4, tb::Direction::up, 1, 5, 3.00_gbp, 4},
        {"at 4 going down", 4, tb::Direction::down, 4, 3, 2.00_gbp, 3},
        {"m360 on top pays 4.00", 5, tb::Direction::down, 2, 6, 4.00_gbp, 5},
        {"high levels go down on 3 or 4", 7, tb::Direction::up, 4, 6, 4.00_gbp, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bench b;
        tb::Engine& e = land_on(b, 6);
        collect_through_intro(b);
        // Collecting Fast Cash stops the tune and plays the fastcash effect.
        EXPECT_EQ(b.audio.tunes.back(), tb::TuneCommand::stop);
        EXPECT_EQ(b.audio.effects.back(), "fastcash");
        // The bar below the level is lit, as the climb there left it.
        for (int i = 1; i < c.level; ++i)
            e.board.set_ladder_lamp(*e.feature_form.ladder[static_cast<std::size_t>(i - 1)], true);
        // award_step is the bar's level.
        e.feature.award_step = static_cast<tb::Integer>(c.level);
        e.m.fastcash_direction = c.direction_before;
        b.random.push(c.draw);
        e.advance(15);
        EXPECT_EQ(e.feature.award_step, c.level_after);
        EXPECT_EQ(e.m.win_amount, c.win);
        int top = 0;
        for (int i = 1; i <= 10; ++i)
            if (lamp(e, i))
                top = i;
        EXPECT_EQ(top, c.top_lamp);
        // The stop press ends Fast Cash with the shots effect and pays the win the bar showed.
        press_stop(b);
        EXPECT_FALSE(e.cash_features.fastcash.enabled());
        EXPECT_FALSE(e.feature_form.stopfeature->enabled);
        EXPECT_EQ(b.audio.effects.back(), "shots");
        expect_paid(b, c.win);
    }
}

// Cash Stoppa

TEST(CashStoppa, PaysItsOwnValueOfTheLampItStopsOn) {
    struct Case {
        int draw;
        tb::Pence win;
        const char* text;
    };
    const Case cases[] = {
        {5, 3.00_gbp, "     YOU HAVE WON 3.00"},
        {2, 2.00_gbp, "     YOU HAVE WON 2.00"},
        {10, 15.00_gbp, "     YOU HAVE WON 15.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.draw);
        Bench b;
        tb::Engine& e = land_on(b, 20);
        collect_through_intro(b);
        // Two draws are queued; the 7 is used first, and the second draw decides the lamp the
        // light stands on: lamp 5 pays 3.00, lamp 2 pays 2.00 and lamp 10 pays 15.00.
        b.random.push({7, c.draw});
        e.advance(200);
        // Exactly one lamp is lit, the one drawn, and the ping effect plays.
        EXPECT_EQ(lit_lamps(e), 1);
        EXPECT_TRUE(lamp(e, c.draw));
        EXPECT_EQ(b.audio.effects.back(), "ping");
        press_stop(b);
        EXPECT_EQ(e.feature_form.displayline.text, c.text);
        EXPECT_FALSE(e.cash_features.cashstopper.enabled());
        expect_paid(b, c.win);
    }
}

// Super Repeater

TEST(SuperRepeater, StopsOnM5M6M8OrTheJackpot) {
    struct Case {
        int ticks;
        tb::Pence win; // 0: the jackpot
    };
    // The light moves on every 100 ms through four prizes: 5.00, 6.00, 8.00 and the jackpot. Four
    // ticks on, it is back at 5.00.
    const Case cases[] = {{0, 5.00_gbp}, {1, 6.00_gbp}, {2, 8.00_gbp}, {3, 0_gbp}, {4, 5.00_gbp}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ticks);
        Bench b;
        tb::Engine& e = land_on(b, 41);
        collect_through_intro(b);
        e.advance(100 * c.ticks);
        EXPECT_EQ(lit_lamps(e), 1);
        press_stop(b);
        EXPECT_FALSE(e.cash_features.super_repeater.enabled());
        // A 0 win marks the jackpot case, which ends in a board jackpot instead of a banked win.
        if (c.win == 0_gbp) {
            EXPECT_TRUE(jackpot_running(e));
            continue;
        }
        // Banked at once, without the exit sequence, and the key stays for the repeat chance.
        EXPECT_FALSE(e.feature_form.loaded);
        EXPECT_TRUE(e.money.wintobank.enabled());
        EXPECT_EQ(e.m.award_name, "superrepeater");
        EXPECT_EQ(e.m.win_amount, c.win);
    }
}

// Cash Ladder Repeater

TEST(CashLadderRepeater, PaysTheExchangedWinInWholePounds) {
    struct Case {
        tb::Pence entry;
        tb::Pence win;
    };
    // With no stop press, the award pays the exchanged entry rounded up to whole pounds: 3.60 pays
    // 4.00, while 1.00 and 2.00 pay themselves.
    const Case cases[] = {{1.00_gbp, 1.00_gbp}, {3.60_gbp, 4.00_gbp}, {2.00_gbp, 2.00_gbp}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        Bench b;
        tb::Engine& e = land_on(b, 16, c.entry);
        collect_through_intro(b);
        EXPECT_EQ(e.m.award_name, "cashladder");
        // The exit sequence is already running when the intro ends, with nothing pressed.
        EXPECT_TRUE(e.board_controls.exittimer.enabled());
        expect_paid(b, c.win);
        // award_name still reads cashladder after the board closes.
        EXPECT_EQ(e.m.award_name, "cashladder");
    }
}

// Cash Dash

TEST(CashDash, TheFirstTickOfAGameShowsNothingAndASecondDashCarriesOn) {
    Bench b;
    tb::Engine& e = land_on(b, 23);
    collect_through_intro(b);
    // The first tick after the intro still shows the award's name and wins nothing.
    e.advance(100);
    EXPECT_EQ(e.feature_form.displayline.text, "       * CASH DASH *");
    EXPECT_EQ(e.m.win_amount, 0.0_gbp);
    // The second tick shows the first figure, 0.20, yet the win is already 1.00, because the win
    // comes from a table and not from the figure.
    e.advance(100);
    EXPECT_EQ(e.feature_form.displayline.text, "          * 0.20 *");
    EXPECT_EQ(e.m.win_amount, 1.00_gbp);
    // Five more ticks reach 3.00, and stopping there pays exactly 3.00.
    e.advance(100 * 5);
    EXPECT_EQ(e.feature_form.displayline.text, "          * 3.00 *");
    press_stop(b);
    expect_paid(b, 3.00_gbp);
    // Landing again on the same bench keeps the step counter, so the new dash's first tick shows
    // the next figure, 3.60, and wins 4.00, with no idle tick.
    land_on(b, 23);
    collect_through_intro(b);
    e.advance(100);
    EXPECT_EQ(e.feature_form.displayline.text, "          * 3.60 *");
    EXPECT_EQ(e.m.win_amount, 4.00_gbp);
}

TEST(CashDash, PaysTheTablesWinNotTheFigureShown) {
    struct Case {
        int step;
        const char* shown;
        tb::Pence win;
    };
    // The step counter is set before the intro, so the first tick shows that step's figure. The
    // table win can be above or below it: 9.80 pays 15.00, and 7.20 pays 7.00.
    const Case cases[] = {
        {15, "          * 9.80 *", 15.00_gbp}, {11, "          * 7.20 *", 7.00_gbp},
        {7, "          * 3.60 *", 4.00_gbp},   {20, "          * 1.80 *", 2.00_gbp},
        {30, "          * 0.50 *", 1.00_gbp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        Bench b;
        tb::Engine& e = land_on(b, 23);
        e.dash_features.cashdash_step = static_cast<tb::Integer>(c.step);
        collect_through_intro(b);
        e.advance(100);
        EXPECT_EQ(e.feature_form.displayline.text, c.shown);
        // The counter runs from 1 to 30 and wraps from 30 back to 1.
        EXPECT_EQ(e.dash_features.cashdash_step, c.step == 30 ? 1 : c.step + 1);
        press_stop(b);
        EXPECT_FALSE(e.dash_features.cashdash.enabled());
        expect_paid(b, c.win);
    }
}

// Jackpot Dash

TEST(JackpotDash, ThePayoutAndTheLitSquareDecide) {
    struct Case {
        float payout;
        int ticks; // 1: the £1 square lit; 2: the jackpot square lit
        bool jackpot;
    };
    // At payout_percent 80.5 the jackpot is never won; at 80.0 it is won only when the jackpot
    // square is lit.
    const Case cases[] = {{80.5f, 1, false}, {80.5f, 2, false}, {80.0f, 1, false}, {80.0f, 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.payout << " " << c.ticks);
        Bench b;
        tb::Engine& e = land_on(b, 18);
        e.m.payout_percent = c.payout;
        collect_through_intro(b);
        // Dash ticks are 120 ms: one tick lights square 3 in light green, and two move the light
        // on to the jackpot square.
        e.advance(120 * c.ticks);
        const bool pound_lit = e.feature_form.square(3).back == tb::Rgb{128, 255, 128};
        EXPECT_EQ(pound_lit, c.ticks == 1);
        EXPECT_EQ(e.feature_form.jackpotsquare.picture, c.ticks == 1 ? "jpot" : "jpotlit");
        press_stop(b);
        EXPECT_FALSE(e.dash_features.power_gamble.enabled());
        if (c.jackpot) {
            while (e.scheduler.frozen()) // the jackpot waits for the next whole second
                e.advance(1);
            EXPECT_TRUE(jackpot_running(e));
            continue;
        }
        // Without a jackpot, nothing waits for the next whole second.
        EXPECT_FALSE(e.scheduler.frozen());
        EXPECT_EQ(e.feature_form.displayline.text, "     YOU HAVE WON \xC2\xA3"
                                                   "1.00");
        // Above 80, the stop leaves square 3 dark green and the jackpot square unlit, even when
        // the light was on the jackpot.
        if (c.payout > 80) {
            EXPECT_EQ(e.feature_form.square(3).back, (tb::Rgb{0, 128, 0}));
            EXPECT_EQ(e.feature_form.jackpotsquare.picture, "jpot");
        }
        expect_paid(b, 1.00_gbp);
    }
}

TEST(JackpotDash, TheJackpotIsShownThroughTheWholeSecondWaitAndPlayedWhenItEnds) {
    // Stopped 220 ms into a second: "JACKPOT" stands for the 780 ms wait,
    // then the board jackpot begins, its lights one interval later.
    Bench b;
    tb::Engine& e = land_on(b, 18);
    e.m.payout_percent = 80;
    collect_through_intro(b);
    e.advance(120 * 2);
    // set_time_of_day_at_start(220 − now) puts the press 220 ms into a second, so the wait to the
    // next whole second is 1000 − 220 = 780 ms.
    e.scheduler.set_time_of_day_at_start(220 - e.scheduler.now());
    // Clearing the effects lets the test prove that no sound plays during the wait.
    b.audio.effects.clear();
    press_stop(b);
    EXPECT_TRUE(e.scheduler.frozen());
    EXPECT_EQ(e.feature_form.displayline.text, "          JACKPOT");
    EXPECT_TRUE(b.audio.effects.empty());
    EXPECT_FALSE(e.board_controls.flashing_lights.enabled());
    // At 779 ms the display still shows JACKPOT and no effect has played; the next millisecond
    // ends the wait.
    e.advance(779);
    EXPECT_EQ(e.feature_form.displayline.text, "          JACKPOT");
    EXPECT_TRUE(b.audio.effects.empty());
    e.advance(1);
    EXPECT_EQ(e.feature_form.displayline.text, "      JACKPOT REPEATER");
    EXPECT_EQ(b.audio.effects, std::vector<std::string>{"jackpot"});
    // The board jackpot pays 15.00 as soon as it begins.
    EXPECT_EQ(e.m.win_amount, 15.00_gbp);
    ASSERT_TRUE(e.board_controls.flashing_lights.enabled());
    const tb::Rgb first_square = e.feature_form.square(1).back;
    // The lights' interval is 200 ms: 199 ms after the jackpot begins, square 1 is unchanged, and
    // one millisecond later it has changed.
    e.advance(199);
    EXPECT_EQ(e.feature_form.square(1).back, first_square);
    e.advance(1);
    EXPECT_NE(e.feature_form.square(1).back, first_square); // the lights' first tick
}

// All or Nothing

TEST(AllOrNothing, OnlyTheTickAfterTheJackpotLitWins) {
    struct Case {
        int ticks;
        bool jackpot;
    };
    // Ticks are 50 ms. Only ticks 8 and 22, fourteen apart, fall right after the jackpot square
    // lit; ticks 7 and 9, on either side of 8, lose.
    const Case cases[] = {{0, false}, {7, false}, {8, true}, {9, false}, {22, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ticks);
        Bench b;
        tb::Engine& e = land_on(b, 11);
        collect_through_intro(b);
        // Square 3 is black when the award starts.
        EXPECT_EQ(e.feature_form.square(3).back, (tb::Rgb{0, 0, 0}));
        e.advance(50 * c.ticks);
        press_stop(b);
        EXPECT_FALSE(e.dash_features.allornothing.enabled());
        if (c.jackpot) {
            EXPECT_EQ(e.feature_form.jackpotsquare.picture, "jpotlit");
            EXPECT_TRUE(jackpot_running(e));
            continue;
        }
        // Any other stop shows LOSER and pays nothing.
        EXPECT_EQ(e.feature_form.displayline.text, "       *** LOSER ***");
        expect_paid(b, 0_gbp);
    }
}

TEST(AllOrNothing, TheLightClimbsTheMoneySquaresAndFallsBack) {
    Bench b;
    tb::Engine& e = land_on(b, 11);
    collect_through_intro(b);
    const tb::Rgb red{255, 0, 0}, black{0, 0, 0};
    // After four 50 ms ticks, steps 0 to 3, square 17 is red and square 24 is still black.
    e.advance(50 * 4); // steps 0..3
    EXPECT_EQ(e.feature_form.square(17).back, red);
    EXPECT_EQ(e.feature_form.square(24).back, black);
    // After ten more ticks, at step 13, square 3 is red while squares 38 and 10 are black and the
    // jackpot square is unlit.
    e.advance(50 * 10); // up to step 13
    EXPECT_EQ(e.feature_form.square(38).back, black);
    EXPECT_EQ(e.feature_form.square(10).back, black);
    EXPECT_EQ(e.feature_form.square(3).back, red);
    EXPECT_EQ(e.feature_form.jackpotsquare.picture, "jpot");
}

// Money Belt

TEST(MoneyBelt, EveryBeltIsTheTableLaidOutIn247Characters) {
    for (bool super : {false, true})
        for (int n = 1; n <= 5; ++n) {
            SCOPED_TRACE(testing::Message() << super << " " << n);
            // Each belt is 247 characters: nine leading spaces, then 27 four-character values at
            // offsets 9, 18, … 243. Each value is followed by five spaces, except the last, which
            // ends the string.
            const std::string& belt = tb::belt(super, n);
            ASSERT_EQ(belt.size(), 247u);
            EXPECT_EQ(belt.substr(0, 9), std::string(9, ' '));
            std::vector<int> values;
            for (std::size_t at = 9; at < belt.size(); at += 9) {
                auto v = tb::belt_value_pence(belt.substr(at, 4));
                ASSERT_TRUE(v.has_value()) << at;
                values.push_back(*v);
                // The last value starts at 243 and ends at 247, so it has no gap after it.
                if (at + 4 < belt.size()) {
                    EXPECT_EQ(belt.substr(at + 4, 5), std::string(5, ' '));
                }
            }
            ASSERT_EQ(values.size(), 27u);
            int low = 100000, high = 0;
            // Every run of three neighbouring values, the three a stop reads, is summed. The sums
            // stay between 50 and 620 pence on the Money Belts and between 220 and 1040 on the
            // Super ones.
            for (std::size_t i = 0; i + 2 < values.size(); ++i) {
                const int sum = values[i] + values[i + 1] + values[i + 2];
                low = std::min(low, sum);
                high = std::max(high, sum);
            }
            EXPECT_GE(low, super ? 220 : 50);
            EXPECT_LE(high, super ? 1040 : 620);
        }
    // The first belt opens with nine spaces, 0.60, five spaces and 0.40.
    EXPECT_EQ(tb::belt(false, 1).substr(0, 22), "         0.60     0.40");
    // substr(238) is the last nine characters: five spaces and the final value.
    EXPECT_EQ(tb::belt(true, 2).substr(238), "     1.00");
}

TEST(MoneyBelt, EveryBeltHoldsItsTwentySevenValuesInOrder) {
    struct Belt {
        bool super;
        int n;
        const char* values;
    };
    // clang-format off
    const Belt belts[] = {
        {false, 1, "0.60 0.40 0.80 0.20 1.00 0.60 0.40 0.90 0.60 1.10 0.30 0.20 1.10 0.50 0.80 0.20 2.70 0.60 0.20 0.20 0.20 0.40 2.00 0.20 0.80 0.30 1.00"},
        {false, 2, "0.20 0.80 1.00 1.00 0.60 1.00 0.40 0.20 0.40 1.30 0.30 0.40 1.20 0.30 0.80 1.00 1.60 0.40 0.80 0.20 0.40 0.40 2.00 2.20 0.80 0.30 2.00"},
        {false, 3, "1.00 0.60 0.20 2.20 0.20 0.40 0.60 1.10 0.80 0.80 0.30 0.20 1.10 0.50 0.80 0.20 1.50 0.20 1.20 1.20 0.40 0.60 2.20 0.20 0.20 0.10 0.80"},
        {false, 4, "0.40 0.60 1.20 1.20 0.80 0.20 0.60 1.20 0.80 0.80 0.30 0.20 1.00 0.60 0.60 0.20 0.40 0.20 0.80 0.40 0.80 0.20 1.00 0.20 0.40 0.20 1.00"},
        {false, 5, "0.80 0.20 1.60 0.20 0.80 1.20 0.60 0.90 0.20 3.00 0.40 0.40 1.20 0.20 0.80 0.40 0.60 0.80 0.80 0.40 0.80 0.20 0.40 0.20 3.00 0.20 3.00"},
        {true, 1, "2.40 1.00 1.80 0.60 1.00 0.60 2.40 0.90 2.60 1.10 1.00 2.20 3.20 1.50 0.60 1.20 3.70 0.60 1.20 1.20 0.80 1.40 2.00 0.20 4.80 1.30 2.00"},
        {true, 2, "1.00 1.40 2.00 1.80 1.00 1.60 1.40 0.80 2.40 1.10 0.30 4.20 1.10 1.50 0.80 2.20 3.70 0.60 1.60 1.20 0.60 1.20 2.00 0.20 8.00 1.40 1.00"},
        {true, 3, "2.00 1.20 2.20 0.40 2.00 2.60 2.20 0.70 2.00 1.40 1.60 2.00 1.20 3.00 0.60 3.20 3.70 1.60 1.20 1.20 0.80 4.00 1.60 0.20 4.80 1.30 0.20"},
        {true, 4, "2.20 1.60 1.40 2.00 1.10 1.60 1.40 0.60 2.20 1.10 0.30 4.20 4.00 1.50 0.80 4.20 3.70 0.60 1.80 1.20 0.80 1.40 2.00 0.20 2.80 1.20 0.80"},
        {true, 5, "1.50 1.80 1.80 2.20 1.00 2.60 1.20 0.50 1.60 1.20 2.00 3.20 1.60 2.00 0.60 5.40 1.20 2.60 1.20 1.20 0.60 1.40 2.40 0.20 4.60 2.20 1.00"},
    };
    // clang-format on
    for (const Belt& want : belts) {
        SCOPED_TRACE(testing::Message() << (want.super ? "Super Money Belt " : "Money Belt ") << want.n);
        std::istringstream values(want.values);
        const std::string& belt = tb::belt(want.super, want.n);
        ASSERT_EQ(belt.size(), 247u);
        // Value k of the list is compared with the four characters at 9 + 9(k − 1).
        std::size_t at = 9;
        int seen = 0;
        for (std::string value; values >> value; at += 9) {
            ++seen;
            EXPECT_EQ(belt.substr(at, 4), value) << "value " << seen;
        }
        // Each belt has exactly 27 values, none missing and none extra.
        EXPECT_EQ(seen, 27);
    }
}

TEST(MoneyBelt, ValuesAreReadWithAPointWhateverTheSettings) {
    // Only the first four characters are read, so "0.10     1" is 10 pence; a comma, a leading
    // space or a missing last digit gives no value.
    EXPECT_EQ(tb::belt_value_pence("2.70"), 270);
    EXPECT_EQ(tb::belt_value_pence("0.10     1"), 10);
    EXPECT_EQ(tb::belt_value_pence("2,70"), std::nullopt);
    EXPECT_EQ(tb::belt_value_pence(" 2.7"), std::nullopt);
    EXPECT_EQ(tb::belt_value_pence("2."), std::nullopt);
}

TEST(MoneyBelt, LeftAloneTheFirstBeltEndsOnItsLastThreeValues) {
    for (char point : {'.', ','}) {
        SCOPED_TRACE(point);
        Bench b;
        tb::Engine& e = land_on(b, 14);
        // decimal_point changes only how the sum is shown: the display still matches the belt text
        // with its points, and the payout is the same.
        e.decimal_point = point;
        e.mouse_down("Feature", "featurecollect");
        EXPECT_EQ(e.m.award_name, "moneybelt");
        // The draw picks the belt; 1 here gives the first Money Belt.
        b.random.push(1);
        // belt_state 1 is the running belt, with the stop button enabled.
        run_until(b, [&] { return e.money_belt.belt_state == 1; });
        EXPECT_TRUE(e.feature_form.stopfeature->enabled);
        // The belt stops itself when its last 26 characters fill the display.
        run_until(b, [&] { return e.money_belt.belt_state == 2; });
        // belt_step counts from 1: step 222 shows the text from index 221, the last 26 characters
        // (247 − 221).
        EXPECT_EQ(e.money_belt.belt_step, 222);
        EXPECT_EQ(e.feature_form.displayline.text, tb::belt(false, 1).substr(221));
        const auto texts = board_texts_until(b, [&] { return e.money_belt.belt_state == 4; });
        // The texts up to state 4 end with the belt's last three values, 0.80, 0.30 and 1.00,
        // written with the machine's decimal point.
        EXPECT_EQ(texts.back(), point == '.' ? "   0.80  +  0.30  +  1.00" : "   0,80  +  0,30  +  1,00");
        EXPECT_FALSE(e.feature_form.stopfeature->enabled);
        // The fastcash effect plays twice, and boing is the last sound by state 4.
        EXPECT_EQ(count(b.audio.effects, "fastcash"), 2);
        EXPECT_EQ(b.audio.effects.back(), "boing");
        // The sum stays for five ticks of 150 ms, EQUALS for five more, and then the total 2.10
        // appears with the win effect.
        e.advance(150 * 5);
        EXPECT_EQ(e.feature_form.displayline.text, texts.back());
        e.advance(150);
        EXPECT_EQ(e.feature_form.displayline.text, "           EQUALS");
        e.advance(150 * 4);
        EXPECT_EQ(e.feature_form.displayline.text, "           EQUALS");
        e.advance(150);
        EXPECT_EQ(e.feature_form.displayline.text, point == '.' ? "           2.10" : "           2,10");
        EXPECT_EQ(b.audio.effects.back(), "win");
        expect_paid(b, 3.00_gbp); // 2.10 and a bonus of 0.90
    }
}

TEST(MoneyBelt, AStopCreepsOnToAGapAndReadsTheThreeValuesThere) {
    struct Case {
        int shown_from; // where the window began when stopped
        std::vector<std::string> texts;
        tb::Pence win;
    };
    // Both rows use the first belt. From index 7 the window begins in the leading spaces, a gap,
    // so it reads the next three values: 0.60, 0.40 and 0.80. From index 9 it begins on 0.60 and
    // creeps on to the gap after it, reading 0.40, 0.80 and 0.20.
    const Case cases[] = {
        {7, {"   0.60  +  0.40  +  0.80", "           EQUALS", "           1.80", " "}, 2.00_gbp},
        {9, {"   0.40  +  0.80  +  0.20", "           EQUALS", "           1.40", " "}, 2.00_gbp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown_from);
        Bench b;
        tb::Engine& e = land_on(b, 14);
        e.mouse_down("Feature", "featurecollect");
        b.random.push(1);
        // belt_step is shown_from + 1 because it counts from 1, while the text index counts from
        // 0.
        run_until(b,
                  [&] { return e.money_belt.belt_step == c.shown_from + 1 && e.money_belt.belt_state == 1; });
        EXPECT_EQ(e.feature_form.displayline.text,
                  tb::belt(false, 1).substr(static_cast<std::size_t>(c.shown_from)));
        press_stop(b);
        // The press moves the belt to state 2, where it creeps on to a gap.
        EXPECT_EQ(e.money_belt.belt_state, 2);
        EXPECT_EQ(e.m.award_name, "moneybelt");
        if (c.shown_from == 7) {
            // Already on a gap: read on the second tick.
            e.advance(150);
            EXPECT_EQ(e.money_belt.belt_state, 3);
            e.advance(150);
            EXPECT_EQ(e.feature_form.displayline.text, c.texts.front());
        }
        run_until(b, [&] { return e.money_belt.belt_state == 4; });
        auto texts = board_texts_until(b, [&] { return e.board_controls.exittimer.enabled(); });
        // The text showing when state 4 is reached goes first, ahead of the texts
        // board_texts_until collects after it.
        texts.insert(texts.begin(), e.feature_form.displayline.text);
        ASSERT_GE(texts.size(), 4u);
        // Only the texts after the read values are compared: EQUALS, the total and a blank.
        texts.resize(4);
        std::vector<std::string> want = c.texts;
        EXPECT_EQ(texts[1], want[1]);
        EXPECT_EQ(texts[2], want[2]);
        EXPECT_EQ(texts[3], want[3]);
        // 1.80 and 1.40 are both topped up to 2.00.
        expect_paid(b, c.win);
    }
}

TEST(MoneyBelt, SuperMoneyBeltHasItsOwnTakenTextAndBelts) {
    Bench b;
    tb::Engine& e = land_on(b, 32);
    e.mouse_down("Feature", "featurecollect");
    // A draw of 2 on the super square gives Super Money Belt 2.
    b.random.push(2);
    const auto texts = board_texts_until(b, [&] { return e.money_belt.belt_state == 1; });
    EXPECT_EQ(texts.front(), "    * SUPER MONEY BELT *");
    EXPECT_EQ(e.money_belt.belt_text, tb::belt(true, 2));
    e.advance(150);
    // Stopping one tick into the belt reads its first three values, 1.00, 1.40 and 2.00, a sum of
    // 4.40.
    press_stop(b);
    EXPECT_EQ(e.m.award_name, "moneybelt");
    run_until(b, [&] { return e.money_belt.belt_state == 4; });
    EXPECT_EQ(e.feature_form.displayline.text, "   1.00  +  1.40  +  2.00");
    expect_paid(b, 5.00_gbp); // 4.40 topped up
}

// Shots

namespace {
void take_shots_through_intro(Bench& b) {
    // The Shots intro is 21 steps of 150 ms, one step longer than intro_ms.
    b.e().mouse_down("Feature", "shotbutton");
    b.e().advance(21 * 150);
}
} // namespace

TEST(Shots, OneShotPaysItsPrizeAtOnce) {
    struct Case {
        int draw;
        tb::Pence win;
    };
    for (const Case& c : {Case{1, 1.00_gbp}, Case{2, 1.60_gbp}}) {
        SCOPED_TRACE(c.draw);
        Bench b;
        tb::Engine& e = land_on(b, 5);
        e.feature.award_step = 10; // left by an earlier award: the intro still runs in full
        e.mouse_down("Feature", "shotbutton");
        // Twenty steps are not enough: the stop button is still off, and only the 21st step shows
        // the single shot.
        e.advance(20 * 150);
        EXPECT_FALSE(e.feature_form.stopfeature->enabled);
        e.advance(150);
        EXPECT_EQ(e.feature_form.displayline.text, "      YOU HAVE 1 SHOTS");
        EXPECT_TRUE(e.feature_form.stopfeature->enabled);
        EXPECT_EQ(e.shots.shots_awarded, 1);
        b.random.push(c.draw);
        // The queued draw picks the lamp: 1 wins 1.00 and 2 wins 1.60. With one shot, the prize is
        // paid with no offer.
        press_stop(b);
        EXPECT_EQ(lit_lamps(e), 1);
        EXPECT_FALSE(e.feature_form.stopfeature->enabled);
        EXPECT_EQ(e.feature_form.displayline.text,
                  std::string("     YOU HAVE WON ") + (c.draw == 1 ? "1.00" : "1.60"));
        EXPECT_EQ(e.feature.shot_state, tb::ShotState::none);
        // 2 * c.draw == 2 holds only for draw 1, which pays 1.00; 1.60 is topped up to 2.00.
        expect_paid(b, 2 * c.draw == 2 ? 1.00_gbp : 2.00_gbp);
    }
}

TEST(Shots, OneShotDrawsOnlyAmongTheLowestTwoLamps) {
    Bench b;
    land_on(b, 5);
    take_shots_through_intro(b);
    b.random.push(3); // out of reach: the script refuses a draw of 3 from 1..2
    // The refusal reaches the test as std::logic_error thrown from the press.
    EXPECT_THROW(press_stop(b), std::logic_error);
}

TEST(Shots, TheLadderFlashesOddAndEvenLamps) {
    Bench b;
    tb::Engine& e = land_on(b, 8);
    take_shots_through_intro(b);
    e.advance(60); // phase 0 -> 1
    // From phase 1 on, the odd lamps (1 and 9) light while the even ones are dark, and each 60 ms
    // tick swaps them.
    e.advance(60);
    EXPECT_TRUE(lamp(e, 1));
    EXPECT_FALSE(lamp(e, 2));
    EXPECT_TRUE(lamp(e, 9));
    e.advance(60);
    EXPECT_FALSE(lamp(e, 1));
    EXPECT_TRUE(lamp(e, 10));
}

TEST(Shots, ATriedAgainPrizeIsRetiredAndNeverDrawnAgain) {
    Bench b;
    tb::Engine& e = land_on(b, 8); // two shots: the lowest three lamps
    take_shots_through_intro(b);
    // A draw of 3 on two shots lands on the third lamp, worth 2.00, and offers it: collect takes
    // the prize, and stop tries again.
    b.random.push(3);
    press_stop(b);
    EXPECT_EQ(e.feature_form.displayline.text, "  TAKE 2.00 OR TRY AGAIN");
    EXPECT_TRUE(e.feature_form.featurecollect->enabled);
    EXPECT_TRUE(e.feature_form.stopfeature->enabled);
    e.advance(200); // the stop button shows the start picture while a prize is offered
    EXPECT_TRUE(e.feature_form.stopfeature->picture == "fstartpiclight" ||
                e.feature_form.stopfeature->picture == "fstartpicdark");
    // Stopping again refuses the offer, spends a shot and retires lamp 3, which stays dark through
    // the next four flash ticks.
    press_stop(b);
    EXPECT_EQ(e.feature_form.displayline.text, "   YOU HAVE 1 SHOTS LEFT");
    EXPECT_FALSE(e.feature_form.featurecollect->enabled);
    EXPECT_EQ(e.feature.shot_state, tb::ShotState::start);
    for (int i = 0; i < 4; ++i) {
        e.advance(60);
        EXPECT_FALSE(lamp(e, 3));
    }
    // Both queued 3s are refused as retired and the 2 is used, so the queue must be empty
    // afterwards, and lamp 2's 1.60 is won.
    b.random.push({3, 3, 2});
    press_stop(b);
    EXPECT_EQ(b.random.left(), 0u);
    EXPECT_TRUE(lamp(e, 2));
    expect_paid(b, 2.00_gbp); // 1.60 and its bonus
}

TEST(Shots, NineShotsReachTheJackpot) {
    // With shots still left, the jackpot lamp (draw 10) is offered first, and collecting starts
    // the board jackpot; with shots_left set to 1, the jackpot starts at once.
    for (bool collect : {true, false}) {
        SCOPED_TRACE(collect);
        Bench b;
        tb::Engine& e = land_on(b, 36);
        take_shots_through_intro(b);
        if (!collect)
            e.feature.shots_left = 1;
        b.random.push(10);
        press_stop(b);
        if (collect) {
            EXPECT_EQ(e.feature_form.displayline.text, "  TAKE 15.00 OR TRY AGAIN");
            e.mouse_down("Feature", "featurecollect");
        }
        EXPECT_TRUE(jackpot_running(e));
        until_closed(b);
        EXPECT_EQ(e.m.win_amount, 15.00_gbp);
    }
}

// Deep Water

namespace {
// Lands on the question square 7 and runs the panel's intro into the selector.
tb::Engine& into_deep_water(Bench& b, float payout = 50, bool lucky = false) {
    // Payout and lucky_board are set before the eleven 120 ms intro steps, because they decide
    // which selector runs and what it shows.
    tb::Engine& e = land_on(b, 7);
    e.m.payout_percent = payout;
    e.m.lucky_board = lucky;
    b.e().advance(11 * 120);
    return e;
}
} // namespace

TEST(DeepWater, TheRandomSelectorNeverRepeatsButAJacketMayTurnToIce) {
    struct Case {
        float payout;
        std::initializer_list<int> draws;
        std::vector<std::string> panels;
    };
    // At 85, outcome 4, the Life Jacket, shows qpanel3 as Thin Ice, while at 84.9 it shows
    // qpanel4. A draw equal to the last outcome is drawn again: 3, 3, 4 shows qpanel3 and then
    // qpanel3 again from the 4, so seven draws make five panels.
    const Case cases[] = {
        {85, {3, 3, 4, 2, 2, 4, 1}, {"qpanel3", "qpanel3", "qpanel2", "qpanel3", "qpanel1"}},
        {84.9f, {4, 4, 1, 3, 5}, {"qpanel4", "qpanel1", "qpanel3", "qpanel5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.payout);
        Bench b;
        tb::Engine& e = into_deep_water(b, c.payout);
        ASSERT_TRUE(e.deep_water.shock_timer.enabled());
        b.random.push(c.draws);
        std::vector<std::string> panels;
        for (std::size_t i = 0; i < c.panels.size(); ++i) {
            // The random selector ticks every 70 ms.
            e.advance(70);
            panels.push_back(e.feature_form.qpanel->picture);
        }
        EXPECT_EQ(panels, c.panels);
        // Every queued draw must be used, which proves the repeats were drawn again.
        EXPECT_EQ(b.random.left(), 0u);
    }
}

TEST(DeepWater, TheFixedSelectorRunsInOrderAndSkipsTheJacketWithALifeHeld) {
    for (bool life : {false, true}) {
        SCOPED_TRACE(life);
        Bench b;
        // A lucky board at 90 runs the fixed selector instead, stepping every 500 ms.
        tb::Engine& e = into_deep_water(b, 90, true);
        ASSERT_TRUE(e.deep_water.shock_trueskill.enabled());
        e.feature_form.el->visible = life;
        std::vector<int> shown;
        for (int i = 0; i < 6; ++i) {
            e.advance(500);
            shown.push_back(e.feature.award_pick);
        }
        // Without the life, the selector goes 2, 3, 4, 5, 1, 2. With the extra life showing,
        // outcome 4, the Life Jacket, is skipped: 2, 3, 5, 1, 2, 3.
        EXPECT_EQ(shown, life ? (std::vector<int>{2, 3, 5, 1, 2, 3}) : (std::vector<int>{2, 3, 4, 5, 1, 2}));
    }
}

TEST(DeepWater, LosingWithoutAnExtraLifeLosesTheWin) {
    struct Case {
        int outcome;
        const char* text;
    };
    // Outcome 1 shows GAME OVER and outcome 5 shows EVAPORATED; both play gameover, stop the
    // selector and pay nothing.
    for (const Case& c : {Case{1, "         GAME OVER"}, Case{5, "        * EVAPORATED *"}}) {
        SCOPED_TRACE(c.outcome);
        Bench b;
        tb::Engine& e = into_deep_water(b);
        b.random.push(c.outcome);
        e.advance(70);
        press_stop(b);
        EXPECT_EQ(e.feature_form.displayline.text, c.text);
        EXPECT_EQ(b.audio.effects.back(), "gameover");
        EXPECT_FALSE(e.deep_water.shock_timer.enabled());
        expect_paid(b, 0_gbp);
    }
}

TEST(DeepWater, AnExtraLifeSavesFromGameOverEvaporatedAndNoOverThinIce) {
    struct Case {
        int outcome;
        bool thin_ice;
    };
    // Outcomes 1 and 5 are saved at once; outcome 3, Thin Ice, is saved only after NO is chosen.
    for (const Case& c : {Case{1, false}, Case{5, false}, Case{3, true}}) {
        SCOPED_TRACE(c.outcome);
        Bench b;
        tb::Engine& e = into_deep_water(b);
        e.click("Feature", "qpanel"); // the panel shows the extra life
        ASSERT_TRUE(e.feature_form.el->visible);
        b.random.push(c.outcome);
        e.advance(70);
        press_stop(b);
        if (c.thin_ice) {
            EXPECT_EQ(e.m.award_name, "continue");
            EXPECT_FALSE(e.deep_water.yesorno.enabled());
            e.advance(10 * 50 + 200 + 100); // YES, then NO on the display
            EXPECT_EQ(e.feature_form.displayline.text, "          CONTINUE      NO");
            press_stop(b);
        }
        // savedbyextra runs the saving sequence in 50 ms ticks.
        EXPECT_TRUE(e.deep_water.savedbyextra.enabled());
        // START is dark from the stop on: a die thrown before the saving
        // sequence's first tick let the next award take its step counter.
        EXPECT_FALSE(e.feature_form.startbutton->enabled);
        // GAME OVER shows on the first tick and for 23 more, 24 ticks in all; then EXTRA LIFE
        // shows for 24 ticks with the life still visible.
        e.advance(50);
        EXPECT_EQ(e.feature_form.displayline.text, "       * GAME OVER *");
        e.advance(50 * 23);
        EXPECT_EQ(e.feature_form.displayline.text, "       * GAME OVER *");
        e.advance(50);
        EXPECT_EQ(e.feature_form.displayline.text, "      !! EXTRA LIFE !!");
        e.advance(50 * 24);
        EXPECT_TRUE(e.feature_form.el->visible);
        // The only text after that is PRESS START TO CONTINUE. The life is then used up, START is
        // enabled, and the board stays open with the 1.00 win kept.
        const auto texts = board_texts_until(b, [&] { return !e.deep_water.savedbyextra.enabled(); });
        EXPECT_EQ(texts, (std::vector<std::string>{"   PRESS START TO CONTINUE"}));
        EXPECT_FALSE(e.feature_form.el->visible);
        EXPECT_TRUE(e.feature_form.startbutton->enabled);
        EXPECT_FALSE(e.feature_form.stopfeature->enabled);
        EXPECT_TRUE(e.feature_form.loaded);
        EXPECT_EQ(e.m.win_amount, 1.00_gbp);
        EXPECT_EQ(count(b.audio.effects, "lucky2"), 1);
    }
}

TEST(DeepWater, ThinIceYesPlaysOnAndNoLoses) {
    for (bool yes : {true, false}) {
        SCOPED_TRACE(yes);
        Bench b;
        tb::Engine& e = into_deep_water(b);
        // Outcome 3 is Thin Ice.
        b.random.push(3);
        e.advance(70);
        press_stop(b);
        EXPECT_EQ(e.feature_form.displayline.text, "      * MISS THE ICE *");
        EXPECT_FALSE(e.feature_form.startbutton->enabled);
        EXPECT_FALSE(e.feature_form.stopfeature->enabled);
        // YES first shows 10 × 50 + 200 = 700 ms after the press, with the repeat effect, and NO
        // takes its place 100 ms later.
        e.advance(10 * 50 + 200);
        EXPECT_EQ(b.audio.effects.back(), "repeat");
        EXPECT_EQ(e.feature_form.displayline.text, "  YES     CONTINUE");
        if (!yes)
            e.advance(100);
        press_stop(b);
        // Stopping on YES clears the award name, enables START and restarts the tune from its
        // start, leaving the board open; stopping on NO loses the win.
        if (yes) {
            EXPECT_EQ(e.feature_form.displayline.text, "         GOOD SHOT");
            EXPECT_EQ(e.m.award_name, "");
            EXPECT_TRUE(e.feature_form.startbutton->enabled);
            EXPECT_EQ(b.audio.tunes.back(), tb::TuneCommand::play_from_start);
            EXPECT_TRUE(e.feature_form.loaded);
        } else {
            EXPECT_EQ(e.feature_form.displayline.text, "       *** LOSER ***");
            expect_paid(b, 0_gbp);
        }
    }
}

namespace {
// Stops the selector, which shows Thin Ice, and plays on to the first YES or
// NO: how long that took from the press.
tb::Millis thin_ice_to_first_choice(Bench& b) {
    // The returned time runs from the press to the first text other than MISS THE ICE.
    tb::Engine& e = b.e();
    const std::string miss = "      * MISS THE ICE *";
    press_stop(b);
    EXPECT_EQ(e.feature_form.displayline.text, miss);
    const tb::Millis pressed = e.scheduler.now();
    run_until(b, [&] { return e.feature_form.displayline.text != miss; });
    return e.scheduler.now() - pressed;
}
} // namespace

TEST(DeepWater, ThinIceStartsAt200MsOnlyOnAVisitsFirstAndThenKeepsItsLastPace) {
    Bench b;
    tb::Engine& e = into_deep_water(b);
    b.random.push(3);
    e.advance(70);
    // The first Thin Ice in a visit waits 10 × 50 + 200 = 700 ms.
    EXPECT_EQ(thin_ice_to_first_choice(b), 10 * 50 + 200);
    EXPECT_EQ(e.feature_form.displayline.text, "  YES     CONTINUE");
    press_stop(b);
    EXPECT_EQ(e.feature_form.displayline.text, "         GOOD SHOT");

    // Another question square in the same visit: the selector starts at the
    // pace its last tick set.
    e.m.payout_percent = 90; // a Life Jacket turns to Thin Ice
    // Naming the award electricshock and calling deep_water enters another question square within
    // the same board visit.
    e.m.award_name = "electricshock";
    e.dice.deep_water();
    run_until(b, [&] { return e.deep_water.shock_timer.enabled(); });
    b.random.push(4);
    e.advance(70);
    ASSERT_EQ(e.feature_form.qpanel->picture, "qpanel3");
    // This time the first choice comes 600 ms after the press, and it is NO, so stopping loses.
    EXPECT_EQ(thin_ice_to_first_choice(b), 10 * 50 + 100);
    EXPECT_EQ(e.feature_form.displayline.text, "          CONTINUE      NO");
    press_stop(b);
    EXPECT_EQ(e.feature_form.displayline.text, "       *** LOSER ***");
    // The board closes, and settle lets the machine finish before the next visit.
    run_until(b, [&] { return !e.feature_form.loaded; });
    settle(b);

    // The next visit opens the board afresh.
    into_deep_water(b);
    b.random.push(3);
    e.advance(70);
    EXPECT_EQ(thin_ice_to_first_choice(b), 10 * 50 + 200);
}

TEST(DeepWater, ALifeJacketGivesTheExtraLifeAndASecondVisitHasAShorterIntro) {
    Bench b;
    tb::Engine& e = into_deep_water(b);
    // Outcome 4 is the Life Jacket at payout 50.
    b.random.push(4);
    e.advance(70);
    // Stopped 220 ms into a second: the sound at once, the extra life after the wait.
    e.scheduler.set_time_of_day_at_start(220 - e.scheduler.now());
    // The press plays ext_life at once and names the award "nothing" while the scheduler waits 780
    // ms.
    press_stop(b);
    EXPECT_EQ(b.audio.effects.back(), "ext_life");
    EXPECT_EQ(e.m.award_name, "nothing");
    // At 779 ms the life is not yet shown; at 780 the wait ends and it appears.
    e.advance(779);
    EXPECT_FALSE(e.feature_form.el->visible);
    e.advance(1);
    EXPECT_FALSE(e.scheduler.frozen());
    EXPECT_TRUE(e.feature_form.el->visible);
    EXPECT_EQ(e.m.award_name, "nothing");
    // After the jacket the stop button is off and START is on, and no second sound plays.
    EXPECT_FALSE(e.feature_form.stopfeature->enabled);
    EXPECT_TRUE(e.feature_form.startbutton->enabled);
    EXPECT_EQ(b.audio.effects.back(), "ext_life");
    // Another question square in the same visit counts on from outcome 4.
    e.m.award_name = "electricshock";
    e.dice.deep_water();
    // The second question square's intro takes seven 120 ms steps, against eleven on the first.
    e.advance(6 * 120);
    EXPECT_FALSE(e.deep_water.shock_timer.enabled());
    e.advance(120);
    EXPECT_TRUE(e.deep_water.shock_timer.enabled());
}

TEST(DeepWater, TheFirstInAVisitRunsTheWholeIntroWhateverAnEarlierVisitLeft) {
    Bench b;
    start_bench(b);
    b.e().feature.award_pick = 10; // as Cash Stoppa might leave it
    tb::Engine& e = land_on(b, 7);
    // Even with award_pick left at 10, the first question square of this visit runs all eleven
    // steps: after ten, the selector is still off and the panel dark.
    e.advance(10 * 120);
    EXPECT_FALSE(e.deep_water.shock_timer.enabled());
    EXPECT_EQ(e.feature_form.qpanel->picture, "qpaneldark");
    e.advance(120);
    EXPECT_TRUE(e.deep_water.shock_timer.enabled());
}

TEST(DeepWater, BoostThrowsTheDieAfterHalfASecond) {
    Bench b;
    tb::Engine& e = into_deep_water(b);
    b.random.push(2);
    e.advance(70);
    press_stop(b);
    // Outcome 2 plays boost and disables both buttons.
    EXPECT_EQ(b.audio.effects.back(), "boost");
    EXPECT_FALSE(e.feature_form.stopfeature->enabled);
    EXPECT_FALSE(e.feature_form.startbutton->enabled);
    // After 450 ms the die is not spinning; at 500 ms it spins and the display reads SPINNING.
    e.advance(9 * 50);
    EXPECT_FALSE(e.dice.spin_dice.enabled());
    EXPECT_FALSE(e.feature_form.startbutton->enabled);
    e.advance(50);
    EXPECT_TRUE(e.dice.spin_dice.enabled());
    EXPECT_EQ(e.feature_form.displayline.text, "      *** SPINNING ***");
}
