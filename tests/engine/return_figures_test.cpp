// return_figures_test.cpp: Return to Player's figures: the build's measured
// return read only when whole and in range, and the three returns' texts.
#include "fakes.h"

#include "windows/return_figures.h"

#include <gtest/gtest.h>

#include <string>

using namespace tb::money_literals;

// Texts marked true must give exactly 75.06 percent over 50000 games. Every other text must be
// refused with an error that names a line.
TEST(ReturnFigures, TheMeasuredFiguresAreReadOnlyWhenWholeAndInRange) {
    struct Case {
        const char* what;
        std::string text;
        bool ok;
    };
    // The edges probed are: both keys present, a whole positive game count no larger than 10^12, a
    // percentage from 0 up to no more than 1000 with nothing after it, every line in key: value
    // form, at most 1000 lines, and a size cap that 70000 bytes exceeds.
    const Case cases[] = {
        {"the simulator's report", "games: 50000\nseed: 1\nreturn_percent: 75.06\nhit_rate: 0.0577\n", true},
        {"no percentage", "games: 50000\n", false},
        {"no games", "return_percent: 75.06\n", false},
        {"a percentage that is not a number", "games: 10\nreturn_percent: lots\n", false},
        {"a negative percentage", "games: 10\nreturn_percent: -1\n", false},
        {"no games played", "games: 0\nreturn_percent: 75\n", false},
        {"a line that is not key: value", "games: 10\nreturn_percent: 75\nnonsense\n", false},
        {"a percentage with more after it", "games: 10\nreturn_percent: 75 percent\n", false},
        {"a percentage over 1000", "games: 10\nreturn_percent: 1000.5\n", false},
        {"games that are not whole", "games: 10.5\nreturn_percent: 75\n", false},
        {"more games than can be", "games: 1000000000001\nreturn_percent: 75\n", false},
        {"more than a thousand lines", std::string(1001, '\n') + "games: 10\nreturn_percent: 75\n", false},
        {"too big", std::string(70000, 'x'), false},
    };
    for (const Case& c : cases) {
        const tb::MeasuredReturn r = tb::read_measured_return(c.text);
        // An empty error is the only sign of success. The figures are checked only then.
        EXPECT_EQ(r.error.empty(), c.ok) << c.what << ": " << r.error;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(r.percent, 75.06) << c.what;
            EXPECT_EQ(r.games, 50000) << c.what;
        } else {
            // Refusals without a single bad line, such as the oversized text, must also name a
            // line.
            EXPECT_NE(r.error.find("line "), std::string::npos) << c.what << ": the message names the line";
        }
    }
}

TEST(ReturnFigures, TheTextsGiveEachReturnWithTheMachinesDecimalPoint) {
    tbtest::Bench b;
    tb::Engine& e = b.e();
    // The machine's decimal point is a comma here. It replaces the point in percentages and money,
    // while the game count still groups its thousands with commas.
    e.decimal_point = ',';
    e.m.total_staked = 200_gbp;
    e.m.total_paid = 150.50_gbp;
    const tb::ReturnFigures f =
        tb::return_figures(e, tb::read_measured_return("games: 1234567\nreturn_percent: 79.466\n"));
    EXPECT_DOUBLE_EQ(f.measured, 79.466);
    EXPECT_EQ(f.measured_text,
              "This build returns 79,47 % of the stakes, as its simulator measured over 1,234,567 games.");
    // The overall figure is paid over staked: 150.50 / 200 = 0.7525, which is 75.25 %.
    EXPECT_DOUBLE_EQ(f.overall, 75.25);
    EXPECT_EQ(f.overall_text, "This machine overall, since its statistics were last reset: staked "
                              "\u00a3200,00, paid \u00a3150,50: 75,25 %.");
    // Nothing has been played through the engine on this bench, so the session return is 0 with
    // its own wording.
    EXPECT_EQ(f.session, 0);
    EXPECT_EQ(f.session_text, "Your session: no paid plays yet.");

    // "games: 0" is refused, so measured falls to 0 and the text carries the reader's error after
    // "measured return".
    const tb::ReturnFigures unknown = tb::return_figures(e, tb::read_measured_return("games: 0\n"));
    EXPECT_EQ(unknown.measured, 0);
    EXPECT_EQ(
        unknown.measured_text,
        "This build's return is unknown: measured return, line 1: games is not a count from 1 to 10^12.");
}
