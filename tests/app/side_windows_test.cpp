// side_windows_test.cpp: the side windows open from their menu entries and
// close again; the whole quit path with a high score, through the widgets.
#include "app_fixture.h"
#include "art/reels.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace tb::money_literals;

namespace {

using tbtest::App;

// Opens a menu entry by its text; a missing entry fails the test, and the ASSERT returns from this
// helper only, so the caller carries on.
void trigger(App& app, const QString& text) {
    QAction* a = app.action(text);
    ASSERT_TRUE(a) << "no menu entry " << text.toStdString();
    a->trigger();
}

// One table row: the menu text that opens a window, the form it shows and the control that closes
// it.
struct SideWindow {
    const char* menu;
    const char* form;
    const char* closer;
    bool picture; // a picture button (mouse-down) or a push button (click)
};

class SideWindows : public ::testing::TestWithParam<SideWindow> {};

} // namespace

// For each row, the window must be visible after its menu entry and gone once its closing control
// is used.
TEST_P(SideWindows, OpenFromTheirMenuEntryAndCloseOnTheirButton) {
    const SideWindow& s = GetParam();
    App app;
    trigger(app, s.menu);
    tbapp::FormWindow* w = app.game->window(s.form);
    ASSERT_TRUE(w) << s.form;
    EXPECT_TRUE(w->isVisible());
    QWidget* closer = app.control(s.form, s.closer);
    ASSERT_TRUE(closer) << s.closer;
    // Picture buttons act on a mouse press alone; push buttons need a full click, press and
    // release, before they fire.
    if (s.picture)
        QTest::mousePress(closer, Qt::LeftButton);
    else
        QTest::mouseClick(closer, Qt::LeftButton);
    // window() returning null is how the game reports a form that is no longer open.
    EXPECT_FALSE(app.game->window(s.form)) << s.form << " is still open";
}

INSTANTIATE_TEST_SUITE_P(Table, SideWindows,
                         ::testing::Values(SideWindow{"View Highscores", "Highscore", "Picture2", true},
                                           SideWindow{"Statistics", "Statistics", "Picture1", true},
                                           SideWindow{"Reel Guide", "Reelguide", "Command1", false},
                                           SideWindow{"About", "About", "cmdOK", false}));

TEST(SideWindows, AClickOnAReelOpensTheReelGuide) {
    App app;
    // Clicking a reel on the cabinet must open the guide, as the menu entry does.
    QTest::mouseClick(app.control("Main", "reel2"), Qt::LeftButton);
    ASSERT_TRUE(app.game->window("Reelguide"));
}

TEST(SideWindows, QuittingWithAHighScoreAsksForANameAndSavesItWithTheTable) {
    App app;
    app.game->engine().m.bank = 30.4_gbp; // the table's lowest score is 5
    trigger(app, "Exit");
    ASSERT_TRUE(app.game->window("Enternam"));
    // Exit only starts the quit; the game does not end while the name is still being asked for.
    EXPECT_FALSE(app.game->quitRequested());

    auto* name = qobject_cast<QLineEdit*>(app.control("Enternam", "Text1"));
    ASSERT_TRUE(name);
    // Cleared first, so the typed name is not added to any text the box opens with.
    name->clear();
    QTest::keyClicks(name, "Tess \"Ace\"");
    QTest::keyClick(name, Qt::Key_Return);
    ASSERT_FALSE(app.game->window("Enternam"));
    ASSERT_TRUE(app.game->window("Highscore"));
    QWidget* exit = app.control("Highscore", "Picture1");
    ASSERT_TRUE(exit && exit->isVisible());
    // Leaving the table is what completes the quit, with exit status 0.
    QTest::mousePress(exit, Qt::LeftButton);
    EXPECT_TRUE(app.game->quitRequested());
    EXPECT_EQ(app.game->quitStatus(), 0);

    QFile saved(app.dir.filePath("hscore.dat"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    EXPECT_TRUE(bytes.contains("\"     Tess 'Ace'\"\r\n")) << bytes.toStdString();
    // The 30.4 bank is entered as 30 and placed after the existing 30, so an equal score never
    // displaces an older one.
    EXPECT_TRUE(bytes.startsWith("60\r\n50\r\n42\r\n35\r\n30\r\n30\r\n"))
        << "the new 30 sits below the old 30";
}

namespace {

// Presses `button` on the next message box, from inside its own event loop.
void answer_next_message_box(QMessageBox::StandardButton button) {
    // Kept on the heap so it outlives this call; polling every 5 ms lets it fire from inside the
    // box's modal loop, and it deletes itself once it has pressed the button.
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, button] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            poll->deleteLater();
            box->button(button)->click();
        }
    });
    poll->start(5);
}

// True if any top-level widget is still visible.
bool some_window_shown() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            return true;
    return false;
}

} // namespace

TEST(SideWindows, StatisticsClosesWhenLeftButNotForItsOwnResetQuestion) {
    App app(true);
    trigger(app, "Statistics");
    tbapp::FormWindow* stats = app.game->window("Statistics");
    ASSERT_TRUE(stats);
    stats->activateWindow();
    // The window must be active first, so that it losing activation later can be observed.
    ASSERT_TRUE(QTest::qWaitForWindowActive(stats));

    // Scheduled before the press, because the press opens a modal question that blocks until
    // answered.
    answer_next_message_box(QMessageBox::Yes);
    QTest::mousePress(app.control("Statistics", "Picture2"), Qt::LeftButton);
    // Answering Yes resets the figures, after which total_staked reads £100.
    EXPECT_EQ(app.game->engine().m.total_staked, 100_gbp);
    ASSERT_EQ(app.game->window("Statistics"), stats) << "the question closed the window";
    // The question hands the focus back, so leaving the window later still closes it.
    EXPECT_TRUE(QTest::qWaitForWindowActive(stats));

    // Qt counts the cabinet active already while its tool window is, so the
    // wait is for the window to go.
    app.main()->activateWindow();
    // Polls until the window goes or QTest's default timeout runs out.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !app.game->window("Statistics"); }));
}

TEST(SideWindows, EscapeClosesTheAboutBox) {
    App app;
    trigger(app, "About");
    tbapp::FormWindow* about = app.game->window("About");
    ASSERT_TRUE(about);
    QTest::keyClick(app.control("About", "cmdOK"), Qt::Key_Escape);
    EXPECT_FALSE(app.game->window("About"));
    // Escape must unload the engine's form as well as close the Qt window.
    EXPECT_FALSE(app.game->engine().about.form.loaded);
}

TEST(SideWindows, ClosingNameEntryAndTableByTheirFramesWhileQuittingKeepsTheScoreAndAWindow) {
    App app;
    app.game->engine().m.bank = 30.4_gbp;
    trigger(app, "Exit");
    tbapp::FormWindow* entry = app.game->window("Enternam");
    ASSERT_TRUE(entry);
    QTest::keyClicks(app.control("Enternam", "Text1"), "Kim");
    // Closing by the frame, not the OK button, must still keep the typed name.
    entry->close();
    EXPECT_FALSE(app.game->quitRequested());
    EXPECT_FALSE(app.game->window("Enternam"));
    tbapp::FormWindow* table = app.game->window("Highscore");
    ASSERT_TRUE(table);
    EXPECT_TRUE(table->isVisible());
    // Between closing the name entry and closing the table, at least one window stays visible.
    EXPECT_TRUE(some_window_shown());

    table->close();
    EXPECT_TRUE(app.game->quitRequested());
    QFile saved(app.dir.filePath("hscore.dat"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The name typed before the frame was closed reaches hscore.dat.
    EXPECT_TRUE(saved.readAll().contains("Kim\"\r\n"));
}

// The App lives only inside the braces; after it is destroyed no FormWindow may remain among the
// top-level widgets.
TEST(SideWindows, NoWindowOutlivesTheGameThatDrewIt) {
    {
        App app;
        trigger(app, "About");
        QTest::mouseClick(app.control("About", "cmdOK"), Qt::LeftButton);
        ASSERT_FALSE(app.game->window("About"));
    }
    // A window left behind would still report its activation to the game.
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<tbapp::FormWindow*>(w)) << w->objectName().toStdString();
}

TEST(SideWindows, AMessageThatArrivesInTheStatisticsWindowClosesItSafely) {
    App app(true);
    trigger(app, "Statistics");
    tbapp::FormWindow* stats = app.game->window("Statistics");
    ASSERT_TRUE(stats);
    stats->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(stats));

    // An update check's answer, say: the window loses the focus to it and goes.
    answer_next_message_box(QMessageBox::Ok);
    // The warning opens a modal box, which takes the activation from Statistics; the window must
    // close while the cabinet stays shown.
    app.game->engine().platform.dialogs.warn("Tumblebrass Update", "You currently have the latest version.");
    EXPECT_FALSE(app.game->window("Statistics"));
    EXPECT_TRUE(app.main()->isVisible());
}

TEST(ReelGuideWindow, EveryStopsSymbolSitsInsideTheFramePlacedForIt) {
    App app;
    tb::Engine& e = app.game->engine();
    // Each stop is tried on all three reels at once, and the guide is unloaded and reopened so
    // that it lays out its strips for that stop.
    for (int stop = 1; stop <= tbapp::art::StripLength; ++stop) {
        e.m.reel1_stop = e.m.reel2_stop = e.m.reel3_stop = static_cast<tb::Integer>(stop);
        e.reel_guide.form.unload();
        app.game->syncWindows();
        e.menu("Main", "rguidemenu");
        app.game->syncWindows();
        for (int reel = 1; reel <= 3; ++reel) {
            QWidget* strip = app.control("Reelguide", qPrintable(QString("Image%1").arg(reel)));
            QWidget* frame = app.control("Reelguide", qPrintable(QString("Shape%1").arg(reel)));
            ASSERT_TRUE(strip && frame);
            ASSERT_EQ(strip->size(), tbapp::art::ReelStripSize);
            // The symbol's box is in the strip's own coordinates; shifting it by the strip's
            // position puts it in the same coordinates as the frame.
            const QRectF box = tbapp::art::reelStripSymbolBox(stop).translated(strip->pos());
            EXPECT_TRUE(QRectF(frame->geometry()).contains(box.center()))
                << "stop " << stop << " reel " << reel;
            // The whole symbol, not just its centre, lies within the frame's height.
            EXPECT_GE(box.top(), frame->geometry().top() - 1) << "stop " << stop;
            // One pixel of slack at the top and two at the bottom allow for rounding between the
            // strip art and the frame's integer geometry.
            EXPECT_LE(box.bottom(), frame->geometry().bottom() + 2) << "stop " << stop;
        }
    }
}

TEST(NameEntryWindow, ItsHeadingFitsOnOneLineOverACalmBackdrop) {
    App app;
    app.game->engine().m.bank = 30.4_gbp;
    trigger(app, "Exit");
    QWidget* heading = app.control("Enternam", "Label1");
    ASSERT_TRUE(heading);
    const QString text = QString::fromStdString(app.game->engine().highscores.enternam.label1.text);
    // The heading text, measured in the label's own font, must be no wider than the label.
    EXPECT_LE(QFontMetrics(heading->font()).horizontalAdvance(text), heading->width());

    // Round the button, where no control covers it, the ground is the
    // window's own lavender, not the dark cabinet shining through.
    const QImage shot = app.game->window("Enternam")->canvas()->grab().toImage();
    // Samples every third row between 40 and 8 pixels above the bottom, at four columns near the
    // side edges; lavender means blue above 190 and green and red above 150.
    for (int y = shot.height() - 40; y < shot.height() - 8; y += 3)
        for (int x : {12, 30, shot.width() - 30, shot.width() - 12}) {
            const QColor c = shot.pixelColor(x, y);
            EXPECT_TRUE(c.blue() > 190 && c.green() > 150 && c.red() > 150)
                << x << "," << y << " is " << c.name().toStdString();
        }
}

// A fresh App for each window; tool windows must be parented to the cabinet, the Reel Guide must
// be neither, and each must open with its centre within 6 pixels (Manhattan) of the cabinet's.
TEST(SideWindows, ThoseOutOfTheTaskBarAreToolWindowsOfTheCabinetAndAllOpenCentredOnIt) {
    struct Case {
        const char* menu;
        const char* form;
        bool tool;
    };
    for (const Case& c : {Case{"Statistics", "Statistics", true}, Case{"View Highscores", "Highscore", true},
                          Case{"About", "About", true}, Case{"Reel Guide", "Reelguide", false}}) {
        App app;
        // Moved off its default place, so opening centred on the cabinet cannot pass by matching a
        // screen-centred position.
        app.main()->move(40, 30);
        const QPoint centre = app.main()->frameGeometry().center();
        trigger(app, c.menu);
        tbapp::FormWindow* w = app.game->window(c.form);
        ASSERT_TRUE(w) << c.form;
        EXPECT_EQ(w->windowType() == Qt::Tool, c.tool) << c.form;
        EXPECT_EQ(w->parentWidget() == app.main(), c.tool) << c.form;
        EXPECT_LE((w->frameGeometry().center() - centre).manhattanLength(), 6) << c.form;
    }
}
