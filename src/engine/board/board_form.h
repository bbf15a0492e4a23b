// board_form.h: the feature board's window: its 42 squares, the cash ladder,
// the die and the buttons, as the board lays them out; the squares' table;
// and the board's own variables, which outlive a visit.
#pragma once

#include "core/state.h"
#include "windows/controls.h"

#include <array>
#include <string>

namespace tb {

// What a square offers when the marker lands on it.
enum class SquareKind { start, award, cash, shots, nudges, deep_water };

// The four colour groups of the squares.
enum class SquareGroup { red, green, pink, yellow };

struct SquareInfo {
    const char* caption; // as typed into the cell: each '\n' ends a line
    SquareGroup group;
    SquareKind kind;
    const char* award;  // award squares: the award key; "" elsewhere
    int amount;         // cash: pounds; shots: shots; nudges: nudges
    const char* first;  // the offer texts that alternate on the display; nullptr for none
    const char* second; // nullptr for a nudge square: its prize text
    double font_points;
};

// Square 1..42.
const SquareInfo& square_info(int square);

constexpr int board_squares = 42;

// The ten rungs of the cash ladder, bottom to top, in pence.
inline constexpr std::array<int, 10> rung_pence = {100, 160, 200, 300, 360, 400, 500, 600, 800, 1500};
// The rung index (0..9) of an amount, or -1 for an amount off the ladder.
int rung_of(Pence amount);

struct FeatureForm : Form {
    FeatureForm();

    Control& toplogo;
    Control& displayline;
    Control& jackpotsquare;
    std::array<Control*, board_squares> squares{}; // square1 .. square42
    // m1, m160, m2, m240, m360, m4, m5, m6, m8, m10: bottom to top.
    std::array<Control*, 10> ladder{};
    Control* losegamble = nullptr;
    Control* label1 = nullptr;          // "JACKPOT" over m10
    std::array<Control*, 8> exchange{}; // exchange2 .. exchange9
    Control* dicepic = nullptr;
    std::array<Control*, 6> die_left{};  // die1 .. die6
    std::array<Control*, 6> die_right{}; // die_1 .. die_6
    Control* hibutton = nullptr;
    Control* lobutton = nullptr;
    Control* qpanel = nullptr;
    Control* el = nullptr;
    Control* picture2 = nullptr;
    Control* featurecollect = nullptr;
    Control* shotbutton = nullptr;
    Control* cashbutton = nullptr;
    Control* nudgebutton = nullptr;
    Control* exchangebutton = nullptr;
    Control* stopfeature = nullptr;
    Control* startbutton = nullptr;

    // Every control back to how the board was designed, as at each opening.
    void restore_design();

    Control& square(int n) { return *squares[static_cast<std::size_t>(n - 1)]; }
    // exchange2 .. exchange9 by their number.
    Control& exchange_label(int n) { return *exchange[static_cast<std::size_t>(n - 2)]; }

  private:
    std::deque<Control> design_;
};

// The player's call in the higher/lower gamble.
enum class HiLo { none, hi, lo };
// Shots: whether STOP or START is the next press.
enum class ShotState { none, stop, start };

// The board's private variables. Those its load and its sequences set start
// fresh; the phase counters carry over from one visit to the next.
struct FeatureState {
    int board_pos = 0;
    int die_value = 1;
    int prev_die = 0;
    HiLo hilo_choice = HiLo::none;
    bool first_gamble = true;
    int gamble_step = 1;
    int dice_step = 0;
    int move_pos = 0;
    int flash_phase = 0;
    int reel_layout = 1;
    int nudge_count = 0;
    Pence nudge_prize;
    int exchange_flash = 0;
    int exchange_step = 0;
    int lights_count = 1;
    int butflash_phase = 0;
    int exit_step = 0;
    int hilo_flash_step = 0;
    // The awards' working values.
    Pence ladder_value = pounds(1);
    int chances_left = 0;
    int shots_left = 0;
    int award_step = 0;
    int award_pick = 0;
    int continue_choice = 1;
    int exchanged_pounds = 0;
    ShotState shot_state = ShotState::none;
};

} // namespace tb
