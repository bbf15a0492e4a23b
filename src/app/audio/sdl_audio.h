// sdl_audio.h: the machine's sound card, played through SDL2_mixer.
#pragma once

#include "runtime/ports.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <cstdint>
#include <vector>

#include <map>
#include <memory>
#include <string>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace tbapp {

// A short fade-out applied to signed 16-bit frames as they are mixed: a cut
// effect dies away over a few milliseconds instead of stopping with a click.
// The game thread starts and clears the fade; the mixer thread applies it.
class FadeOut {
  public:
    explicit FadeOut(int frames) : length_(frames) {}
    void start() { fading_ = true; }
    void clear() { fading_ = false; }
    // Scales `frames` interleaved frames of `channels` samples in place.
    void apply(std::int16_t* samples, int frames, int channels);

  private:
    const int length_;
    std::atomic<bool> fading_{false};
    int done_ = 0; // frames faded so far: the mixer thread's own
};

// Plays one effect at a time and the tune through FluidSynth. A new effect
// starts on a fresh mixer channel while the last one fades out on its own.
// With no usable audio device it switches itself off and every call does
// nothing: the game plays on in silence.
class SdlAudio : public tb::AudioPort {
  public:
    explicit SdlAudio(const QString& sounds_folder);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void play_effect(const std::string& name) override;
    void tune(tb::TuneCommand command) override;

    // Gains from 0 to 1 on the effects' and the tune's own levels.
    void setVolumes(double effects, double music);

    bool enabled() const { return enabled_; }
    // The SDL audio driver in use, or "no audio device".
    QString driverName() const;

  private:
    struct ChunkFree {
        void operator()(Mix_Chunk* chunk) const;
    };
    struct MusicFree {
        void operator()(Mix_Music* music) const;
    };

    Mix_Chunk* effect(const std::string& name);
    void loadTune();

    std::string folder_;
    bool enabled_ = false;
    std::vector<std::unique_ptr<FadeOut>> fades_; // one per effect channel
    int current_ = -1;                            // the channel of the effect heard last
    double effectGain_ = 1.0;
    double musicGain_ = 1.0;
    bool soundfont_ = false;
    // A missing file is cached as null, so it is looked for only once.
    std::map<std::string, std::unique_ptr<Mix_Chunk, ChunkFree>> effects_;
    std::unique_ptr<Mix_Music, MusicFree> tune_;
    bool tuneWanted_ = false; // opened, and read once the start-up banner is on screen
    QObject lifetime_;        // ends the wait for that with the audio
};

} // namespace tbapp
