// game_app.cpp: ports, the clock and the windows.
#include "game_app.h"

#include "audio/sdl_audio.h"
#include "core/state_files.h"
#include "session_file.h"
#include "system_info.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <QApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QLocale>
#include <QPlatformSurfaceEvent>
#include <QPointer>
#include <QScreen>
#include <QUrl>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cstdio>

namespace tbapp {

namespace {

QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

using Kind = tb::ReplayEvent::Kind;

tb::ReplayEvent inputEvent(Kind kind, const std::string& form = {}, const std::string& control = {},
                           const std::string& text = {}) {
    return tb::ReplayEvent::input(kind, form, control, text);
}

class SilentAudio : public tb::AudioPort {
  public:
    void play_effect(const std::string&) override {}
    void tune(tb::TuneCommand) override {}
};

// Stops the game's clock while a modal message box is up: the machine's
// event handlers each run to completion, and a message box is one of them;
// the time the box was up never reaches the machine.
// Answered, the box hands the focus back to the window the player was in,
// which not every window system does by itself.
struct ModalGuard {
    ModalGuard(int& depth, qint64& lastMs, const QElapsedTimer& elapsed)
        : depth_(depth), lastMs_(lastMs), elapsed_(elapsed), was_active_(QApplication::activeWindow()) {
        ++depth_;
    }
    ~ModalGuard() {
        if (--depth_ == 0 && elapsed_.isValid())
            lastMs_ = elapsed_.elapsed();
        if (was_active_ && was_active_->isVisible())
            was_active_->activateWindow();
    }
    int& depth_;
    qint64& lastMs_;
    const QElapsedTimer& elapsed_;
    QPointer<QWidget> was_active_;
};

} // namespace

GameApp::GameApp(const AppOptions& options, QObject* parent)
    : QObject(parent), options_(options), settings_(options.settingsFile) {
    // Screenshots are silent; otherwise the sound card, if there is one.
    SdlAudio* sdl = nullptr;
    const tb::Replay* replay = options.replay.get();
    if ((options.quiet && !options.soundWhenQuiet) || (replay && options.replayFast))
        audio_ = std::make_unique<SilentAudio>();
    else
        audio_.reset(sdl = new SdlAudio(options.soundsDir));
    view_ = std::make_unique<ViewZoom>(
        settings_, [this] { return windows_.values(); }, options.zoom, [this] { pictures_.clear(); });
    playerMenus_ = std::make_unique<PlayerMenus>(settings_, [sdl](double effects, double music) {
        if (sdl)
            sdl->setVolumes(effects, music);
    });
    playerMenus_->showReturn = [this] { showReturnToPlayer(); };
    if (replay) {
        // A replay never touches the player's files.
        auto memory = std::make_unique<tb::MemoryFileStore>();
        memory->files = replay->files;
        disk_ = std::move(memory);
        for (const tb::ReplayEvent& ev : replay->events)
            if (ev.kind == Kind::answer)
                replayAnswers_.push_back(ev.yes);
    } else {
        disk_ = std::make_unique<tb::DiskFileStore>(options.dataDir.toStdString());
    }
    if (options.readOnlyFiles)
        readOnly_ = std::make_unique<tb::ReadOnlyFileStore>(*disk_);
    tb::FileStore& files = readOnly_ ? *readOnly_ : *disk_;
    const std::uint64_t seed = replay         ? replay->seed
                               : options.seed ? options.seed
                                              : std::uint64_t(QDateTime::currentMSecsSinceEpoch());
    random_ = std::make_unique<tb::SeededRandom>(seed);
    engine_ = std::make_unique<tb::Engine>(tb::Platform{*audio_, static_cast<tb::DialogPort&>(*this),
                                                        static_cast<tb::DesktopPort&>(*this), files},
                                           *random_);
    tb::MachineSetup setup;
    if (replay) {
        setup = replay->setup;
    } else {
        setup.time_of_day = QTime::currentTime().msecsSinceStartOfDay();
        setup.site = site_address();
        const QString point = QLocale::system().decimalPoint();
        if (point.size() == 1 && point[0].unicode() < 0x80)
            setup.decimal_point = char(point[0].unicode());
    }
    tb::prepare_machine(*engine_, setup);
    if (setup.site.empty())
        engine_->update_check.set_site({});
    engine_->update_check.installed_help = installed_help_page();

    if (!options.recordFile.isEmpty() && !replay) {
        tb::Replay head;
        head.version = tb::replay_version;
        head.seed = seed;
        head.setup = setup;
        for (const std::string& name : {tb::game_file, tb::hscore_file}) {
            std::string error;
            if (!files.exists(name))
                continue;
            if (auto bytes = files.read(name, error))
                head.files[name] = *bytes;
            else
                recordError_ = QStringLiteral("%1 in %2 cannot be recorded: %3")
                                   .arg(qs(name), options.dataDir, qs(error));
        }
        if (recordError_.isEmpty())
            recorder_ = SessionRecorder::open(options.recordFile, head, recordError_);
    }

    clock_.setTimerType(Qt::PreciseTimer);
    clock_.setSingleShot(true);
    connect(&clock_, &QTimer::timeout, this, &GameApp::tick);
}

GameApp::~GameApp() {
    endRecording();
    ending_ = true;
    for (FormWindow* w : std::as_const(windows_))
        w->disconnect(this);
    // The side windows first: some are owned by the main window, which would take them along.
    FormWindow* main = windows_.take("Main");
    qDeleteAll(windows_);
    delete main;
    // Closed windows still waiting for their deletion go too: they would
    // report their activation to a game that is gone.
    for (const QPointer<FormWindow>& w : closed_)
        delete w.data();
}

namespace {

// Where a window's frame goes for the window to stand in the middle of
// `area`: its frame is not known before it is first shown, so it is taken
// to be as wide as the cabinet's.
QPoint centredOn(const QRect& area, const QWidget* w, const QWidget* cabinet) {
    QSize frame = w->size();
    if (cabinet && cabinet->isVisible())
        frame += cabinet->frameGeometry().size() - cabinet->geometry().size();
    return area.center() - QRect(QPoint(), frame).center();
}

// A window that has just opened takes the keyboard, now and again once the
// menu that opened it has closed and handed the focus back.
void takeFocus(QWidget* w) {
    w->raise();
    w->activateWindow();
    QTimer::singleShot(0, w, [p = QPointer<QWidget>(w)] {
        if (p && p->isVisible()) {
            p->raise();
            p->activateWindow();
        }
    });
}

} // namespace

void GameApp::start() {
    engine_->start();
    syncWindows();
    if (options_.replay) {
        QTimer::singleShot(0, this, [this] { playReplay(); });
        return;
    }
    elapsed_.start();
    lastMs_ = 0;
    armClock();
}

bool GameApp::startNow() {
    const bool ok = engine_->run_start_up();
    syncWindows();
    return ok;
}

void GameApp::shutDown() {
    if (options_.replay) {
        finishReplay(QStringLiteral("the replay was stopped at input %1").arg(replayInputs_));
        return;
    }
    if (modalDepth_ > 0) {
        // The machine is inside the event that asked: answer the box, and
        // end once that event is over.
        shutDownPending_ = true;
        if (QWidget* box = QApplication::activeModalWidget())
            box->close();
        return;
    }
    shutDownPending_ = false;
    endedFromOutside_ = true;
    advanceToNow();
    tb::Engine& e = *engine_;
    if (!e.main_form.loaded) {
        // Still the banner: nothing has been read, so nothing is saved.
        quit(0);
    } else {
        // Closing the cabinet saves and may ask for a high-score name;
        // closing that window takes the name, and the table's close ends it.
        for (int round = 0; round < 4 && !quitRequested(); ++round) {
            if (e.m.exiting != 1) {
                feed(inputEvent(Kind::close, "Main"));
                continue;
            }
            for (const char* form : {"Enternam", "Highscore"})
                if (tb::Form* f = e.form(form); f && f->loaded && !quitRequested())
                    feed(inputEvent(Kind::close, form));
        }
        if (!quitRequested())
            quit(0);
    }
    afterInput();
}

void GameApp::tick() {
    if (shutDownPending_ && modalDepth_ == 0)
        shutDown();
    // A message box is up: the event that opened it sets the clock again once it is answered.
    if (modalDepth_ > 0 || quitRequested() || options_.replay)
        return;
    if (latenessProbe_ && dueMs_ >= 0 && elapsed_.elapsed() >= dueMs_)
        latenessProbe_(double(elapsed_.nsecsElapsed() - dueMs_ * 1'000'000) / 1e6);
    advanceToNow();
    afterInput();
}

// The real time passed since the machine last heard of it reaches it as one
// step of the clock, recorded like any input.
void GameApp::advanceToNow() {
    if (!elapsed_.isValid())
        return; // time is moved by hand (screenshots, tests)
    const qint64 now = elapsed_.elapsed();
    const qint64 step = now - lastMs_;
    lastMs_ = now;
    if (modalDepth_ > 0 || quitRequested() || options_.replay)
        return;
    feed(tb::ReplayEvent::step(Kind::realtime, step));
}

void GameApp::armClock() {
    dueMs_ = -1;
    if (shutDownPending_ && modalDepth_ == 0) {
        clock_.start(0);
        return;
    }
    const std::optional<tb::Millis> due = engine_->next_due();
    if (!elapsed_.isValid() || modalDepth_ > 0 || quitRequested() || options_.replay || !due) {
        clock_.stop();
        return;
    }
    // The machine's clock runs behind the real one by the time message boxes were up.
    dueMs_ = *due + (lastMs_ - engine_->scheduler.now());
    const qint64 ns = dueMs_ * 1'000'000 - elapsed_.nsecsElapsed();
    clock_.start(int(std::clamp<qint64>((ns + 999'999) / 1'000'000, 0, 24 * 3600 * 1000)));
}

void GameApp::advance(tb::Millis ms) {
    feed(tb::ReplayEvent::step(Kind::advance, ms));
    afterInput();
}

void GameApp::stepClock(tb::Millis ms) {
    if (modalDepth_ > 0 || quitRequested())
        return;
    feed(tb::ReplayEvent::step(Kind::realtime, ms));
    afterInput();
}

bool GameApp::feed(const tb::ReplayEvent& ev) {
    tb::Engine& e = *engine_;
    // Focus moving to a message box reaches the machine inside the event
    // that showed the box; a replay has no place for it, and the machine
    // must not depend on it.
    const bool record = recorder_ && feeding_ == 0;
    ++feeding_;
    bool close = false;
    const bool time = ev.kind == Kind::advance || ev.kind == Kind::realtime;
    if (time)
        deliverFetches(); // a page that arrived meanwhile reaches the machine first
    if (!time || !quitRequested())
        close = e.play(ev);
    --feeding_;
    if (record) {
        recorder_->record(ev, taken_);
        taken_.clear();
    }
    return close;
}

bool GameApp::input(const tb::ReplayEvent& ev) {
    if (!options_.replay) {
        advanceToNow(); // the input meets the machine as it is now
        const bool close = feed(ev);
        afterInput();
        return close;
    }
    // Watching a replay: the cabinet's close box ends it, nothing else plays.
    if (ev.kind == Kind::close && ev.form == "Main" && replayStatus_ < 0) {
        finishReplay(QStringLiteral("the replay was stopped at input %1").arg(replayInputs_));
        return true;
    }
    return false;
}

// A fetch's outcome reaches the machine as time passes, in the order the
// fetches were asked for: where a replay can put it back.
void GameApp::deliverFetches() {
    while (!fetches_.empty() && !quitRequested()) {
        std::shared_ptr<PendingFetch> f = fetches_.front();
        if (options_.replay) {
            if (replayDue_.empty())
                return;
            f->result = replayDue_.front();
            replayDue_.pop_front();
        } else if (!f->result) {
            return;
        }
        fetches_.pop_front();
        if (recorder_) {
            tb::ReplayEvent ev;
            ev.kind = Kind::fetch;
            ev.yes = f->result->ok;
            ev.text = f->result->ok ? f->result->body : f->result->error;
            taken_.push_back(ev);
        }
        f->done(*f->result);
    }
}

std::string GameApp::digest() {
    return tb::machine_digest(*engine_, 1);
}

void GameApp::endRecording() {
    if (recorder_)
        recorder_->finish(digest());
}

void GameApp::playReplay() {
    const tb::Replay& r = *options_.replay;
    int burst = 0;
    while (replayStatus_ < 0 && replayAt_ < r.events.size()) {
        const tb::ReplayEvent& ev = r.events[replayAt_];
        if (ev.kind == Kind::answer || ev.kind == Kind::fetch) {
            ++replayAt_;
            continue;
        }
        const bool time = ev.kind == Kind::advance || ev.kind == Kind::realtime;
        if (time && !options_.replayFast && ev.ms > 0 && !replayWaited_) {
            replayWaited_ = true;
            QTimer::singleShot(std::chrono::milliseconds(ev.ms), Qt::PreciseTimer, this,
                               [this] { playReplay(); });
            return;
        }
        replayWaited_ = false;
        ++replayAt_;
        for (std::size_t j = replayAt_; j < r.events.size(); ++j) {
            const tb::ReplayEvent& after = r.events[j];
            if (after.kind != Kind::answer && after.kind != Kind::fetch)
                break;
            if (after.kind == Kind::fetch)
                replayDue_.push_back(after.yes ? tb::FetchResult{true, after.text, ""}
                                               : tb::FetchResult{false, "", after.text});
        }
        if (!replayDue_.empty() && !time)
            replayMismatch_ = true;
        ++replayInputs_;
        feed(ev);
        if (!replayDue_.empty())
            replayMismatch_ = true; // the machine had not asked for it
        replayDue_.clear();
        afterInput();
        if (options_.replayFast && ++burst == 200) {
            // Let the windows draw now and then.
            QTimer::singleShot(0, this, [this] { playReplay(); });
            return;
        }
    }
    if (replayStatus_ < 0)
        finishReplay();
}

void GameApp::finishReplay(const QString& stopped) {
    if (replayStatus_ >= 0)
        return;
    const tb::Replay& r = *options_.replay;
    const std::string d = digest();
    std::printf("inputs: %ld\ndigest: %s\n", replayInputs_, d.c_str());
    std::fflush(stdout);
    QString why = stopped;
    bool rest = false;
    for (std::size_t i = replayAt_; i < r.events.size(); ++i)
        rest = rest || (r.events[i].kind != Kind::answer && r.events[i].kind != Kind::fetch);
    if (!why.isEmpty()) {
        // stopped: said why already
    } else if (rest) {
        why = QStringLiteral("the game ended at input %1, before the replay did (a run that starts the game "
                             "again plays only in tumblebrass-sim)")
                  .arg(replayInputs_);
    } else if (quitStatus_ > 0) {
        why = QStringLiteral("the machine ended with status %1").arg(quitStatus_);
    } else if (replayMismatch_ || !replayAnswers_.empty()) {
        why = QStringLiteral("the machine asked for other answers than the replay holds");
    } else if (!r.digest.empty() && r.digest != d) {
        why = QStringLiteral("the replay ends in another state than recorded (%1)").arg(qs(r.digest));
    }
    replayStatus_ = why.isEmpty() ? 0 : 1;
    if (!why.isEmpty())
        std::fprintf(stderr, "tumblebrass: %s\n", qPrintable(why));
    if (options_.exitOnQuit) {
        const int status = replayStatus_;
        QMetaObject::invokeMethod(
            qApp, [status] { QCoreApplication::exit(status); }, Qt::QueuedConnection);
    }
}

void GameApp::afterInput() {
    syncWindows();
    armClock();
    if (!quitRequested())
        return;
    endRecording();
    if (options_.replay) {
        finishReplay();
        return;
    }
    if (options_.exitOnQuit) {
        clock_.stop();
        const int status = quitStatus_;
        QMetaObject::invokeMethod(
            qApp, [status] { QCoreApplication::exit(status); }, Qt::QueuedConnection);
    }
}

FormWindow* GameApp::window(const std::string& form) const {
    return windows_.value(qs(form));
}

void GameApp::syncWindows() {
    for (tb::Form* f : engine_->forms()) {
        const QString name = qs(f->name);
        FormWindow* w = windows_.value(name);
        if (!f->loaded) {
            if (w) {
                windows_.remove(name);
                w->hide();
                w->deleteLater();
                closed_.removeAll(nullptr);
                closed_.append(w);
                // Once the window has gone, what it held goes back to the
                // system rather than waiting in the allocator's heap (some
                // 2 MB after a visit to the feature board).
#ifdef __GLIBC__
                QTimer::singleShot(100, this, [] { malloc_trim(0); });
#endif
            }
            continue;
        }
        if (!w) {
            if (ending_ && f->name == "Main")
                continue; // destroyed from outside: the game is ending
            const std::string formName = f->name;
            FormInput input;
            input.mouseDown = [this, formName](const std::string& c) {
                this->input(inputEvent(Kind::mouse_down, formName, c));
            };
            input.click = [this, formName](const std::string& c) {
                this->input(inputEvent(Kind::click, formName, c));
            };
            input.menu = [this, formName](const std::string& entry) {
                this->input(inputEvent(Kind::menu, formName, entry));
            };
            input.closeRequested = [this, formName] {
                return this->input(inputEvent(Kind::close, formName));
            };
            input.textEdited = [this, formName](const std::string& c, const QString& text) {
                this->input(inputEvent(Kind::type, formName, c, text.toStdString()));
            };
            input.enterPressed = [this, formName](const std::string&) {
                this->input(inputEvent(Kind::enter, formName));
            };
            input.activation = [this, formName](bool active) {
                this->input(inputEvent(active ? Kind::activate : Kind::deactivate, formName));
            };
            // Owned by the cabinet only while it is up: the table shown as the
            // game ends, with the cabinet gone, stands on its own.
            FormWindow* owner =
                f->in_taskbar || !engine_->main_form.visible ? nullptr : windows_.value("Main");
            w = new FormWindow(*f, pictures_, std::move(input), owner);
            if (f->name == "Feature") {
                w->setKeyMap(boardKeyMap());
                w->setClickKeyMap(boardClickKeyMap());
            }
            windows_.insert(name, w);
            watchWindow(w, name);
            if (f->name == "Main") {
                w->setNote({});
                w->setKeyMap(mainKeyMap());
                view_->attachMain(w);
                playerMenus_->attachMain(w);
            }
            view_->apply(w);
        }
        w->sync();
        if (f->name == "Main") {
            // Attract mode is the machine's own show: the way out of it is
            // said under the cabinet.
            w->setNote(engine_->attract.running() ? QStringLiteral("Game over \u2013 New game: Ctrl+N")
                                                  : QString());
        }
        if (f->visible && !w->isVisible()) {
            // Side windows open over the middle of the cabinet, wherever it
            // was moved; the cabinet itself in the middle of the screen.
            const FormWindow* main = windows_.value("Main");
            if (main && main != w && main->isVisible() && engine_->main_form.visible)
                w->move(centredOn(main->frameGeometry(), w, main));
            else if (QScreen* screen = QGuiApplication::primaryScreen())
                w->move(centredOn(screen->availableGeometry(), w, main));
            view_->show(w);
            if (QWindow* native = w->windowHandle(); native && f->name == "Main")
                native->installEventFilter(this);
            if (f->name != "Main" && f->name != "Software")
                takeFocus(w); // the keyboard goes with a window as it opens
        } else if (!f->visible && w->isVisible()) {
            w->hide();
        }
    }
    if (returnWindow_ && returnWindow_->isVisible())
        returnWindow_->refresh();
}

ReturnWindow* GameApp::showReturnToPlayer() {
    if (!returnWindow_) {
        returnWindow_ = new ReturnWindow(*engine_, windows_.value("Main"));
        returnWindow_->adjustSize();
    }
    returnWindow_->refresh();
    if (!returnWindow_->isVisible()) {
        if (const FormWindow* main = windows_.value("Main"))
            returnWindow_->move(centredOn(main->frameGeometry(), returnWindow_, main));
        returnWindow_->show();
    }
    takeFocus(returnWindow_);
    return returnWindow_;
}

// A window can go without the game closing it: deleted by a tool, or its
// window destroyed by the window system (side windows go with the cabinet
// they belong to). A side window comes back at the next sync; the cabinet
// going ends the game as its close box does.
void GameApp::watchWindow(FormWindow* w, const QString& name) {
    connect(w, &QObject::destroyed, this, [this, name](QObject* gone) {
        if (static_cast<QObject*>(windows_.value(name)) != gone)
            return; // let go by the game itself
        windows_.remove(name);
        if (name == QLatin1String("Main"))
            mainWindowGone();
    });
}

bool GameApp::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::PlatformSurface &&
        static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType() ==
            QPlatformSurfaceEvent::SurfaceAboutToBeDestroyed) {
        FormWindow* main = windows_.value("Main");
        if (main && main->windowHandle() == watched && !ending_)
            QMetaObject::invokeMethod(
                this,
                [this, w = QPointer<FormWindow>(main)] {
                    // A window that only changed its kind has a new one by now.
                    if (w && windows_.value("Main") == w &&
                        !(w->windowHandle() && w->windowHandle()->handle()))
                        mainWindowGone();
                },
                Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

void GameApp::mainWindowGone() {
    if (ending_ || quitRequested())
        return;
    ending_ = true; // never opened again
    // Once the window's destruction is over.
    QMetaObject::invokeMethod(
        this, [this] { shutDown(); }, Qt::QueuedConnection);
}

QWidget* GameApp::dialogParent() const {
    return windows_.value("Main");
}

QWidget* GameApp::questionParent() const {
    // A question belongs to the window that asks it, which stays open while
    // it waits for the answer (the statistics window's Reset); any other
    // message may close the window the player is in, so it sits on Main.
    if (auto* active = qobject_cast<FormWindow*>(QApplication::activeWindow()))
        return active;
    return dialogParent();
}

bool GameApp::ask_yes_no(const std::string& title, const std::string& text) {
    bool yes = false;
    if (options_.replay) {
        if (replayAnswers_.empty()) {
            replayMismatch_ = true;
        } else {
            yes = replayAnswers_.front();
            replayAnswers_.pop_front();
        }
        std::fprintf(stderr, "%s: %s (%s)\n", title.c_str(), text.c_str(), yes ? "Yes" : "No");
    } else if (options_.quiet) {
        std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
        yes = options_.quietAnswer;
    } else {
        ModalGuard guard(modalDepth_, lastMs_, elapsed_);
        yes = QMessageBox::question(questionParent(), qs(title), qs(text),
                                    QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    }
    if (recorder_) {
        tb::ReplayEvent ev;
        ev.kind = Kind::answer;
        ev.yes = yes;
        taken_.push_back(ev);
    }
    return yes;
}

void GameApp::message(QMessageBox::Icon icon, const std::string& title, const std::string& text) {
    // A file that cannot be read or written is told on standard error too,
    // for a game started from a terminal. Once the end is asked from outside,
    // everything is told there and nothing waits for an answer.
    if (options_.quiet || options_.replay || endedFromOutside_ || icon == QMessageBox::Critical)
        std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
    if (options_.quiet || options_.replay || endedFromOutside_)
        return;
    ModalGuard guard(modalDepth_, lastMs_, elapsed_);
    QMessageBox box(icon, qs(title), qs(text), QMessageBox::Ok, dialogParent());
    box.exec();
}

void GameApp::warn(const std::string& title, const std::string& text) {
    message(QMessageBox::Warning, title, text);
}

void GameApp::inform(const std::string& title, const std::string& text) {
    message(QMessageBox::NoIcon, title, text);
}

void GameApp::error(const std::string& title, const std::string& text) {
    message(QMessageBox::Critical, title, text);
}

void GameApp::open_url(const std::string& url) {
    const QUrl page(qs(url));
    const bool opened = options_.openUrl ? options_.openUrl(page) : QDesktopServices::openUrl(page);
    if (opened)
        return;
    // Nothing on this desktop opens pages: the player is told where the page is.
    const QString where = page.isLocalFile()
                              ? QStringLiteral("The page is the file\n%1").arg(page.toLocalFile())
                              : QStringLiteral("The page is at\n%1").arg(page.toString());
    message(QMessageBox::Warning, engine_->title(),
            QStringLiteral("No program on this desktop opens web pages, so Tumblebrass cannot show this "
                           "page.\n\n%1\n\nOpen it in a web browser, or install xdg-utils and a browser.")
                .arg(where)
                .toStdString());
}

void GameApp::fetch_url(const std::string& url, std::function<void(tb::FetchResult)> done) {
    auto pending = std::make_shared<PendingFetch>();
    pending->done = std::move(done);
    fetches_.push_back(pending);
    if (options_.replay)
        return; // the outcome is in the replay
    fetcher_.fetch(url, [this, weak = std::weak_ptr<PendingFetch>(pending)](tb::FetchResult result) {
        if (auto p = weak.lock()) {
            p->result = std::move(result);
            tick(); // handed over with the clock's next step, which is now
        }
    });
}

std::optional<std::string> GameApp::system_info() {
    return tbapp::system_info("2.03", QString::fromStdString(engine_->platform.files.location()));
}

void GameApp::quit(int status) {
    if (quitStatus_ < 0)
        quitStatus_ = status;
}

} // namespace tbapp
