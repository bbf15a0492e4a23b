// loudness.cpp: a K-weighted loudness meter and a few plain measurements.
#include "loudness.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sg {
namespace {

// Direct-form-I biquad with coefficients already divided by a0. The x and y fields hold the last
// two inputs and outputs, so one instance must see a sound's samples once and in order.
struct Biquad {
    double b0, b1, b2, a1, a2;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double operator()(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// The two stages of the K weighting (a head-like shelf above 1.5 kHz and a
// high-pass near 38 Hz), worked out for our sample rate.
Buffer k_weighted(const Buffer& sound) {
    const double pi = std::numbers::pi;
    // The tan term prewarps each corner frequency for the bilinear transform at this sample rate.
    // Each stage's feedback terms are divided by that stage's own a0.
    double k = std::tan(pi * 1681.974450955533 / sample_rate);
    const double q1 = 0.7071752369554196;
    const double vh = std::pow(10.0, 3.999843853973347 / 20.0);
    const double vb = std::pow(vh, 0.4996667741545416);
    double a0 = 1.0 + k / q1 + k * k;
    Biquad shelf{(vh + vb * k / q1 + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q1 + k * k) / a0,
                 2.0 * (k * k - 1.0) / a0, (1.0 - k / q1 + k * k) / a0};
    k = std::tan(pi * 38.13547087602444 / sample_rate);
    const double q2 = 0.5003270373238773;
    a0 = 1.0 + k / q2 + k * k;
    Biquad high{1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q2 + k * k) / a0};
    // The shelf feeds the high-pass, and both keep their state from sample to sample across the
    // whole sound.
    Buffer out(sound.size());
    for (std::size_t i = 0; i < sound.size(); ++i)
        out[i] = static_cast<float>(high(shelf(sound[i])));
    return out;
}

} // namespace

double db(double gain) {
    return 20.0 * std::log10(std::max(gain, 1e-12));
}

double gain_of(double decibels) {
    return std::pow(10.0, decibels / 20.0);
}

double loudness(const Buffer& sound) {
    const Buffer k = k_weighted(sound);
    // At 22050 Hz a window is 8820 samples and the hop is 2205, so a window starts every 100 ms.
    const std::size_t window = sample_rate * 4 / 10;
    const std::size_t hop = sample_rate / 10;
    // Running sums of squares; windows past the end see silence.
    std::vector<double> sums(k.size() + 1, 0.0);
    for (std::size_t i = 0; i < k.size(); ++i)
        sums[i + 1] = sums[i] + double(k[i]) * k[i];
    double loudest = 0.0;
    // The start == 0 test keeps one window even for an empty or short sound. Windows clipped at
    // the end are still divided by the full window length, so a 0.1 s burst counts at a quarter of
    // its mean power, about 6 dB down.
    for (std::size_t start = 0; start == 0 || start < k.size(); start += hop) {
        const std::size_t end = std::min(k.size(), start + window);
        loudest = std::max(loudest, (sums[end] - sums[start]) / double(window));
    }
    // The floor keeps log10 finite, so silence measures about -200.7 LUFS.
    return -0.691 + 10.0 * std::log10(std::max(loudest, 1e-20));
}

double energy_above(const Buffer& sound, double hz) {
    Buffer high = sound;
    // Two second-order passes cut more steeply than one, so less energy just under `hz` leaks into
    // the share.
    filter(high, Filter::highpass, hz);
    filter(high, Filter::highpass, hz);
    double all = 0.0, above = 0.0;
    for (std::size_t i = 0; i < sound.size(); ++i) {
        all += double(sound[i]) * sound[i];
        above += double(high[i]) * high[i];
    }
    // Filter ringing can make the high-passed energy exceed the total, hence the cap at 1; silence
    // gives 0.
    return all > 0.0 ? std::min(1.0, above / all) : 0.0;
}

double dc_offset(const Buffer& sound) {
    double sum = 0.0, peak = 0.0;
    for (float s : sound) {
        sum += s;
        peak = std::max(peak, double(std::fabs(s)));
    }
    // A sound whose samples are all 0.2 gives 1, and a symmetric wave gives 0. An empty or silent
    // sound gives 0.
    return sound.empty() || peak == 0.0 ? 0.0 : sum / double(sound.size()) / peak;
}

double peak_db(const Buffer& sound) {
    double peak = 0.0;
    for (float s : sound)
        peak = std::max(peak, double(std::fabs(s)));
    // db floors the gain at 1e-12, so silence reads -240 dB.
    return db(peak);
}

} // namespace sg

namespace sg {

double integrated_loudness(const Buffer& sound) {
    // 400 ms blocks overlapping by three quarters; blocks under -70 LUFS,
    // then those 10 LU under the mean of the rest, are left out.
    double result = -100.0;
    // Blocks are 8820 samples stepped 2205 apart. A sound shorter than one block yields no blocks,
    // and the result stays at -100.
    const std::size_t window = sample_rate * 4 / 10, hop = window / 4;
    std::vector<double> blocks;
    for (std::size_t start = 0; start + window <= sound.size(); start += hop) {
        const Buffer block(sound.begin() + static_cast<std::ptrdiff_t>(start),
                           sound.begin() + static_cast<std::ptrdiff_t>(start + window));
        // Each block is exactly one window long, so loudness returns that block's own figure, with
        // the K-weighting filters starting from rest for every block.
        blocks.push_back(loudness(block));
    }
    const auto mean_of = [&](double gate) {
        double power = 0.0;
        int count = 0;
        for (double b : blocks)
            if (b > gate) {
                // Block figures are turned back into mean power, undoing the -0.691 offset, so the
                // average is taken over power and not over decibels.
                power += std::pow(10.0, (b + 0.691) / 10.0);
                ++count;
            }
        return count ? -0.691 + 10.0 * std::log10(power / count) : -100.0;
    };
    const double ungated = mean_of(-70.0);
    // When no block is above -70, the ungated mean is -100 and the relative gate is skipped.
    if (ungated > -100.0)
        result = mean_of(ungated - 10.0);
    return result;
}

} // namespace sg
