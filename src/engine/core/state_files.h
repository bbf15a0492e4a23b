// state_files.h: game.dat (statistics, options, reel positions) and
// hscore.dat (the high-score table).
#pragma once

#include "core/datfile.h"
#include "core/state.h"

#include <optional>
#include <string>

namespace tb {

inline const std::string game_file = "game.dat";
inline const std::string hscore_file = "hscore.dat";

// game.dat's values as the file holds them: the amounts are Singles, in pounds.
struct GameDat {
    Single total_staked = 0;
    Single total_paid = 0;
    Single last_win = 0;
    Single cashbox = 0;
    Single cashbox_overflow = 0;
    Single pool4 = 0;
    Single pool16 = 0;
    Single pool5 = 0;
    Single stat_spare = 0;
    Integer reel1_stop = 0, reel2_stop = 0, reel3_stop = 0;
    Integer reelspin_mode = 0;
    std::string sound_mode;
    std::string flash_logo;
    Integer display_colour = 0;
};

// What the machine writes: each amount as the Single nearest it.
GameDat game_dat_of(const MachineState& m);
// What the machine takes from a file: each amount to the nearest whole
// penny (files written by hand or by older versions may hold amounts off
// the pence), at most largest_amount.
void take_game_dat(const GameDat& d, MachineState& m);

std::string encode_game(const GameDat& d);
std::string encode_game(const MachineState& m);
std::string encode_hscore(const MachineState& m);

// Each fills its values only when the whole file reads; otherwise they are
// untouched and the error says which line is wrong and why.
std::optional<DatError> decode_game(const std::string& bytes, GameDat& d);
std::optional<DatError> decode_game(const std::string& bytes, MachineState& m);
std::optional<DatError> decode_hscore(const std::string& bytes, MachineState& m);

} // namespace tb
