// voice.h: the machine's spoken lines, as heard through its cabinet speaker.
#pragma once

#include "synth.h"

#include <filesystem>

namespace sg {

// Reads a line spoken by espeak-ng, trims the silence around it and gives
// it the narrow, slightly gritty sound of a small speaker in a wooden box.
Buffer cabinet_voice(const std::filesystem::path& spoken_wav);

} // namespace sg
