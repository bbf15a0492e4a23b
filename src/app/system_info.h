// system_info.h: facts about this program and system for a bug report.
#pragma once

#include <QString>

#include <optional>
#include <string>

namespace tbapp {

// The game's version, the Qt, SDL and SDL_mixer versions, the audio driver
// in use (or "no audio device") and the folder the game keeps its files in.
std::optional<std::string> system_info(const std::string& game_version, const QString& data_folder);

} // namespace tbapp
