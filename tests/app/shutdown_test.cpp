// shutdown_test.cpp: the game asked to end by the system saves as closing
// the cabinet does.
#include "app_fixture.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>

using tbtest::contents;
using tbtest::mainWindowUp;

namespace {

// game.dat as another program might have written it: one line, commas.
// Only a save writes it the game's own way, a value to a line.
const QByteArray loose_game = "100,80,0,125,0,0,0,0,0,1,14,12,1,\"on\",\"yes\",1\r\n";

} // namespace

TEST(Shutdown, TermIntAndHupSaveAndEndTheGameAsClosingItDoes) {
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
        QTemporaryDir dir;
        QFile game(dir.filePath("game.dat"));
        ASSERT_TRUE(game.open(QIODevice::WriteOnly));
        game.write(loose_game);
        game.close();
        QProcess p;
        p.start(TB_APP_BINARY, {"--data-dir", dir.path()});
        ASSERT_TRUE(mainWindowUp(p, dir.path())) << p.readAllStandardError().toStdString();
        ASSERT_EQ(contents(dir.filePath("game.dat")), loose_game) << "nothing saved before the signal";
        ::kill(static_cast<pid_t>(p.processId()), sig);
        ASSERT_TRUE(p.waitForFinished(30000)) << "signal " << sig;
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << "signal " << sig;
        EXPECT_EQ(p.exitCode(), 0) << "signal " << sig;
        EXPECT_TRUE(contents(dir.filePath("game.dat")).startsWith("100\r\n80\r\n0\r\n125\r\n"))
            << "signal " << sig << ": the statistics were saved";
    }
}

TEST(DataFolder, AnEmptyDataDirOrNoHomeIsRefusedWithAMessage) {
    QProcess empty;
    empty.start(TB_APP_BINARY, {"--data-dir", ""});
    ASSERT_TRUE(empty.waitForFinished(30000));
    EXPECT_EQ(empty.exitCode(), 2);
    EXPECT_TRUE(empty.readAllStandardError().contains("--data-dir needs a folder"));

    // No HOME and a relative XDG_DATA_HOME: no folder by the XDG rules.
    QTemporaryDir dir;
    QProcess homeless;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("HOME");
    env.insert("XDG_DATA_HOME", "relative/data");
    homeless.setProcessEnvironment(env);
    homeless.setWorkingDirectory(dir.path());
    homeless.start(TB_APP_BINARY, {"--screenshot", dir.filePath("x.png")});
    ASSERT_TRUE(homeless.waitForFinished(30000));
    EXPECT_EQ(homeless.exitCode(), 1);
    EXPECT_TRUE(homeless.readAllStandardError().contains("neither XDG_DATA_HOME nor HOME"));
    EXPECT_FALSE(QFile::exists(dir.filePath("relative"))) << "nothing made under the current folder";
}

TEST(DataFolder, ASecondCopyOnTheSameFolderSaysItIsInUseAndDoesNotStart) {
    QTemporaryDir dir;
    QProcess first;
    first.start(TB_APP_BINARY, {"--data-dir", dir.path()});
    ASSERT_TRUE(mainWindowUp(first, dir.path())) << first.readAllStandardError().toStdString();
    const QByteArray game = contents(dir.filePath("game.dat"));

    // The second copy tells why on standard error before its message box,
    // which a test cannot answer: it is ended once it has told.
    QProcess second;
    second.start(TB_APP_BINARY, {"--data-dir", dir.path()});
    QByteArray told;
    QDeadlineTimer patience(30000);
    while (!told.contains("already running") && !patience.hasExpired() &&
           second.state() != QProcess::NotRunning) {
        second.waitForReadyRead(100);
        told += second.readAllStandardError();
    }
    second.kill();
    second.waitForFinished(10000);
    told += second.readAllStandardError();
    EXPECT_TRUE(told.contains("Tumblebrass is already running with its files in " + dir.path().toUtf8()))
        << told.toStdString();
    EXPECT_EQ(contents(dir.filePath("game.dat")), game);

    // The first plays on and saves at its end as ever.
    ::kill(static_cast<pid_t>(first.processId()), SIGTERM);
    ASSERT_TRUE(first.waitForFinished(30000));
    EXPECT_EQ(first.exitCode(), 0) << first.readAllStandardError().toStdString();

    // With the first gone, the folder is free again.
    QProcess third;
    third.start(TB_APP_BINARY, {"--data-dir", dir.path()});
    ASSERT_TRUE(third.waitForStarted(10000));
    QByteArray thirdTold;
    QDeadlineTimer settle(3000);
    while (!settle.hasExpired() && third.state() == QProcess::Running) {
        third.waitForReadyRead(100);
        thirdTold += third.readAllStandardError();
    }
    EXPECT_FALSE(thirdTold.contains("already running")) << thirdTold.toStdString();
    EXPECT_EQ(third.state(), QProcess::Running);
    ::kill(static_cast<pid_t>(third.processId()), SIGTERM);
    ASSERT_TRUE(third.waitForFinished(30000));
    EXPECT_EQ(third.exitCode(), 0);
}

// What the game has to tell as it ends reaches standard error, and a signal
// still ends it: no message box waits there for a player who may be gone
// (the session ending, the system shutting down).
TEST(Shutdown, ASignalEndsTheGameEvenWhenItsSaveHasSomethingToTell) {
    QTemporaryDir dir;
    const QString gamePath = dir.filePath("game.dat");
    QFile game(gamePath);
    ASSERT_TRUE(game.open(QIODevice::WriteOnly));
    game.write(loose_game);
    game.close();
    ASSERT_TRUE(QFile::setPermissions(gamePath, QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                                                    QFileDevice::ReadOther));
    QProcess p;
    p.start(TB_APP_BINARY, {"--data-dir", dir.path()});
    ASSERT_TRUE(mainWindowUp(p, dir.path())) << p.readAllStandardError().toStdString();
    ::kill(static_cast<pid_t>(p.processId()), SIGTERM);
    const bool ended = p.waitForFinished(20000);
    if (!ended) {
        p.kill();
        p.waitForFinished(10000);
    }
    const QByteArray told = p.readAllStandardError();
    ASSERT_TRUE(ended) << "still waiting on a message box: " << told.toStdString();
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_TRUE(told.contains("Tumblebrass did not save game.dat in " + dir.path().toUtf8() +
                              ": the file is read-only"))
        << told.toStdString();
    EXPECT_EQ(contents(gamePath), loose_game);
    EXPECT_TRUE(contents(dir.filePath("hscore.dat")).startsWith("60\r\n50\r\n"))
        << "the other file was saved";
}

// A state file the game refuses is named, with its line, on standard error
// as well as in the message box; a signal answers the box and the game ends
// with status 1, having written nothing.
TEST(StartUp, ARefusedFileIsToldOnStandardErrorAndASignalEndsTheGame) {
    QTemporaryDir dir;
    const QString gamePath = dir.filePath("game.dat");
    const QByteArray damaged = "100\r\n80\r\nabc\r\n";
    QFile game(gamePath);
    ASSERT_TRUE(game.open(QIODevice::WriteOnly));
    game.write(damaged);
    game.close();
    QProcess p;
    p.start(TB_APP_BINARY, {"--data-dir", dir.path()});
    ASSERT_TRUE(p.waitForStarted(10000));
    QByteArray told;
    QDeadlineTimer patience(30000);
    while (!told.contains("Line 3") && !patience.hasExpired() && p.state() == QProcess::Running) {
        p.waitForReadyRead(100);
        told += p.readAllStandardError();
    }
    ::kill(static_cast<pid_t>(p.processId()), SIGTERM);
    const bool ended = p.waitForFinished(20000);
    if (!ended) {
        p.kill();
        p.waitForFinished(10000);
    }
    told += p.readAllStandardError();
    ASSERT_TRUE(ended) << told.toStdString();
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 1);
    EXPECT_TRUE(told.contains("Tumblebrass cannot start: game.dat in " + dir.path().toUtf8() +
                              " is damaged.\nLine 3: \"abc\" is not a number."))
        << told.toStdString();
    EXPECT_EQ(contents(gamePath), damaged);
    EXPECT_FALSE(QFile::exists(dir.filePath("hscore.dat"))) << "nothing seeded after a refusal";
}
