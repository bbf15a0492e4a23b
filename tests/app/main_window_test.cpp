// main_window_test.cpp: the main window drawn from the engine, on Qt's
// offscreen platform.
#include "app_fixture.h"
#include "core/default_files.h"
#include "core/state_files.h"

#include <QAction>
#include <QMenuBar>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using tbtest::App;

// The App fixture opens the main window; equal minimum and maximum sizes are how a fixed size
// shows in Qt, and the display line's starting text is compared character for character, spaces
// included.
TEST(MainWindow, IsAFixedWindowWithEveryControlAtItsPlace) {
    App app;
    tbapp::FormWindow* w = app.main();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "Tumblebrass v 2.03");
    EXPECT_EQ(w->canvas()->size(), QSize(800, 561));
    EXPECT_EQ(w->minimumSize(), w->maximumSize()) << "the window cannot be resized";
    QWidget* start = w->findChild<QWidget*>("start");
    ASSERT_TRUE(start);
    EXPECT_EQ(start->geometry(), QRect(704, 472, 88, 74));
    QWidget* display = w->findChild<QWidget*>("displayline");
    ASSERT_TRUE(display);
    EXPECT_EQ(display->property("text").toString(), " 0.00                10.00");
}

TEST(MainWindow, MenuMarksFollowTheOptions) {
    App app;
    QAction* slow = app.action("Slow Reelspin");
    QAction* fast = app.action("Fast Reelspin");
    ASSERT_TRUE(slow && fast);
    EXPECT_TRUE(fast->isChecked());
    slow->trigger();
    EXPECT_TRUE(slow->isChecked());
    EXPECT_FALSE(fast->isChecked());
    // Choosing the entry writes the option into the engine's machine state, not only the tick on
    // the menu.
    EXPECT_EQ(app.game->engine().m.reelspin_mode, 2);
    slow->trigger(); // Qt unticks a ticked entry when it is chosen
    // The ticks are set from the engine's option rather than left to Qt's own toggling, so
    // choosing the ticked entry again keeps it ticked.
    EXPECT_TRUE(slow->isChecked()) << "the machine's mark stays";
    EXPECT_FALSE(fast->isChecked());

    // The chosen display colour reaches the display widget through its "colour" property.
    app.action("Yellow Display")->trigger();
    QWidget* display = app.main()->findChild<QWidget*>("displayline");
    EXPECT_EQ(display->property("colour").value<QColor>(), QColor(255, 255, 0));
}

TEST(MainWindow, PictureButtonsActOnMouseDownAndKeysOnlyWhileEnabled) {
    App app;
    tb::Engine& e = app.game->engine();
    int presses = 0;
    // The handler is registered on the engine by form and control name; the widget found below is
    // looked up by the same name.
    e.on_mouse_down("Main", "hold2", [&] { ++presses; });
    e.main_form.hold2.enabled = true;
    // The enabled flag lives in the engine; the widget only sees it after syncWindows copies it
    // across.
    app.game->syncWindows();
    QWidget* hold2 = app.main()->findChild<QWidget*>("hold2");
    QTest::mousePress(hold2, Qt::LeftButton);
    EXPECT_EQ(presses, 1) << "a press, not a release, works the button";
    QTest::mouseRelease(hold2, Qt::LeftButton);
    EXPECT_EQ(presses, 1);
    // The key goes to the main window, not to the button, yet reaches the same handler as a press
    // on hold2.
    QTest::keyClick(app.main(), Qt::Key_2);
    EXPECT_EQ(presses, 2);

    e.main_form.hold2.enabled = false;
    app.game->syncWindows();
    QTest::mousePress(hold2, Qt::LeftButton);
    QTest::keyClick(app.main(), Qt::Key_2);
    EXPECT_EQ(presses, 2) << "a dark button ignores mouse and key";
}

// The app runs as its own process; its data folder is a path inside the temporary folder that is
// never created here, so any saved file would show up under it.
TEST(MainWindow, TheScreenshotCommandWritesAPictureOfTheMainWindowAndSavesNothing) {
    QTemporaryDir dir;
    const QString png = dir.filePath("main.png");
    QProcess p;
    p.start(TB_APP_BINARY, {"--screenshot", png, "--data-dir", dir.filePath("data")});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    QImage shot(png);
    ASSERT_FALSE(shot.isNull());
    EXPECT_GE(shot.width(), 800);
    EXPECT_GE(shot.height(), 561);
    // Not a blank grab: the cabinet has many colours.
    QSet<QRgb> colours;
    // Every seventh pixel across and down is sampled: an 800 by 561 grab gives about 115 by 81,
    // some 9,300 samples, of which over 200 must differ in colour.
    for (int y = 0; y < shot.height(); y += 7)
        for (int x = 0; x < shot.width(); x += 7)
            colours.insert(shot.pixel(x, y));
    EXPECT_GT(colours.size(), 200);
    EXPECT_FALSE(QFile::exists(dir.filePath("data/game.dat")))
        << "a screenshot never writes the player's files";
}

// A game.dat that cannot be read must give a non-zero exit, name the file on standard error and
// leave no picture behind.
TEST(MainWindow, TheScreenshotCommandReportsADamagedFileAndFails) {
    QTemporaryDir dir;
    QFile bad(dir.filePath("game.dat"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("rubbish\r\n");
    bad.close();
    QProcess p;
    p.start(TB_APP_BINARY, {"--screenshot", dir.filePath("x.png"), "--data-dir", dir.path()});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_NE(p.exitCode(), 0);
    EXPECT_TRUE(p.readAllStandardError().contains("game.dat"));
    EXPECT_FALSE(QFile::exists(dir.filePath("x.png")));
}

// Each window is grabbed in a fresh process with a fresh folder, so a high score file written by
// one window cannot be blamed on another.
TEST(MainWindow, TheScreenshotCommandGrabsEveryWindow) {
    for (const char* name : {"main", "banner", "about", "highscores", "enternam", "statistics", "reelguide",
                             "feature", "featureboard"}) {
        QTemporaryDir dir;
        const QString png = dir.filePath("w.png");
        QProcess p;
        p.start(TB_APP_BINARY, {"--screenshot", png, "--window", name, "--data-dir", dir.filePath("data")});
        ASSERT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitCode(), 0) << name << ": " << p.readAllStandardError().toStdString();
        const QImage shot(png);
        EXPECT_FALSE(shot.isNull()) << name;
        EXPECT_GT(shot.width(), 100) << name;
        EXPECT_FALSE(QFile::exists(dir.filePath("data/hscore.dat"))) << name << " saved a file";
    }
}

namespace {

// Pixels of a picture that are clearly `c`: each channel of `c` that is on
// at least half on in the pixel, each that is off under half.
int pixelsLitIn(const QImage& img, QColor c) {
    // A channel that is on in `c` must be over half its value; one that is off must be under 128.
    // For pure red, the pixel (200, 40, 40) counts, but (255, 200, 0) does not.
    auto half = [](int pixel, int colour) { return colour > 0 ? pixel > colour / 2 : pixel < 128; };
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor p = img.pixelColor(x, y);
            // Each pixel adds 1 when all three channels match and 0 otherwise.
            n += half(p.red(), c.red()) && half(p.green(), c.green()) && half(p.blue(), c.blue());
        }
    return n;
}

} // namespace

// Both values are written into an otherwise default game.dat, and the game is started in this
// process so the display widget can be grabbed directly.
TEST(MainWindow, ADisplayColourOutOfRangeShowsTheDisplayInItsDesignedRed) {
    for (int colour : {0, 7}) {
        QTemporaryDir dir;
        tb::MachineState m;
        // This assertion needs decode_game to return a false value for the built-in default file.
        ASSERT_FALSE(tb::decode_game(tb::defaults::game_dat, m));
        m.display_colour = static_cast<tb::Integer>(colour);
        QFile file(dir.filePath("game.dat"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromStdString(tb::encode_game(m)));
        file.close();
        tbapp::AppOptions options;
        options.dataDir = dir.path();
        options.quiet = true;
        options.exitOnQuit = false;
        tbapp::GameApp game(options);
        ASSERT_TRUE(game.startNow());
        QWidget* display = game.window("Main")->findChild<QWidget*>("displayline");
        ASSERT_TRUE(display);
        const QImage shot = display->grab().toImage();
        EXPECT_GT(pixelsLitIn(shot, QColor(255, 0, 0)), 200) << "display_colour " << colour;
    }
}

TEST(CommandLine, HelpAndVersionAnswerWithoutADisplay) {
    struct Case {
        const char* flag;
        const char* says;
    };
    for (const Case c :
         {Case{"--help", "--data-dir"}, Case{"--help", "--screenshot"}, Case{"--version", "2.03"}}) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Removing QT_QPA_PLATFORM also drops the offscreen setting that main() put into this
        // process's environment, which systemEnvironment would otherwise pass on.
        for (const char* var : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
            env.remove(var);
        p.setProcessEnvironment(env);
        p.start(TB_APP_BINARY, {c.flag});
        ASSERT_TRUE(p.waitForFinished(30000)) << c.flag;
        // A normal exit rules out a crash, which a zero exit code alone would not show.
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << c.flag;
        EXPECT_EQ(p.exitCode(), 0) << c.flag << ": " << p.readAllStandardError().toStdString();
        EXPECT_TRUE(p.readAllStandardOutput().contains(c.says)) << c.flag;
    }
}
