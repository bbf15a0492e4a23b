// loudness.h: how loud a sound is to the ear, and the other figures the
// generator checks before it lets a sound into the game.
#pragma once

#include "synth.h"

namespace sg {

// The loudest moment of a sound: the highest loudness (K-weighted, in LUFS,
// as broadcast meters measure it) over any 400 ms window, a short sound
// counted in a window of its own padded with silence. A short effect is
// heard as one event, so its loudest moment is what the player compares.
double loudness(const Buffer& sound);
// The share of a sound's energy above `hz`, 0 to 1.
double energy_above(const Buffer& sound, double hz);
// The mean of the samples, in units of the peak.
double dc_offset(const Buffer& sound);
double peak_db(const Buffer& sound);
double db(double gain);
double gain_of(double db);

} // namespace sg

namespace sg {
// The loudness of a whole piece (gated as broadcast meters do, so that its
// silent stretches do not count), LUFS.
double integrated_loudness(const Buffer& sound);
} // namespace sg
