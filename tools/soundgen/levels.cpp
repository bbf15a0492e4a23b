// levels.cpp: levelling by loudness, a peak limiter, and the rules of the mix.
#include "levels.h"

#include "loudness.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <sstream>

namespace sg {
namespace {

// The level of each tier, LUFS: the jackpot and the feature well above the
// game's ordinary calls, button feedback well below.
double tier_level(Tier tier) {
    switch (tier) {
    case Tier::top:
        return -12.0;
    case Tier::fanfare:
        return -15.5;
    case Tier::event:
        return -17.5;
    case Tier::light:
        return -20.0;
    case Tier::button:
        return -27.0;
    }
    return -16.0;
}

constexpr double ceiling_db = -3.0;   // the peak the mixer leaves room for
constexpr double tolerance = 1.0;     // LU an effect may miss its target by
constexpr double max_dc = 0.01;       // of the peak
constexpr double min_above_250 = 0.3; // the share a small speaker needs
constexpr double voice_clearance = 6.0;

// Takes away any slow drift with a one-pole high-pass near 10 Hz, then
// what is left of the mean: nothing audible goes with either.
void remove_dc(Buffer& sound) {
    const double r = 1.0 - 2.0 * 3.14159265358979 * 10.0 / sample_rate;
    double x1 = 0.0, y1 = 0.0;
    for (float& s : sound) {
        const double y = s - x1 + r * y1;
        x1 = s;
        y1 = y;
        s = static_cast<float>(y);
    }
    double mean = 0.0;
    for (float s : sound)
        mean += s;
    mean = sound.empty() ? 0.0 : mean / double(sound.size());
    for (float& s : sound)
        s = static_cast<float>(s - mean);
}

// Holds every peak under the ceiling: the gain drops ahead of a peak over
// 2 ms and recovers over about 60 ms, so the limiting is not heard as a click.
void limit(Buffer& sound, double ceiling) {
    const std::size_t ahead = sample_rate / 500;
    const double recover = 1.0 - std::exp(-1.0 / (0.06 * sample_rate));
    std::vector<double> need(sound.size());
    for (std::size_t i = 0; i < sound.size(); ++i) {
        const double a = std::fabs(sound[i]);
        need[i] = a > ceiling ? ceiling / a : 1.0;
    }
    // The lowest gain needed in the next `ahead` samples (a sliding minimum).
    std::vector<double> lowest(sound.size());
    std::deque<std::size_t> window;
    for (std::size_t i = sound.size(); i-- > 0;) {
        while (!window.empty() && need[window.back()] >= need[i])
            window.pop_back();
        window.push_back(i);
        while (window.front() > i + ahead)
            window.pop_front();
        lowest[i] = need[window.front()];
    }
    double gain = 1.0;
    double attack_step = 0.0;
    for (std::size_t i = 0; i < sound.size(); ++i) {
        if (lowest[i] < gain) {
            // Glide down to the coming peak's gain within the look-ahead.
            attack_step = std::max(attack_step, (gain - lowest[i]) / double(ahead));
            gain = std::max(lowest[i], gain - attack_step);
        } else {
            attack_step = 0.0;
            gain += (std::min(1.0, lowest[i]) - gain) * recover;
        }
        gain = std::min(gain, need[i]);
        sound[i] = static_cast<float>(sound[i] * gain);
    }
}

// A raised-cosine fade in and a straight fade out over 6 ms: the start of
// a percussive sound stays near silence for its first half millisecond.
void fade_ends(Buffer& sound) {
    const std::size_t n = std::min(sound.size() / 2, std::size_t(sample_rate * 6 / 1000));
    for (std::size_t i = 0; i < n; ++i) {
        const double in = 0.5 - 0.5 * std::cos(3.14159265358979 * double(i) / double(n));
        sound[i] = static_cast<float>(sound[i] * in);
        sound[sound.size() - 1 - i] = static_cast<float>(sound[sound.size() - 1 - i] * double(i) / double(n));
    }
}

std::string describe(double value) {
    std::ostringstream out;
    out.setf(std::ios::fixed);
    out.precision(1);
    out << value;
    return out.str();
}

} // namespace

double target_loudness(const Effect& effect) {
    return tier_level(effect.tier) + effect.offset;
}

void level(Buffer& sound, double target) {
    remove_dc(sound);
    const double ceiling = gain_of(ceiling_db);
    // The limiter takes a little loudness away; a few rounds settle it.
    Buffer source = sound;
    double gain = gain_of(target - loudness(source));
    for (int round = 0; round < 4; ++round) {
        sound = source;
        scale(sound, gain);
        limit(sound, ceiling);
        // Last, so that nothing after it can bring back a click at either end.
        fade_ends(sound);
        const double miss = target - loudness(sound);
        if (std::fabs(miss) < 0.1)
            break;
        gain *= gain_of(miss);
    }
}

Measured measure(const Effect& effect, const Buffer& levelled, const Voices& voices) {
    Measured m{std::string(effect.name),     effect.tier,       target_loudness(effect),
               loudness(levelled),           peak_db(levelled), dc_offset(levelled),
               energy_above(levelled, 250.0)};
    if (effect.layers) {
        const Layers layers = effect.layers(voices);
        // The music while the voice speaks, against the voice.
        const std::size_t from = static_cast<std::size_t>(layers.voice_at * sample_rate);
        const std::size_t to = std::min(layers.music.size(), from + layers.voice.size());
        const Buffer under(layers.music.begin() + static_cast<std::ptrdiff_t>(std::min(from, to)),
                           layers.music.begin() + static_cast<std::ptrdiff_t>(to));
        m.has_voice = true;
        m.voice_margin = loudness(layers.voice) - (under.empty() ? -100.0 : loudness(under));
    }
    return m;
}

std::vector<std::string> check_mix(const std::vector<Measured>& all) {
    std::vector<std::string> broken;
    const auto find = [&](const std::string& name) -> const Measured* {
        for (const Measured& m : all)
            if (m.name == name)
                return &m;
        return nullptr;
    };
    for (const Measured& m : all) {
        if (std::fabs(m.loudness - m.target) > tolerance)
            broken.push_back(m.name + " is " + describe(m.loudness) + " LUFS, meant to be " +
                             describe(m.target));
        if (m.peak > ceiling_db + 0.05)
            broken.push_back(m.name + " peaks at " + describe(m.peak) + " dBFS, over the " +
                             describe(ceiling_db) + " dBFS ceiling");
        if (std::fabs(m.dc) > max_dc)
            broken.push_back(m.name + " has a DC offset of " + describe(m.dc * 1000.0) +
                             " thousandths of its peak");
        if (m.has_voice && m.voice_margin < voice_clearance)
            broken.push_back(m.name + ": the voice is only " + describe(m.voice_margin) +
                             " LU above the music under it, not " + describe(voice_clearance));
    }
    // The hierarchy: the jackpot loudest, then the feature, the buttons quietest.
    const Measured* jackpot = find("jackpot");
    const Measured* feature = find("feature");
    for (const Measured& m : all) {
        if (jackpot && &m != jackpot && m.loudness >= jackpot->loudness)
            broken.push_back(m.name + " is as loud as the jackpot or louder");
        if (feature && &m != jackpot && &m != feature && m.loudness >= feature->loudness)
            broken.push_back(m.name + " is as loud as the feature or louder");
        if (m.tier != Tier::button)
            for (const Measured& b : all)
                if (b.tier == Tier::button && b.loudness >= m.loudness)
                    broken.push_back("the button tick " + b.name + " is not quieter than " + m.name);
    }
    for (const char* name : {"reelstop", "cancel"})
        if (const Measured* m = find(name); m && m->above_250 < min_above_250)
            broken.push_back(std::string(name) + " has only " + describe(m->above_250 * 100.0) +
                             " % of its energy above 250 Hz, too little for a laptop speaker");
    return broken;
}

} // namespace sg
