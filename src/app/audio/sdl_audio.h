// sdl_audio.h: the machine's sound card, played through SDL2_mixer.
#pragma once

#include "runtime/ports.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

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
//
// After `rest_ms` with nothing playing the sound card is closed, so that the
// mixer's thread stops waking every buffer to mix silence; the next sound
// opens it again.
class SdlAudio : public tb::AudioPort {
  public:
    static constexpr int default_rest_ms = 10'000;
    explicit SdlAudio(const QString& sounds_folder, int rest_ms = default_rest_ms);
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
    // Whether the sound card is open now (it rests while all is quiet).
    bool deviceOpen() const { return open_; }

    // Effects are kept in the card's format (four times their files' size)
    // while they fit in this budget; the least recently played that is not
    // playing goes first, and is read again when next played.
    static constexpr std::size_t effect_budget = 3 * 1024 * 1024;
    int effectsKept() const;
    std::size_t effectBytes() const;

  private:
    struct ChunkFree {
        void operator()(Mix_Chunk* chunk) const;
    };
    struct MusicFree {
        void operator()(Mix_Music* music) const;
    };

    std::string effectPath(const std::string& name) const;
    Mix_Chunk* effect(const std::string& name);
    void keepEffectsInBudget(const std::string& keep);
    void loadTune();
    bool openDevice();
    bool wake(); // opens the card again if it rests; false when it cannot
    void closeDevice();
    void checkSilence();

    std::string folder_;
    bool enabled_ = false;
    bool open_ = false;
    int restMs_;
    QTimer silence_;                              // looks now and then whether anything still plays
    QElapsedTimer quiet_;                         // since nothing has played
    QElapsedTimer lastTry_;                       // the last attempt to open the card again
    int format_[3] = {};                          // rate, sample format and channels the card was opened with
    std::vector<std::unique_ptr<FadeOut>> fades_; // one per effect channel
    int current_ = -1;                            // the channel of the effect heard last
    double effectGain_ = 1.0;
    double musicGain_ = 1.0;
    bool soundfont_ = false;
    // A missing file is cached as null, so it is looked for only once.
    std::map<std::string, std::unique_ptr<Mix_Chunk, ChunkFree>> effects_;
    std::map<std::string, std::uint64_t> lastPlayed_; // by the count of effects played
    std::uint64_t played_ = 0;
    std::unique_ptr<Mix_Music, MusicFree> tune_;
    bool tuneWanted_ = false; // opened, and read once the start-up banner is on screen
    QObject lifetime_;        // ends the wait for that with the audio
};

} // namespace tbapp
