// sounds_test.cpp: every generated sound is a clean, levelled wave file and
// the tune is a well-formed, loopable MIDI file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Every file the tests open is looked up in this folder, whose path is fixed when the tests are
// built; the folder test below also lists its contents.
const std::filesystem::path sounds_dir = TB_BUILD_SOUNDS_DIR;

// One name per effect, without the .wav extension. The parameterised suite opens each one as
// name.wav, and the folder test treats this list as the only names a wave file may have.
const std::vector<std::string> effect_names = {
    "addnudge", "back",     "badhold",  "boing",      "bonus",    "boost",    "cancel",   "clap",
    "coins",    "dice",     "dong",     "drumroll",   "exchange", "excelent", "ext_life", "fastcash",
    "feature",  "gameover", "hilo",     "hold",       "jackpot",  "like-it",  "lose",     "lucky",
    "lucky2",   "move",     "nudgenow", "offernudge", "okeydoke", "pick",     "pick2",    "ping",
    "question", "reelspin", "reelstop", "repeat",     "shots",    "sparkle",  "start",    "thinice",
    "trail",    "trailhld", "win",      "win2bank",   "yeah"};

// Reads the whole file in binary mode, so no line-ending translation alters the bytes. A file that
// cannot be opened gives an empty string.
std::string read_all(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Reads count bytes from at as a little-endian unsigned number. It walks from the last byte down,
// so each shift moves the more significant byte up: bytes 0x44 0xAC give 0xAC44, which is 44100.
// bytes.at throws if the range runs past the end.
std::uint32_t little(const std::string& bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes.at(at + static_cast<std::size_t>(i)));
    return value;
}

// The big-endian counterpart, used for MIDI: the first byte is the most significant, so bytes 0x00
// 0x06 with count 2 give 6.
std::uint32_t big(const std::string& bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i)
        value = (value << 8) | static_cast<unsigned char>(bytes.at(at + static_cast<std::size_t>(i)));
    return value;
}

// Holds the fmt fields the effect test checks, plus every 16-bit sample of the data chunk in file
// order.
struct Wave {
    std::uint32_t format = 0, channels = 0, rate = 0, bits = 0, block_align = 0;
    std::vector<std::int16_t> samples;
};

// Walks the RIFF chunks; fails the test on anything malformed.
Wave parse_wave(const std::string& bytes) {
    Wave wave;
    EXPECT_GE(bytes.size(), 44u);
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    EXPECT_EQ(bytes.substr(8, 4), "WAVE");
    EXPECT_EQ(little(bytes, 4, 4), bytes.size() - 8) << "RIFF size";
    // Chunks start after the 12-byte RIFF header. Each chunk is a four-letter id, a four-byte
    // little-endian size, then the payload.
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::string id = bytes.substr(at, 4);
        const std::uint32_t size = little(bytes, at + 4, 4);
        at += 8;
        EXPECT_LE(at + size, bytes.size()) << id << " chunk runs past the end";
        // Offsets within the fmt payload are: format 0, channels 2, rate 4, block align 12, bits
        // 14. The byte rate at offset 8 is not read.
        if (id == "fmt ") {
            wave.format = little(bytes, at, 2);
            wave.channels = little(bytes, at + 2, 2);
            wave.rate = little(bytes, at + 4, 4);
            wave.block_align = little(bytes, at + 12, 2);
            wave.bits = little(bytes, at + 14, 2);
        } else if (id == "data") {
            // Each pair of bytes becomes one signed sample. A trailing odd byte is dropped, and a
            // second data chunk would append to the first.
            for (std::size_t i = 0; i + 1 < size; i += 2)
                wave.samples.push_back(static_cast<std::int16_t>(little(bytes, at + i, 2)));
        }
        // RIFF pads an odd-sized chunk with one byte, so a 7-byte chunk advances 8 past its
        // header.
        at += size + (size & 1);
    }
    return wave;
}

// Converts a sample magnitude to dBFS against a full scale of 32768. The 1e-9 floor keeps log10
// away from zero for silent input. A peak of 23466 gives about -2.9 dB, and 3277 gives about -20
// dB.
double decibels(double level) {
    return 20.0 * std::log10(std::max(level, 1e-9) / 32768.0);
}

class EffectFile : public testing::TestWithParam<std::string> {};

TEST_P(EffectFile, IsAShortLevelledMono16BitWaveThatStartsAndEndsInSilence) {
    const std::filesystem::path path = sounds_dir / (GetParam() + ".wav");
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    const Wave wave = parse_wave(read_all(path));

    EXPECT_EQ(wave.format, 1u) << "PCM";
    EXPECT_EQ(wave.channels, 1u);
    EXPECT_EQ(wave.bits, 16u);
    EXPECT_EQ(wave.block_align, 2u);
    EXPECT_TRUE(wave.rate == 22050 || wave.rate == 44100) << wave.rate;
    // Guards the division below, because the rate check above is only an EXPECT and would not stop
    // a zero rate.
    ASSERT_GT(wave.rate, 0u);
    ASSERT_FALSE(wave.samples.empty());

    // Length in seconds: 22050 samples at 44100 Hz is 0.5 s, inside the 0.05 to 3 s window.
    const double seconds = static_cast<double>(wave.samples.size()) / wave.rate;
    EXPECT_GE(seconds, 0.05);
    EXPECT_LE(seconds, 3.0);

    // peak is the largest absolute sample; energy is the sum of squares. Both are doubles, so the
    // 16-bit squares cannot overflow.
    double peak = 0.0, energy = 0.0;
    for (std::int16_t sample : wave.samples) {
        peak = std::max(peak, std::fabs(static_cast<double>(sample)));
        energy += static_cast<double>(sample) * sample;
    }
    // Levelled by loudness, so the peaks differ; none passes the -3 dBFS
    // the mixer leaves room for.
    EXPECT_LE(decibels(peak), -2.9) << "peak level";
    EXPECT_GT(decibels(peak), -20.0) << "peak level";
    // RMS is the square root of the mean square. -40 dBFS is about 328 in sample units, so a file
    // that is mostly silence fails.
    EXPECT_GT(decibels(std::sqrt(energy / static_cast<double>(wave.samples.size()))), -40.0) << "RMS level";

    // A fade at each end: the first and last half millisecond stay near zero.
    const std::size_t edge = wave.rate / 2000;
    // edge is rate/2000 in integer division: 11 samples at 22050 Hz, 22 at 44100 Hz. The 330 bound
    // is close to -40 dBFS.
    for (std::size_t i = 0; i < edge; ++i) {
        EXPECT_LT(std::abs(wave.samples[i]), 330) << "click at the start, sample " << i;
        EXPECT_LT(std::abs(wave.samples[wave.samples.size() - 1 - i]), 330) << "click at the end";
    }
}

// Runs the effect test once per name. gtest names allow only letters, digits and underscores, so
// the generator turns like-it into like_it.
INSTANTIATE_TEST_SUITE_P(EveryEffect, EffectFile, testing::ValuesIn(effect_names),
                         [](const testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

TEST(SoundsFolder, HoldsNoWaveFileTheGameDoesNotName) {
    const std::set<std::string> known(effect_names.begin(), effect_names.end());
    for (const auto& entry : std::filesystem::directory_iterator(sounds_dir))
        if (entry.path().extension() == ".wav") {
            EXPECT_TRUE(known.contains(entry.path().stem().string())) << entry.path();
        }
}

// What a parse of the tune found.
struct Tune {
    // format and division come from the MThd header; -1 marks a header never read. The test reads
    // division as ticks per quarter note.
    int format = -1, division = 0;
    std::size_t declared_tracks = 0;
    std::vector<std::uint32_t> track_ends; // in ticks
    // Counts note-ons with non-zero velocity per zero-based channel, summed over all tracks.
    std::map<int, int> notes_by_channel;
    int hanging_notes = 0; // note-ons never switched off
    // MIDI's default tempo of 120 bpm, kept when no tempo event appears. Otherwise the last tempo
    // event parsed wins, whichever track holds it.
    std::uint32_t micros_per_quarter = 500000;
};

// Reads a MIDI variable-length number and advances at past it. Each byte carries seven bits, and
// the high bit is set on every byte but the last: bytes 0x81 0x00 give 128. Four bytes that all
// have the high bit set are reported as a failure.
std::uint32_t variable_length(const std::string& bytes, std::size_t& at) {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
        const auto byte = static_cast<unsigned char>(bytes.at(at++));
        value = (value << 7) | (byte & 0x7f);
        if ((byte & 0x80) == 0)
            return value;
    }
    ADD_FAILURE() << "variable-length number longer than four bytes";
    return value;
}

// Parses one MTrk payload from at to end, adding its note counts, hanging notes and final tick to
// tune. Delta times accumulate, so tick is the absolute time of the last event read.
void parse_track(const std::string& bytes, std::size_t at, std::size_t end, Tune& tune) {
    std::uint32_t tick = 0;
    int status = 0;
    std::map<std::pair<int, int>, int> sounding;
    bool ended = false;
    while (at < end && !ended) {
        tick += variable_length(bytes, at);
        int byte = static_cast<unsigned char>(bytes.at(at));
        // A byte without the high bit is data under running status: the previous status is reused
        // and the byte is not consumed.
        if (byte & 0x80)
            status = byte, ++at;
        // An ASSERT only returns from this function. The track's end tick is then never recorded,
        // so the track count check in the test fails too.
        ASSERT_NE(status, 0) << "running status with no status";
        // A meta event is a type, a length, then the payload. Tempo (0x51) is three big-endian
        // bytes of microseconds per quarter; end of track (0x2f) stops the loop.
        if (status == 0xff) {
            const int type = static_cast<unsigned char>(bytes.at(at++));
            const std::uint32_t length = variable_length(bytes, at);
            if (type == 0x51)
                tune.micros_per_quarter = big(bytes, at, 3);
            if (type == 0x2f)
                ended = true;
            at += length;
            // Meta and sysex events cancel running status, so a data byte right after one trips
            // the check above.
            status = 0;
        } else if (status == 0xf0 || status == 0xf7) {
            at += variable_length(bytes, at);
            status = 0;
        } else {
            const int kind = status & 0xf0, channel = status & 0x0f;
            // Program change (0xc0) and channel pressure (0xd0) carry one data byte; every other
            // channel message carries two.
            const int data = kind == 0xc0 || kind == 0xd0 ? 1 : 2;
            const int key = static_cast<unsigned char>(bytes.at(at));
            const int velocity = data == 2 ? static_cast<unsigned char>(bytes.at(at + 1)) : 0;
            at += static_cast<std::size_t>(data);
            // A note-on with velocity zero counts as a note-off, as MIDI allows. Keeping a count
            // per channel and key lets repeated notes on one key nest.
            if (kind == 0x90 && velocity > 0) {
                ++sounding[{channel, key}];
                ++tune.notes_by_channel[channel];
            } else if (kind == 0x80 || kind == 0x90) {
                --sounding[{channel, key}];
            }
        }
    }
    EXPECT_TRUE(ended) << "track without an end-of-track event";
    EXPECT_EQ(at, end) << "bytes after the end of the track";
    // Whatever count is left for a channel and key is a note still sounding when the track ended.
    for (const auto& [note, count] : sounding)
        tune.hanging_notes += count;
    tune.track_ends.push_back(tick);
}

// Reads the 14-byte MThd header, then each MTrk chunk in turn. The final check requires the chunks
// to fill the file exactly.
Tune parse_tune(const std::string& bytes) {
    Tune tune;
    EXPECT_EQ(bytes.substr(0, 4), "MThd");
    // The MThd payload must be exactly six bytes: format, track count and division.
    EXPECT_EQ(big(bytes, 4, 4), 6u);
    tune.format = static_cast<int>(big(bytes, 8, 2));
    tune.declared_tracks = big(bytes, 10, 2);
    tune.division = static_cast<int>(big(bytes, 12, 2));
    std::size_t at = 14;
    while (at + 8 <= bytes.size()) {
        EXPECT_EQ(bytes.substr(at, 4), "MTrk");
        const std::uint32_t length = big(bytes, at + 4, 4);
        at += 8;
        EXPECT_LE(at + length, bytes.size());
        parse_track(bytes, at, at + length, tune);
        at += length;
    }
    EXPECT_EQ(at, bytes.size());
    return tune;
}

TEST(TuneFile, IsAWellFormedLoopOfLeadBassAndDrumsLastingHalfAMinuteToAMinute) {
    const std::filesystem::path path = sounds_dir / "tumblebrass.mid";
    ASSERT_TRUE(std::filesystem::exists(path));
    const Tune tune = parse_tune(read_all(path));

    // Format 1 means several tracks played at once.
    EXPECT_EQ(tune.format, 1);
    EXPECT_GT(tune.division, 0);
    ASSERT_EQ(tune.track_ends.size(), tune.declared_tracks);
    // Every track ends on the same tick, so the loop comes round in time.
    EXPECT_EQ(std::set<std::uint32_t>(tune.track_ends.begin(), tune.track_ends.end()).size(), 1u);
    EXPECT_EQ(tune.hanging_notes, 0);

    // Channel index 9 is MIDI channel 10, the General MIDI percussion channel.
    EXPECT_TRUE(tune.notes_by_channel.contains(9)) << "drums on channel 10";
    EXPECT_GE(tune.notes_by_channel.size(), 3u) << "a lead and a bass besides the drums";

    // With 461538 microseconds per quarter this gives 130 bpm.
    const double bpm = 60e6 / tune.micros_per_quarter;
    EXPECT_NEAR(bpm, 130.0, 10.0);
    // Converts track length to seconds: 34560 ticks at 480 ticks per quarter is 72 quarters, which
    // at 130 bpm is about 33 s.
    const double seconds = tune.track_ends.front() / static_cast<double>(tune.division) * 60.0 / bpm;
    EXPECT_GE(seconds, 30.0);
    EXPECT_LE(seconds, 60.0);
}

} // namespace
