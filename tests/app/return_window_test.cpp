// return_window_test.cpp: Return to Player: the build's measured return
// beside the player's own.
#include "app_fixture.h"

#include "core/money_format.h"
#include "return_window.h"
#include "windows/return_figures.h"

#include <QLabel>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QChartView>

using namespace tb::money_literals;

using tbtest::App;

// Plays a session, opens the window from its menu entry, then checks that its labels and its
// three-bar chart match the engine's figures and that they follow a later change to the machine.
TEST(ReturnToPlayer, TheGameMenuEntryShowsTheMeasuredReturnBesideThePlayersSessionAndOverallReturn) {
    App app;
    tb::Engine& e = app.game->engine();
    // A session: START pressed whenever it is lit, for half a minute.
    const auto play = [&] {
        // Each pass advances game time by 1000 ms, so thirty passes cover the half minute, and
        // START is pressed only on passes where it is enabled.
        for (int second = 0; second < 30; ++second) {
            if (e.main_form.start.enabled)
                e.mouse_down("Main", "start");
            app.game->advance(1000);
        }
    };
    play();
    // The session percent below divides paid by staked, so a session with nothing staked would
    // leave that bar with no meaningful value.
    ASSERT_GT(e.money.session().staked, 0_gbp);

    QAction* entry = app.action("Return to Player...");
    ASSERT_TRUE(entry);
    entry->trigger();
    auto* w = app.main()->findChild<tbapp::ReturnWindow*>("ReturnToPlayer");
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());

    const tb::MeasuredReturn& measured = tbapp::builtInReturn();
    ASSERT_TRUE(measured.error.empty()) << measured.error;
    EXPECT_GT(measured.percent, 0);
    const QString measuredText = w->findChild<QLabel*>("measured")->text();
    EXPECT_TRUE(measuredText.contains(
        QString::fromStdString(tb::return_percent_text(measured.percent, e.decimal_point))))
        << measuredText.toStdString();
    const QString session = w->findChild<QLabel*>("session")->text();
    EXPECT_TRUE(session.contains(QString::fromStdString(tb::currency(e.money.session().staked))))
        << session.toStdString();
    const QString overall = w->findChild<QLabel*>("overall")->text();
    EXPECT_TRUE(overall.contains(QString::fromStdString(tb::currency(e.m.total_staked))))
        << overall.toStdString();

    auto* view = w->findChild<QChartView*>("chart");
    ASSERT_TRUE(view);
    // value(0) yields null on an empty list instead of failing, so a chart with no series or no
    // bar set stops at the ASSERT that follows.
    auto* series = qobject_cast<QBarSeries*>(view->chart()->series().value(0));
    ASSERT_TRUE(series);
    QBarSet* bars = series->barSets().value(0);
    ASSERT_TRUE(bars);
    // The bars run in a fixed order: measured return, then this session's, then the overall
    // return.
    ASSERT_EQ(bars->count(), 3);
    EXPECT_DOUBLE_EQ(bars->at(0), measured.percent);
    // Return as a percentage of stake: 150 pence paid from 200 staked gives 150 / 200 * 100 = 75.
    const auto percent = [](tb::Pence paid, tb::Pence staked) {
        return static_cast<double>(paid.count()) / static_cast<double>(staked.count()) * 100;
    };
    // A tolerance of 1e-3 rather than exact equality, since the window may compute the ratio
    // differently.
    EXPECT_NEAR(bars->at(1), percent(e.money.session().paid, e.money.session().staked), 1e-3);
    EXPECT_NEAR(bars->at(2), percent(e.m.total_paid, e.m.total_staked), 1e-3);

    // The window follows the machine while it is open.
    e.m.total_staked = 1234.50_gbp;
    app.game->advance(100);
    EXPECT_TRUE(
        w->findChild<QLabel*>("overall")->text().contains(QString::fromStdString(tb::currency(1234.50_gbp))));
    // The bar set is the one fetched before the change, so this holds only if the window updates
    // that set in place rather than replacing it.
    EXPECT_NEAR(bars->at(2), percent(e.m.total_paid, 1234.50_gbp), 1e-3);
}
