// main.cpp: starts Tumblebrass.
//
//   tumblebrass [--data-dir DIR] [--record FILE]
//   tumblebrass --replay FILE [--fast]
//   tumblebrass --screenshot FILE.png [--window NAME] [--zoom PERCENT] [--data-dir DIR]
//   tumblebrass --measure-timers SECONDS | --measure-idle SECONDS | --measure-attract SECONDS |
//               --measure-startup [--data-dir DIR]
//   tumblebrass --help | --version
#include "game_app.h"
#include "measure.h"
#include "session_file.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QMessageBox>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sys/socket.h>
#include <unistd.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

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
        e.m.win_amount = board ? tb::Pence{300} : tb::Pence{160};
        e.m.feature_mode = tb::FeatureMode::hilo;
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
        e.m.bank = tb::Pence{4260};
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
    QWidget* w = nullptr;
    if (windowName == "return") {
        if (!game.startNow())
            return 1;
        w = game.showReturnToPlayer();
    } else {
        if (!openForScreenshot(game, windowName, form))
            return 1;
        w = game.window(form);
    }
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

// SIGTERM, SIGINT and SIGHUP reach the event loop through a socket: only
// there may the game save and end.
int signalSocket[2] = {-1, -1};

void onSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const auto n = ::write(signalSocket[0], &byte, 1);
}

void shutDownOnSignals(tbapp::GameApp& game) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalSocket) != 0)
        return;
    auto* notifier = new QSocketNotifier(signalSocket[1], QSocketNotifier::Read, &game);
    QObject::connect(notifier, &QSocketNotifier::activated, &game, [&game] {
        char byte;
        [[maybe_unused]] const auto n = ::read(signalSocket[1], &byte, 1);
        game.shutDown();
    });
    struct sigaction sa {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(sig, &sa, nullptr);
}

struct CommandLine {
    QCommandLineParser parser;
    QCommandLineOption dataDir{"data-dir", "Keep game.dat and hscore.dat in DIR.", "DIR"};
    QCommandLineOption shot{
        "screenshot", "Start offscreen, save a PNG of a window to FILE and exit without saving.", "FILE"};
    QCommandLineOption window{
        "window",
        "The window to grab: main, banner, about, highscores, enternam, statistics, "
        "reelguide, feature (the gamble), featureboard (the board), return (Return to Player).",
        "NAME"};
    QCommandLineOption seed{"seed", "Seed the machine's chance with N (for replays).", "N"};
    QCommandLineOption zoom{"zoom", "With --screenshot: draw the window at PERCENT (50 to 400).", "PERCENT"};
    QCommandLineOption record{
        "record",
        "Write the game as it is played to FILE: the seed, the files it started from and "
        "every input and step of time.",
        "FILE"};
    QCommandLineOption replay{"replay",
                              "Play the recording in FILE again, on a copy of its files, and print the "
                              "state it ends in (exit status 0 when that is the state recorded).",
                              "FILE"};
    QCommandLineOption fast{"fast", "With --replay: play it at once instead of at the recorded pace."};
    QCommandLineOption measureTimers{"measure-timers",
                                     "Play by itself for SECONDS (1 to 86400), print how late the machine's "
                                     "ticks ran and exit without saving.",
                                     "SECONDS"};
    QCommandLineOption measureIdle{"measure-idle",
                                   "Measure for SECONDS (1 to 86400) how much of a core the game uses "
                                   "while it waits for the player, print it and exit without saving.",
                                   "SECONDS"};
    QCommandLineOption measureAttract{"measure-attract",
                                      "Empty the machine, measure for SECONDS (1 to 86400) how much of a "
                                      "core its attract mode uses, print it and exit without saving.",
                                      "SECONDS"};
    QCommandLineOption measureStartup{
        "measure-startup",
        "Print when the banner and the main window reached the screen and exit without saving."};

    CommandLine() {
        // No display name: the desktop would append it to every window title.
        QCoreApplication::setApplicationName("tumblebrass");
        QCoreApplication::setApplicationVersion("2.03");
        parser.setApplicationDescription("A UK pub fruit machine.");
        parser.addHelpOption();
        parser.addVersionOption();
        parser.addOptions({dataDir, shot, window, seed, zoom, record, replay, fast, measureTimers,
                           measureIdle, measureAttract, measureStartup});
    }
};

// Qt's own options (-platform, -display, -style...) are the toolkit's; the
// game lets them through to it.
void allowToolkitOptions(QCommandLineParser& parser) {
    for (const char* name : {"platform", "platformpluginpath", "platformtheme", "plugin", "display", "style",
                             "stylesheet", "session", "geometry", "title", "name", "qwindowgeometry",
                             "qwindowtitle", "qwindowicon", "qmljsdebugger"}) {
        QCommandLineOption o(QString::fromLatin1(name), {}, QStringLiteral("value"));
        o.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(o);
    }
    for (const char* name : {"reverse", "widgetcount", "nograb", "dograb", "sync"}) {
        QCommandLineOption o(QString::fromLatin1(name));
        o.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(o);
    }
}

// A mistake on the command line: what was wrong, on standard error.
int usageError(const QString& what) {
    std::fprintf(stderr, "tumblebrass: %s\nTry 'tumblebrass --help' for the options.\n", qPrintable(what));
    return 2;
}

// The options that only make sense with another one.
QString misplacedOption(const CommandLine& cl) {
    const QCommandLineParser& p = cl.parser;
    if (!p.positionalArguments().isEmpty())
        return QStringLiteral("unexpected argument \"%1\"").arg(p.positionalArguments().constFirst());
    if (!p.isSet(cl.shot))
        for (const QCommandLineOption* o : {&cl.window, &cl.zoom})
            if (p.isSet(*o))
                return QStringLiteral("--%1 goes with --screenshot").arg(o->names().constFirst());
    if (p.isSet(cl.fast) && !p.isSet(cl.replay))
        return QStringLiteral("--fast goes with --replay");
    if (p.isSet(cl.replay) && (p.isSet(cl.record) || p.isSet(cl.shot) || p.isSet(cl.seed)))
        return QStringLiteral("--replay goes with neither --record, --screenshot nor --seed");
    if (p.isSet(cl.seed)) {
        bool ok = false;
        p.value(cl.seed).toULongLong(&ok);
        if (!ok)
            return QStringLiteral("--seed takes a whole number, not \"%1\"").arg(p.value(cl.seed));
    }
    if (p.isSet(cl.record) && (p.value(cl.record).isEmpty() || p.isSet(cl.shot)))
        return QStringLiteral("--record needs a file, and no --screenshot");
    if (p.isSet(cl.dataDir) && p.value(cl.dataDir).isEmpty())
        return QStringLiteral("--data-dir needs a folder, not an empty name");
    if (p.isSet(cl.zoom)) {
        bool ok = false;
        const int z = p.value(cl.zoom).toInt(&ok);
        if (!ok || z < 50 || z > 400)
            return QStringLiteral("--zoom takes a whole per cent from 50 to 400");
    }
    int measures = p.isSet(cl.measureStartup) ? 1 : 0;
    for (const QCommandLineOption* o : {&cl.measureTimers, &cl.measureIdle, &cl.measureAttract}) {
        if (!p.isSet(*o))
            continue;
        ++measures;
        bool ok = false;
        const int seconds = p.value(*o).toInt(&ok);
        if (!ok || seconds < 1 || seconds > 86400)
            return QStringLiteral("--%1 takes whole seconds from 1 to 86400").arg(o->names().constFirst());
    }
    if (measures > 1)
        return QStringLiteral("measure one thing at a time");
    if (measures > 0 && (p.isSet(cl.shot) || p.isSet(cl.replay) || p.isSet(cl.record)))
        return QStringLiteral("a measurement goes with neither --screenshot, --replay nor --record");
    return {};
}

} // namespace

int main(int argc, char** argv) {
    QElapsedTimer launch;
    launch.start();
    // Drawn pictures come and go all day as the stores of looks make room;
    // each of more than 64 KiB gets pages of its own that go back to the
    // system when it is let go. Left to itself the allocator soon serves
    // them from its heap, which keeps what was freed.
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 64 * 1024);
#endif
    // The command line is read before Qt starts: --help, --version and a
    // mistake answer without a display.
    CommandLine cl;
    cl.parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    allowToolkitOptions(cl.parser);
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const bool parsed = cl.parser.parse(arguments);
    if (cl.parser.isSet(QStringLiteral("help")) || cl.parser.isSet(QStringLiteral("version"))) {
        QCoreApplication app(argc, argv);
        if (cl.parser.isSet(QStringLiteral("help")))
            std::fputs(qPrintable(cl.parser.helpText()), stdout);
        else
            std::printf("tumblebrass %s\n", qPrintable(QCoreApplication::applicationVersion()));
        return 0;
    }
    if (!parsed)
        return usageError(cl.parser.errorText());
    if (const QString wrong = misplacedOption(cl); !wrong.isEmpty())
        return usageError(wrong);
    // A screenshot needs no display: choose the offscreen platform before Qt starts.
    if (cl.parser.isSet(cl.shot) && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QApplication app(argc, argv);
    tbapp::noteStartup("qt_ready_ms", launch);
    QCommandLineParser& parser = cl.parser;
    const QCommandLineOption &dataDir = cl.dataDir, &shot = cl.shot, &window = cl.window, &seed = cl.seed,
                             &zoom = cl.zoom;

    tbapp::AppOptions options;
    if (parser.isSet(dataDir)) {
        options.dataDir = parser.value(dataDir);
        if (options.dataDir.isEmpty()) {
            std::fprintf(stderr, "tumblebrass: --data-dir needs a folder, not an empty name\n");
            return 2;
        }
    } else if (auto folder = tb::default_data_folder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"))) {
        options.dataDir = QString::fromStdString(*folder);
    } else {
        const QString why = QStringLiteral("Tumblebrass cannot tell where to keep its files: neither "
                                           "XDG_DATA_HOME nor HOME names a folder.\n\nStart it with "
                                           "--data-dir DIR.");
        std::fprintf(stderr, "tumblebrass: %s\n", qPrintable(why));
        if (!parser.isSet(shot))
            QMessageBox::critical(nullptr, QStringLiteral("Tumblebrass"), why);
        return 1;
    }
    options.soundsDir = findSounds();
    // A replay keeps everything it writes to itself: the player's options too.
    QTemporaryDir replaySettings;
    if (parser.isSet(cl.replay)) {
        QString error;
        auto replay = tbapp::loadReplay(parser.value(cl.replay), error);
        if (!replay) {
            std::fprintf(stderr, "tumblebrass: %s\n", qPrintable(error));
            return 2;
        }
        options.replay = std::make_shared<const tb::Replay>(std::move(*replay));
        options.replayFast = parser.isSet(cl.fast);
        options.settingsFile = replaySettings.filePath("settings.ini");
    }
    if (parser.isSet(cl.record)) {
        options.recordFile = parser.value(cl.record);
    }
    options.seed = parser.value(seed).toULongLong();
    options.readOnlyFiles = options.quiet = parser.isSet(shot);
    if (parser.isSet(shot)) {
        bool ok = false;
        options.zoom = parser.isSet(zoom) ? parser.value(zoom).toInt(&ok) : 100;
        if (parser.isSet(zoom) && (!ok || options.zoom < 50 || options.zoom > 400)) {
            std::fprintf(stderr, "tumblebrass: --zoom takes a whole per cent from 50 to 400\n");
            return 2;
        }
    }

    // Whole seconds of a --measure-... option, 0 when it is not given, -1 when wrong.
    const auto seconds = [&parser](const QCommandLineOption& option) {
        if (!parser.isSet(option))
            return 0;
        bool ok = false;
        const int s = parser.value(option).toInt(&ok);
        if (ok && s >= 1 && s <= 86400)
            return s;
        std::fprintf(stderr, "tumblebrass: --%s takes whole seconds from 1 to 86400\n",
                     qPrintable(option.names().constFirst()));
        return -1;
    };
    const int measureSeconds = seconds(cl.measureTimers);
    const int idleSeconds = seconds(cl.measureIdle);
    const int attractSeconds = seconds(cl.measureAttract);
    if (measureSeconds < 0 || idleSeconds < 0 || attractSeconds < 0)
        return 2;
    if (int(measureSeconds > 0) + int(idleSeconds > 0) + int(attractSeconds > 0) +
            int(parser.isSet(cl.measureStartup)) >
        1) {
        std::fprintf(stderr, "tumblebrass: measure one thing at a time\n");
        return 2;
    }
    const bool measuring =
        measureSeconds > 0 || idleSeconds > 0 || attractSeconds > 0 || parser.isSet(cl.measureStartup);
    if (measuring) {
        // The game as the player has it, sound and all, but it asks nothing and saves nothing.
        options.readOnlyFiles = options.quiet = true;
        options.soundWhenQuiet = true;
        options.quietAnswer = measureSeconds > 0; // the stand-in player means what it chooses
    }

    // One copy at a time keeps its files in a folder: a second would tidy
    // away the first one's saves as they are made.
    tb::FolderLock folderLock;
    if (!options.readOnlyFiles && !options.replay) {
        std::string error;
        if (!folderLock.take(options.dataDir.toStdString(), error)) {
            const QString why =
                QStringLiteral("Tumblebrass is already running with its files in %1.\n\nOnly one copy at a "
                               "time can keep its files in a folder: close the other one, or start this "
                               "one with --data-dir and another folder.")
                    .arg(options.dataDir);
            std::fprintf(stderr, "tumblebrass: %s\n", qPrintable(why));
            QMessageBox::critical(nullptr, QStringLiteral("Tumblebrass"), why);
            return 1;
        }
    }
    tbapp::GameApp game(options);
    tbapp::noteStartup("game_built_ms", launch);
    if (measureSeconds > 0)
        tbapp::measureTimers(game, measureSeconds);
    if (idleSeconds > 0 || attractSeconds > 0)
        tbapp::measureCpu(game, std::max(idleSeconds, attractSeconds), attractSeconds > 0);
    if (parser.isSet(cl.measureStartup))
        tbapp::measureStartup(game, launch);
    if (parser.isSet(shot))
        return screenshot(game, parser.value(shot), parser.value(window));
    if (!game.recordError().isEmpty()) {
        std::fprintf(stderr, "tumblebrass: cannot record: %s\n", qPrintable(game.recordError()));
        return 2;
    }
    shutDownOnSignals(game);
    // The desktop session ending is the same as a signal.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &game, [&game] { game.shutDown(); });
    game.start();
    tbapp::noteStartup("banner_shown_ms", launch);
    return app.exec();
}
