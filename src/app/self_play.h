// self_play.h: a stand-in player for measurements: it presses whatever lit
// button the machine offers, at a player's pace, through the windows.
#pragma once

#include <QObject>
#include <QTimer>
#include <cstdint>
#include <random>

namespace tbapp {

class GameApp;

class SelfPlay : public QObject {
    Q_OBJECT
  public:
    SelfPlay(GameApp& game, std::uint64_t seed, QObject* parent = nullptr);
    void start();
    int presses() const { return presses_; }

  private:
    void step();

    GameApp& game_;
    std::mt19937_64 chance_;
    QTimer pace_;
    int idleSteps_ = 0;
    int presses_ = 0;
};

} // namespace tbapp
