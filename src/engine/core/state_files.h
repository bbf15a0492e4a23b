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

std::string encode_game(const MachineState& m);
std::string encode_hscore(const MachineState& m);

// Each fills its values in `m` only when the whole file reads; otherwise `m`
// is untouched and the error says which line is wrong and why.
std::optional<DatError> decode_game(const std::string& bytes, MachineState& m);
std::optional<DatError> decode_hscore(const std::string& bytes, MachineState& m);

} // namespace tb
