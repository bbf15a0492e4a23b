// dice.h: the die of the feature board: the roll and how its face is
// decided (steered by the payout and the square the player stands on), the
// marker's walk along the squares and the landing on one.
#pragma once

#include "runtime/scheduler.h"

namespace tb {

class Engine;

class Dice {
  public:
    explicit Dice(Engine& e);

    // The board's roll: stops the offer texts, then rolls (also Deep Water's free throw).
    void start_board_roll();
    // The roll animation, for a move or a higher/lower call.
    void start_roll();
    // Decides the face at the end of the roll and acts on it.
    void roll_die();
    void land_on_square();
    void offer_nudges();
    void deep_water();
    void stop_timers();

    Timer spin_dice;
    Timer movetimer;
    Timer squareflash;

  private:
    void start_pressed();
    void spin_dice_tick();
    void move_tick();
    void squareflash_tick();
    // The rules that turn a drawn face into the face thrown; false to draw again.
    bool accept(int drawn);
    void steer();
    bool would_win(int face) const;
    bool would_lose(int face) const;
    Engine& e_;
};

} // namespace tb
