// levels_test.cpp: the loudness meter, the levelling and the rules the
// generator holds every sound to before the build may use it.
#include "levels.h"
#include "loudness.h"
#include "midi.h"
#include "tune_check.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>

namespace {

using namespace sg;

// The sample count is seconds times sample_rate, truncated, and the phase comes from the sample
// index, so every tone starts at zero.
Buffer sine(double hz, double seconds, double amplitude) {
    Buffer out(static_cast<std::size_t>(seconds * sample_rate));
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] =
            static_cast<float>(amplitude * std::sin(2.0 * std::numbers::pi * hz * double(i) / sample_rate));
    return out;
}

TEST(Loudness, AFullScaleSineAt1kHzReadsAsBroadcastMetersReadIt) {
    // The reference: a 1 kHz sine at 0 dBFS peak is -3.0 LUFS.
    EXPECT_NEAR(loudness(sine(1000.0, 2.0, 1.0)), -3.0, 0.2);
    // An amplitude of 0.1 is 20 dB below full scale, so the reading drops from -3 to -23 LUFS.
    EXPECT_NEAR(loudness(sine(1000.0, 2.0, 0.1)), -23.0, 0.2);
    // On a steady tone, integrated_loudness must agree with loudness.
    EXPECT_NEAR(integrated_loudness(sine(1000.0, 3.0, 0.1)), -23.0, 0.2);
}

TEST(Loudness, AShortSoundCountsInAWindowOfItsOwnAndLowBassCountsLess) {
    // A 0.1 s tone fills a quarter of its window, so its energy is spread over four times its
    // length: 10·log10(4) ≈ 6 dB below the full-scale reading.
    EXPECT_NEAR(loudness(sine(1000.0, 0.1, 1.0)), -3.0 - 6.0, 0.3) << "a quarter of the window";
    // A 40 Hz tone must read at least 5 dB below a 1 kHz tone of the same amplitude.
    EXPECT_LT(loudness(sine(40.0, 1.0, 1.0)), loudness(sine(1000.0, 1.0, 1.0)) - 5.0);
}

TEST(Loudness, IntegratedLoudnessLeavesSilenceOut) {
    Buffer piece = sine(1000.0, 2.0, 0.1);
    // The tone now fills the first third and silence the rest. Had the silence counted, the
    // reading would fall by about 10·log10(3) ≈ 4.8 dB, far outside the 0.5 tolerance.
    piece.resize(piece.size() * 3, 0.0f);
    EXPECT_NEAR(integrated_loudness(piece), -23.0, 0.5) << "only the blocks at the tone's end lower it";
}

TEST(Level, BringsASoundToItsTargetUnderTheCeilingWithoutDcOrClicks) {
    const struct {
        const char* what;
        Buffer sound;
        double target;
    } rows[] = {
        {"a quiet tone made louder", sine(800.0, 0.5, 0.01), -16.0},
        {"a loud tone made quieter", sine(800.0, 0.5, 0.9), -25.0},
        {"a tone that needs its peaks held", sine(3000.0, 0.5, 0.2), -9.0},
    };
    for (const auto& row : rows) {
        Buffer s = row.sound;
        // The added offset is positive in every row (its magnitude plus 1e-4), so level must
        // remove a DC component as well as reach the target loudness.
        const float offset = 0.1f * s[s.size() / 4 + 6]; // a tenth of the peak, as a driven saw leaves
        for (float& x : s)
            x += std::fabs(offset) + 1e-4f;
        level(s, row.target);
        EXPECT_NEAR(loudness(s), row.target, 1.0) << row.what;
        // The peak ceiling is about -3 dBFS, with 0.05 dB allowed for rounding.
        EXPECT_LE(peak_db(s), -2.95) << row.what;
        EXPECT_LT(std::fabs(dc_offset(s)), 0.01) << row.what;
        // Ends near zero mean the sound starts and stops without a click.
        EXPECT_LT(std::fabs(s.front()), 1e-3) << row.what;
        EXPECT_LT(std::fabs(s.back()), 1e-3) << row.what;
    }
}

TEST(EnergyAbove, SaysHowMuchOfASoundALaptopSpeakerCanCarry) {
    // energy_above gives the share of a sound's energy above a frequency: an 80 Hz tone must keep
    // under 5 % above 250 Hz and a 1 kHz tone over 95 %.
    EXPECT_LT(energy_above(sine(80.0, 0.5, 0.5), 250.0), 0.05);
    EXPECT_GT(energy_above(sine(1000.0, 0.5, 0.5), 250.0), 0.95);
}

// A mix that keeps every rule; each row then breaks one.
std::vector<Measured> good_mix() {
    // The rows run from the loudest tier (top) down to the quietest (button).
    return {
        {"jackpot", Tier::top, -12.0, -12.0, -3.0, 0.0, 0.9, 12.0, true},
        {"feature", Tier::top, -13.5, -13.5, -3.0, 0.0, 0.8},
        {"win", Tier::fanfare, -15.0, -15.0, -4.0, 0.0, 0.9},
        {"gameover", Tier::fanfare, -16.5, -16.5, -4.0, 0.0, 0.8, 8.0, true},
        {"reelstop", Tier::light, -23.5, -23.5, -3.5, 0.0, 0.5},
        {"move", Tier::light, -25.0, -25.0, -5.0, 0.0, 1.0},
        {"cancel", Tier::button, -27.0, -27.0, -7.0, 0.0, 0.5},
        {"hold", Tier::button, -27.0, -27.0, -13.0, 0.0, 1.0},
    };
}

// Each row spoils one effect and expects the first reported problem to contain its phrase. Rows
// that move loudness and target together stay on target but break the order of tiers. For example,
// feature at -11.5 is louder than jackpot at -12.0, and hold at -24.0 is louder than move at
// -25.0.
TEST(CheckMix, PassesAGoodMixAndNamesEachBrokenRule) {
    EXPECT_TRUE(check_mix(good_mix()).empty());
    const struct {
        const char* what;
        const char* effect;
        void (*spoil)(Measured&);
        const char* says;
    } rows[] = {
        {"off its target", "win", [](Measured& m) { m.loudness = -13.9; }, "meant to be"},
        {"a peak over the ceiling", "move", [](Measured& m) { m.peak = -2.5; }, "ceiling"},
        {"a DC offset", "win", [](Measured& m) { m.dc = 0.02; }, "DC offset"},
        {"a voice sunk in its music", "gameover", [](Measured& m) { m.voice_margin = 5.5; }, "voice"},
        {"louder than the jackpot", "feature", [](Measured& m) { m.loudness = m.target = -11.5; }, "jackpot"},
        {"louder than the feature", "win", [](Measured& m) { m.loudness = m.target = -13.0; }, "feature"},
        {"a button not the quietest", "hold", [](Measured& m) { m.loudness = m.target = -24.0; }, "button"},
        {"a reel stop all bass", "reelstop", [](Measured& m) { m.above_250 = 0.2; }, "250 Hz"},
        {"a cancel all bass", "cancel", [](Measured& m) { m.above_250 = 0.29; }, "250 Hz"},
    };
    for (const auto& row : rows) {
        std::vector<Measured> mix = good_mix();
        for (Measured& m : mix)
            if (m.name == row.effect)
                row.spoil(m);
        const std::vector<std::string> broken = check_mix(mix);
        // ASSERT leaves the test on an empty result, so front() below is only reached when there
        // is something to read.
        ASSERT_FALSE(broken.empty()) << row.what;
        EXPECT_NE(broken.front().find(row.says), std::string::npos) << row.what << ": " << broken.front();
    }
}

TEST(CheckTune, TheGameTuneKeepsItsOrganAndGlockenspielWithinReachOfTheLead) {
    // TB_SOUNDFONT comes from the build; when it is empty or names a missing file, the test is
    // skipped rather than failed.
    const std::filesystem::path soundfont = TB_SOUNDFONT;
    if (soundfont.empty() || !std::filesystem::exists(soundfont))
        GTEST_SKIP() << "no soundfont";
    const auto dir = std::filesystem::temp_directory_path() / "tb-tune-check";
    std::filesystem::create_directories(dir);
    const auto midi = dir / "tune.mid";
    // A lead at full velocity and a glockenspiel far under it.
    MidiTrack lead("Lead"), glock("Glock"), organ("Organ");
    // The second argument of each program call equals the third argument of that track's note
    // calls, which ties each instrument to its notes.
    lead.program(0, 0, 82);
    glock.program(0, 3, 9);
    organ.program(0, 2, 17);
    // Sixteen beats of 480 ticks each, matching the 480 passed to write_midi. The velocities are
    // 110 for the lead, 20 for the glockenspiel and 127 for the organ, so only the glockenspiel
    // falls far under the lead.
    for (std::uint32_t beat = 0; beat < 16; ++beat) {
        lead.note(beat * 480, 400, 0, 72, 110);
        glock.note(beat * 480, 400, 3, 84, 20);
        organ.note(beat * 480, 400, 2, 60, 127);
    }
    for (MidiTrack* t : {&lead, &glock, &organ})
        t->end(16 * 480);
    write_midi(midi, 480, {lead, glock, organ});
    const std::vector<std::string> broken = check_tune(midi, soundfont);
    ASSERT_EQ(broken.size(), 1u) << broken[0];
    EXPECT_NE(broken[0].find("glockenspiel"), std::string::npos) << broken[0];
    std::filesystem::remove_all(dir);
}

} // namespace
