// side_windows_test.cpp: the side windows open from their menu entries and
// close again; the whole quit path with a high score, through the widgets.
#include "app_fixture.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using tbtest::App;

void trigger(App& app, const QString& text) {
    QAction* a = app.action(text);
    ASSERT_TRUE(a) << "no menu entry " << text.toStdString();
    a->trigger();
}

struct SideWindow {
    const char* menu;
    const char* form;
    const char* closer;
    bool picture; // a picture button (mouse-down) or a push button (click)
};

class SideWindows : public ::testing::TestWithParam<SideWindow> {};

} // namespace

TEST_P(SideWindows, OpenFromTheirMenuEntryAndCloseOnTheirButton) {
    const SideWindow& s = GetParam();
    App app;
    trigger(app, s.menu);
    tbapp::FormWindow* w = app.game->window(s.form);
    ASSERT_TRUE(w) << s.form;
    EXPECT_TRUE(w->isVisible());
    QWidget* closer = app.control(s.form, s.closer);
    ASSERT_TRUE(closer) << s.closer;
    if (s.picture)
        QTest::mousePress(closer, Qt::LeftButton);
    else
        QTest::mouseClick(closer, Qt::LeftButton);
    EXPECT_FALSE(app.game->window(s.form)) << s.form << " is still open";
}

INSTANTIATE_TEST_SUITE_P(Table, SideWindows,
                         ::testing::Values(SideWindow{"View Highscores", "Highscore", "Picture2", true},
                                           SideWindow{"Statistics", "Statistics", "Picture1", true},
                                           SideWindow{"Reel Guide", "Reelguide", "Command1", false},
                                           SideWindow{"About", "About", "cmdOK", false}));

TEST(SideWindows, AClickOnAReelOpensTheReelGuide) {
    App app;
    QTest::mouseClick(app.control("Main", "reel2"), Qt::LeftButton);
    ASSERT_TRUE(app.game->window("Reelguide"));
}

TEST(SideWindows, QuittingWithAHighScoreAsksForANameAndSavesItWithTheTable) {
    App app;
    app.game->engine().m.bank = 30.4f; // the table's lowest score is 5
    trigger(app, "Exit");
    ASSERT_TRUE(app.game->window("Enternam"));
    EXPECT_FALSE(app.game->quitRequested());

    auto* name = qobject_cast<QLineEdit*>(app.control("Enternam", "Text1"));
    ASSERT_TRUE(name);
    name->clear();
    QTest::keyClicks(name, "Tess \"Ace\"");
    QTest::keyClick(name, Qt::Key_Return);
    ASSERT_FALSE(app.game->window("Enternam"));
    ASSERT_TRUE(app.game->window("Highscore"));
    QWidget* exit = app.control("Highscore", "Picture1");
    ASSERT_TRUE(exit && exit->isVisible());
    QTest::mousePress(exit, Qt::LeftButton);
    EXPECT_TRUE(app.game->quitRequested());
    EXPECT_EQ(app.game->quitStatus(), 0);

    QFile saved(app.dir.filePath("hscore.dat"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    EXPECT_TRUE(bytes.contains("\"     Tess 'Ace'\"\r\n")) << bytes.toStdString();
    EXPECT_TRUE(bytes.startsWith("60\r\n50\r\n42\r\n35\r\n30\r\n30\r\n"))
        << "the new 30 sits below the old 30";
}
