// return_window.h: what this build of the machine returns, as the simulator
// measured it when the build was made, beside what the player's own play
// has returned, this session and on this machine overall.
#pragma once

#include <QWidget>

class QBarSet;
class QLabel;
class QValueAxis;

namespace tb {
class Engine;
struct MeasuredReturn;
} // namespace tb

namespace tbapp {

// The simulator's figures built into this program.
const tb::MeasuredReturn& builtInReturn();

class ReturnWindow : public QWidget {
    Q_OBJECT
  public:
    ReturnWindow(const tb::Engine& engine, QWidget* owner);
    // Copies the player's figures in; draws again only what changed.
    void refresh();

  protected:
    // Escape closes it, as it does every side window.
    void keyPressEvent(QKeyEvent* event) override;

  private:
    const tb::Engine& engine_;
    QBarSet* bars_ = nullptr;
    QValueAxis* percent_ = nullptr;
    QLabel* measured_ = nullptr;
    QLabel* session_ = nullptr;
    QLabel* overall_ = nullptr;
};

} // namespace tbapp
