// board.h: the feature board window: opening with the win the main window
// hands over, closing, the losing reel layouts, and the helpers that colour
// the squares and the cash ladder.
#pragma once

#include "board/board_form.h"

#include <string>

namespace tb {

class Engine;

// How a square is painted: dark (ahead, or the dark phase of a flash),
// bright, or bright as the marker passes (green squares lighter).
enum class Shade { dark, bright, moving };

Rgb square_colour(SquareGroup group, Shade shade);

// What the nudges of a nudge square are worth on a losing reel layout, in
// pounds; 0 for none.
Pence nudge_prize_for(int reel_layout, int nudge_count);

class Board {
  public:
    explicit Board(Engine& e);

    // The main window's hand-over: loads the window, shows it, and it becomes active.
    void open();
    // Ends the visit and closes the window.
    void unload();
    bool is_open() const;

    // The board's own display line.
    void show(const std::string& text);
    const std::string& shown() const;

    void paint_square(int square, Shade shade);
    void reset_board_squares();
    void light_board_squares();
    void light_current_square();
    void set_ladder_lamp(Control& lamp, bool lit);
    void reset_ladder_lamps();
    void light_ladder_value();
    // The die shows `face`; its two number labels lit or not.
    void show_die(int face);
    void light_die_labels(int face, bool lit);
    void set_losing_reels();

  private:
    void load();
    void activate();
    Engine& e_;
};

} // namespace tb
