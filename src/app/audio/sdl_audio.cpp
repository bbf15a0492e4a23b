// sdl_audio.cpp: effects and tune through SDL2_mixer and FluidSynth.
#include "audio/sdl_audio.h"

#include <QtGlobal>
#include <cstdio>
#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

#include <SDL.h>
#include <SDL_mixer.h>

#include <filesystem>

namespace tbapp {
namespace {

constexpr int mix_rate = 44100;
constexpr int mix_channels = 2;  // FluidSynth plays the tune in stereo
constexpr int mix_buffer = 1024; // about 23 ms: an effect starts at once
constexpr int effect_channel = 0;

// SDL2_mixer drives FluidSynth at five times its default gain, so at full
// volume our tune comes out as loud as the effects (about -15 dBFS RMS with
// peaks near full scale). Turned down by 10 dB it sits under the effects,
// and an effect at its -3 dBFS peak over the tune's loudest bar still
// stays clear of clipping.
constexpr int effect_volume = MIX_MAX_VOLUME * 3 / 4;
constexpr int tune_volume = MIX_MAX_VOLUME * 5 / 16;

constexpr const char* tune_file = "tumblebrass.mid";
constexpr const char* soundfonts[] = {
    "/usr/share/sounds/sf2/TimGM6mb.sf2",
    "/usr/share/sounds/sf2/default-GM.sf2",
};

// SDL2_mixer reports success and plays silence when the soundfont is
// missing, so look for one ourselves.
const char* installed_soundfont() {
    for (const char* path : soundfonts) {
        std::error_code error;
        if (std::filesystem::is_regular_file(path, error))
            return path;
    }
    return nullptr;
}

} // namespace

void SdlAudio::ChunkFree::operator()(Mix_Chunk* chunk) const {
    Mix_FreeChunk(chunk);
}

void SdlAudio::MusicFree::operator()(Mix_Music* music) const {
    Mix_FreeMusic(music);
}

namespace {
// Sends standard error to /dev/null for as long as it lives.
class QuietStandardError {
  public:
    QuietStandardError() {
#ifdef Q_OS_UNIX
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY);
        if (saved_ >= 0 && null >= 0)
            ::dup2(null, STDERR_FILENO);
        if (null >= 0)
            ::close(null);
#endif
    }
    ~QuietStandardError() {
#ifdef Q_OS_UNIX
        std::fflush(stderr);
        if (saved_ >= 0) {
            ::dup2(saved_, STDERR_FILENO);
            ::close(saved_);
        }
#endif
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

  private:
    int saved_ = -1;
};
} // namespace

SdlAudio::SdlAudio(const QString& sounds_folder) : folder_(sounds_folder.toStdString()) {
    // Qt owns the signals; SDL must not take over Ctrl+C.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // On a machine with no sound card the audio libraries under SDL complain
    // on standard error while SDL looks for one; the game just plays silently.
    QuietStandardError quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return;
    Mix_Init(MIX_INIT_MID);
    if (Mix_OpenAudio(mix_rate, MIX_DEFAULT_FORMAT, mix_channels, mix_buffer) != 0) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    enabled_ = true;
    Mix_AllocateChannels(1);
    Mix_Volume(effect_channel, effect_volume);
    Mix_VolumeMusic(tune_volume);
    if (const char* soundfont = installed_soundfont())
        soundfont_ = Mix_SetSoundFonts(soundfont) != 0;
}

SdlAudio::~SdlAudio() {
    if (!enabled_)
        return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    effects_.clear();
    tune_.reset();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudio::effect(const std::string& name) {
    auto found = effects_.find(name);
    if (found == effects_.end()) {
        const std::string path = folder_ + "/" + name + ".wav";
        found = effects_.emplace(name, Mix_LoadWAV(path.c_str())).first;
    }
    return found->second.get();
}

void SdlAudio::play_effect(const std::string& name) {
    if (!enabled_)
        return;
    Mix_Chunk* chunk = effect(name);
    if (chunk == nullptr)
        return;
    Mix_HaltChannel(effect_channel);
    Mix_PlayChannel(effect_channel, chunk, 0);
}

void SdlAudio::tune(tb::TuneCommand command) {
    if (!enabled_ || !soundfont_)
        return;
    switch (command) {
    case tb::TuneCommand::open:
        if (!tune_)
            tune_.reset(Mix_LoadMUS((folder_ + "/" + tune_file).c_str()));
        break;
    case tb::TuneCommand::play_from_start:
        tune(tb::TuneCommand::open);
        if (tune_) {
            Mix_HaltMusic();
            Mix_PlayMusic(tune_.get(), -1);
        }
        break;
    case tb::TuneCommand::stop:
        Mix_HaltMusic();
        break;
    case tb::TuneCommand::close:
        Mix_HaltMusic();
        tune_.reset();
        break;
    }
}

QString SdlAudio::driverName() const {
    const char* driver = enabled_ ? SDL_GetCurrentAudioDriver() : nullptr;
    return driver != nullptr ? QString::fromUtf8(driver) : QStringLiteral("no audio device");
}

} // namespace tbapp
