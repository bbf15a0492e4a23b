// view_zoom.h: the View menu: the windows at 100, 150 or 200 %, fitted to the
// screen, or the main window full screen (F11; Escape leaves it).
#pragma once

#include "form_window.h"

#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <functional>
#include <optional>

class QAction;
class QActionGroup;
class QScreen;

namespace tbapp {

class Settings;

// The largest zoom at which `content` fits into `room`, never below half size.
double fitZoom(QSize content, QSize room);

class ViewZoom : public QObject {
    Q_OBJECT
  public:
    // `windows` lists every game window on screen; with `fixedZoom` (per
    // cent, screenshots) the settings are neither read nor written.
    // `resized` hears of each new zoom, once the windows have it.
    ViewZoom(Settings& settings, std::function<QList<FormWindow*>()> windows, int fixedZoom = 0,
             std::function<void()> resized = {}, QObject* parent = nullptr);

    // Puts the View menu on the main window and the full-screen keys on it.
    void attachMain(FormWindow* main);
    // Brings a newly opened window to the zoom of the others.
    void apply(FormWindow* window) const;
    // Shows a window: the main window full screen if the player left it so.
    void show(FormWindow* window);
    // The zoom every window is drawn at now.
    double zoom() const;
    bool fullScreen() const { return fullScreen_; }

    void setZoomStep(int percent); // a step of Settings::zoom_steps or Settings::fit_to_screen
    void setFullScreen(bool on);

  private:
    void applyAll();
    void syncActions();
    QSize mainRoom() const;

    Settings& settings_;
    std::function<QList<FormWindow*>()> windows_;
    std::function<void()> resized_;
    double applied_ = 1.0;
    int fixedZoom_;
    int step_;
    bool fullScreen_;
    std::optional<QPoint> windowedAt_; // where the window's frame was before full screen
    QPointer<FormWindow> main_;        // gone with the window, whoever deletes it
    QActionGroup* steps_ = nullptr;
    QAction* fullScreenAction_ = nullptr;
    QAction* leaveAction_ = nullptr;
};

} // namespace tbapp
