// main.cpp: starts Tumblebrass.
//
//   tumblebrass [--data-dir DIR]
//   tumblebrass --screenshot FILE.png [--window NAME] [--data-dir DIR]
#include "game_app.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QStandardPaths>
#include <cstdio>

namespace {

// The effects and the tune: beside an installed program, else in the build tree.
QString findSounds() {
    const QString app = QCoreApplication::applicationDirPath();
    for (const QString& dir :
         {app + "/../share/tumblebrass/sounds", app + "/sounds", QStringLiteral(TB_BUILD_SOUNDS_DIR),
          QStringLiteral(TB_INSTALL_DATA_DIR "/sounds")})
        if (QFileInfo::exists(dir + "/tumblebrass.mid"))
            return QDir(dir).canonicalPath();
    return {};
}

int screenshot(tbapp::GameApp& game, const QString& file, const QString& windowName) {
    if (!game.start())
        return 1;
    // Run start-up to its end in virtual time; nothing waits on real time.
    for (int i = 0; i < 600 && !game.engine().main_form.visible; ++i)
        game.advance(10);
    const std::string form = windowName.isEmpty() || windowName == "main" ? "Main" : windowName.toStdString();
    tbapp::FormWindow* w = game.window(form);
    if (!w) {
        std::fprintf(stderr, "tumblebrass: no window called %s\n", qPrintable(windowName));
        return 2;
    }
    if (!w->grab().save(file)) {
        std::fprintf(stderr, "tumblebrass: cannot write %s\n", qPrintable(file));
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // A screenshot needs no display: choose the offscreen platform before Qt starts.
    for (int i = 1; i < argc; ++i)
        if (QByteArray(argv[i]) == "--screenshot" && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");

    QApplication app(argc, argv);
    QCoreApplication::setApplicationName("tumblebrass");
    QGuiApplication::setApplicationDisplayName("Tumblebrass");
    QCoreApplication::setApplicationVersion("2.03");

    QCommandLineParser parser;
    parser.setApplicationDescription("A UK pub fruit machine.");
    parser.addHelpOption();
    parser.addVersionOption();
    QCommandLineOption dataDir("data-dir", "Keep game.dat and hscore.dat in DIR.", "DIR");
    QCommandLineOption shot(
        "screenshot", "Start offscreen, save a PNG of a window to FILE and exit without saving.", "FILE");
    QCommandLineOption window("window",
                              "The window to grab: main, banner, about, highscores, enternam, statistics, "
                              "reelguide.",
                              "NAME");
    QCommandLineOption seed("seed", "Seed the machine's chance with N (for replays).", "N");
    parser.addOptions({dataDir, shot, window, seed});
    parser.process(app);

    tbapp::AppOptions options;
    options.dataDir = parser.isSet(dataDir)
                          ? parser.value(dataDir)
                          : QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    options.soundsDir = findSounds();
    options.seed = parser.value(seed).toULongLong();
    options.readOnlyFiles = options.quiet = parser.isSet(shot);
    QDir().mkpath(options.dataDir);

    tbapp::GameApp game(options);
    if (parser.isSet(shot))
        return screenshot(game, parser.value(shot), parser.value(window));
    if (!game.start())
        return 1;
    return app.exec();
}
