// voice.cpp: band-limits and colours a synthesised voice.
#include "voice.h"

#include "wav.h"

#include <cmath>

namespace sg {
namespace {

constexpr float silence_level = 0.02f;

void trim(Buffer& buffer) {
    std::size_t first = 0;
    while (first < buffer.size() && std::fabs(buffer[first]) < silence_level)
        ++first;
    std::size_t last = buffer.size();
    while (last > first && std::fabs(buffer[last - 1]) < silence_level)
        --last;
    // Keep a breath either side so the first consonant is not cut.
    const std::size_t margin = sample_rate / 100;
    first = first > margin ? first - margin : 0;
    last = std::min(buffer.size(), last + margin);
    buffer = Buffer(buffer.begin() + static_cast<std::ptrdiff_t>(first),
                    buffer.begin() + static_cast<std::ptrdiff_t>(last));
}

} // namespace

Buffer cabinet_voice(const std::filesystem::path& spoken_wav) {
    Buffer voice = read_wav(spoken_wav);
    trim(voice);
    // A small cone: nothing below 300 Hz, little above 4 kHz, a honk near 1.8 kHz.
    filter(voice, Filter::highpass, 300.0);
    filter(voice, Filter::highpass, 300.0);
    filter(voice, Filter::lowpass, 4200.0);
    filter(voice, Filter::lowpass, 4200.0);
    Buffer honk = voice;
    filter(honk, Filter::bandpass, 1800.0, 2.0);
    mix(voice, honk, 0.0, 0.8);
    double peak = 0.0;
    for (float sample : voice)
        peak = std::max(peak, static_cast<double>(std::fabs(sample)));
    if (peak > 0.0)
        scale(voice, 1.0 / peak);
    drive(voice, 2.5);
    fade(voice, 0.004, 0.02);
    return voice;
}

} // namespace sg
