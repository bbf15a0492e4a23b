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
    if (name == "feature" || name == "featureboard") {
        // A line win of 1.60 handed over for the gamble; or, for the board,
        // a win of 3.00 exchanged at once and the sweep run to its square.
        const bool board = name == "featureboard";
        e.m.win_amount = board ? 3.00f : 1.60f;
        e.m.feature_mode = "hilo";
        e.board.open();
        if (board) {
            e.feature_form.exchangebutton->enabled = true;
            e.mouse_down("Feature", "exchangebutton");
        }
        form = "Feature";
        game.advance(board ? 3200 : 250);
        return true;
    }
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
                              "reelguide, feature (the gamble), featureboard (the board).",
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
    game.start();
    return app.exec();
}
