// default_files.h: the game.dat and hscore.dat that ship with the game.
#pragma once

#include <string>

namespace tb::defaults {
extern const std::string game_dat;
extern const std::string hscore_dat;
} // namespace tb::defaults
