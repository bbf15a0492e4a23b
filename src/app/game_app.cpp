// game_app.cpp: ports, the clock and the windows.
#include "game_app.h"

#include "audio/sdl_audio.h"
#include "system_info.h"

#include <QApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QLocale>
#include <QPointer>
#include <QScreen>
#include <QUrl>
#include <algorithm>
#include <cstdio>

namespace tbapp {

namespace {

QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

// Keys of the feature board; each acts only while its button is enabled.
QHash<int, std::string> boardKeys() {
    return {{Qt::Key_H, "hibutton"},        {Qt::Key_L, "lobutton"},        {Qt::Key_C, "featurecollect"},
            {Qt::Key_E, "exchangebutton"},  {Qt::Key_Space, "startbutton"}, {Qt::Key_Return, "startbutton"},
            {Qt::Key_Enter, "startbutton"}, {Qt::Key_A, "cashbutton"},      {Qt::Key_O, "shotbutton"},
            {Qt::Key_N, "nudgebutton"}};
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
    if (options.quiet && !options.soundWhenQuiet)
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
    disk_ = std::make_unique<tb::DiskFileStore>(options.dataDir.toStdString());
    if (options.readOnlyFiles)
        readOnly_ = std::make_unique<tb::ReadOnlyFileStore>(*disk_);
    tb::FileStore& files = readOnly_ ? *readOnly_ : *disk_;
    const std::uint64_t seed =
        options.seed ? options.seed : std::uint64_t(QDateTime::currentMSecsSinceEpoch());
    random_ = std::make_unique<tb::SeededRandom>(seed);
    engine_ = std::make_unique<tb::Engine>(tb::Platform{*audio_, static_cast<tb::DialogPort&>(*this),
                                                        static_cast<tb::DesktopPort&>(*this), files},
                                           *random_);
    engine_->scheduler.set_time_of_day_at_start(QTime::currentTime().msecsSinceStartOfDay());
    engine_->update_check.set_site(site_address());
    engine_->update_check.installed_help = installed_help_page();
    const QString point = QLocale::system().decimalPoint();
    if (point.size() == 1 && point[0].unicode() < 0x80)
        engine_->decimal_point = char(point[0].unicode());

    clock_.setTimerType(Qt::PreciseTimer);
    clock_.setSingleShot(true);
    connect(&clock_, &QTimer::timeout, this, &GameApp::tick);
}

GameApp::~GameApp() {
    // The side windows first: some are owned by the main window, which would take them along.
    FormWindow* main = windows_.take("Main");
    qDeleteAll(windows_);
    delete main;
    // Closed windows still waiting for their deletion go too: they would
    // report their activation to a game that is gone.
    for (const QPointer<FormWindow>& w : closed_)
        delete w.data();
}

void GameApp::start() {
    engine_->start();
    syncWindows();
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
    if (modalDepth_ > 0) {
        // The machine is inside the event that asked: answer the box, and
        // end once that event is over.
        shutDownPending_ = true;
        if (QWidget* box = QApplication::activeModalWidget())
            box->close();
        return;
    }
    shutDownPending_ = false;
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
                e.close_requested("Main");
                continue;
            }
            for (const char* form : {"Enternam", "Highscore"})
                if (tb::Form* f = e.form(form); f && f->loaded && !quitRequested())
                    e.close_requested(form);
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
    if (modalDepth_ > 0 || quitRequested())
        return;
    if (latenessProbe_ && dueMs_ >= 0 && elapsed_.elapsed() >= dueMs_)
        latenessProbe_(double(elapsed_.nsecsElapsed() - dueMs_ * 1'000'000) / 1e6);
    advanceToNow();
    afterInput();
}

void GameApp::advanceToNow() {
    if (!elapsed_.isValid())
        return; // time is moved by hand (screenshots, tests)
    const qint64 now = elapsed_.elapsed();
    const qint64 step = now - lastMs_;
    lastMs_ = now;
    if (modalDepth_ > 0 || quitRequested())
        return;
    engine_->advance_realtime(step);
}

void GameApp::armClock() {
    dueMs_ = -1;
    if (shutDownPending_ && modalDepth_ == 0) {
        clock_.start(0);
        return;
    }
    const std::optional<tb::Millis> due = engine_->next_due();
    if (!elapsed_.isValid() || modalDepth_ > 0 || quitRequested() || !due) {
        clock_.stop();
        return;
    }
    // The machine's clock runs behind the real one by the time message boxes were up.
    dueMs_ = *due + (lastMs_ - engine_->scheduler.now());
    const qint64 ns = dueMs_ * 1'000'000 - elapsed_.nsecsElapsed();
    clock_.start(int(std::clamp<qint64>((ns + 999'999) / 1'000'000, 0, 24 * 3600 * 1000)));
}

void GameApp::advance(tb::Millis ms) {
    engine_->advance(ms);
    syncWindows();
}

void GameApp::afterInput() {
    syncWindows();
    armClock();
    if (quitRequested() && options_.exitOnQuit) {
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
            }
            continue;
        }
        if (!w) {
            const std::string formName = f->name;
            FormInput input;
            input.mouseDown = [this, formName](const std::string& c) {
                advanceToNow();
                engine_->mouse_down(formName, c);
                afterInput();
            };
            input.click = [this, formName](const std::string& c) {
                advanceToNow();
                engine_->click(formName, c);
                afterInput();
            };
            input.menu = [this, formName](const std::string& entry) {
                advanceToNow();
                engine_->menu(formName, entry);
                afterInput();
            };
            input.closeRequested = [this, formName] {
                advanceToNow();
                const bool close = engine_->close_requested(formName);
                afterInput();
                return close;
            };
            input.textEdited = [this, formName](const std::string& c, const QString& text) {
                advanceToNow();
                engine_->text_changed(formName, c, text.toStdString());
                afterInput();
            };
            input.enterPressed = [this, formName](const std::string&) {
                advanceToNow();
                engine_->key_enter(formName);
                afterInput();
            };
            input.activation = [this, formName](bool active) {
                advanceToNow();
                if (active)
                    engine_->activated(formName);
                else
                    engine_->deactivated(formName);
                afterInput();
            };
            // Owned by the cabinet only while it is up: the table shown as the
            // game ends, with the cabinet gone, stands on its own.
            FormWindow* owner =
                f->in_taskbar || !engine_->main_form.visible ? nullptr : windows_.value("Main");
            w = new FormWindow(*f, pictures_, std::move(input), owner);
            if (f->name == "Feature") {
                w->setKeyMap(boardKeys());
                w->setClickKeyMap({{Qt::Key_S, "stopfeature"}});
            }
            windows_.insert(name, w);
            if (f->name == "Main") {
                w->setKeyMap(mainKeyMap());
                view_->attachMain(w);
                playerMenus_->attachMain(w);
            }
            view_->apply(w);
        }
        w->sync();
        if (f->visible && !w->isVisible()) {
            // Side windows open over the middle of the cabinet, wherever it
            // was moved; the cabinet itself in the middle of the screen.
            const FormWindow* main = windows_.value("Main");
            if (main && main != w && main->isVisible() && engine_->main_form.visible)
                w->move(main->frameGeometry().center() - w->rect().center());
            else if (QScreen* screen = QGuiApplication::primaryScreen())
                w->move(screen->availableGeometry().center() - w->rect().center());
            view_->show(w);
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
            returnWindow_->move(main->frameGeometry().center() - returnWindow_->rect().center());
        returnWindow_->show();
    }
    returnWindow_->raise();
    returnWindow_->activateWindow();
    return returnWindow_;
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
    if (options_.quiet) {
        std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
        return options_.quietAnswer;
    }
    ModalGuard guard(modalDepth_, lastMs_, elapsed_);
    return QMessageBox::question(questionParent(), qs(title), qs(text), QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

void GameApp::message(QMessageBox::Icon icon, const std::string& title, const std::string& text) {
    if (options_.quiet) {
        std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
        return;
    }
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
    QDesktopServices::openUrl(QUrl(qs(url)));
}

void GameApp::fetch_url(const std::string& url, std::function<void(tb::FetchResult)> done) {
    fetcher_.fetch(url, [this, done = std::move(done)](tb::FetchResult result) {
        advanceToNow();
        done(std::move(result));
        afterInput();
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
