// tune_check.h: plays each part of the tune through the game's soundfont
// and checks that the accompaniment can be heard under the lead.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace sg {

// The loudness (LUFS) of one MIDI channel of `midi` played alone.
double part_loudness(const std::filesystem::path& midi, const std::filesystem::path& soundfont, int channel);

// Every broken rule, as a sentence; empty when all is well.
std::vector<std::string> check_tune(const std::filesystem::path& midi,
                                    const std::filesystem::path& soundfont);

} // namespace sg
