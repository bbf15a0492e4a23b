// sdl_audio.h: the machine's sound card, played through SDL2_mixer.
#pragma once

#include "runtime/ports.h"

#include <QString>

#include <map>
#include <memory>
#include <string>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace tbapp {

// Plays the effects on one mixer channel, so a new effect cuts off the last,
// and the tune through FluidSynth. With no usable audio device it switches
// itself off and every call does nothing: the game plays on in silence.
class SdlAudio : public tb::AudioPort {
  public:
    explicit SdlAudio(const QString& sounds_folder);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void play_effect(const std::string& name) override;
    void tune(tb::TuneCommand command) override;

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

    std::string folder_;
    bool enabled_ = false;
    bool soundfont_ = false;
    // A missing file is cached as null, so it is looked for only once.
    std::map<std::string, std::unique_ptr<Mix_Chunk, ChunkFree>> effects_;
    std::unique_ptr<Mix_Music, MusicFree> tune_;
};

} // namespace tbapp
