// audio_test.cpp: the SDL audio layer really makes sound, and keeps quiet
// without harm when it cannot.
//
// SDL's disk driver writes the mixed output to a file instead of a sound
// card; it runs in its own thread, so these tests wait a little real time.
#include "audio/sdl_audio.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using tb::TuneCommand;
using tbapp::SdlAudio;

const QString sounds_dir = QStringLiteral(TB_BUILD_SOUNDS_DIR);

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name))
            old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

class DiskAudio : public testing::Test {
  protected:
    DiskAudio()
        : output_(folder_.filePath("output.raw").toStdString()), driver_("SDL_AUDIODRIVER", "disk"),
          file_("SDL_DISKAUDIOFILE", output_),
          // Write each buffer after 2 ms instead of in real time.
          delay_("SDL_DISKAUDIODELAY", "2") {}

    // Lets the mixer thread run, then closes the device and measures what
    // it wrote (signed 16-bit samples) as RMS in full-scale units.
    double output_rms(std::unique_ptr<SdlAudio>& audio, int milliseconds) {
        SDL_Delay(static_cast<Uint32>(milliseconds));
        audio.reset();
        std::ifstream file(output_, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        EXPECT_GT(bytes.size(), 0u) << "the disk driver wrote nothing";
        double energy = 0.0;
        const std::size_t count = bytes.size() / 2;
        for (std::size_t i = 0; i < count; ++i) {
            std::int16_t sample;
            std::memcpy(&sample, bytes.data() + 2 * i, 2);
            energy += static_cast<double>(sample) * sample;
        }
        return count == 0 ? 0.0 : std::sqrt(energy / static_cast<double>(count)) / 32768.0;
    }

    QTemporaryDir folder_;
    std::string output_;
    ScopedEnv driver_, file_, delay_;
};

TEST_F(DiskAudio, AnEffectIsHeard) {
    auto audio = std::make_unique<SdlAudio>(sounds_dir);
    ASSERT_TRUE(audio->enabled());
    EXPECT_EQ(audio->driverName(), "disk");
    audio->play_effect("jackpot");
    EXPECT_GT(output_rms(audio, 150), 0.001);
}

TEST_F(DiskAudio, AMissingEffectPlaysNothing) {
    auto audio = std::make_unique<SdlAudio>(sounds_dir);
    ASSERT_TRUE(audio->enabled());
    audio->play_effect("no-such-effect");
    audio->play_effect("no-such-effect"); // looked up once, then remembered as missing
    EXPECT_EQ(output_rms(audio, 60), 0.0);
}

TEST_F(DiskAudio, ANewEffectCutsOffTheOneStillPlayingAfterAShortFade) {
    auto audio = std::make_unique<SdlAudio>(sounds_dir);
    ASSERT_TRUE(audio->enabled());
    audio->play_effect("jackpot");
    audio->play_effect("pick");
    // The disk driver runs about ten times faster than real time, so the
    // short blip and the fade are long over while the jackpot would still be
    // ringing.
    SDL_Delay(80);
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(DiskAudio, TheVolumesScaleTheMixerLevels) {
    auto audio = std::make_unique<SdlAudio>(sounds_dir);
    ASSERT_TRUE(audio->enabled());
    const int effects = Mix_Volume(0, -1);
    const int music = Mix_VolumeMusic(-1);
    audio->setVolumes(0.5, 0.0);
    EXPECT_EQ(Mix_Volume(0, -1), (effects + 1) / 2);
    EXPECT_EQ(Mix_Volume(3, -1), (effects + 1) / 2);
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
    audio->setVolumes(2.0, 1.0);
    EXPECT_EQ(Mix_Volume(0, -1), effects) << "gains are bounded";
    EXPECT_EQ(Mix_VolumeMusic(-1), music);
}

TEST(FadeOut, RampsALoudSoundToSilenceWithoutAStep) {
    tbapp::FadeOut fade(100);
    std::vector<std::int16_t> block(2 * 64, 20000); // stereo frames
    fade.apply(block.data(), 64, 2);
    EXPECT_EQ(block.back(), 20000) << "untouched until the fade starts";
    fade.start();
    std::vector<std::int16_t> out;
    for (int b = 0; b < 3; ++b) {
        std::vector<std::int16_t> next(2 * 64, 20000);
        fade.apply(next.data(), 64, 2);
        out.insert(out.end(), next.begin(), next.end());
    }
    EXPECT_EQ(out[0], 20000);
    EXPECT_EQ(out[0], out[1]) << "both channels alike";
    for (std::size_t i = 2; i < out.size(); i += 2) {
        EXPECT_LE(out[i], out[i - 2]) << i;
        EXPECT_LE(out[i - 2] - out[i], 20000 / 100 + 1) << "no step bigger than the ramp's at " << i;
    }
    EXPECT_EQ(out[2 * 100], 0) << "silent once the fade is done";
    EXPECT_EQ(out.back(), 0);
    fade.clear();
    std::vector<std::int16_t> again(2 * 8, 20000);
    fade.apply(again.data(), 8, 2);
    EXPECT_EQ(again.back(), 20000) << "a channel used again plays at full level";
}

TEST_F(DiskAudio, TheTuneIsSilentWhenOpenedAndHeardOncePlayed) {
    auto audio = std::make_unique<SdlAudio>(sounds_dir);
    ASSERT_TRUE(audio->enabled());
    audio->tune(TuneCommand::open);
    EXPECT_FALSE(Mix_PlayingMusic());
    audio->tune(TuneCommand::play_from_start);
    EXPECT_TRUE(Mix_PlayingMusic()) << Mix_GetError();
    EXPECT_GT(output_rms(audio, 250), 0.001);
}

TEST_F(DiskAudio, StopAndCloseEndTheTuneAndPlayStartsItAgain) {
    auto audio = std::make_unique<SdlAudio>(sounds_dir);
    ASSERT_TRUE(audio->enabled());
    audio->tune(TuneCommand::open);
    audio->tune(TuneCommand::play_from_start);
    audio->tune(TuneCommand::stop);
    EXPECT_FALSE(Mix_PlayingMusic());
    audio->tune(TuneCommand::play_from_start);
    EXPECT_TRUE(Mix_PlayingMusic());
    audio->tune(TuneCommand::close);
    EXPECT_FALSE(Mix_PlayingMusic());
    audio->tune(TuneCommand::close); // twice is harmless
}

// With nothing to play the card is closed, so SDL's thread stops mixing
// silence; the next sound opens it again and is heard, the tune as well.
TEST_F(DiskAudio, TheCardRestsWhenAllIsQuietAndTheNextSoundWakesIt) {
    auto audio = std::make_unique<SdlAudio>(sounds_dir, 60);
    ASSERT_TRUE(audio->enabled());
    EXPECT_TRUE(audio->deviceOpen());
    audio->play_effect("pick");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !audio->deviceOpen(); }, 5000));
    audio->play_effect("no-such-effect");
    EXPECT_FALSE(audio->deviceOpen()) << "a missing sound is looked for and not played";
    audio->play_effect("no-such-effect");
    EXPECT_FALSE(audio->deviceOpen()) << "and known missing, it does not wake the card";
    audio->setVolumes(0.5, 0.5);
    audio->tune(TuneCommand::stop);
    EXPECT_FALSE(audio->deviceOpen()) << "nothing to play";

    audio->play_effect("jackpot");
    EXPECT_TRUE(audio->deviceOpen());
    EXPECT_EQ(Mix_Volume(0, -1), (MIX_MAX_VOLUME * 3 / 4 + 1) / 2) << "the volume set while it rested";
    QTest::qWait(150);
    EXPECT_TRUE(audio->deviceOpen()) << "not while the jackpot rings";
    EXPECT_GT(output_rms(audio, 100), 0.001);
}

TEST_F(DiskAudio, TheTuneIsHeardAfterTheCardHasRested) {
    auto audio = std::make_unique<SdlAudio>(sounds_dir, 60);
    ASSERT_TRUE(audio->enabled());
    audio->tune(TuneCommand::play_from_start);
    audio->tune(TuneCommand::stop);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !audio->deviceOpen(); }, 5000));
    audio->tune(TuneCommand::play_from_start);
    EXPECT_TRUE(audio->deviceOpen());
    EXPECT_TRUE(Mix_PlayingMusic()) << Mix_GetError();
    QTest::qWait(200);
    EXPECT_TRUE(audio->deviceOpen()) << "not while the tune plays";
    EXPECT_GT(output_rms(audio, 50), 0.001);
}

TEST(NoAudioDevice, SwitchesTheLayerOffAndEveryCallDoesNothing) {
    ScopedEnv driver("SDL_AUDIODRIVER", "nonexistent");
    SdlAudio audio(sounds_dir);
    EXPECT_FALSE(audio.enabled());
    EXPECT_EQ(audio.driverName(), "no audio device");
    audio.play_effect("win");
    for (TuneCommand command :
         {TuneCommand::open, TuneCommand::play_from_start, TuneCommand::stop, TuneCommand::close})
        audio.tune(command);
}

TEST(NoAudioDevice, AMissingSoundsFolderIsNotAnError) {
    SdlAudio audio(QStringLiteral("/nonexistent/sounds"));
    audio.play_effect("win");
    audio.tune(TuneCommand::open);
    audio.tune(TuneCommand::play_from_start);
    EXPECT_FALSE(Mix_PlayingMusic());
}

} // namespace

// Every effect of the game played in turn: those kept loaded stay within
// their budget, and one let go plays again when it is next wanted.
TEST_F(DiskAudio, EffectsKeptLoadedStayWithinTheirBudget) {
    auto audio = std::make_unique<SdlAudio>(sounds_dir);
    ASSERT_TRUE(audio->enabled());
    QStringList effects = QDir(sounds_dir).entryList({"*.wav"}, QDir::Files, QDir::Name);
    ASSERT_GT(effects.size(), 20);
    for (const QString& file : effects) {
        audio->play_effect(QFileInfo(file).completeBaseName().toStdString());
        EXPECT_LE(audio->effectBytes(), SdlAudio::effect_budget) << file.toStdString();
    }
    EXPECT_GT(audio->effectsKept(), 3);
    EXPECT_LT(audio->effectsKept(), effects.size()) << "the test plays more than the budget holds";
    // The first effect was let go long ago; it is read again and heard.
    const std::string first = QFileInfo(effects.front()).completeBaseName().toStdString();
    SDL_Delay(50);
    audio->play_effect(first);
    EXPECT_GT(output_rms(audio, 150), 0.001);
}
