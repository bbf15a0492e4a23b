// tune.h: the machine's background tune, composed as tables of notes.
#pragma once

#include <filesystem>

namespace sg {

// Writes the tune as a format 1 Standard MIDI File that loops seamlessly.
void write_tune(const std::filesystem::path& path);

} // namespace sg
