// app_fixture.h: the whole game on Qt's offscreen platform, with its files
// in a folder of its own and, unless asked for, no dialogs (their texts go to
// standard error).
#pragma once

#include "game_app.h"

#include <QAction>
#include <QDeadlineTimer>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace tbtest {

struct App {
    QTemporaryDir dir;
    std::unique_ptr<tbapp::GameApp> game;

    // With `dialogs` the message boxes are real and the test answers them.
    // The player's own settings live in `settings` (by default a file of the
    // test's own), never in the desktop's store.
    explicit App(bool dialogs = false, const QString& settings = {}) {
        tbapp::AppOptions options;
        options.dataDir = dir.path();
        options.settingsFile = settings.isEmpty() ? dir.filePath("settings.ini") : settings;
        options.quiet = !dialogs;
        options.exitOnQuit = false;
        game = std::make_unique<tbapp::GameApp>(options);
        EXPECT_TRUE(game->startNow());
    }
    tbapp::FormWindow* main() { return game->window("Main"); }
    // The main window's menu entry with this caption, if it is shown.
    QAction* action(const QString& text) {
        for (QAction* m : main()->menuBar()->actions())
            for (QAction* a : m->menu()->actions())
                if (a->text() == text && a->isVisible())
                    return a;
        return nullptr;
    }
    QWidget* control(const std::string& form, const char* name) {
        tbapp::FormWindow* w = game->window(form);
        return w ? w->findChild<QWidget*>(name) : nullptr;
    }
};

// A file's bytes; empty when it cannot be read.
inline QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Waits until the game running in `p` on the folder `dir` has its main
// window up: hscore.dat is seeded once the main window has read game.dat.
// False when it ended or took longer than half a minute.
inline bool mainWindowUp(QProcess& p, const QString& dir) {
    if (!p.waitForStarted(10000))
        return false;
    const QString hscore = dir + "/hscore.dat";
    QDeadlineTimer loaded(30000);
    while (!QFile::exists(hscore) && !loaded.hasExpired() && p.state() == QProcess::Running)
        p.waitForFinished(50);
    return QFile::exists(hscore);
}

} // namespace tbtest
