// synth.h: the small synthesiser every sound effect is built from.
//
// A sound is a buffer of float samples at one fixed rate. Recipes render
// tones, bells and noise into buffers and mix them at given times; finish()
// then sets the level and fades the ends so nothing clicks.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace sg {

constexpr int sample_rate = 22050;

using Buffer = std::vector<float>;

enum class Wave { sine, square, pulse25, pulse12, triangle, saw };

// A note name such as "C5", "F#4" or "Bb3" as a MIDI key (C4 = 60) and
// as a frequency (A4 = 440 Hz).
int midi_key(std::string_view name);
double midi_hz(int key);
double note(std::string_view name);

// One oscillator note. The pitch glides exponentially from `freq` to
// `glide_to` (0 keeps it steady); the level rises over `attack`, decays
// exponentially at `decay` per second, and falls to zero over `release`.
struct Tone {
    Wave wave = Wave::square;
    double freq = 440.0;
    double glide_to = 0.0;
    double seconds = 0.1;
    double attack = 0.002;
    double decay = 0.0;
    double release = 0.01;
    double gain = 1.0;
    double vibrato_hz = 0.0;
    double vibrato_depth = 0.0; // fraction of the frequency
};
Buffer render(const Tone& tone);

// A tone whose pitch and level follow curves over time (t in seconds).
Buffer render_curve(Wave wave, double seconds, const std::function<double(double)>& freq_at,
                    const std::function<double(double)>& level_at);

// A struck metal bar: inharmonic partials, each dying away at its own pace.
Buffer bell(double freq, double seconds, double gain = 1.0);

// Deterministic white noise, so every build makes the same files.
class Noise {
  public:
    explicit Noise(std::uint32_t seed = 0x2545f491u) : state_(seed) {}
    float next(); // -1 to 1
    double between(double low, double high);

  private:
    std::uint32_t state_;
};
Buffer noise(double seconds, double decay, double gain = 1.0, std::uint32_t seed = 1);

// Notes played one after another, each `step` seconds apart.
struct Arpeggio {
    Wave wave = Wave::square;
    std::vector<std::string_view> notes;
    double step = 0.06;
    double length = 0.08;
    double decay = 0.0;
    double gain = 1.0;
};
Buffer render(const Arpeggio& arpeggio);

// Biquad filters (RBJ cookbook), applied in place.
enum class Filter { lowpass, highpass, bandpass };
void filter(Buffer& buffer, Filter kind, double freq, double q = 0.707);
// A filter whose cutoff sweeps exponentially across the buffer.
void sweep_filter(Buffer& buffer, Filter kind, double from_hz, double to_hz, double q = 0.707);

void mix(Buffer& into, const Buffer& sound, double at_seconds, double gain = 1.0);
Buffer silence(double seconds);
void scale(Buffer& buffer, double gain);
void drive(Buffer& buffer, double amount); // soft clipping for grit
void echo(Buffer& buffer, double delay_seconds, double feedback, int repeats);
void fade(Buffer& buffer, double in_seconds, double out_seconds);
double seconds_of(const Buffer& buffer);

// Sets the peak to -3 dBFS and fades both ends over a few milliseconds.
void finish(Buffer& buffer);

} // namespace sg
