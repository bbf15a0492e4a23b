// effects.cpp: one short recipe per sound effect.
//
// A pub machine is bright and punchy: square and pulse waves, quick
// arpeggios and struck metal. Each recipe says what the player should hear.
#include "effects.h"

#include "voice.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sg {

// Builds the path as the folder given to the constructor joined with the name plus ".wav", so
// line("jackpot") reads folder/jackpot.wav; the name is used exactly as passed, hyphens included
// (like-it).
Buffer Voices::line(std::string_view name) const {
    return cabinet_voice(folder_ / (std::string(name) + ".wav"));
}

// Copies the music and lays the voice into the copy at voice_at seconds, so the Layers object
// itself stays unchanged and can still be measured apart.
Buffer Layers::mixed() const {
    Buffer out = music;
    mix(out, voice, voice_at);
    return out;
}

namespace {

// A full turn in radians, used wherever a phase is computed from seconds times hertz.
constexpr double two_pi = 2.0 * std::numbers::pi;

// Tiny building blocks shared by several recipes.

Buffer click(double seconds, double centre_hz, std::uint32_t seed) {
    // The second argument scales inversely with the click's length, so a short click gets a larger
    // value: 0.004 s gives 1150, 0.03 s about 153. The seed keeps each click's noise repeatable
    // from run to run.
    Buffer out = noise(seconds, 4.6 / seconds, 1.0, seed);
    filter(out, Filter::bandpass, centre_hz, 1.2);
    return out;
}

// A single decaying tone that glides from one pitch to another; the recipes use it for short
// chirps, with a decay of 12 for every caller.
Buffer blip(Wave wave, double from_hz, double to_hz, double seconds) {
    return render(Tone{.wave = wave, .freq = from_hz, .glide_to = to_hz, .seconds = seconds, .decay = 12.0});
}

// A square lead doubled by a quieter pulse an octave down: the brassy
// voice of every fanfare.
Buffer brass(std::string_view name, double seconds, double gain = 1.0) {
    // The release is a quarter of the note's length but never more than 0.12 s, so short notes
    // still get a real body: a 0.11 s note releases over 0.0275 s, a 0.5 s note over 0.12 s. The
    // lead takes 0.6 of the gain and the octave-down pulse 0.4.
    Buffer out = render(Tone{.wave = Wave::square,
                             .freq = note(name),
                             .seconds = seconds,
                             .attack = 0.006,
                             .decay = 1.5,
                             .release = std::min(0.12, 0.25 * seconds),
                             .gain = 0.6 * gain,
                             .vibrato_hz = 6.0,
                             .vibrato_depth = 0.004});
    // Both layers start at time zero and share the same attack, decay and release, so the pulse
    // only thickens the square and never sounds as a separate note.
    mix(out,
        render(Tone{.wave = Wave::pulse25,
                    .freq = note(name) / 2.0,
                    .seconds = seconds,
                    .attack = 0.006,
                    .decay = 1.5,
                    .release = std::min(0.12, 0.25 * seconds),
                    .gain = 0.4 * gain}),
        0.0);
    // Applied after both layers are summed, so the pulse's upper harmonics are tamed along with
    // the lead's.
    filter(out, Filter::lowpass, 6000.0);
    return out;
}

// Each note gets the total gain divided by the note count, so a six-note chord at gain 2.0 plays
// each note at about 0.33 and adding notes does not make the chord louder.
Buffer chord(std::initializer_list<std::string_view> names, double seconds, double gain = 1.0) {
    Buffer out;
    // All notes are laid in at time zero into the initially empty buffer, so they sound together.
    for (std::string_view name : names)
        mix(out, brass(name, seconds, gain / static_cast<double>(names.size())), 0.0);
    return out;
}

// A small metal disc landing on metal.
Buffer clink(double freq, double seconds, double gain = 1.0) {
    Buffer out;
    // Four inharmonic partials; both decay rate and gain scale with the ratio, so the higher
    // partials are quieter and die sooner. At 3200 Hz and 0.18 s the top partial rings near 8992
    // Hz, with decay 6/0.18*2.81, about 94, and gain divided by 2.81.
    for (double ratio : {1.0, 1.47, 2.09, 2.81})
        mix(out,
            render(Tone{.wave = Wave::sine,
                        .freq = freq * ratio,
                        .seconds = seconds,
                        .attack = 0.0005,
                        .decay = 6.0 / seconds * ratio,
                        .release = 0.005,
                        .gain = gain / ratio}),
            0.0);
    // The strike transient sits at 5000 Hz at half the ring's gain; its seed is the frequency
    // truncated, so two clinks at the same pitch share the same noise.
    mix(out, click(0.004, 5000.0, static_cast<std::uint32_t>(freq)), 0.0, 0.5 * gain);
    return out;
}

// The recipes, one per file.

Buffer addnudge(const Voices&) {
    // One octave upward, 520 to 1040 Hz, in 80 ms.
    return blip(Wave::pulse25, 520.0, 1040.0, 0.08);
}

// The first three notes start 0.12 s apart (0, 0.12, 0.24); the fourth, G5, is saved for the top
// of the final C major chord at 0.36 s, together with a G6 bell.
Buffer back(const Voices&) {
    Buffer out;
    const std::string_view notes[] = {"G4", "C5", "E5", "G5"};
    for (int i = 0; i < 3; ++i)
        mix(out, brass(notes[i], 0.11), 0.12 * i);
    mix(out, chord({"C5", "E5", "G5"}, 0.5, 1.4), 0.36);
    mix(out, brass(notes[3], 0.5), 0.36);
    mix(out, bell(note("G6"), 0.6, 0.25), 0.36);
    return out;
}

// Two falling semitone slides, D4 to C#4 then A3 to G#3, 0.3 s apart, each a saw that is filtered
// and then driven.
Buffer badhold(const Voices&) {
    Buffer out;
    const double pitches[][2] = {{note("D4"), note("C#4")}, {note("A3"), note("G#3")}};
    for (int i = 0; i < 2; ++i) {
        Buffer wah = render(Tone{.wave = Wave::saw,
                                 .freq = pitches[i][0],
                                 .glide_to = pitches[i][1],
                                 .seconds = 0.28,
                                 .attack = 0.01,
                                 .release = 0.05,
                                 .vibrato_hz = 9.0,
                                 .vibrato_depth = 0.01});
        // The filter opens then shuts: "wah".
        sweep_filter(wah, Filter::lowpass, 2400.0, 350.0, 3.0);
        // Driven after the sweep, so the saturation follows the filter's changing brightness.
        drive(wah, 2.0);
        mix(out, wah, 0.3 * i);
    }
    return out;
}

// Pitch and level are both given as functions of time rather than as a Tone.
Buffer boing(const Voices&) {
    // Down, then springing up with a wobble that dies away.
    return render_curve(
        Wave::triangle, 0.55,
        [](double t) {
            // The pitch factor falls linearly from 1.0 to 0.45 over the first 80 ms, then climbs
            // by 1.2 per second and is capped at 0.9: it reaches the cap at about 0.455 s. At 330
            // Hz that is a dip to 148.5 Hz and a climb back to 297 Hz.
            const double dip = t < 0.08 ? 1.0 - t / 0.08 * 0.55 : 0.45 + (t - 0.08) * 1.2;
            // The wobble is an 11 Hz sine whose depth starts at 25% and shrinks by exp(-5t), so it
            // is about 2% by 0.5 s. The level lambda ramps in over 5 ms and decays as exp(-4t).
            return 330.0 * std::min(dip, 0.9) *
                   (1.0 + 0.25 * std::exp(-5.0 * t) * std::sin(two_pi * 11.0 * t));
        },
        [](double t) { return std::min(1.0, t / 0.005) * std::exp(-4.0 * t); });
}

// Seven notes 50 ms apart, so the run lasts about 0.35 s; the two bells land at 0.35 s, as the
// last note (C7) ends.
Buffer bonus(const Voices&) {
    Buffer out = render(Arpeggio{.wave = Wave::square,
                                 .notes = {"C5", "E5", "G5", "C6", "E6", "G6", "C7"},
                                 .step = 0.05,
                                 .length = 0.07,
                                 .decay = 6.0,
                                 .gain = 0.6});
    // The same run an octave lower on a quieter pulse, starting in step with the lead.
    mix(out,
        render(Arpeggio{.wave = Wave::pulse25,
                        .notes = {"C4", "E4", "G4", "C5", "E5", "G5", "C6"},
                        .step = 0.05,
                        .length = 0.07,
                        .gain = 0.3}),
        0.0);
    mix(out, bell(note("C7"), 0.9, 0.7), 0.35);
    mix(out, bell(note("G6"), 0.7, 0.35), 0.35);
    return out;
}

// A noise sweep from 250 to 5000 Hz with a saw rising three octaves, 110 to 880 Hz, over the same
// 0.8 s; the fade is applied to the sum.
Buffer boost(const Voices&) {
    Buffer out = noise(0.8, 0.0, 1.0, 7);
    sweep_filter(out, Filter::bandpass, 250.0, 5000.0, 2.0);
    mix(out, render(Tone{.wave = Wave::saw, .freq = 110.0, .glide_to = 880.0, .seconds = 0.8, .gain = 0.15}),
        0.0);
    fade(out, 0.5, 0.15);
    return out;
}

// Three layers, all at time zero: a sine thump, a filtered noise tap and a short triangle tick.
Buffer cancel(const Voices&) {
    // A soft low click: the thump of the key, and the plastic tick of it a
    // laptop speaker can still carry.
    Buffer out = render(Tone{.wave = Wave::sine,
                             .freq = 190.0,
                             .glide_to = 90.0,
                             .seconds = 0.06,
                             .attack = 0.001,
                             .decay = 40.0,
                             .gain = 0.5});
    // The tap is narrowed twice, band-passed near 900 Hz inside click and then low-passed at 2500
    // Hz, and is mixed at three times its gain.
    Buffer tap = click(0.012, 900.0, 3);
    filter(tap, Filter::lowpass, 2500.0);
    mix(out, tap, 0.0, 3.0);
    mix(out,
        render(Tone{.wave = Wave::triangle,
                    .freq = 420.0,
                    .glide_to = 300.0,
                    .seconds = 0.05,
                    .attack = 0.001,
                    .decay = 45.0}),
        0.0);
    return out;
}

// A fixed seed makes the crowd the same on every run; the buffer is 1.6 s of silence so every clap
// lands inside a known length.
Buffer clap(const Voices&) {
    // Two dozen pairs of hands, each clapping at its own pace.
    Noise random(11);
    const double length = 1.6;
    Buffer out = silence(length);
    // Each of the 26 hands draws its own rate (4.5 to 7 claps a second), its own pitch and a start
    // within the first 0.25 s; each gap is jittered by ±15%.
    for (int hands = 0; hands < 26; ++hands) {
        const double rate = random.between(4.5, 7.0);
        const double tone = random.between(700.0, 2600.0);
        for (double t = random.between(0.0, 0.25); t < length - 0.1;
             t += 1.0 / rate * random.between(0.85, 1.15)) {
            // Everyone joins quickly and tails off towards the end.
            const double swell = std::min(1.0, t / 0.2) * std::min(1.0, (length - t) / 0.6);
            // The seed mixes the hand's index with the time in hundredths, truncated, so claps by
            // different hands rarely share noise. The swell ramps up over the first 0.2 s and down
            // over the last 0.6 s.
            mix(out, click(0.03, tone, static_cast<std::uint32_t>(hands * 1000 + t * 100)), t,
                swell * random.between(0.5, 1.0));
        }
    }
    return out;
}

// Eighteen clinks; the first twelve gaps are short (30 to 70 ms) and the last six longer (80 to
// 150 ms), which is what thickens and then thins the stream.
Buffer coins(const Voices&) {
    Noise random(23);
    Buffer out;
    // A stream that thickens then thins out, each coin ringing briefly.
    double t = 0.0;
    for (int i = 0; i < 18; ++i) {
        mix(out, clink(random.between(2600.0, 4200.0), 0.25, random.between(0.4, 1.0)), t);
        t += i < 12 ? random.between(0.03, 0.07) : random.between(0.08, 0.15);
    }
    // The tray noise is sized from the final t plus 0.2 s, so it covers the whole stream and a
    // little after.
    Buffer tray = noise(t + 0.2, 3.0, 0.15, 5);
    filter(tray, Filter::bandpass, 1800.0, 4.0);
    mix(out, tray, 0.0);
    return out;
}

// One second of silence is laid down first so the table hits at 0.72 to 0.87 s fall inside the
// buffer.
Buffer dice(const Voices&) {
    Noise random(31);
    Buffer out = silence(1.0);
    // Rattling in the cup: fast hollow knocks.
    for (double t = 0.0; t < 0.6; t += random.between(0.015, 0.05))
        mix(out, click(0.012, random.between(1500.0, 3000.0), static_cast<std::uint32_t>(t * 1e4)), t,
            random.between(0.3, 0.7));
    // A band-passed copy of the rattle is added back at 1.5 times its gain, which lifts the region
    // around 650 Hz and makes the knocks sound hollow; it must be taken before the table hits are
    // added, or they would be coloured too.
    Buffer cup = out;
    filter(cup, Filter::bandpass, 650.0, 3.0);
    mix(out, cup, 0.0, 1.5);
    // Then two dice hitting the table.
    mix(out, click(0.03, 1100.0, 91), 0.72, 1.2);
    mix(out, click(0.03, 1300.0, 92), 0.8, 1.0);
    mix(out, click(0.02, 1200.0, 93), 0.87, 0.6);
    return out;
}

// A G2 bell with a quieter bell an octave up, G3, at 0.3 gain and a shorter length.
Buffer dong(const Voices&) {
    Buffer out = bell(note("G2"), 1.9);
    mix(out, bell(note("G3"), 1.2, 0.3), 0.0);
    return out;
}

// A stroke every 32 ms until one second, about 32 strokes; each is a high-passed noise burst with
// a short triangle body.
Buffer drumroll(const Voices&) {
    Buffer out;
    const double length = 1.0;
    int stroke = 0;
    for (double t = 0.0; t < length; t += 0.032, ++stroke) {
        Buffer hit = noise(0.06, 45.0, 1.0, static_cast<std::uint32_t>(stroke));
        filter(hit, Filter::highpass, 1200.0);
        mix(hit,
            render(Tone{.wave = Wave::triangle,
                        .freq = 190.0,
                        .seconds = 0.05,
                        .attack = 0.0005,
                        .decay = 60.0,
                        .gain = 0.6}),
            0.0);
        // The crescendo runs from 0.35 at the first stroke to nearly 1.0 at the last; odd strokes
        // are a further 20% softer, giving alternating hands.
        const double crescendo = 0.35 + 0.65 * t / length;
        mix(out, hit, t, crescendo * (stroke % 2 == 0 ? 1.0 : 0.8));
    }
    // The accent lands at exactly `length`, one second, just after the last stroke.
    Buffer accent = noise(0.3, 12.0, 1.0, 777);
    filter(accent, Filter::highpass, 800.0);
    mix(out, accent, length, 1.3);
    return out;
}

Buffer exchange(const Voices&) {
    Buffer out = render(Tone{.wave = Wave::triangle,
                             .freq = 500.0,
                             .glide_to = 1800.0,
                             .seconds = 0.22,
                             .attack = 0.01,
                             .release = 0.04,
                             .gain = 0.6,
                             .vibrato_hz = 20.0,
                             .vibrato_depth = 0.02});
    mix(out, bell(note("E6"), 0.7, 0.7), 0.18);
    mix(out, bell(note("A6"), 0.7, 0.6), 0.28);
    return out;
}

// Only a spoken line, read from excelent.wav.
Buffer excelent(const Voices& voices) {
    return voices.line("excelent");
}

// Three rising arpeggios of four notes, on C, D and E; twelve steps of 45 ms end at 0.54 s, where
// the E major chord and bell enter.
Buffer ext_life(const Voices&) {
    Buffer out =
        render(Arpeggio{.wave = Wave::square,
                        .notes = {"C5", "E5", "G5", "C6", "D5", "F#5", "A5", "D6", "E5", "G#5", "B5", "E6"},
                        .step = 0.045,
                        .length = 0.05,
                        .gain = 0.6});
    mix(out, chord({"E5", "G#5", "B5", "E6"}, 0.35, 1.2), 0.54);
    mix(out, bell(note("E7"), 0.4, 0.3), 0.54);
    return out;
}

// Eleven steps 45 ms apart; "-" appears in the note list as the tenth entry, between G6 and C7.
Buffer fastcash(const Voices&) {
    Buffer out = render(Arpeggio{.wave = Wave::pulse12,
                                 .notes = {"C6", "G5", "E6", "G5", "C6", "G5", "E6", "G5", "G6", "-", "C7"},
                                 .step = 0.045,
                                 .length = 0.035,
                                 .decay = 20.0});
    // One click for each of the eleven steps, at the same 45 ms spacing, so every step of the
    // arpeggio gets a tick.
    for (int i = 0; i < 11; ++i)
        mix(out, click(0.01, 6000.0, static_cast<std::uint32_t>(i + 40)), 0.045 * i, 0.5);
    return out;
}

Buffer feature(const Voices&) {
    Buffer out;
    struct Step {
        std::string_view lead;
        double at, length;
    };
    // Each step's start is the previous start plus its length plus a small gap: 0.36 + 0.4 + 0.04
    // gives 0.8.
    static constexpr Step steps[] = {{"G4", 0.0, 0.1},  {"G4", 0.12, 0.1}, {"G4", 0.24, 0.1},
                                     {"C5", 0.36, 0.4}, {"E5", 0.8, 0.12}, {"G5", 0.94, 0.12}};
    for (const Step& step : steps)
        mix(out, brass(step.lead, step.length), step.at);
    mix(out, chord({"C4", "G4", "C5", "E5", "G5", "C6"}, 1.0, 2.0), 1.08);
    mix(out, bell(note("C7"), 1.0, 0.3), 1.08);
    mix(out, bell(note("G6"), 1.0, 0.3), 1.2);
    // The cymbal is high-passed at 5000 Hz and starts with the chord.
    Buffer cymbal = noise(1.0, 4.0, 0.5, 17);
    filter(cymbal, Filter::highpass, 5000.0);
    mix(out, cymbal, 1.08);
    return out;
}

// Three brass notes descending by semitones, G4, F#4 and F4, at 0, 0.4 and 0.8 s, then a square
// slide from E4 down to C4 at 1.2 s.
Layers gameover_layers(const Voices& voices) {
    Layers out;
    const std::string_view notes[] = {"G4", "F#4", "F4"};
    for (int i = 0; i < 3; ++i)
        mix(out.music, brass(notes[i], 0.36, 0.6), 0.4 * i);
    mix(out.music,
        render(Tone{.wave = Wave::square,
                    .freq = note("E4"),
                    .glide_to = note("C4"),
                    .seconds = 0.9,
                    .attack = 0.01,
                    .decay = 1.2,
                    .release = 0.2,
                    .gain = 0.35,
                    .vibrato_hz = 5.0,
                    .vibrato_depth = 0.02}),
        1.2);
    // The slide steps back while the machine speaks.
    scale(out.music, 0.35);
    // The voice starts at 0.45 s; it is kept separate from the music so that its margin over the
    // music under it can be measured.
    out.voice = voices.line("gameover");
    out.voice_at = 0.45;
    return out;
}

// The levelled sound is the voice mixed over the music; the Layers form is also exposed through
// the table for measurement.
Buffer gameover(const Voices& voices) {
    return gameover_layers(voices).mixed();
}

// Four notes alternating G5 and C5, 0.11 s apart; each starts 3% sharp and glides down onto its
// pitch.
Buffer hilo(const Voices&) {
    Buffer out;
    const std::string_view notes[] = {"G5", "C5", "G5", "C5"};
    for (int i = 0; i < 4; ++i)
        mix(out,
            render(Tone{.wave = Wave::square,
                        .freq = note(notes[i]) * 1.03,
                        .glide_to = note(notes[i]),
                        .seconds = 0.09,
                        .decay = 14.0}),
            0.11 * i);
    return out;
}

// A 4 kHz click with a 1250 Hz square starting 3 ms after it.
Buffer hold(const Voices&) {
    Buffer out = click(0.004, 4000.0, 2);
    mix(out, render(Tone{.wave = Wave::square, .freq = 1250.0, .seconds = 0.05, .decay = 30.0, .gain = 0.5}),
        0.003);
    return out;
}

// Fourteen bells alternate 1480 and 1760 Hz every 65 ms; the first ten are at 0.06 and the last
// four at 0.22. The last bell starts at 0.845 s, just before the fanfare at 0.95 s.
Layers jackpot_layers(const Voices& voices) {
    Layers out;
    Buffer& music = out.music;
    // Alarm bells first, ringing fast as the bank lights up; they ring on
    // softly under the voice and swell after it.
    for (int i = 0; i < 14; ++i)
        mix(music, bell(i % 2 == 0 ? 1480.0 : 1760.0, 0.3, i < 10 ? 0.06 : 0.22), 0.065 * i);
    // All fanfare times below are offsets from this start; the final C6 note, chord, bells and
    // drum all enter at 0.95 + 0.88 = 1.83 s.
    const double fanfare = 0.95;
    struct Step {
        std::string_view lead;
        double at, length;
    };
    static constexpr Step steps[] = {{"C5", 0.0, 0.12}, {"E5", 0.14, 0.12}, {"G5", 0.28, 0.12},
                                     {"C6", 0.42, 0.3}, {"G5", 0.74, 0.12}, {"C6", 0.88, 0.8}};
    for (const Step& step : steps)
        mix(music, brass(step.lead, step.length), fanfare + step.at);
    mix(music, chord({"C4", "E4", "G4", "C5", "E5"}, 0.8, 1.6), fanfare + 0.88);
    // Five bells alternating C7 and G6, 0.12 s apart from the final chord onward.
    for (int i = 0; i < 5; ++i)
        mix(music, bell(note(i % 2 == 0 ? "C7" : "G6"), 0.6, 0.25), fanfare + 0.88 + 0.12 * i);
    // A drum under the final chord gives the fanfare its weight.
    Buffer boom =
        render(Tone{.wave = Wave::sine, .freq = 110.0, .glide_to = 55.0, .seconds = 0.5, .decay = 6.0});
    // The drum is a sine falling from 110 to 55 Hz, mixed at 0.8 under the chord.
    mix(music, boom, fanfare + 0.88, 0.8);
    // The voice starts at 0.2 s, over the soft bells; it is raised by 1.3 inside the Layers, so
    // both mixed() and the voice margin see the louder voice.
    out.voice = voices.line("jackpot");
    out.voice_at = 0.2;
    scale(out.voice, 1.3);
    return out;
}

Buffer jackpot(const Voices& voices) {
    return jackpot_layers(voices).mixed();
}

// The table and the file both use the name "like-it", with a hyphen, while the function uses an
// underscore.
Buffer like_it(const Voices& voices) {
    return voices.line("like-it");
}

// Three falling notes, E4, C4 and A3, 0.22 s apart; only the last is longer (0.4 s) and is given a
// glide to 10% below its pitch.
Buffer lose(const Voices&) {
    Buffer out;
    const std::string_view notes[] = {"E4", "C4", "A3"};
    for (int i = 0; i < 3; ++i)
        mix(out,
            render(Tone{.wave = Wave::square,
                        .freq = note(notes[i]),
                        .glide_to = i == 2 ? note(notes[i]) * 0.9 : 0.0,
                        .seconds = i == 2 ? 0.4 : 0.18,
                        .attack = 0.005,
                        .decay = 4.0,
                        .release = 0.04}),
            0.22 * i);
    // The low-pass takes the edge off all three square notes at once.
    filter(out, Filter::lowpass, 2500.0);
    return out;
}

// Eleven pentatonic bells spread evenly over `seconds`: at 0.9 s the step is about 82 ms, at 0.5 s
// about 45 ms. The echo is applied after all the bells are laid in.
Buffer sparkle_sweep(double seconds, double gain) {
    Buffer out;
    const std::string_view notes[] = {"C6", "D6", "E6", "G6", "A6", "C7", "D7", "E7", "G7", "A7", "C8"};
    const double step = seconds / std::size(notes);
    for (std::size_t i = 0; i < std::size(notes); ++i)
        mix(out, bell(note(notes[i]), 0.35, gain), step * static_cast<double>(i));
    echo(out, 0.09, 0.35, 3);
    return out;
}

Layers lucky_layers(const Voices& voices) {
    Layers out;
    out.voice = voices.line("lucky");
    // Here the sweep is short and quiet, 0.5 s at 0.08, to sit under the spoken line.
    out.music = sparkle_sweep(0.5, 0.08);
    out.voice_at = 0.0;
    // The sparkle starts just after the first syllable.
    Buffer lead = silence(0.05);
    lead.insert(lead.end(), out.music.begin(), out.music.end());
    out.music = std::move(lead);
    return out;
}

Buffer lucky(const Voices& voices) {
    return lucky_layers(voices).mixed();
}

// A three-note triangle run, G5 to B5, 80 ms apart; the C major chord at 0.24 s follows the last
// step.
Buffer lucky2(const Voices&) {
    Buffer out = render(Arpeggio{
        .wave = Wave::triangle, .notes = {"G5", "A5", "B5"}, .step = 0.08, .length = 0.09, .gain = 0.7});
    mix(out, chord({"C5", "E5", "G5", "C6"}, 0.4, 1.0), 0.24);
    return out;
}

// A 3.5 kHz click with a short high pulse over it, both at time zero.
Buffer move(const Voices&) {
    Buffer out = click(0.006, 3500.0, 4);
    mix(out, render(Tone{.wave = Wave::pulse12, .freq = 2400.0, .seconds = 0.06, .decay = 45.0, .gain = 0.4}),
        0.0);
    return out;
}

// Only a spoken line, read from nudgenow.wav.
Buffer nudgenow(const Voices& voices) {
    return voices.line("nudgenow");
}

// The first chirp falls slightly, from 600 to 520 Hz; the second starts at that same 520 Hz at
// 0.12 s.
Buffer offernudge(const Voices&) {
    Buffer out = render(Tone{
        .wave = Wave::pulse25, .freq = 600.0, .glide_to = 520.0, .seconds = 0.09, .decay = 4.0, .gain = 0.8});
    // The second chirp rises like a question.
    mix(out,
        render(Tone{.wave = Wave::pulse25,
                    .freq = 520.0,
                    .glide_to = 1250.0,
                    .seconds = 0.2,
                    .decay = 3.0,
                    .vibrato_hz = 14.0,
                    .vibrato_depth = 0.015}),
        0.12);
    return out;
}

// Only a spoken line, read from okeydoke.wav.
Buffer okeydoke(const Voices& voices) {
    return voices.line("okeydoke");
}

// A short 880 Hz square blip; pick2 is the same at 1320 Hz, a fifth higher.
Buffer pick(const Voices&) {
    return render(Tone{.wave = Wave::square, .freq = 880.0, .seconds = 0.06, .decay = 25.0});
}

Buffer pick2(const Voices&) {
    return render(Tone{.wave = Wave::square, .freq = 1320.0, .seconds = 0.06, .decay = 25.0});
}

// A C7 sine with a much shorter and quieter C8 above it, so the ring starts bright and settles to
// one pitch.
Buffer ping(const Voices&) {
    Buffer out =
        render(Tone{.wave = Wave::sine, .freq = note("C7"), .seconds = 0.6, .attack = 0.001, .decay = 8.0});
    mix(out,
        render(Tone{.wave = Wave::sine,
                    .freq = note("C8"),
                    .seconds = 0.2,
                    .attack = 0.001,
                    .decay = 20.0,
                    .gain = 0.15}),
        0.0);
    return out;
}

// Both voices share the same pitch shape and level, the square is mixed at 0.3, and the low-pass
// opens over the whole sound.
Buffer question(const Voices&) {
    // "Hmm?": a low hum that lifts at the end, shadowed a tritone away.
    const auto hum = [](double base) {
        // The pitch holds until 0.35 s and then rises by a factor of 1.5 every 0.35 s: 1.5 times
        // base at 0.7 s and about 1.68 times at the 0.8 s end.
        return [base](double t) { return base * (t < 0.35 ? 1.0 : std::pow(1.5, (t - 0.35) / 0.35)); };
    };
    // Fades in over 50 ms and out over the last 0.1 s; at t = 0.8 the level reaches zero.
    const auto level = [](double t) { return std::min(1.0, t / 0.05) * std::min(1.0, (0.8 - t) / 0.1); };
    Buffer out = render_curve(Wave::saw, 0.8, hum(note("E3")), level);
    mix(out, render_curve(Wave::square, 0.8, hum(note("Bb3")), level), 0.0, 0.3);
    sweep_filter(out, Filter::lowpass, 600.0, 2400.0, 2.0);
    return out;
}

Buffer reelspin(const Voices&) {
    Buffer out = noise(0.45, 2.0, 0.25, 9);
    filter(out, Filter::lowpass, 1200.0);
    mix(out,
        render(Tone{.wave = Wave::saw,
                    .freq = 50.0,
                    .glide_to = 140.0,
                    .seconds = 0.45,
                    .attack = 0.02,
                    .release = 0.1,
                    .gain = 0.5}),
        0.0);
    // The ratchet speeds up with the motor.
    double gap = 0.05;
    int tick = 0;
    // Each gap is 85% of the one before, but no shorter than 18 ms: 50, 42.5, 36.1 ms and so on,
    // reaching the floor after seven shrinks; tick counts from 1 and seeds each click.
    for (double t = 0.0; t < 0.4; t += gap, gap = std::max(0.018, gap * 0.85))
        mix(out, click(0.008, 2200.0, static_cast<std::uint32_t>(++tick)), t, 0.6);
    // A last low-pass over the whole sum softens the clicks' top end.
    filter(out, Filter::lowpass, 5000.0);
    return out;
}

Buffer reelstop(const Voices&) {
    // The reel's weight lands low; the latch that catches it rings higher,
    // so a small speaker still says "clunk".
    Buffer out = render(Tone{.wave = Wave::sine,
                             .freq = 140.0,
                             .glide_to = 55.0,
                             .seconds = 0.15,
                             .attack = 0.001,
                             .decay = 25.0,
                             .gain = 0.5});
    // The thud is low-passed noise at 0.7; the latch is band-passed near 1100 Hz and mixed at 4.0
    // so it carries on small speakers.
    Buffer thud = noise(0.05, 70.0, 0.8, 12);
    filter(thud, Filter::lowpass, 900.0);
    mix(out, thud, 0.0, 0.7);
    Buffer latch = noise(0.09, 40.0, 1.0, 14);
    filter(latch, Filter::bandpass, 1100.0, 2.5);
    mix(out, latch, 0.0, 4.0);
    mix(out,
        render(Tone{.wave = Wave::square,
                    .freq = 330.0,
                    .glide_to = 260.0,
                    .seconds = 0.07,
                    .attack = 0.001,
                    .decay = 40.0,
                    .gain = 0.6}),
        0.0);
    // The final click at 2.5 kHz, with the square, gives the latch its metallic edge; every layer
    // starts at zero.
    mix(out, click(0.01, 2500.0, 13), 0.0, 0.8);
    return out;
}

Buffer repeat(const Voices&) {
    // The playground taunt, "na-na-na-na-na", then its tail again.
    return render(Arpeggio{.wave = Wave::square,
                           .notes = {"G5", "E5", "A5", "G5", "E5", "-", "A5", "G5", "E5"},
                           .step = 0.13,
                           .length = 0.11,
                           .decay = 9.0});
}

// High-passed noise with a sine falling from 900 to 160 Hz, both 0.12 s long.
Buffer shots(const Voices&) {
    Buffer out = noise(0.12, 25.0, 1.0, 21);
    filter(out, Filter::highpass, 900.0);
    mix(out,
        render(Tone{.wave = Wave::sine,
                    .freq = 900.0,
                    .glide_to = 160.0,
                    .seconds = 0.12,
                    .attack = 0.0005,
                    .decay = 25.0}),
        0.0);
    return out;
}

// The same sweep as lucky uses, but slower (0.9 s) and at full bell gain.
Buffer sparkle(const Voices&) {
    return sparkle_sweep(0.9, 1.0);
}

// Two bells a sixth apart, E6 then C7 90 ms later, with a short square C6 under the first.
Buffer start(const Voices&) {
    Buffer out = bell(note("E6"), 0.6);
    mix(out, bell(note("C7"), 0.6), 0.09);
    mix(out,
        render(Tone{.wave = Wave::square, .freq = note("C6"), .seconds = 0.05, .decay = 20.0, .gain = 0.3}),
        0.0);
    return out;
}

Buffer thinice(const Voices&) {
    Noise random(41);
    Buffer out = silence(1.2);
    // Small crackles spreading, then one big crack and a low groan.
    for (double t = 0.0; t < 0.7;
         t += random.between(0.004, 0.03) * (random.between(0.0, 1.0) < 0.75 ? 1.0 : 5.0)) {
        // About one gap in four is five times longer, which bunches the crackles; each crackle's
        // gain grows by (0.4 + t), so later ones are louder.
        Buffer crack = noise(0.01, 400.0, 1.0, static_cast<std::uint32_t>(t * 1e5));
        filter(crack, Filter::bandpass, random.between(2500.0, 7000.0), 6.0);
        mix(out, crack, t, random.between(0.3, 0.8) * (0.4 + t));
    }
    Buffer big = noise(0.12, 30.0, 1.0, 43);
    filter(big, Filter::highpass, 1500.0);
    mix(out, big, 0.72, 1.3);
    Buffer groan = render(Tone{.wave = Wave::saw,
                               .freq = 90.0,
                               .glide_to = 60.0,
                               .seconds = 0.45,
                               .attack = 0.01,
                               .decay = 3.0,
                               .gain = 0.6,
                               .vibrato_hz = 23.0,
                               .vibrato_depth = 0.08});
    // The groan's heavy 23 Hz vibrato is low-passed at 700 Hz so it stays a low rumble.
    filter(groan, Filter::lowpass, 700.0);
    mix(out, groan, 0.74);
    return out;
}

// An octave rise, 780 to 1560 Hz, on the thinnest pulse.
Buffer trail(const Voices&) {
    return blip(Wave::pulse12, 780.0, 1560.0, 0.065);
}

// A three-note run, then a held chord at 0.15 s, just after the run's last step at 0.1 s.
Buffer trailhld(const Voices&) {
    Buffer out = render(Arpeggio{
        .wave = Wave::square, .notes = {"C5", "E5", "G5"}, .step = 0.05, .length = 0.06, .gain = 0.6});
    Buffer held = chord({"C5", "E5", "G5", "C6"}, 0.45, 1.2);
    // A quick tremolo keeps the held chord shimmering.
    for (std::size_t i = 0; i < held.size(); ++i)
        held[i] *= static_cast<float>(0.75 + 0.25 * std::sin(two_pi * 16.0 * i / sample_rate));
    // The tremolo swings the chord's gain between 0.5 and 1.0 sixteen times a second, counted from
    // the chord's own first sample.
    mix(out, held, 0.15);
    return out;
}

// Seven arpeggio steps 75 ms apart, with "-" as the fifth; the chord and bell enter at 0.45 s.
Buffer win(const Voices&) {
    Buffer out = render(Arpeggio{.wave = Wave::square,
                                 .notes = {"C5", "E5", "G5", "C6", "-", "G5", "C6"},
                                 .step = 0.075,
                                 .length = 0.07,
                                 .gain = 0.5});
    mix(out, chord({"C5", "E5", "G5", "C6"}, 0.35, 1.0), 0.45);
    mix(out, bell(note("C7"), 0.4, 0.25), 0.45);
    return out;
}

// A single clink at 3200 Hz, the same strike the coins recipe uses.
Buffer win2bank(const Voices&) {
    return clink(3200.0, 0.18);
}

// Only a spoken line, read from yeah.wav.
Buffer yeah(const Voices& voices) {
    return voices.line("yeah");
}

// The tier sets how loud each effect sounds; the offset orders a few
// inside their tier (the feature just under the jackpot, the bad news a
// little under the good).
constexpr Effect all_effects[] = {
    {"addnudge", addnudge, Tier::light},
    {"back", back, Tier::fanfare},
    {"badhold", badhold, Tier::event, -1.0},
    {"boing", boing, Tier::event},
    {"bonus", bonus, Tier::fanfare, 0.5},
    {"boost", boost, Tier::event},
    {"cancel", cancel, Tier::button},
    {"clap", clap, Tier::fanfare, -1.0},
    {"coins", coins, Tier::event},
    {"dice", dice, Tier::event},
    {"dong", dong, Tier::event},
    {"drumroll", drumroll, Tier::event},
    {"exchange", exchange, Tier::event},
    {"excelent", excelent, Tier::fanfare},
    {"ext_life", ext_life, Tier::fanfare},
    {"fastcash", fastcash, Tier::event},
    {"feature", feature, Tier::top, -1.5},
    {"gameover", gameover, Tier::fanfare, -1.0, gameover_layers},
    {"hilo", hilo, Tier::event},
    {"hold", hold, Tier::button},
    {"jackpot", jackpot, Tier::top, 0.0, jackpot_layers},
    {"like-it", like_it, Tier::fanfare},
    {"lose", lose, Tier::event, -1.0},
    {"lucky", lucky, Tier::fanfare, 0.0, lucky_layers},
    {"lucky2", lucky2, Tier::fanfare, -1.0},
    {"move", move, Tier::light, -5.0},
    {"nudgenow", nudgenow, Tier::fanfare},
    {"offernudge", offernudge, Tier::event, -1.0},
    {"okeydoke", okeydoke, Tier::fanfare},
    {"pick", pick, Tier::light},
    {"pick2", pick2, Tier::light},
    {"ping", ping, Tier::event, -1.0},
    {"question", question, Tier::event},
    {"reelspin", reelspin, Tier::event, -1.0},
    {"reelstop", reelstop, Tier::light, -3.5},
    {"repeat", repeat, Tier::event},
    {"shots", shots, Tier::event, -3.5},
    {"sparkle", sparkle, Tier::fanfare, -1.0},
    {"start", start, Tier::event, -1.0},
    {"thinice", thinice, Tier::event},
    {"trail", trail, Tier::light, -1.0},
    {"trailhld", trailhld, Tier::fanfare, -1.0},
    {"win", win, Tier::fanfare, 0.5},
    {"win2bank", win2bank, Tier::light, -1.5},
    {"yeah", yeah, Tier::fanfare},
};

} // namespace

// Returns a view of the static table, so the entries stay valid for the whole run. Targets are the
// tier level plus the offset: feature is −12 − 1.5 = −13.5 LUFS under the jackpot's −12, and move
// is −20 − 5 = −25, still above the button tier's −27.
std::span<const Effect> effects() {
    return all_effects;
}

} // namespace sg
