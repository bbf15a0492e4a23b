// form_window.h: a Qt window that draws one of the engine's forms.
//
// The window holds no game state: it copies the form's controls into
// widgets on every sync() and reports the player's mouse, keys and menu
// choices back to the controller.
#pragma once

#include "windows/controls.h"

#include <QHash>
#include <QMainWindow>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QLabel;
class QMenu;

namespace tbapp {

class PictureStore;

// What the window reports to the controller.
struct FormInput {
    std::function<void(const std::string& control)> mouseDown;
    std::function<void(const std::string& control)> click;
    std::function<void(const std::string& entry)> menu;
    std::function<bool()> closeRequested;
    std::function<void(bool active)> activation;
    std::function<void(const std::string& control, const QString& text)> textEdited;
    std::function<void(const std::string& control)> enterPressed; // control "" for the window
};

class FormWindow : public QMainWindow {
    Q_OBJECT
  public:
    FormWindow(tb::Form& form, PictureStore& pictures, FormInput input, QWidget* parent = nullptr);

    // Copies the form's current state into the widgets.
    void sync();
    const std::string& formName() const { return form_.name; }
    // The area the form draws on (without menus or frame), for screenshots.
    QWidget* canvas() const { return canvas_; }
    // Keys are sent as mouse-downs on the buttons they stand for.
    void setKeyMap(QHash<int, std::string> keys) { keys_ = std::move(keys); }
    // Draws the form `zoom` times its design size; the art is painted afresh
    // at that size. Windowed, the window takes the canvas's size.
    void setZoom(double zoom);
    double zoom() const { return zoom_; }
    // The canvas at 100 %, in pixels.
    QSize designSize() const;
    // Full screen: the canvas sits in the middle of a dark stage.
    void setFullScreen(bool on);
    // Keys sent as clicks, for the buttons that act on a whole click.
    void setClickKeyMap(QHash<int, std::string> keys) { clickKeys_ = std::move(keys); }

    // The menu entry the machine knows by `id`, if the form has one.
    QAction* menuAction(const std::string& id) const { return actions_.value(QString::fromStdString(id)); }

    // A line under the canvas, outside the machine, for what the player
    // should know about the program itself ("" for none). The first call
    // makes room for it for good, so the window keeps its size as it changes.
    void setNote(const QString& text);
    QString note() const;

    // Pictures and labels draw what lies under them themselves, so that one
    // that changes redraws only itself (on unless a test compares).
    void setFlatControlsOpaque(bool on);

  protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void reportActivation(bool active);
    void buildMenus();
    QWidget* buildControl(tb::Control& c);
    void syncControl(const tb::Control& c, QWidget* w);
    QRect scaled(const tb::Rect& twips) const;
    void fitWindowToCanvas();
    void settleFlatControls();

    tb::Form& form_;
    PictureStore& pictures_;
    FormInput input_;
    QWidget* canvas_ = nullptr;
    QHash<QString, QWidget*> widgets_;
    // Each control's widget, and the control as last drawn, in the form's
    // order: a sync touches only the controls that changed since.
    std::vector<QWidget*> controlWidgets_;
    std::vector<tb::Control> drawn_;
    double drawnZoom_ = 0;
    std::optional<std::string> captionShown_;
    QHash<QString, QAction*> actions_;
    std::vector<QAction*> entryActions_; // every menu entry in order, nullptr for a separator
    std::vector<bool> entriesShown_;
    std::vector<std::uint8_t> entriesDrawn_; // each entry's checked, enabled and visible, as last set
    bool menuChosen_ = false;
    QList<QAction*> separators_;
    QHash<int, std::string> keys_;
    QHash<int, std::string> clickKeys_;
    int frontRequests_ = 0;
    bool active_ = false;    // as last reported to the machine
    std::string background_; // what the canvas last painted
    tb::Rgb backColour_;
    double zoom_ = 1.0;
    QFont baseFont_;
    bool layoutChanged_ = false; // a control moved, or was shown or hidden
    bool flatOpaque_ = true;
    QLabel* note_ = nullptr;
};

} // namespace tbapp
