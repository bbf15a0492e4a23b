// levels.h: the mix. Every effect is levelled to the loudness of its tier,
// and the figures that make the mix are checked before a file is written.
#pragma once

#include "effects.h"

#include <string>
#include <vector>

namespace sg {

// The loudness (LUFS, see loudness.h) an effect is levelled to.
double target_loudness(const Effect& effect);

// Removes any DC, brings the sound to `target` LUFS holding its peaks under
// the ceiling with a gentle limiter, and fades the ends.
void level(Buffer& sound, double target);

// What one levelled effect measures.
struct Measured {
    std::string name;
    Tier tier;
    double target, loudness, peak, dc, above_250;
    double voice_margin = 0.0; // LU the voice stands above its music, if it has one
    bool has_voice = false;
};
Measured measure(const Effect& effect, const Buffer& levelled, const Voices& voices);

// Every broken rule of the mix, as a sentence; none when all is well.
std::vector<std::string> check_mix(const std::vector<Measured>& all);

} // namespace sg
