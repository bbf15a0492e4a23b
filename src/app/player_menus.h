// player_menus.h: the main window's entries of our own: the volume steps in
// Options and the key list on F1.
#pragma once

#include "form_window.h"

#include <QHash>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <string>
#include <vector>

class QMenu;

namespace tbapp {

class Settings;

// A key of the main window and the button it presses.
struct MainKey {
    int key;
    const char* control;
    const char* keyName; // as the player reads it
    const char* button;
};
// Keys of the button row, as a player of a PC fruit machine expects them.
const std::vector<MainKey>& mainKeys();
QHash<int, std::string> mainKeyMap();
// Keys of the feature board; S (its STOP) acts on a whole click, the rest on
// a press, each only while its button is lit.
const std::vector<MainKey>& boardKeys();
QHash<int, std::string> boardKeyMap();
QHash<int, std::string> boardClickKeyMap();
// The keys of the cabinet and the board, with the window keys of our own,
// as a table in HTML.
QString keysTable();

class PlayerMenus : public QObject {
    Q_OBJECT
  public:
    // `volumesChanged` hears the gains (0 to 1) of effects and music.
    PlayerMenus(Settings& settings, std::function<void(double effects, double music)> volumesChanged,
                QObject* parent = nullptr);
    void attachMain(FormWindow* main);
    // Shows the keys in a window of their own that stays until closed.
    void showKeys();
    // What "Return to Player..." in the Game menu opens; set before the main window is attached.
    std::function<void()> showReturn;

  private:
    QMenu* volumeMenu(const QString& title, int current, std::function<void(int)> chosen, QWidget* parent);
    void applyVolumes();

    Settings& settings_;
    std::function<void(double, double)> volumesChanged_;
    QPointer<FormWindow> main_; // gone with the window, whoever deletes it
    QPointer<QMessageBox> keysBox_;
};

} // namespace tbapp
