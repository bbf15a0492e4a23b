// first_minutes_test.cpp: what a new player meets first: the help page,
// the end of a game, the keys and menus, and where the windows go.
#include "app_fixture.h"
#include "net/update_fetcher.h"
#include "settings.h"

#include <QActionGroup>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace tb::money_literals;

using tbtest::App;

namespace {

// The text of the next message box, closed from inside its own event loop.
std::shared_ptr<QString> read_next_message_box() {
    // The text is shared so the caller still holds it after the timer's lambda fills it in; it
    // stays empty until a box appears.
    auto text = std::make_shared<QString>();
    // A message box runs its own modal loop and blocks whoever opened it, so the caller starts
    // this poll before the call that shows the box, and the timer fires inside that loop.
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, text] {
        // Other modal widgets are passed over; the poll carries on every 5 ms until a message box
        // is active.
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            // deleteLater, not delete, because the timer is inside its own timeout handler.
            poll->deleteLater();
            *text = box->text();
            // Accepting ends the box's loop, so the call that opened it returns.
            box->accept();
        }
    });
    poll->start(5);
    return text;
}

// A missing entry fails the test but does not stop it; the caller then gets null.
QAction* trigger(App& app, const QString& text) {
    QAction* a = app.action(text);
    EXPECT_TRUE(a) << "no menu entry " << text.toStdString();
    if (a)
        a->trigger();
    return a;
}

// Plays the last of the credit away: the machine is empty and goes into attract mode.
void empty_the_machine(App& app) {
    // With credits, bank and win all zero there is nothing left to play; watch lets attract mode
    // start, and the advance gives it time to begin.
    tb::Engine& e = app.game->engine();
    e.main.credits = 0_gbp;
    e.m.bank = 0_gbp;
    e.m.win_amount = 0_gbp;
    e.attract.watch();
    app.game->advance(1500);
}

} // namespace

// The installed page must be a file URL ending at the help directory's help.htm; the "co" entry of
// the Main menu must then open exactly that URL.
TEST(OnlineHelp, OpensThePageWrittenForThisBuildNotItsTemplate) {
    const QString page = QString::fromStdString(tbapp::installed_help_page());
    EXPECT_TRUE(page.startsWith("file://")) << page.toStdString();
    EXPECT_TRUE(page.endsWith(QStringLiteral(TB_HELP_DIR "/help.htm"))) << page.toStdString();

    QUrl opened;
    tbapp::AppOptions options;
    QTemporaryDir dir;
    options.dataDir = dir.path();
    options.settingsFile = dir.filePath("settings.ini");
    // A temporary data directory and settings file keep the test away from the player's own, and
    // exitOnQuit is off so the test process is not ended.
    options.exitOnQuit = false;
    options.quiet = true;
    // The hook records the URL and reports success, so no browser is started.
    options.openUrl = [&opened](const QUrl& url) {
        opened = url;
        return true;
    };
    tbapp::GameApp game(options);
    ASSERT_TRUE(game.startNow());
    game.engine().menu("Main", "co");
    EXPECT_EQ(opened.toString(), page);
}

TEST(OnlineHelp, WithNoProgramToOpenItADialogNamesTheFile) {
    QTemporaryDir dir;
    tbapp::AppOptions options;
    options.dataDir = dir.path();
    options.settingsFile = dir.filePath("settings.ini");
    options.exitOnQuit = false;
    // The hook reports failure, as when no program can open the page.
    options.openUrl = [](const QUrl&) { return false; };
    tbapp::GameApp game(options);
    ASSERT_TRUE(game.startNow());
    // The poll starts before the menu call, because the box blocks that call until it is closed.
    const auto text = read_next_message_box();
    game.engine().menu("Main", "co");
    EXPECT_TRUE(text->contains(QStringLiteral(TB_HELP_DIR "/help.htm"))) << text->toStdString();
    EXPECT_TRUE(text->contains("No program")) << text->toStdString();
}

TEST(GameOver, IsSaidUnderTheCabinetWhileAttractModeRunsAndGoesWithANewGame) {
    App app;
    tbapp::FormWindow* main = app.main();
    auto* bar = main->findChild<QStatusBar*>();
    ASSERT_TRUE(bar) << "a line under the cabinet";
    EXPECT_EQ(main->note(), "");
    const QSize before = main->size();
    // The bar's top must be at or below the canvas's bottom edge, mapped into the window's
    // coordinates.
    EXPECT_GE(bar->geometry().top(), main->canvas()->mapTo(main, QPoint(0, main->canvas()->height())).y())
        << "outside the machine";

    empty_the_machine(app);
    ASSERT_TRUE(app.game->engine().attract.running());
    EXPECT_EQ(main->note(), QStringLiteral("Game over \u2013 New game: Ctrl+N"));
    // Showing the note must not make the window grow.
    EXPECT_EQ(main->size(), before) << "the window keeps its size";

    QAction* newGame = app.action("New");
    ASSERT_TRUE(newGame);
    // The shortcut must be the Ctrl+N that the note names.
    EXPECT_EQ(newGame->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N)) << "the key the line names";
    newGame->trigger();
    EXPECT_FALSE(app.game->engine().attract.running());
    EXPECT_EQ(main->note(), "");
}

TEST(Menus, EveryEntryWithAKeyShowsItAndExclusiveChoicesAreRadioItems) {
    App app;
    const struct {
        const char* entry;
        QKeySequence key;
    } keyed[] = {{"New", QKeySequence(Qt::CTRL | Qt::Key_N)},
                 {"Exit", QKeySequence(Qt::CTRL | Qt::Key_Q)},
                 {"Insert Coin", QKeySequence(Qt::Key_T)},
                 {"Keys", QKeySequence(Qt::Key_F1)},
                 {"Full Screen", QKeySequence(Qt::Key_F11)}};
    for (const auto& k : keyed) {
        QAction* a = app.action(k.entry);
        ASSERT_TRUE(a) << k.entry;
        EXPECT_EQ(a->shortcut(), k.key) << k.entry;
    }
    // Each group holds choices that exclude one another: every entry needs an exclusive group, and
    // all entries must share the first entry's group.
    for (const QStringList& group : {QStringList{"Fast Reelspin", "Slow Reelspin", "Random Reelspin"},
                                     QStringList{"Sound On", "Sound Off"},
                                     QStringList{"Red Display", "Purple Display", "Pink Display",
                                                 "Blue Display", "Yellow Display", "Green Display"},
                                     QStringList{"Flashing Logo On", "Flashing Logo Off"}}) {
        QActionGroup* shared = nullptr;
        for (const QString& entry : group) {
            QAction* a = app.action(entry);
            ASSERT_TRUE(a) << entry.toStdString();
            ASSERT_TRUE(a->actionGroup()) << entry.toStdString() << " is a radio item";
            EXPECT_TRUE(a->actionGroup()->isExclusive()) << entry.toStdString();
            // The first entry only records its group; each later one is compared with it.
            if (shared) {
                EXPECT_EQ(a->actionGroup(), shared) << entry.toStdString() << " shares its group";
            }
            shared = a->actionGroup();
        }
    }
    // A choice moves the mark, and the machine agrees.
    trigger(app, "Blue Display");
    EXPECT_TRUE(app.action("Blue Display")->isChecked());
    EXPECT_FALSE(app.action("Red Display")->isChecked());
    // The engine's colour setting follows the mark.
    EXPECT_EQ(app.game->engine().m.display_colour, 4);
    trigger(app, "Slow Reelspin");
    EXPECT_TRUE(app.action("Slow Reelspin")->isChecked());
    EXPECT_FALSE(app.action("Fast Reelspin")->isChecked());
}

// Each side window gets a fresh App, so a window left open by one entry cannot spoil the next.
TEST(SideWindows, TakeTheKeyboardAsTheyOpenAndCloseOnEscape) {
    for (const char* entry :
         {"Statistics", "View Highscores", "About", "Reel Guide", "Return to Player..."}) {
        App app;
        app.main()->activateWindow();
        trigger(app, entry);
        QWidget* w = QApplication::activeWindow();
        // qWaitFor polls until some window other than the cabinet is active, and leaves it in w
        // for the Escape.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            w = QApplication::activeWindow();
            return w && w != app.main();
        })) << entry
            << " left the keyboard on the cabinet";
        QTest::keyClick(w, Qt::Key_Escape);
        QCoreApplication::processEvents();
        // After Escape no visible top-level window other than the cabinet may remain.
        EXPECT_TRUE(QTest::qWaitFor([&] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->isVisible() && top != app.main())
                    return false;
            return true;
        })) << entry
            << " stays open after Escape";
    }
}

TEST(BoardWindow, OpensCentredOnTheCabinet) {
    App app;
    // The cabinet is moved off its first place, so the board's centring is measured against where
    // the cabinet is now.
    app.main()->move(60, 40);
    tb::Engine& e = app.game->engine();
    e.m.win_amount = 1.60_gbp;
    e.m.feature_mode = tb::FeatureMode::hilo;
    e.board.open();
    app.game->syncWindows();
    tbapp::FormWindow* board = app.game->window("Feature");
    ASSERT_TRUE(board);
    const QPoint off = board->frameGeometry().center() - app.main()->frameGeometry().center();
    // Rounding an odd difference in sizes may leave the centres one pixel apart, so up to 1 is
    // allowed.
    EXPECT_LE(off.manhattanLength(), 1) << off.x() << "," << off.y();
}

TEST(FullScreen, F11ThenEscapePutTheWindowBackWhereItWas) {
    App app;
    tbapp::FormWindow* main = app.main();
    main->move(120, 90);
    // Events are processed so pos() reads the position after the move has settled.
    QCoreApplication::processEvents();
    const QPoint was = main->pos();
    const QSize size = main->size();
    main->activateWindow();
    QTest::keyClick(main, Qt::Key_F11);
    ASSERT_TRUE(main->isFullScreen());
    QTest::keyClick(main, Qt::Key_Escape);
    ASSERT_FALSE(main->isFullScreen());
    // The short wait lets the window system apply the restored geometry before it is read.
    QTest::qWait(20);
    EXPECT_EQ(main->pos(), was);
    EXPECT_EQ(main->size(), size);
}

TEST(NameEntryWindow, ItsNameCaptionIsNoSecondBoxToTypeIn) {
    App app;
    tb::Engine& e = app.game->engine();
    // With money in the bank, save_and_exit brings up the name-entry window, which the sync shows.
    e.m.bank = 42.6_gbp;
    e.lifecycle.save_and_exit();
    app.game->syncWindows();
    auto* caption = qobject_cast<QLineEdit*>(app.control("Enternam", "Text2"));
    auto* name = qobject_cast<QLineEdit*>(app.control("Enternam", "Text1"));
    ASSERT_TRUE(caption && name);
    EXPECT_EQ(caption->text(), "Name");
    EXPECT_FALSE(caption->isEnabled());
    EXPECT_FALSE(caption->hasFrame()) << "a caption has no box round it";
    EXPECT_TRUE(name->hasFrame());
    // A disabled, frameless field with a see-through base shows as a plain caption over the
    // window.
    EXPECT_EQ(caption->palette().color(QPalette::Disabled, QPalette::Base).alpha(), 0);
}

TEST(FullScreen, StartedFullScreenEscapeLeavesTheWindowInTheMiddleOfTheScreen) {
    QTemporaryDir dir;
    const QString ini = dir.filePath("settings.ini");
    // Full screen is written to the settings file before the App starts, so the window opens full
    // screen with no earlier place to go back to.
    tbapp::Settings(ini).setFullScreen(true);
    App app(false, ini);
    tbapp::FormWindow* main = app.main();
    ASSERT_TRUE(main->isFullScreen());
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    QTest::keyClick(main, Qt::Key_Escape);
    ASSERT_FALSE(main->isFullScreen());
    QTest::qWait(20);
    const QRect room = main->screen()->availableGeometry();
    const QRect frame = main->frameGeometry();
    EXPECT_GE(frame.top(), room.top()) << "its title bar on the screen";
    EXPECT_GE(frame.left(), room.left());
    // Leaving full screen with no earlier place, the window must sit within the available area and
    // be centred on it vertically, to within a pixel.
    EXPECT_LE(std::abs(frame.center().y() - room.center().y()), 1);
}
