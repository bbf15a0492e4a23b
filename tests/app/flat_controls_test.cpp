// flat_controls_test.cpp: pictures and labels draw what lies under them
// themselves, so that a flashing lamp redraws only itself; what reaches the
// screen must look just as if Qt had drawn every layer.
#include "app_fixture.h"
#include "engine.h"

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

using namespace tb::money_literals;

using tbtest::App;

namespace {

// What the window shows now, from its backing store: every repaint made
// since the last full drawing is in it, as the player would see it.
QImage onScreen(QWidget* window) {
    QApplication::processEvents();
    return window->screen()->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

// The largest difference of any colour channel between two pictures of one size.
int largestDifference(const QImage& a, const QImage& b) {
    if (a.size() != b.size())
        return 256;
    int worst = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* p = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* q = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            worst = std::max({worst, std::abs(qRed(p[x]) - qRed(q[x])), std::abs(qGreen(p[x]) - qGreen(q[x])),
                              std::abs(qBlue(p[x]) - qBlue(q[x]))});
    }
    return worst;
}

// The same moment drawn afresh with every control see-through, Qt drawing
// the cabinet and the panels beneath; then back to opaque controls.
QImage seeThrough(tbapp::FormWindow* w) {
    w->setFlatControlsOpaque(false);
    w->repaint();
    const QImage shot = onScreen(w);
    w->setFlatControlsOpaque(true);
    return shot;
}

// The cabinet on screen, drawn once whole.
tbapp::FormWindow* shown(App& app) {
    tbapp::FormWindow* w = app.main();
    w->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
    onScreen(w);
    return w;
}

} // namespace

TEST(FlatControls, TheButtonsAndLampsOverTheCabinetAreOpaqueAndTheDisplaysFrameIsNot) {
    App app;
    const auto opaque = [&](const char* name) {
        return app.control("Main", name)->testAttribute(Qt::WA_OpaquePaintEvent);
    };
    for (const char* name :
         {"hold1", "start", "cancelbutton", "picture1", "picture2", "toplogo", "numbernine"})
        EXPECT_TRUE(opaque(name)) << name;
    EXPECT_TRUE(opaque("displayline")) << "the display draws its whole face itself";
    app.main()->setFlatControlsOpaque(false);
    EXPECT_FALSE(opaque("hold1"));
}

// Attract mode flashes the lamps and buttons over the cabinet, over the
// button panel and over the title: after every few of its steps the screen
// is compared with the same moment drawn layer by layer.
TEST(FlatControls, AttractModeOnScreenLooksAsIfEveryLayerWereDrawn) {
    App app;
    tbapp::FormWindow* w = shown(app);
    tb::Engine& e = app.game->engine();
    e.main.credits = 0_gbp;
    e.m.bank = 0_gbp;
    e.display.show_bank_credits();
    e.attract.watch();
    app.game->advance(1100);
    ASSERT_TRUE(e.attract.running());
    for (int check = 0; check < 12; ++check) {
        for (int step = 0; step < 3; ++step) {
            app.game->advance(60);
            QApplication::processEvents();
        }
        const QImage shown = onScreen(w);
        EXPECT_LE(largestDifference(shown, seeThrough(w)), 1) << "after step " << 3 * (check + 1);
    }
}

// A button draws the panel it sits on: a new panel shows round the button
// too, and the cabinet once the panel is hidden.
TEST(FlatControls, AControlShowsTheChangesOfTheLayersUnderIt) {
    App app;
    tbapp::FormWindow* w = shown(app);
    tb::Engine& e = app.game->engine();

    e.main_form.picture2.picture = "nudge12345";
    app.game->syncWindows();
    EXPECT_LE(largestDifference(onScreen(w), seeThrough(w)), 1) << "a new panel under the buttons";

    e.main_form.toplogo.picture = "title2";
    app.game->syncWindows();
    EXPECT_LE(largestDifference(onScreen(w), seeThrough(w)), 1) << "the title lit";

    e.main_form.hold2.visible = false;
    e.main_form.picture2.visible = false;
    app.game->syncWindows();
    EXPECT_LE(largestDifference(onScreen(w), seeThrough(w)), 1) << "a button and the panel hidden";

    // Over the display, which draws itself, a button shows it through its corners.
    const tb::Rect home = e.main_form.hold1.rect;
    e.main_form.hold1.rect = {e.main_form.displayline.rect.x, e.main_form.displayline.rect.y, home.w, home.h};
    app.game->syncWindows();
    EXPECT_FALSE(app.control("Main", "hold1")->testAttribute(Qt::WA_OpaquePaintEvent));
    EXPECT_LE(largestDifference(onScreen(w), seeThrough(w)), 1) << "a button over the display";

    e.main_form.hold1.rect = home;
    e.main_form.hold2.visible = true;
    e.main_form.picture2.visible = true;
    e.main_form.picture2.picture = "buttonpanel";
    app.game->syncWindows();
    EXPECT_LE(largestDifference(onScreen(w), seeThrough(w)), 1) << "all back as it was";
    EXPECT_TRUE(app.control("Main", "hold1")->testAttribute(Qt::WA_OpaquePaintEvent));
}
