// tune.cpp: "Tumblebrass", a seaside arcade tune in C major at 130 bpm.
//
// Calliope lead, synth bass walking root and fifth, organ off-beat stabs,
// glockenspiel doubling the lead from the middle section on, and a plain
// kick-snare-hat beat. 24 bars (about 44 s); the last bar turns back to
// the first, so the player can loop it forever.
#include "tune.h"

#include "midi.h"
#include "synth.h"

#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace sg {
namespace {

// The tempo only goes into the conductor track; every position below is counted in ticks, so
// changing bpm changes speed without moving any note.
constexpr double bpm = 130.0;
constexpr int ticks_per_quarter = 480;
constexpr std::uint32_t eighth = ticks_per_quarter / 2;
// 8 × 240 = 1920 ticks, one 4/4 bar; every bar's melody must add up to exactly this or add_melody
// throws.
constexpr std::uint32_t bar_length = 8 * eighth;

// One bar: its chords (one, or two of two beats each) and the melody as
// "note:eighths" tokens, "-" for a rest. The melody is written an octave
// above where the lead plays it; the glockenspiel plays it as written.
struct Bar {
    // Whitespace-separated names; with two names, such as "Dm G", each chord gets half the bar,
    // 960 ticks.
    std::string_view chords;
    std::string_view melody;
};

// Each melody's eighths must total 8: "E5:2 G5:2 C6:3 G5:1" is 2+2+3+1.
constexpr Bar verse[] = {
    {"C", "E5:2 G5:2 C6:3 G5:1"},
    {"Am", "A5:2 G5:1 E5:1 C5:4"},
    {"F", "F5:1 A5:1 C6:2 A5:1 F5:1 A5:2"},
    {"G", "G5:3 F5:1 E5:2 D5:2"},
    {"C", "E5:2 G5:2 C6:3 D6:1"},
    {"Am", "E6:2 D6:1 C6:1 A5:4"},
    {"Dm G", "F5:1 A5:1 D6:2 B5:1 G5:1 D6:2"},
    {"C", "C6:4 -:2 G5:1 B5:1"},
};

constexpr Bar bridge[] = {
    {"F", "A5:1 C6:1 A5:1 F5:1 A5:2 C6:2"}, {"G", "B5:1 D6:1 B5:1 G5:1 B5:2 D6:2"},
    {"Em", "G5:2 E5:1 G5:1 B5:2 G5:2"},     {"Am", "C6:3 B5:1 A5:4"},
    {"F", "F5:1 G5:1 A5:1 C6:1 F6:2 E6:2"}, {"G", "D6:1 C6:1 B5:2 G5:2 B5:2"},
    {"Dm", "A5:2 F5:2 D5:2 F5:2"},          {"G7", "G5:2 B5:1 D6:1 F6:2 -:2"},
};

// Takes the place of the eighth verse bar in the last section only.
constexpr Bar verse_ending = {"C", "C6:2 G5:1 E5:1 C5:2 -:2"};

struct Section {
    std::vector<Bar> bars;
    bool glockenspiel;
};

// The sections play in this order, each starting where the last ended: verse, bridge, then the
// verse with its final bar swapped, 24 bars in all.
std::vector<Section> arrangement() {
    std::vector<Bar> last_verse(std::begin(verse), std::end(verse));
    last_verse.back() = verse_ending;
    return {
        {{std::begin(verse), std::end(verse)}, false},
        {{std::begin(bridge), std::end(bridge)}, true},
        {last_verse, true},
    };
}

// Channel 9, counting from 0, is the General MIDI percussion channel.
enum Channel { lead = 0, bass = 1, organ = 2, glock = 3, drums = 9 };

// General MIDI programs, counted from 0.
struct Voice {
    Channel channel;
    int program, volume, pan, reverb;
};
// Row i sets up parts[i] in write_tune, so this order must stay Lead, Bass, Organ, Glockenspiel,
// Drums.
constexpr Voice voices[] = {
    {lead, 82, 112, 64, 30},  // Lead 3 (calliope)
    {bass, 38, 108, 64, 0},   // Synth Bass 1
    {organ, 17, 100, 44, 20}, // Percussive Organ
    {glock, 9, 110, 84, 40},  // Glockenspiel
    {drums, 0, 100, 64, 10},  // Standard kit
};

enum Drum { kick = 36, snare = 38, closed_hat = 42, open_hat = 46, crash = 49 };

struct Chord {
    int root; // 0 = C
    std::vector<int> intervals;
};

Chord parse_chord(std::string_view name) {
    // Only the first character names the root, reduced to a pitch class; a sharp or flat stays in
    // the suffix and throws below.
    Chord chord{midi_key(std::string(1, name[0]) + "0") % 12, {0, 4, 7}};
    name.remove_prefix(1);
    // No suffix gives a major triad, "m" a minor one, "7" a dominant seventh.
    if (name == "m")
        chord.intervals = {0, 3, 7};
    else if (name == "7")
        chord.intervals = {0, 4, 7, 10};
    else if (!name.empty())
        throw std::invalid_argument("unknown chord " + std::string(name));
    return chord;
}

std::vector<Chord> chords_of(const Bar& bar) {
    std::vector<Chord> chords;
    std::istringstream words{std::string(bar.chords)};
    for (std::string word; words >> word;)
        chords.push_back(parse_chord(word));
    return chords;
}

// The lead passes -12 to sound an octave below the written notes; the glockenspiel passes 0.
void add_melody(MidiTrack& track, Channel channel, int transpose, int velocity, const Bar& bar,
                std::uint32_t start) {
    std::istringstream tokens{std::string(bar.melody)};
    std::uint32_t at = 0;
    for (std::string token; tokens >> token;) {
        const auto colon = token.find(':');
        // A token without a colon leaves the whole token, such as "E5", for std::stoi, which
        // throws.
        const std::uint32_t eighths = static_cast<std::uint32_t>(std::stoi(token.substr(colon + 1)));
        const std::string name = token.substr(0, colon);
        if (name != "-")
            track.note(start + at, eighths * eighth - 40, channel, midi_key(name) + transpose, velocity);
        at += eighths * eighth;
    }
    // Catches a melody string whose lengths do not add to 1920 ticks, which would shift every
    // later bar.
    if (at != bar_length)
        throw std::logic_error("a melody bar does not fill the bar: " + std::string(bar.melody));
}

// Root on the beat, then fifth, octave and fifth: the bar walks.
void add_bass(MidiTrack& track, const Bar& bar, std::uint32_t start) {
    const std::vector<Chord> chords = chords_of(bar);
    const std::uint32_t span = bar_length / static_cast<std::uint32_t>(chords.size());
    for (std::size_t c = 0; c < chords.size(); ++c) {
        // Roots below 40 go up an octave, keeping the bass within 40–51: C gives 36 + 0 → 48, F
        // gives 41 and stays.
        int root = 36 + chords[c].root;
        if (root < 40)
            root += 12;
        const int walk[] = {root, root + 7, root + 12, root + 7};
        // span / 480 beats: 4 for a one-chord bar, but 2 for a two-chord bar, which then plays
        // only root and fifth per chord.
        for (std::uint32_t beat = 0; beat < span / (2 * eighth); ++beat)
            track.note(start + c * span + beat * 2 * eighth, 2 * eighth - 60, bass, walk[beat],
                       beat == 0 ? 110 : 92);
    }
}

// Short close-voiced chords on every off-beat.
void add_stabs(MidiTrack& track, const Bar& bar, std::uint32_t start) {
    const std::vector<Chord> chords = chords_of(bar);
    const std::uint32_t span = bar_length / static_cast<std::uint32_t>(chords.size());
    // Off-beats fall at ticks 240, 720, 1200 and 1680.
    for (std::uint32_t at = eighth; at < bar_length; at += 2 * eighth) {
        // With two chords span is 960, so 720 / 960 picks the first chord and 1200 / 960 the
        // second.
        const Chord& chord = chords[at / span];
        for (int interval : chord.intervals) {
            // Folds each tone into 55–67: a G7 gives pitch classes 7, 11, 2, 5, hence keys 67, 59,
            // 62, 65.
            int key = 60 + (chord.root + interval) % 12;
            if (key > 67)
                key -= 12;
            track.note(start + at, eighth / 2, organ, key, 90);
        }
    }
}

void add_drums(MidiTrack& track, std::uint32_t start, bool crash_in, bool fill) {
    for (std::uint32_t step = 0; step < 8; ++step) {
        const std::uint32_t at = start + step * eighth;
        // Closed hat on every eighth, open on the last; on-beat hats are louder, 70 against 50.
        track.note(at, eighth / 2, drums, step == 7 ? open_hat : closed_hat, step % 2 == 0 ? 70 : 50);
        if (step == 0 || step == 4)
            track.note(at, eighth / 2, drums, kick, 112);
        // A fill adds snares on steps 5–7 whose velocities rise 90, 100, 110.
        if (step == 2 || step == 6 || (fill && step >= 5))
            track.note(at, eighth / 2, drums, snare, fill ? 80 + 10 * static_cast<int>(step - 4) : 100);
    }
    // Crash marks the first bar of each section.
    if (crash_in)
        track.note(start, eighth, drums, crash, 90);
}

} // namespace

void write_tune(const std::filesystem::path& path) {
    MidiTrack conductor("Tumblebrass");
    conductor.tempo(0, bpm);
    // 4/4 in MIDI form: numerator 4, denominator 2 to the power 2.
    conductor.time_signature(0, 4, 2);

    std::vector<MidiTrack> parts;
    for (const char* name : {"Lead", "Bass", "Organ", "Glockenspiel", "Drums"})
        parts.emplace_back(name);
    // References are taken only after every emplace_back, so growth of parts cannot leave them
    // dangling.
    MidiTrack& lead_track = parts[0];
    MidiTrack& bass_track = parts[1];
    MidiTrack& organ_track = parts[2];
    MidiTrack& glock_track = parts[3];
    MidiTrack& drum_track = parts[4];

    for (std::size_t i = 0; i < std::size(voices); ++i) {
        const Voice& voice = voices[i];
        // At tick 0: program, then General MIDI controllers 7 (volume), 10 (pan) and 91 (reverb
        // send).
        parts[i].program(0, voice.channel, voice.program);
        parts[i].controller(0, voice.channel, 7, voice.volume);
        parts[i].controller(0, voice.channel, 10, voice.pan);
        parts[i].controller(0, voice.channel, 91, voice.reverb);
    }

    std::uint32_t start = 0;
    for (const Section& section : arrangement()) {
        for (std::size_t b = 0; b < section.bars.size(); ++b) {
            const Bar& bar = section.bars[b];
            add_melody(lead_track, lead, -12, 100, bar, start);
            if (section.glockenspiel)
                add_melody(glock_track, glock, 0, 112, bar, start);
            add_bass(bass_track, bar, start);
            add_stabs(organ_track, bar, start);
            // The fill in each section's last bar also leads from bar 24 back into bar 1 when
            // looped.
            add_drums(drum_track, start, b == 0, b + 1 == section.bars.size());
            start += bar_length;
        }
    }

    // Every track ends at the same tick, 24 × 1920 = 46080, so the loop length agrees on all of
    // them.
    conductor.end(start);
    // The conductor goes first, ahead of the parts, as the tempo track of the format 1 file.
    std::vector<MidiTrack> tracks{conductor};
    for (MidiTrack& part : parts) {
        part.end(start);
        tracks.push_back(part);
    }
    write_midi(path, ticks_per_quarter, tracks);
}

} // namespace sg
