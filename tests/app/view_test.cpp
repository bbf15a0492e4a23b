// view_test.cpp: the windows at any size and full screen, the volumes, the
// key list, and the player's own settings kept apart from game.dat.
#include "app_fixture.h"

#include "settings.h"
#include "view_zoom.h"

#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QSettings>
#include <QTest>
#include <gtest/gtest.h>

using tbtest::App;

namespace {

// Shortcuts go to the active window only.
void activate(QWidget* w) {
    // Activation and one pass of the event loop come before any key click, so the window is
    // already active when QTest delivers the key and a shortcut tied to the active window fires.
    w->activateWindow();
    QCoreApplication::processEvents();
}

// The start control's geometry on the Main form is the yardstick for control scaling; the zoom
// tests compare it with the 100 % geometry read before any zoom step.
QRect startButton(App& app) {
    return app.control("Main", "start")->geometry();
}

} // namespace

TEST(View, ZoomStepsScaleTheCanvasEveryControlAndTheLettering) {
    App app;
    // Both yardsticks are read once at 100 %, so every step, including the final return to 100 %,
    // is compared with the design layout and not with the step before it.
    const QRect start100 = startButton(app);
    const int lampFont = app.control("Main", "numberone")->font().pixelSize();
    const struct {
        const char* entry;
        double zoom;
    } steps[] = {{"Zoom 150 %", 1.5}, {"Zoom 200 %", 2.0}, {"Zoom 100 %", 1.0}};
    for (const auto& step : steps) {
        QAction* a = app.action(step.entry);
        ASSERT_TRUE(a) << step.entry;
        a->trigger();
        EXPECT_TRUE(a->isChecked()) << step.entry;
        tbapp::FormWindow* w = app.main();
        // The canvas is the 800 by 561 design size times the zoom, each side rounded with qRound:
        // at 150 % that is 1200 by qRound(841.5), which is 842.
        EXPECT_EQ(w->canvas()->size(), QSize(qRound(800 * step.zoom), qRound(561 * step.zoom))) << step.entry;
        // A window whose minimum and maximum sizes are equal cannot be resized by dragging, at any
        // zoom.
        EXPECT_EQ(w->minimumSize(), w->maximumSize()) << step.entry << ": still a fixed window";
        EXPECT_EQ(w->size().width(), w->canvas()->width()) << step.entry << ": the window fits the canvas";
        const QRect start = startButton(app);
        // A tolerance of one pixel covers the rounding of scaled coordinates, so a design x of 333
        // at 150 % may land on 499 or 500.
        EXPECT_NEAR(start.x(), start100.x() * step.zoom, 1) << step.entry;
        EXPECT_NEAR(start.width(), start100.width() * step.zoom, 1) << step.entry;
        // The lamp's font pixel size must scale with the zoom as well, or the lettering would stay
        // small inside larger controls.
        EXPECT_NEAR(app.control("Main", "numberone")->font().pixelSize(), lampFont * step.zoom, 1)
            << step.entry;
    }
}

TEST(View, SideWindowsOpenAtTheZoomOfTheMainWindow) {
    App app;
    // The zoom is set before Statistics opens, so the window's first layout must already use 200
    // %.
    app.action("Zoom 200 %")->trigger();
    app.action("Statistics")->trigger();
    tbapp::FormWindow* stats = app.game->window("Statistics");
    ASSERT_TRUE(stats);
    // QSize multiplied by a factor rounds each side with qRound, the same rounding the canvas
    // sizes follow.
    EXPECT_EQ(stats->canvas()->size(), stats->designSize() * 2);
    // Changing the zoom while the side window is already open checks that open windows are
    // resized, not only newly opened ones.
    app.action("Zoom 150 %")->trigger();
    EXPECT_EQ(stats->canvas()->size(), stats->designSize() * 1.5) << "an open window follows a change";
}

TEST(View, TheZoomAndFullScreenAreRememberedOutsideGameDat) {
    // Each App lives in its own block and is destroyed before the next is built, so its settings
    // reach the ini file before the next instance reads them from the same path.
    QTemporaryDir dir;
    const QString ini = dir.filePath("settings.ini");
    {
        App app(false, ini);
        app.action("Zoom 150 %")->trigger();
    }
    {
        App app(false, ini);
        // 1200 by 842 is the 800 by 561 design at 150 %, with the height rounded up from 841.5.
        EXPECT_EQ(app.main()->canvas()->size(), QSize(1200, 842));
        EXPECT_TRUE(app.action("Zoom 150 %")->isChecked());
        QFile dat(app.dir.filePath("game.dat"));
        ASSERT_TRUE(dat.open(QIODevice::ReadOnly));
        // A raw byte search for "150" in game.dat: if the zoom were stored there, this text would
        // appear in the file.
        EXPECT_FALSE(dat.readAll().contains("150")) << "nothing of ours in game.dat";
        // Full screen set in the second instance is checked by the third, which starts from the
        // same ini.
        app.action("Full Screen")->trigger();
    }
    App app(false, ini);
    EXPECT_TRUE(app.main()->isFullScreen());
    EXPECT_TRUE(app.action("Full Screen")->isChecked());
}

TEST(View, FitToScreenIsTheLargestZoomTheScreenHolds) {
    App app;
    app.action("Fit to Screen")->trigger();
    // availableGeometry leaves out the areas the desktop reserves, so the canvas must fit inside
    // what a window can really occupy.
    const QRect room = app.main()->screen()->availableGeometry();
    const QSize canvas = app.main()->canvas()->size();
    EXPECT_LE(canvas.width(), room.width());
    EXPECT_LE(canvas.height(), room.height());
    // The zoom may differ from fitZoom of the whole available area by up to 0.05 rather than
    // matching it exactly.
    EXPECT_NEAR(app.game->view().zoom(), tbapp::fitZoom(QSize(800, 561), room.size()), 0.05);
}

TEST(View, FitZoomKeepsTheShapeAndNeverGoesBelowHalfSize) {
    // fitZoom takes the smaller of the two ratios: 1600/800 is 2.0 and 2000/561 about 3.57, so
    // here the width decides.
    EXPECT_DOUBLE_EQ(tbapp::fitZoom({800, 561}, {1600, 2000}), 2.0);
    // 4000/800 is 5.0 but 1122/561 is 2.0, so here the height decides.
    EXPECT_DOUBLE_EQ(tbapp::fitZoom({800, 561}, {4000, 1122}), 2.0);
    // 1000/800 is 1.25 against 1000/561 about 1.78: the result need not be one of the menu's zoom
    // steps.
    EXPECT_DOUBLE_EQ(tbapp::fitZoom({800, 561}, {1000, 1000}), 1.25);
    // 100/800 would be 0.125; the result is held at the 0.5 floor.
    EXPECT_DOUBLE_EQ(tbapp::fitZoom({800, 561}, {100, 100}), 0.5);
    // An empty room yields 1.0 rather than the 0.5 floor, so a zero size does not shrink the view.
    EXPECT_DOUBLE_EQ(tbapp::fitZoom({800, 561}, {0, 0}), 1.0);
}

TEST(View, F11GoesFullScreenWithTheCanvasCentredAndEscapeComesBack) {
    App app;
    tbapp::FormWindow* w = app.main();
    // F11 is a shortcut of the active window, so the main window is activated first.
    activate(w);
    QTest::keyClick(w, Qt::Key_F11);
    ASSERT_TRUE(w->isFullScreen());
    const QRect screen = w->screen()->geometry();
    // In full screen the room for the canvas is the whole screen less the menu bar's height, and
    // the zoom must equal fitZoom of that room exactly.
    EXPECT_EQ(app.game->view().zoom(),
              tbapp::fitZoom({800, 561}, screen.size() - QSize(0, w->menuBar()->sizeHint().height())));
    // mapTo gives the canvas's top-left corner in the window's coordinates, so the rectangle can
    // be compared with the window's own rect.
    const QRect canvas(w->canvas()->mapTo(w, QPoint(0, 0)), w->canvas()->size());
    // Only the horizontal centre is checked, within one pixel to allow for an odd leftover width.
    EXPECT_NEAR(canvas.center().x(), w->rect().center().x(), 1) << "centred across";
    // Escape leaves full screen and returns to the fixed-size 100 % window the test started from.
    QTest::keyClick(w, Qt::Key_Escape);
    EXPECT_FALSE(w->isFullScreen());
    EXPECT_EQ(w->canvas()->size(), QSize(800, 561));
    EXPECT_EQ(w->minimumSize(), w->maximumSize());
    // A second Escape, now in a window, must not change the state.
    QTest::keyClick(w, Qt::Key_Escape);
    EXPECT_FALSE(w->isFullScreen()) << "Escape in a window does nothing more";
}

TEST(Settings, ValuesFromTheStoreAreCheckedAndAnythingElseIsTheDefault) {
    QTemporaryDir dir;
    const QString ini = dir.filePath("s.ini");
    // Rows: 150 and 25 are accepted steps, and 0 is accepted for both settings; 130 and 33 are
    // numbers that are not steps; the last two rows are text, and "0000000150" is refused even
    // though it would convert to 150.
    const struct {
        const char* what;
        QVariant zoom, volume;
        int wantZoom, wantVolume;
    } rows[] = {
        {"known steps", 150, 25, 150, 25},         {"fit to screen and off", 0, 0, 0, 0},
        {"not a step", 130, 33, 100, 100},         {"negative", -200, -25, 100, 100},
        {"not a number", "big", "loud", 100, 100}, {"too long", "0000000150", "0000000025", 100, 100},
    };
    // Each row is written through a raw QSettings in its own block, whose destructor writes the
    // values out. Only then is the row read through tbapp::Settings, which must accept known
    // values and fall back to 100 for anything else.
    for (const auto& row : rows) {
        {
            QSettings raw(ini, QSettings::IniFormat);
            raw.setValue("view/zoom", row.zoom);
            raw.setValue("sound/effectVolume", row.volume);
            raw.setValue("sound/musicVolume", row.volume);
        }
        // Settings opens the ini path only after the raw writer's block has ended.
        tbapp::Settings s(ini);
        EXPECT_EQ(s.zoom(), row.wantZoom) << row.what;
        EXPECT_EQ(s.effectVolume(), row.wantVolume) << row.what;
        EXPECT_EQ(s.musicVolume(), row.wantVolume) << row.what;
    }
}

// The gain is not linear in the volume step: half the step, 50, gives a quarter of full gain,
// 0.25; 0 is silence, and anything above 100, such as 250, is held at full gain.
TEST(Settings, VolumeStepsSoundEvenlySpaced) {
    EXPECT_DOUBLE_EQ(tbapp::volumeGain(100), 1.0);
    EXPECT_DOUBLE_EQ(tbapp::volumeGain(50), 0.25);
    EXPECT_DOUBLE_EQ(tbapp::volumeGain(0), 0.0);
    EXPECT_DOUBLE_EQ(tbapp::volumeGain(250), 1.0);
}

TEST(Volumes, TheOptionsMenuSetsAndRemembersEachVolume) {
    QTemporaryDir dir;
    const QString ini = dir.filePath("settings.ini");
    {
        App app(false, ini);
        // The Options menu is found by the text of its action in the menu bar; if it is missing,
        // the assertion fails the test instead of dereferencing null.
        QMenu* options = nullptr;
        for (QAction* m : app.main()->menuBar()->actions())
            if (m->text() == "Options")
                options = m->menu();
        ASSERT_TRUE(options);
        QStringList titles;
        for (QAction* a : options->actions())
            titles << a->text();
        const qsizetype off = titles.indexOf("Sound Off");
        ASSERT_GE(off, 0);
        // Effects Volume and Music Volume must follow Sound Off directly, in that order; the next
        // two lines rely on these positions.
        EXPECT_EQ(titles.mid(off + 1, 2), QStringList({"Effects Volume", "Music Volume"}));
        QMenu* effects = options->actions()[off + 1]->menu();
        QMenu* music = options->actions()[off + 2]->menu();
        ASSERT_TRUE(effects && music);
        // Entry 0 of each volume submenu is full volume, and it is checked when the ini is fresh.
        EXPECT_TRUE(effects->actions()[0]->isChecked()) << "full volume at first";
        effects->actions()[2]->trigger(); // 50 %
        music->actions()[4]->trigger();   // off
        // Checking entry 2 unchecks entry 0, so the entries behave as one exclusive choice.
        EXPECT_TRUE(effects->actions()[2]->isChecked());
        EXPECT_FALSE(effects->actions()[0]->isChecked());
    }
    // Settings is read after the App block has ended, from the same ini, so the menu actions must
    // have stored the values.
    tbapp::Settings s(ini);
    EXPECT_EQ(s.effectVolume(), 50);
    EXPECT_EQ(s.musicVolume(), 0);
}

TEST(Keys, F1ShowsEveryKeyOfTheButtonRow) {
    App app;
    activate(app.main());
    QTest::keyClick(app.main(), Qt::Key_F1);
    // The keys box is found on the main window by its object name "keys".
    auto* box = app.main()->findChild<QMessageBox*>("keys");
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->isVisible());
    // Each key name must appear in bold, the form the box text uses for key names.
    for (const char* key : {"Space", "Return", "1", "2", "3", "C", "S", "T", "F11", "Escape", "Ctrl+N"})
        EXPECT_TRUE(box->text().contains(QStringLiteral("<b>%1</b>").arg(key))) << key;
    // Every entry from boardKeys must appear as a table row that pairs its key name with its
    // button.
    for (const tbapp::MainKey& k : tbapp::boardKeys())
        EXPECT_TRUE(box->text().contains(
            QStringLiteral("<tr><td><b>%1</b></td><td>%2</td></tr>").arg(k.keyName, k.button)))
            << "the board's " << k.keyName;
    // action returns a null pointer when no entry has that text, so this checks that Keys can also
    // be reached from a menu.
    EXPECT_TRUE(app.action("Keys")) << "also in the Help menu";
}

TEST(Screenshots, EveryWindowAt200PercentIsTwiceAsLargeAndDrawnAfresh) {
    // Each window is captured twice, at 100 % and at 200 %, by running the application binary in
    // its own process with --screenshot and writing into a fresh temporary directory.
    for (const char* name :
         {"main", "banner", "about", "highscores", "enternam", "statistics", "reelguide"}) {
        QTemporaryDir dir;
        QImage shots[2];
        for (int i = 0; i < 2; ++i) {
            const QString png = dir.filePath(QStringLiteral("w%1.png").arg(i));
            QProcess p;
            // i chooses the zoom: 100 for the first capture, 200 for the second.
            p.start(TB_APP_BINARY, {"--screenshot", png, "--window", name, "--zoom", i ? "200" : "100",
                                    "--data-dir", dir.filePath("data")});
            // waitForFinished gives up after 30 seconds and returns false, which fails the test
            // for that window.
            ASSERT_TRUE(p.waitForFinished(30000));
            // On a non-zero exit, the process's standard error is printed with the window's name.
            ASSERT_EQ(p.exitCode(), 0) << name << ": " << p.readAllStandardError().toStdString();
            shots[i] = QImage(png);
            ASSERT_FALSE(shots[i].isNull()) << name;
        }
        // The menu bar and the line under the cabinet keep their size;
        // everything between them doubles.
        EXPECT_NEAR(shots[1].width(), 2 * shots[0].width(), 2) << name;
        // The fixed strips make the 200 % shot a little shorter than twice the 100 % one, and up
        // to 64 pixels short is allowed: a 600-pixel shot needs a double taller than 1136.
        EXPECT_GT(shots[1].height(), 2 * shots[0].height() - 64) << name;
        // Drawn afresh, not a scaled bitmap: the big picture has more colours
        // than the small one.
        const auto colours = [](const QImage& img) {
            QSet<QRgb> set;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x)
                    set.insert(img.pixel(x, y));
            return set.size();
        };
        EXPECT_GT(colours(shots[1]), colours(shots[0])) << name;
    }
}

TEST(Screenshots, AZoomOutsideTheRangeIsRefused) {
    QTemporaryDir dir;
    // 10 and 1000 lie outside the accepted range, "big" is not a number and "150.5" is not a whole
    // percentage, so each must be refused.
    for (const char* zoom : {"10", "1000", "big", "150.5"}) {
        QProcess p;
        p.start(TB_APP_BINARY,
                {"--screenshot", dir.filePath("x.png"), "--zoom", zoom, "--data-dir", dir.filePath("data")});
        ASSERT_TRUE(p.waitForFinished(30000));
        // A refused zoom must exit with a non-zero code, name the --zoom option in its error text
        // and write no image.
        EXPECT_NE(p.exitCode(), 0) << zoom;
        EXPECT_TRUE(p.readAllStandardError().contains("--zoom")) << zoom;
        EXPECT_FALSE(QFile::exists(dir.filePath("x.png"))) << zoom;
    }
}

TEST(Accessibility, EveryControlAndWindowHasAName) {
    App app;
    // Opening the four side windows first gives their forms windows to check; forms that still
    // have no window are skipped.
    for (const char* menu : {"Statistics", "View Highscores", "Reel Guide", "About"})
        app.action(menu)->trigger();
    for (tb::Form* f : app.game->engine().forms()) {
        tbapp::FormWindow* w = app.game->window(f->name);
        if (!w)
            continue;
        EXPECT_FALSE(w->accessibleName().isEmpty()) << f->name;
        for (const tb::Control& c : f->controls) {
            // Each control's widget is found by an object name equal to the control's name in the
            // form.
            QWidget* control = w->findChild<QWidget*>(QString::fromStdString(c.name));
            ASSERT_TRUE(control) << f->name << "." << c.name;
            EXPECT_FALSE(control->accessibleName().isEmpty()) << f->name << "." << c.name;
        }
    }
    // The names are the button labels in capitals, with the hold number after a space.
    EXPECT_EQ(app.control("Main", "start")->accessibleName(), "START");
    EXPECT_EQ(app.control("Main", "hold2")->accessibleName(), "HOLD 2");
}
