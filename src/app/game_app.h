// game_app.h: the Qt side of the machine: builds the engine with real ports,
// feeds it time, and keeps a window on screen for every form it shows.
#pragma once

#include "art/picture_store.h"
#include "engine.h"
#include "form_window.h"
#include "net/update_fetcher.h"
#include "player_menus.h"
#include "return_window.h"
#include "runtime/replay.h"
#include "settings.h"
#include "view_zoom.h"

#include <QElapsedTimer>
#include <QHash>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <deque>
#include <functional>
#include <memory>

namespace tbapp {

class SessionRecorder;

struct AppOptions {
    QString dataDir;             // where game.dat and hscore.dat live
    QString soundsDir;           // the effects and the tune
    bool readOnlyFiles = false;  // screenshots never save anything
    bool quiet = false;          // no dialogs: messages go to standard error; and no sound,
    bool soundWhenQuiet = false; // unless this is set (measurements)
    bool quietAnswer = false;    // what a question answers with no dialogs
    std::uint64_t seed = 0;
    bool exitOnQuit = true; // end the Qt event loop when the machine quits (tests only record it)
    QString settingsFile;   // the player's own choices; empty for the platform's store
    int zoom = 0;           // per cent, for screenshots: fixed, and no settings are kept
    QString recordFile;     // every input and step of time goes here as the game is played
    // Played instead of the player's input, on a copy of its files in memory,
    // with its messages on standard error.
    std::shared_ptr<const tb::Replay> replay;
    bool replayFast = false; // the replay's steps of time without waiting for them
    // Hands a page to the desktop's program for it; true when one took it
    // (tests stand in for the desktop here). Empty for the desktop's own.
    std::function<bool(const QUrl&)> openUrl;
};

class GameApp : public QObject, private tb::DialogPort, private tb::DesktopPort {
    Q_OBJECT
  public:
    explicit GameApp(const AppOptions& options, QObject* parent = nullptr);
    ~GameApp() override;

    // Why the recording asked for cannot be made; empty when it can.
    const QString& recordError() const { return recordError_; }
    // Shows the start-up banner and starts the clock (or the replay); the
    // main window follows.
    void start();
    // Runs start-up to its end at once (screenshots, tests): true when the
    // main window has loaded. Not recorded.
    bool startNow();
    tb::Engine& engine() { return *engine_; }
    // The window of a form, if it is on screen.
    FormWindow* window(const std::string& form) const;
    // The drawn pictures and the controls' looks, shared by every window.
    PictureStore& pictures() { return pictures_; }
    // Copies the engine's forms onto the screen: opens, updates and closes windows.
    void syncWindows();
    // Moves virtual time on by hand (screenshots, tests) and syncs.
    void advance(tb::Millis ms);
    // One step of the clock, as its timer makes it (tests).
    void stepClock(tb::Millis ms);
    // The machine's state, as a replay's end line holds it.
    std::string digest();
    // With a replay: 0 once it has played to the state it recorded, 1 when
    // it ended elsewhere or was stopped; -1 while it plays.
    int replayStatus() const { return replayStatus_; }
    // Set once the engine has asked to end the program.
    bool quitRequested() const { return quitStatus_ >= 0; }
    int quitStatus() const { return quitStatus_; }
    ViewZoom& view() { return *view_; }
    PlayerMenus& playerMenus() { return *playerMenus_; }
    // Opens (or brings to the front) the window of the measured return and the player's own.
    ReturnWindow* showReturnToPlayer();
    // The system or the desktop asks the game to end (a signal, the session
    // ending): it ends as closing the cabinet does, statistics and options
    // saved, a high-score name taken as typed so far.
    void shutDown();
    // Hears how late each wake of the clock ran its tick, in milliseconds
    // after the tick was due (--measure-timers).
    void setLatenessProbe(std::function<void(double)> probe) { latenessProbe_ = std::move(probe); }

  private:
    bool ask_yes_no(const std::string& title, const std::string& text) override;
    void warn(const std::string& title, const std::string& text) override;
    void inform(const std::string& title, const std::string& text) override;
    void error(const std::string& title, const std::string& text) override;
    void open_url(const std::string& url) override;
    void fetch_url(const std::string& url, std::function<void(tb::FetchResult)> done) override;
    void quit(int status) override;
    std::optional<std::string> system_info() override;
    void message(QMessageBox::Icon icon, const std::string& title, const std::string& text);

    // The clock: brings the machine up to the present, runs what fell due,
    // redraws and sleeps until the machine's next event.
    void tick();
    // Every input and every step of time reaches the machine here, so that a
    // recording holds them all in order. True when a window may close.
    bool feed(const tb::ReplayEvent& ev);
    // An input from a window: during a replay only the replay plays.
    bool input(const tb::ReplayEvent& ev);
    void deliverFetches();
    void endRecording();
    void playReplay();
    void finishReplay(const QString& stopped = {});
    // Feeds the machine the real time passed since it last heard of it;
    // before any input, so the input meets the machine as it is now.
    void advanceToNow();
    // Wakes the clock when the machine next has something to do, and not before.
    void armClock();
    // After any event of the player: redraw, and end the program if asked.
    void afterInput();
    void watchWindow(FormWindow* w, const QString& name);
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mainWindowGone();
    QWidget* dialogParent() const;
    QWidget* questionParent() const;

    AppOptions options_;
    Settings settings_;
    PictureStore pictures_;
    UpdateFetcher fetcher_;
    std::unique_ptr<tb::AudioPort> audio_;
    std::unique_ptr<tb::FileStore> disk_;
    std::unique_ptr<tb::FileStore> readOnly_; // reads through to disk_
    std::unique_ptr<tb::Random> random_;
    std::unique_ptr<tb::Engine> engine_;
    std::unique_ptr<ViewZoom> view_;
    std::unique_ptr<PlayerMenus> playerMenus_;
    QHash<QString, FormWindow*> windows_;
    QPointer<ReturnWindow> returnWindow_;
    QList<QPointer<FormWindow>> closed_; // closed, deleted at the next turn of the event loop
    QTimer clock_;
    QElapsedTimer elapsed_;
    qint64 lastMs_ = 0;
    qint64 dueMs_ = -1; // what the clock is set for, on elapsed_'s scale
    std::function<void(double)> latenessProbe_;
    int modalDepth_ = 0;
    int quitStatus_ = -1;
    bool shutDownPending_ = false;  // asked while a message box was up
    bool ending_ = false;           // the game has asked to end, or a window of ours is going
    bool endedFromOutside_ = false; // a signal or the session's end: no one may be there to answer

    std::unique_ptr<SessionRecorder> recorder_;
    QString recordError_;
    int feeding_ = 0;                    // inputs under way: more than one is one inside another
    std::vector<tb::ReplayEvent> taken_; // answers and fetch outcomes of the input under way
    struct PendingFetch {
        std::function<void(tb::FetchResult)> done;
        std::optional<tb::FetchResult> result;
    };
    std::deque<std::shared_ptr<PendingFetch>> fetches_; // outcomes go to the machine as time passes

    std::size_t replayAt_ = 0; // the next line's event
    long replayInputs_ = 0;
    bool replayWaited_ = false;
    std::deque<bool> replayAnswers_;
    std::deque<tb::FetchResult> replayDue_; // outcomes for the step of time being played
    bool replayMismatch_ = false;
    int replayStatus_ = -1;
};

} // namespace tbapp
