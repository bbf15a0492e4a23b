// board_window_test.cpp: the feature board on screen: it opens over the
// cabinet with a win, answers its keys only while their buttons are lit,
// cannot be closed by the player, and goes when the board is done.
#include "app_fixture.h"

#include <QTest>

using namespace tb::money_literals;

using namespace tbtest;

namespace {

// Sets the win and the feature mode on the engine before it opens the board, then syncs so the
// engine's state reaches the screen. It returns the window named "Feature", or null if the sync
// made none, so every caller checks the pointer first.
tbapp::FormWindow* openBoard(App& app, tb::Pence win, tb::FeatureMode mode) {
    tb::Engine& e = app.game->engine();
    e.m.win_amount = win;
    e.m.feature_mode = mode;
    e.board.open();
    app.game->syncWindows();
    return app.game->window("Feature");
}

} // namespace

TEST(BoardWindow, OpensWithEveryControlAndItsCaption) {
    App app;
    tbapp::FormWindow* w = openBoard(app, 1.60_gbp, tb::FeatureMode::hilo);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "Tumblebrass Feature Board");
    // Without the close hint the frame offers the player no button to close the board with.
    EXPECT_FALSE(w->windowFlags() & Qt::WindowCloseButtonHint);
    // Every name must be a control of the "Feature" form; the name goes into the failure message
    // so a missing one is named.
    for (const char* name : {"square1",     "square42",    "jackpotsquare", "m10",
                             "Label1",      "losegamble",  "exchange9",     "dicepic",
                             "die_6",       "hibutton",    "lobutton",      "featurecollect",
                             "shotbutton",  "cashbutton",  "nudgebutton",   "exchangebutton",
                             "stopfeature", "startbutton", "displayline",   "qpanel",
                             "el",          "toplogo"})
        EXPECT_NE(app.control("Feature", name), nullptr) << name;
    EXPECT_EQ(w->canvas()->size(), QSize(800, 581));
}

TEST(BoardWindow, KeysPressTheBoardsButtonsOnlyWhileTheyAreLit) {
    App app;
    tb::Engine& e = app.game->engine();
    tbapp::FormWindow* w = openBoard(app, 2.00_gbp, tb::FeatureMode::hilo);
    ASSERT_NE(w, nullptr);
    QTest::keyClick(w, Qt::Key_E); // no exchange before a correct call
    // Space is unlit here too; neither key may change the mode or set the dice spinning.
    QTest::keyClick(w, Qt::Key_Space);
    EXPECT_EQ(e.m.feature_mode, tb::FeatureMode::hilo);
    EXPECT_FALSE(e.dice.spin_dice.enabled());
    // Collect is lit while there is a win, so C presses it: the exit timer starts and the collect
    // button goes out.
    QTest::keyClick(w, Qt::Key_C);
    EXPECT_TRUE(e.board_controls.exittimer.enabled());
    EXPECT_FALSE(e.feature_form.featurecollect->enabled);
}

TEST(BoardWindow, ThePlayerCannotCloseItAndItGoesWhenTheBoardIsDone) {
    App app;
    tb::Engine& e = app.game->engine();
    tbapp::FormWindow* w = openBoard(app, 2.00_gbp, tb::FeatureMode::hilo);
    ASSERT_NE(w, nullptr);
    // Both the window's own close and Escape are tried; neither may unload the board.
    w->close();
    QTest::keyClick(w, Qt::Key_Escape);
    // The sync carries anything the two attempts did back to the engine before the board is
    // checked.
    app.game->syncWindows();
    EXPECT_TRUE(e.feature_form.loaded);
    EXPECT_NE(app.game->window("Feature"), nullptr);
    // C collects, and time then runs on far enough for the exit timer to end the board; only then
    // does the window go.
    QTest::keyClick(w, Qt::Key_C);
    app.game->advance(150 * 16);
    EXPECT_FALSE(e.feature_form.loaded);
    EXPECT_EQ(app.game->window("Feature"), nullptr);
    // Once the board is done, the win can go to the bank in the main game.
    EXPECT_TRUE(e.money.wintobank.enabled());
}

TEST(BoardWindow, ACaptionsClosingLineBreakOpensNoLineOnScreen) {
    App app;
    tb::Engine& e = app.game->engine();
    ASSERT_NE(openBoard(app, 1.00_gbp, tb::FeatureMode::hilo), nullptr);
    QWidget* square = app.control("Feature", "square3");
    ASSERT_NE(square, nullptr);
    const std::string pound = "\xC2\xA3";
    ASSERT_EQ(e.feature_form.square(3).text, pound + "1\n");
    // The square as the engine gave it, line break at the end included.
    const QImage typed = square->grab().toImage();
    e.feature_form.square(3).text = pound + "1";
    app.game->syncWindows();
    EXPECT_TRUE(square->grab().toImage() == typed) << "the caption sits where it would without the break";
    // A different amount must change the picture, so the equality above cannot come from a square
    // that ignores its text.
    e.feature_form.square(3).text = pound + "2";
    app.game->syncWindows();
    EXPECT_FALSE(square->grab().toImage() == typed) << "the square draws the text it is given";
}
