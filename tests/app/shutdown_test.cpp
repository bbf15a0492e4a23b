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
