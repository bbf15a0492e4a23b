// record_replay_test.cpp: a game recorded as it is played replays to the
// same state in the simulator and in the game; a damaged recording is
// refused by line; and the cabinet destroyed from outside ends the game as
// its close box does.
#include "app_fixture.h"
#include "session_file.h"

#include <QAction>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <csignal>
#include <gtest/gtest.h>

using tbtest::contents;

namespace {

void put(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Every file of the folder, by name, with its bytes.
QMap<QString, QByteArray> folder(const QString& path) {
    QMap<QString, QByteArray> files;
    for (const QString& name : QDir(path).entryList(QDir::Files | QDir::Hidden))
        files[name] = contents(path + "/" + name);
    return files;
}

QAction* menuEntry(tbapp::FormWindow* w, const QString& text) {
    for (QAction* m : w->menuBar()->actions())
        for (QAction* a : m->menu()->actions())
            if (a->text() == text && a->isVisible())
                return a;
    return nullptr;
}

struct Ran {
    int status = -1;
    QByteArray out, err;
};

Ran run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    Ran r;
    if (!p.waitForFinished(120000))
        return r;
    r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

QByteArray digestLine(const QByteArray& out) {
    for (const QByteArray& line : out.split('\n'))
        if (line.startsWith("digest: "))
            return line.mid(8);
    return {};
}

// The loose game.dat a save rewrites the game's own way.
const QByteArray loose_game = "100,80,0,125,0,0,0,0,0,1,14,12,1,\"on\",\"yes\",1\r\n";

} // namespace

TEST(RecordReplay, AGamePlayedThroughItsWindowsReplaysToTheSameStateInTheSimulatorAndTheGame) {
    QTemporaryDir dir;
    const QString data = dir.filePath("data"), recording = dir.filePath("session.replay");
    ASSERT_TRUE(QDir().mkpath(data));
    put(data + "/game.dat", loose_game);
    // An update site that refuses at once: the check's outcome is recorded too.
    qputenv("TUMBLEBRASS_SITE", "http://127.0.0.1:1");
    tbapp::AppOptions options;
    options.dataDir = data;
    options.settingsFile = dir.filePath("settings.ini");
    options.quiet = true;
    options.exitOnQuit = false;
    options.seed = 20261212;
    options.recordFile = recording;
    auto game = std::make_unique<tbapp::GameApp>(options);
    qunsetenv("TUMBLEBRASS_SITE");
    ASSERT_TRUE(game->recordError().isEmpty()) << game->recordError().toStdString();
    game->start();
    // The banner, by the clock's own steps.
    for (int i = 0; i < 1000 && !game->window("Main"); ++i)
        game->stepClock(10);
    tbapp::FormWindow* main = game->window("Main");
    ASSERT_TRUE(main);
    // Plays, with steps of the clock and by-hand jumps of time.
    for (int play = 0; play < 6; ++play) {
        QTest::keyClick(main, Qt::Key_Space);
        game->stepClock(400); // a stall: each timer ticks once, not once per interval
        for (int i = 0; i < 150; ++i)
            game->stepClock(i % 7 == 0 ? 35 : 10);
        QTest::keyClick(main, Qt::Key_S);
        game->advance(1500);
    }
    // A question answered: the statistics' reset.
    menuEntry(main, "Statistics")->trigger();
    ASSERT_TRUE(game->window("Statistics"));
    QTest::mousePress(game->window("Statistics")->findChild<QWidget*>("Picture2"), Qt::LeftButton);
    game->stepClock(10);
    // A web fetch, whose outcome arrives while the clock runs.
    menuEntry(main, "Check for Update")->trigger();
    QDeadlineTimer deadline(30000);
    while (!contents(recording).contains("\nfetch fail ") && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(contents(recording).contains("\nfetch fail ")) << "the update check's outcome was recorded";
    for (int i = 0; i < 20; ++i)
        game->stepClock(10);
    // The cabinet's close box, and any name the game then asks for.
    main->close();
    for (int round = 0; round < 3 && !game->quitRequested(); ++round)
        for (const char* form : {"Enternam", "Highscore"})
            if (tbapp::FormWindow* w = game->window(form))
                w->close();
    ASSERT_TRUE(game->quitRequested());
    const std::string played = game->digest();
    game.reset();

    const QByteArray file = contents(recording);
    ASSERT_TRUE(file.startsWith("tumblebrass-replay 1\nversion 2.03\nseed 20261212\n"))
        << file.left(200).constData();
    for (const char* line :
         {"\nclock ", "\nsite http://127.0.0.1:1\n", "\nfile game.dat 100,80,0,125,", "\nrealtime 35\n",
          "\nadvance 1500\n", "\ndown Main start\n", "\nmenu Main gstat\n",
          "\ndown Statistics Picture2\nanswer no\n", "\nmenu Main updatecheck\n", "\nclose Main\n"})
        EXPECT_TRUE(file.contains(line)) << "the recording holds " << line;
    ASSERT_TRUE(file.endsWith("\nend " + QByteArray::fromStdString(played) + "\n"))
        << file.right(100).constData();
    const QByteArray saved = contents(data + "/game.dat");
    EXPECT_TRUE(saved != loose_game && saved.count("\r\n") == 16) << "the game saved as it ended";

    // The simulator plays it to the same state...
    const Ran sim = run(TB_SIM_BINARY, {"--replay", recording});
    EXPECT_EQ(sim.status, 0) << sim.err.constData();
    EXPECT_EQ(digestLine(sim.out).toStdString(), played) << sim.out.constData() << sim.err.constData();
    // ...and so does the game, without touching the player's files.
    const auto before = folder(data);
    const Ran again = run(TB_APP_BINARY, {"--replay", recording, "--fast", "--data-dir", data});
    EXPECT_EQ(again.status, 0) << again.err.constData();
    EXPECT_EQ(digestLine(again.out).toStdString(), played) << again.out.constData();
    EXPECT_EQ(folder(data), before) << "a replay writes nothing";

    // A changed step of time ends elsewhere, and both say so.
    QByteArray changed = file;
    const qsizetype at = changed.lastIndexOf("\nadvance 1500\n");
    ASSERT_GE(at, 0);
    changed.replace(at, 14, "\nadvance 1499\n");
    put(dir.filePath("changed.replay"), changed);
    const Ran simChanged = run(TB_SIM_BINARY, {"--replay", dir.filePath("changed.replay")});
    EXPECT_EQ(simChanged.status, 1);
    const Ran gameChanged = run(TB_APP_BINARY, {"--replay", dir.filePath("changed.replay"), "--fast"});
    EXPECT_EQ(gameChanged.status, 1);
    EXPECT_TRUE(gameChanged.err.contains("ends in another state than recorded"))
        << gameChanged.err.constData();
}

TEST(RecordReplay, ADamagedCutOrForeignRecordingIsRefusedNamingTheLineAndNothingIsWritten) {
    QTemporaryDir dir;
    const QString data = dir.filePath("data");
    ASSERT_TRUE(QDir().mkpath(data));
    put(data + "/game.dat", loose_game);
    // A game.dat the game can start on: a replay's state files are checked too.
    const QByteArray good = "tumblebrass-replay 1\nversion 2.03\nseed 3\nfile game.dat " +
                            QByteArray(loose_game).replace("\r\n", "%0D%0A") +
                            "\nrealtime 10\nclose Main\nend %\n";
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* message;
    };
    const Case cases[] = {
        {"cut", good.left(good.size() - 6), "line 7: the file is cut short: it has no end line"},
        {"mid-line", good.left(good.size() - 1),
         "line 7: the file is cut short: its last line has no line end"},
        {"version", QByteArray(good).replace("2.03", "1.99"), "line 2: the replay was made by version"},
        {"format", QByteArray(good).replace("replay 1", "replay 2"), "line 1: the replay is of a format"},
        {"damaged", QByteArray(good).replace("realtime 10", "realtime ten"), "line 5: "},
        {"too long a step", QByteArray(good).replace("realtime 10", "realtime 86400001"), "line 5: "},
        {"clock", QByteArray(good).replace("seed 3\n", "seed 3\nclock 86400000\n"), "line 4: "},
        {"a damaged state file", QByteArray(good).replace(",\"yes\"", ""),
         "line 4: the game.dat it holds is damaged: its line 1: "},
        {"a window the game does not have", QByteArray(good).replace("close Main", "close Nowhere"),
         "line 6: \"close Nowhere\" names a window the game does not have"},
    };
    for (const Case& c : cases) {
        const QString path = dir.filePath(c.name);
        put(path, c.bytes);
        const Ran r = run(TB_APP_BINARY, {"--replay", path, "--fast", "--data-dir", data});
        EXPECT_EQ(r.status, 2) << c.name;
        EXPECT_TRUE(r.err.contains((path + " is not a replay the game can play: " + c.message).toUtf8()))
            << c.name << ": " << r.err.constData();
    }
    const Ran fifo = run(TB_APP_BINARY, {"--replay", "/dev/zero", "--fast", "--data-dir", data});
    EXPECT_EQ(fifo.status, 2);
    EXPECT_TRUE(fifo.err.contains("/dev/zero is not a replay the game can play: line 1"))
        << fifo.err.constData();
    EXPECT_EQ(contents(data + "/game.dat"), loose_game) << "nothing was written";
    EXPECT_EQ(QDir(data).entryList(QDir::Files).size(), 1);
}

TEST(RecordReplay, ARecordingStopsWithAnEndLineAtItsLimitAndTheGamePlaysOn) {
    QTemporaryDir dir;
    tb::Replay head;
    head.version = tb::replay_version;
    head.seed = 1;
    QString error;
    auto recorder = tbapp::SessionRecorder::open(dir.filePath("r.replay"), head, error, 200);
    ASSERT_TRUE(recorder) << error.toStdString();
    tb::ReplayEvent step;
    step.kind = tb::ReplayEvent::Kind::realtime;
    step.ms = 10;
    for (int i = 0; i < 100; ++i)
        recorder->record(step, {});
    EXPECT_FALSE(recorder->recording());
    recorder->finish("0123456789abcdef");
    const QByteArray file = contents(dir.filePath("r.replay"));
    EXPECT_LE(file.size(), 200);
    EXPECT_TRUE(file.endsWith("realtime 10\nend %\n")) << file.constData();
    auto read = tb::read_replay(file.toStdString());
    ASSERT_TRUE(std::holds_alternative<tb::Replay>(read)) << "what was recorded can be played";
    // A folder, a device or a FIFO is not a file to record into.
    EXPECT_FALSE(tbapp::SessionRecorder::open(dir.path(), head, error));
    EXPECT_TRUE(error.contains("is not a regular file")) << error.toStdString();
}

// Deleting the cabinet's window, or its window going from the window system,
// without a close event.
TEST(MainWindowGone, ItEndsTheGameAsItsCloseBoxDoesWithTheStatisticsSaved) {
    for (bool nativeOnly : {false, true}) {
        tbtest::App app;
        put(app.dir.filePath("game.dat"), loose_game);
        // Start again on the loose file: the fixture's game read the default one.
        app.game.reset();
        tbapp::AppOptions options;
        options.dataDir = app.dir.path();
        options.settingsFile = app.dir.filePath("settings.ini");
        options.quiet = true;
        options.exitOnQuit = false;
        app.game = std::make_unique<tbapp::GameApp>(options);
        ASSERT_TRUE(app.game->startNow());
        tbapp::FormWindow* main = app.main();
        ASSERT_TRUE(main && main->isVisible());
        ASSERT_EQ(contents(app.dir.filePath("game.dat")), loose_game);
        if (nativeOnly) {
            ASSERT_TRUE(main->windowHandle());
            main->windowHandle()->destroy();
        } else {
            delete main;
        }
        // The game ends once the destruction is over, at the next turns of the event loop.
        for (int turn = 0; turn < 10 && !app.game->quitRequested(); ++turn) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
        EXPECT_TRUE(app.game->quitRequested()) << (nativeOnly ? "native window destroyed" : "widget deleted");
        EXPECT_EQ(app.game->quitStatus(), 0);
        EXPECT_TRUE(contents(app.dir.filePath("game.dat")).startsWith("100\r\n80\r\n0\r\n125\r\n"))
            << "the statistics were saved";
        if (!nativeOnly) {
            EXPECT_FALSE(app.game->window("Main")) << "no new cabinet is opened";
        }
    }
}

// The game started with --record and ended by a signal: the recording holds
// the real clock's steps and the close, and plays to the same state.
TEST(RecordReplay, ARecordingOfTheRealClockEndedByASignalReplaysToTheSameState) {
    QTemporaryDir dir;
    const QString recording = dir.filePath("signal.replay");
    QProcess p;
    p.start(TB_APP_BINARY, {"--data-dir", dir.path(), "--record", recording});
    ASSERT_TRUE(tbtest::mainWindowUp(p, dir.path())) << p.readAllStandardError().toStdString();
    const QByteArray started = contents(recording);
    EXPECT_TRUE(started.startsWith("tumblebrass-replay 1\n")) << "written as the game goes";
    EXPECT_TRUE(started.contains("\nrealtime ")) << "written as the game goes";
    ::kill(static_cast<pid_t>(p.processId()), SIGTERM);
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QByteArray file = contents(recording);
    EXPECT_TRUE(file.contains("\nclose Main\n"));
    const qsizetype end = file.lastIndexOf("\nend ");
    ASSERT_GT(end, 0);
    const std::string recorded = file.mid(end + 5).trimmed().toStdString();
    ASSERT_EQ(recorded.size(), 16u) << "the end line holds the state: " << file.mid(end).constData();
    const Ran sim = run(TB_SIM_BINARY, {"--replay", recording});
    EXPECT_EQ(sim.status, 0) << sim.err.constData();
    EXPECT_EQ(digestLine(sim.out).toStdString(), recorded);
    const Ran game = run(TB_APP_BINARY, {"--replay", recording, "--fast"});
    EXPECT_EQ(game.status, 0) << game.err.constData();
    EXPECT_EQ(digestLine(game.out).toStdString(), recorded);
}
