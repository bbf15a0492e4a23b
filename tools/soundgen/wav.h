// wav.h: reads and writes mono 16-bit PCM wave files.
#pragma once

#include "synth.h"

#include <filesystem>

namespace sg {

// Writes the buffer at sample_rate; samples are clipped to full scale.
void write_wav(const std::filesystem::path& path, const Buffer& buffer);

// Reads a 16-bit PCM file (mono, or the first channel of several) and
// resamples it to sample_rate. Throws on anything else.
Buffer read_wav(const std::filesystem::path& path);

} // namespace sg
