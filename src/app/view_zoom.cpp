// view_zoom.cpp: choosing, applying and remembering the size of the windows.
#include "view_zoom.h"

#include "form_window.h"
#include "settings.h"

#include <QAction>
#include <QActionGroup>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace tbapp {

namespace {
// Room left on a screen for a window's title bar and frame.
constexpr int frame_allowance = 48;
} // namespace

double fitZoom(QSize content, QSize room) {
    if (content.isEmpty() || room.isEmpty())
        return 1.0;
    const double z =
        std::min(double(room.width()) / content.width(), double(room.height()) / content.height());
    // Whole hundredths, so the same screen always gives the same picture.
    return std::max(0.5, std::floor(z * 100) / 100);
}

ViewZoom::ViewZoom(Settings& settings, std::function<QList<FormWindow*>()> windows, int fixedZoom,
                   std::function<void()> resized, QObject* parent)
    : QObject(parent), settings_(settings), windows_(std::move(windows)), resized_(std::move(resized)),
      fixedZoom_(fixedZoom), step_(fixedZoom ? fixedZoom : settings.zoom()),
      fullScreen_(!fixedZoom && settings.fullScreen()) {}

QSize ViewZoom::mainRoom() const {
    const QScreen* screen = main_ && main_->screen() ? main_->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    int menu = main_ && main_->menuBar() ? main_->menuBar()->sizeHint().height() : 0;
    if (const QStatusBar* note = main_ ? main_->findChild<QStatusBar*>() : nullptr)
        menu += note->sizeHint().height(); // the line under the cabinet
    if (fullScreen_)
        return screen->geometry().size() - QSize(0, menu);
    return screen->availableGeometry().size() - QSize(0, menu + frame_allowance);
}

double ViewZoom::zoom() const {
    if (fixedZoom_)
        return fixedZoom_ / 100.0;
    if (fullScreen_ || step_ == Settings::fit_to_screen)
        return main_ ? fitZoom(main_->designSize(), mainRoom()) : 1.0;
    return step_ / 100.0;
}

void ViewZoom::attachMain(FormWindow* main) {
    main_ = main;
    QMenu* view = new QMenu(tr("View"), main);
    // The View menu sits before Help, as desktop programs have it.
    QAction* before = nullptr;
    for (QAction* a : main->menuBar()->actions())
        if (a->text() == QLatin1String("Help"))
            before = a;
    main->menuBar()->insertMenu(before, view);

    steps_ = new QActionGroup(view);
    for (int percent : Settings::zoom_steps) {
        QAction* a = view->addAction(tr("Zoom %1 %").arg(percent));
        a->setCheckable(true);
        a->setData(percent);
        steps_->addAction(a);
    }
    QAction* fit = view->addAction(tr("Fit to Screen"));
    fit->setCheckable(true);
    fit->setData(Settings::fit_to_screen);
    steps_->addAction(fit);
    connect(steps_, &QActionGroup::triggered, this, [this](QAction* a) { setZoomStep(a->data().toInt()); });

    view->addSeparator();
    fullScreenAction_ = view->addAction(tr("Full Screen"));
    fullScreenAction_->setCheckable(true);
    fullScreenAction_->setShortcut(Qt::Key_F11);
    connect(fullScreenAction_, &QAction::triggered, this, [this](bool on) { setFullScreen(on); });

    // Escape leaves full screen; it is the window's own key, not a menu entry.
    leaveAction_ = new QAction(tr("Leave Full Screen"), main);
    leaveAction_->setShortcut(Qt::Key_Escape);
    connect(leaveAction_, &QAction::triggered, this, [this] { setFullScreen(false); });
    main->addAction(leaveAction_);

    syncActions();
    applyAll();
}

void ViewZoom::show(FormWindow* window) {
    if (window == main_ && fullScreen_)
        window->setFullScreen(true);
    else
        window->show();
}

void ViewZoom::syncActions() {
    if (!steps_)
        return;
    for (QAction* a : steps_->actions())
        a->setChecked(a->data().toInt() == step_);
    fullScreenAction_->setChecked(fullScreen_);
    leaveAction_->setEnabled(fullScreen_);
}

void ViewZoom::apply(FormWindow* window) const {
    window->setZoom(zoom());
}

void ViewZoom::applyAll() {
    for (FormWindow* w : windows_())
        apply(w);
    if (zoom() != applied_) {
        applied_ = zoom();
        if (resized_)
            resized_();
    }
    // A window grown past the screen's edge is brought back onto it.
    for (FormWindow* w : windows_()) {
        if (w->isFullScreen() || !w->isVisible() || !w->screen())
            continue;
        const QRect room = w->screen()->availableGeometry();
        QRect frame = w->frameGeometry();
        if (room.contains(frame))
            continue;
        frame.moveRight(std::min(frame.right(), room.right()));
        frame.moveBottom(std::min(frame.bottom(), room.bottom()));
        frame.moveLeft(std::max(frame.left(), room.left()));
        frame.moveTop(std::max(frame.top(), room.top()));
        w->move(frame.topLeft());
    }
}

void ViewZoom::setZoomStep(int percent) {
    step_ = percent;
    if (!fixedZoom_)
        settings_.setZoom(percent);
    syncActions();
    applyAll();
}

void ViewZoom::setFullScreen(bool on) {
    if (!main_ || on == fullScreen_)
        return;
    fullScreen_ = on;
    if (!fixedZoom_)
        settings_.setFullScreen(on);
    syncActions();
    if (on)
        windowedAt_ = main_->pos();
    // Out of full screen the window shrinks first, then takes its zoom, and
    // goes back where it was.
    if (!on)
        main_->setFullScreen(false);
    applyAll();
    if (on) {
        main_->setFullScreen(true);
        return;
    }
    // Started full screen, it has no place of its own yet: the middle of its screen.
    QPoint at = windowedAt_.value_or(QPoint());
    if (!windowedAt_ && main_->screen()) {
        const QRect room = main_->screen()->availableGeometry();
        at = room.center() - QRect(QPoint(), main_->frameGeometry().size()).center();
        at = QPoint(std::max(at.x(), room.left()), std::max(at.y(), room.top())); // the title bar on it
    }
    // The window system may place it again once it has its frame back, so
    // it is put there once more after that.
    main_->move(at);
    QTimer::singleShot(0, main_, [w = main_, at] {
        if (w && !w->isFullScreen())
            w->move(at);
    });
}

} // namespace tbapp
