// main.cpp: starts Tumblebrass.
//
//   tumblebrass [--data-dir DIR]
//   tumblebrass --screenshot FILE.png [--window NAME] [--data-dir DIR]
//   tumblebrass --help | --version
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

// How each window is brought up for its picture.
bool openForScreenshot(tbapp::GameApp& game, const QString& name, std::string& form) {
    tb::Engine& e = game.engine();
    if (name == "banner") {
        e.start();
        form = "Software";
        game.advance(450); // the sparkle has begun
        return true;
    }
    if (!game.startNow())
        return false;
    static const QHash<QString, QPair<const char*, const char*>> byMenu = {
        {"main", {"Main", nullptr}},
        {"about", {"About", "ab"}},
        {"highscores", {"Highscore", "hscoreopen"}},
        {"statistics", {"Statistics", "gstat"}},
        {"reelguide", {"Reelguide", "rguidemenu"}},
    };
    if (name == "enternam") {
        // Quitting with a bank that beats the table; the files are only read here.
        e.m.bank = 42.6f;
        e.lifecycle.save_and_exit();
        form = "Enternam";
    } else if (auto it = byMenu.find(name.isEmpty() ? QStringLiteral("main") : name); it != byMenu.end()) {
        form = it->first;
        if (it->second)
            e.menu("Main", it->second);
    } else {
        form = name.toStdString();
    }
    game.advance(250); // let the window's own timers draw it once
    return true;
}

int screenshot(tbapp::GameApp& game, const QString& file, const QString& windowName) {
    std::string form;
    if (!openForScreenshot(game, windowName, form))
        return 1;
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

struct CommandLine {
    QCommandLineParser parser;
    QCommandLineOption dataDir{"data-dir", "Keep game.dat and hscore.dat in DIR.", "DIR"};
    QCommandLineOption shot{
        "screenshot", "Start offscreen, save a PNG of a window to FILE and exit without saving.", "FILE"};
    QCommandLineOption window{"window",
                              "The window to grab: main, banner, about, highscores, enternam, statistics, "
                              "reelguide.",
                              "NAME"};
    QCommandLineOption seed{"seed", "Seed the machine's chance with N (for replays).", "N"};

    CommandLine() {
        // No display name: the desktop would append it to every window title.
        QCoreApplication::setApplicationName("tumblebrass");
        QCoreApplication::setApplicationVersion("2.03");
        parser.setApplicationDescription("A UK pub fruit machine.");
        parser.addHelpOption();
        parser.addVersionOption();
        parser.addOptions({dataDir, shot, window, seed});
    }
};

// --help and --version only print: they must work without a display.
bool onlyPrints(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        for (const char* flag : {"-h", "-?", "--help", "--help-all", "-v", "--version"})
            if (QByteArray(argv[i]) == flag)
                return true;
    return false;
}

} // namespace

int main(int argc, char** argv) {
    if (onlyPrints(argc, argv)) {
        QCoreApplication app(argc, argv);
        CommandLine cl;
        cl.parser.process(app); // prints and exits
        return 0;
    }
    // A screenshot needs no display: choose the offscreen platform before Qt starts.
    for (int i = 1; i < argc; ++i)
        if (QByteArray(argv[i]) == "--screenshot" && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");

    QApplication app(argc, argv);
    CommandLine cl;
    QCommandLineParser& parser = cl.parser;
    const QCommandLineOption &dataDir = cl.dataDir, &shot = cl.shot, &window = cl.window, &seed = cl.seed;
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
    game.start();
    return app.exec();
}
