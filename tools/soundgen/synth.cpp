// synth.cpp: oscillators, envelopes, noise, filters and mixing.
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

namespace sg {
namespace {

constexpr double two_pi = 2.0 * std::numbers::pi;
constexpr double peak_level = 0.70795; // -3 dBFS
constexpr double end_fade = 0.006;

std::size_t samples_for(double seconds) {
    // Negative durations become zero samples, and the +0.5 rounds to the nearest sample, so 0.1 s
    // is 2205 samples.
    return static_cast<std::size_t>(std::max(0.0, seconds) * sample_rate + 0.5);
}

// Softens each jump of a square or saw so high notes do not alias into
// a harsh whine at our low sample rate.
double poly_blep(double t, double dt) {
    // t is the phase from 0 to 1, and dt is the phase step per sample. In the step after a jump
    // the correction runs from -1 up to 0, in the step before it from 0 up to 1, and elsewhere it
    // is 0.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double pulse(double phase, double dt, double duty) {
    // The first blep smooths the rise at phase 0. The second is shifted so the fall at `duty`
    // lands on phase 0, and it is subtracted because that edge goes down.
    double value = phase < duty ? 1.0 : -1.0;
    value += poly_blep(phase, dt);
    value -= poly_blep(std::fmod(phase + 1.0 - duty, 1.0), dt);
    // The raw pulse averages 2*duty - 1, so subtracting that removes DC; at duty 0.25 the two
    // levels become 1.5 and -0.5.
    return value - (2.0 * duty - 1.0); // keep it centred
}

double oscillate(Wave wave, double phase, double dt) {
    switch (wave) {
    // Sine and triangle have no jumps, so they ignore dt.
    case Wave::sine:
        return std::sin(two_pi * phase);
    case Wave::square:
        return pulse(phase, dt, 0.5);
    case Wave::pulse25:
        return pulse(phase, dt, 0.25);
    case Wave::pulse12:
        return pulse(phase, dt, 0.125);
    case Wave::triangle:
        return phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
    case Wave::saw:
        return 2.0 * phase - 1.0 - poly_blep(phase, dt);
    }
    return 0.0;
}

struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;

    // Only the coefficients change; the x/y history is kept, which lets sweep_filter move the
    // cutoff without restarting the filter.
    void set(Filter kind, double freq, double q) {
        // The clamp keeps w below pi; at 22050 Hz the top cutoff is 10804.5 Hz.
        freq = std::clamp(freq, 10.0, sample_rate * 0.49);
        const double w = two_pi * freq / sample_rate;
        const double cw = std::cos(w);
        const double alpha = std::sin(w) / (2.0 * q);
        const double a0 = 1.0 + alpha;
        switch (kind) {
        case Filter::lowpass:
            b0 = (1.0 - cw) / 2.0, b1 = 1.0 - cw, b2 = (1.0 - cw) / 2.0;
            break;
        case Filter::highpass:
            b0 = (1.0 + cw) / 2.0, b1 = -(1.0 + cw), b2 = (1.0 + cw) / 2.0;
            break;
        case Filter::bandpass:
            b0 = alpha, b1 = 0.0, b2 = -alpha;
            break;
        }
        // All three kinds share the same denominator terms; only the numerator differs.
        a1 = -2.0 * cw;
        a2 = 1.0 - alpha;
        // Dividing by a0 lets run() treat a0 as 1.
        b0 /= a0, b1 /= a0, b2 /= a0, a1 /= a0, a2 /= a0;
    }

    // The same direct-form-I recurrence as the meter's, computed in double and returned as float.
    float run(float x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        return static_cast<float>(y);
    }
};

} // namespace

double midi_hz(int key) {
    // Key 69 gives 440 Hz and each key is a semitone, so key 60 gives about 261.6 Hz.
    return 440.0 * std::pow(2.0, (key - 69) / 12.0);
}

double note(std::string_view name) {
    return midi_hz(midi_key(name));
}

int midi_key(std::string_view name) {
    static constexpr int steps[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G')
        throw std::invalid_argument("bad note name: " + std::string(name));
    int semitone = steps[name[0] - 'A'];
    std::size_t at = 1;
    // Only one accidental is read.
    if (name[at] == '#')
        ++semitone, ++at;
    else if (name[at] == 'b')
        --semitone, ++at;
    const int octave = std::stoi(std::string(name.substr(at)));
    // "Bb3" is 11 - 1 = 10 semitones in octave 3, giving 12 * 4 + 10 = 58; "Cb4" gives 59, one
    // step below C4. std::stoi throws if no number follows.
    return 12 * (octave + 1) + semitone;
}

Buffer render(const Tone& tone) {
    Buffer out(samples_for(tone.seconds));
    // glide_to 0 makes ratio 1 and keeps the pitch steady.
    const double end_freq = tone.glide_to > 0.0 ? tone.glide_to : tone.freq;
    const double ratio = end_freq / tone.freq;
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / sample_rate;
        // progress runs from 0 to (n-1)/n, so on the last sample the glide falls just short of
        // glide_to.
        const double progress = static_cast<double>(i) / static_cast<double>(out.size());
        double freq = tone.freq * std::pow(ratio, progress);
        if (tone.vibrato_hz > 0.0)
            freq *= 1.0 + tone.vibrato_depth * std::sin(two_pi * tone.vibrato_hz * t);
        const double dt = freq / sample_rate;
        double level = tone.gain * std::exp(-tone.decay * t);
        if (t < tone.attack)
            level *= t / tone.attack;
        // The level falls linearly over the final `release` seconds; the attack and release ramps
        // both multiply the exponential decay.
        const double left = tone.seconds - t;
        if (left < tone.release)
            level *= left / tone.release;
        out[i] = static_cast<float>(level * oscillate(tone.wave, phase, dt));
        phase += dt;
        // The phase is accumulated per sample and wrapped into [0, 1), so a change of pitch never
        // makes the waveform jump.
        phase -= std::floor(phase);
    }
    return out;
}

Buffer render_curve(Wave wave, double seconds, const std::function<double(double)>& freq_at,
                    const std::function<double(double)>& level_at) {
    Buffer out(samples_for(seconds));
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / sample_rate;
        // freq_at and level_at are each called once per sample.
        const double dt = freq_at(t) / sample_rate;
        out[i] = static_cast<float>(level_at(t) * oscillate(wave, phase, dt));
        phase += dt;
        phase -= std::floor(phase);
    }
    return out;
}

Buffer bell(double freq, double seconds, double gain) {
    struct Partial {
        double ratio, level;
    };
    static constexpr Partial partials[] = {{1.0, 1.0},  {2.0, 0.45}, {2.76, 0.6},
                                           {4.07, 0.3}, {5.4, 0.25}, {8.93, 0.12}};
    const double base_decay = 4.6 / seconds; // -40 dB by the end
    Buffer out(samples_for(seconds));
    for (const Partial& p : partials) {
        const double f = freq * p.ratio;
        // Partials above 0.45 * sample_rate (9922.5 Hz) are dropped; with freq 1200 the 8.93
        // partial, at 10716 Hz, is skipped.
        if (f > sample_rate * 0.45)
            continue;
        // Higher partials die faster: ratio 1 decays at the base rate, and ratio 8.93 about 4.2
        // times as fast.
        const double decay = base_decay * (0.6 + 0.4 * p.ratio);
        for (std::size_t i = 0; i < out.size(); ++i) {
            const double t = static_cast<double>(i) / sample_rate;
            const double strike = std::min(1.0, t / 0.001);
            out[i] +=
                static_cast<float>(gain * p.level * strike * std::exp(-decay * t) * std::sin(two_pi * f * t));
        }
    }
    return out;
}

float Noise::next() {
    // A 32-bit xorshift step. A zero state would stay zero forever, so the seed must be nonzero.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // Dividing by 2^31 and subtracting 1 maps the unsigned state onto roughly -1 to 1.
    return static_cast<float>(state_) / 2147483648.0f - 1.0f;
}

double Noise::between(double low, double high) {
    return low + (high - low) * (next() + 1.0) / 2.0;
}

Buffer noise(double seconds, double decay, double gain, std::uint32_t seed) {
    // Because the seed is mixed the same way on every call, equal seeds always give equal noise.
    Noise source(seed * 2654435761u + 1u);
    Buffer out(samples_for(seconds));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / sample_rate;
        out[i] = static_cast<float>(gain * std::exp(-decay * t) * source.next());
    }
    return out;
}

Buffer render(const Arpeggio& arpeggio) {
    Buffer out;
    double at = 0.0;
    for (std::string_view name : arpeggio.notes) {
        // "-" is a rest that still takes up a step.
        if (name != "-")
            mix(out,
                render(Tone{.wave = arpeggio.wave,
                            .freq = note(name),
                            .seconds = arpeggio.length,
                            .decay = arpeggio.decay,
                            .gain = arpeggio.gain}),
                at);
        // Notes start at multiples of step. With the defaults each 0.08 s note overlaps the next
        // one, which starts 0.06 s later, and mix adds the overlap.
        at += arpeggio.step;
    }
    return out;
}

void filter(Buffer& buffer, Filter kind, double freq, double q) {
    // A fresh Biquad on each call means the filter state starts at rest every time.
    Biquad biquad;
    biquad.set(kind, freq, q);
    for (float& sample : buffer)
        sample = biquad.run(sample);
}

void sweep_filter(Buffer& buffer, Filter kind, double from_hz, double to_hz, double q) {
    Biquad biquad;
    const double ratio = to_hz / from_hz;
    for (std::size_t i = 0; i < buffer.size(); ++i) {
        // The coefficients are recomputed every 32 samples, not every sample. The cutoff at sample
        // i is from_hz * ratio^(i/size), so a 200 to 2000 Hz sweep is near 632 Hz halfway through.
        if (i % 32 == 0)
            biquad.set(kind, from_hz * std::pow(ratio, static_cast<double>(i) / buffer.size()), q);
        buffer[i] = biquad.run(buffer[i]);
    }
}

void mix(Buffer& into, const Buffer& sound, double at_seconds, double gain) {
    const std::size_t start = samples_for(at_seconds);
    // into grows with zeros as needed, and the sound is added to it, not written over it.
    if (into.size() < start + sound.size())
        into.resize(start + sound.size(), 0.0f);
    for (std::size_t i = 0; i < sound.size(); ++i)
        into[start + i] += static_cast<float>(gain * sound[i]);
}

Buffer silence(double seconds) {
    return Buffer(samples_for(seconds), 0.0f);
}

void scale(Buffer& buffer, double gain) {
    for (float& sample : buffer)
        sample = static_cast<float>(sample * gain);
}

void drive(Buffer& buffer, double amount) {
    for (float& sample : buffer)
        sample = static_cast<float>(std::tanh(amount * sample) / std::tanh(amount));
}

void echo(Buffer& buffer, double delay_seconds, double feedback, int repeats) {
    const std::size_t delay = samples_for(delay_seconds);
    const std::size_t original = buffer.size();
    // The buffer grows by delay * repeats samples; echoes past that length are cut off.
    buffer.resize(original + delay * static_cast<std::size_t>(repeats), 0.0f);
    for (std::size_t i = delay; i < buffer.size(); ++i)
        buffer[i] += static_cast<float>(feedback * buffer[i - delay]);
}

void fade(Buffer& buffer, double in_seconds, double out_seconds) {
    const std::size_t in = std::min(buffer.size(), samples_for(in_seconds));
    const std::size_t out = std::min(buffer.size(), samples_for(out_seconds));
    // Raised-cosine ramps that make the first and the last sample 0. On a buffer shorter than both
    // fades, both ramps apply where they overlap.
    for (std::size_t i = 0; i < in; ++i)
        buffer[i] *= static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * i / in));
    for (std::size_t i = 0; i < out; ++i)
        buffer[buffer.size() - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * i / out));
}

double seconds_of(const Buffer& buffer) {
    return static_cast<double>(buffer.size()) / sample_rate;
}

void finish(Buffer& buffer) {
    // Fading first means the peak is measured after the ends have been softened.
    fade(buffer, end_fade, end_fade);
    double peak = 0.0;
    for (float sample : buffer)
        peak = std::max(peak, static_cast<double>(std::fabs(sample)));
    // A silent buffer is left unchanged rather than divided by a zero peak.
    if (peak > 0.0)
        scale(buffer, peak_level / peak);
}

} // namespace sg
