// sdl_audio.cpp: effects and tune through SDL2_mixer and FluidSynth.
#include "audio/sdl_audio.h"

#include <QTimer>
#include <QtGlobal>
#include <cstdio>
#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace tbapp {
namespace {

constexpr int mix_rate = 44100;
constexpr int mix_channels = 2;  // FluidSynth plays the tune in stereo
constexpr int mix_buffer = 1024; // about 23 ms: an effect starts at once
// Effects take turns on a few channels: the one cut off fades on its own
// channel while the next starts on another.
constexpr int effect_channels = 4;
constexpr int fade_ms = 8;
constexpr int fade_frames = mix_rate * fade_ms / 1000;
constexpr qint64 retry_ms = 5000;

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

void fade_effect(int, void* stream, int bytes, void* fade) {
    static_cast<FadeOut*>(fade)->apply(static_cast<std::int16_t*>(stream), bytes / (2 * mix_channels),
                                       mix_channels);
}

} // namespace

void FadeOut::apply(std::int16_t* samples, int frames, int channels) {
    if (!fading_) {
        done_ = 0;
        return;
    }
    for (int f = 0; f < frames; ++f) {
        const float gain = done_ < length_ ? float(length_ - done_) / float(length_) : 0.0f;
        for (int c = 0; c < channels; ++c) {
            std::int16_t& s = samples[f * channels + c];
            s = std::int16_t(std::lround(s * gain));
        }
        if (done_ < length_)
            ++done_;
    }
}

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

SdlAudio::SdlAudio(const QString& sounds_folder, int rest_ms)
    : folder_(sounds_folder.toStdString()), restMs_(std::max(rest_ms, 0)) {
    // Qt owns the signals; SDL must not take over Ctrl+C.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // On a machine with no sound card the audio libraries under SDL complain
    // on standard error while SDL looks for one; the game just plays silently.
    QuietStandardError quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return;
    Mix_Init(MIX_INIT_MID);
    for (int c = 0; c < effect_channels; ++c)
        fades_.push_back(std::make_unique<FadeOut>(fade_frames));
    silence_.setInterval(std::clamp(restMs_ / 4, 10, 1000));
    QObject::connect(&silence_, &QTimer::timeout, &lifetime_, [this] { checkSilence(); });
    if (!openDevice()) {
        fades_.clear();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    enabled_ = true;
    if (const char* soundfont = installed_soundfont())
        soundfont_ = Mix_SetSoundFonts(soundfont) != 0;
}

SdlAudio::~SdlAudio() {
    if (!enabled_)
        return;
    closeDevice();
    effects_.clear();
    tune_.reset();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::openDevice() {
    if (open_)
        return true;
    if (Mix_OpenAudio(mix_rate, MIX_DEFAULT_FORMAT, mix_channels, mix_buffer) != 0)
        return false;
    open_ = true;
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    // Loaded sounds are kept in the card's format: should it come back in
    // another, they are read again.
    if (format_[0] != 0 && (format_[0] != rate || format_[1] != format || format_[2] != channels)) {
        effects_.clear();
        tune_.reset();
    }
    format_[0] = rate;
    format_[1] = format;
    format_[2] = channels;
    Mix_AllocateChannels(effect_channels);
    for (int c = 0; c < effect_channels; ++c) {
        fades_[std::size_t(c)]->clear();
        Mix_RegisterEffect(c, fade_effect, nullptr, fades_[std::size_t(c)].get());
    }
    current_ = -1;
    setVolumes(effectGain_, musicGain_);
    quiet_.start();
    silence_.start();
    return true;
}

bool SdlAudio::wake() {
    if (open_)
        return true;
    // A card that would not open again is tried at most every few seconds.
    if (lastTry_.isValid() && lastTry_.elapsed() < retry_ms)
        return false;
    lastTry_.start();
    QuietStandardError quiet;
    return openDevice();
}

void SdlAudio::closeDevice() {
    if (!open_)
        return;
    silence_.stop();
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    Mix_CloseAudio();
    open_ = false;
}

void SdlAudio::checkSilence() {
    if (!open_)
        return;
    if (Mix_Playing(-1) != 0 || Mix_PlayingMusic() != 0)
        quiet_.restart();
    else if (quiet_.elapsed() >= restMs_)
        closeDevice();
}

std::string SdlAudio::effectPath(const std::string& name) const {
    return folder_ + "/" + name + ".wav";
}

Mix_Chunk* SdlAudio::effect(const std::string& name) {
    lastPlayed_[name] = ++played_;
    auto found = effects_.find(name);
    if (found == effects_.end()) {
        found = effects_.emplace(name, Mix_LoadWAV(effectPath(name).c_str())).first;
        keepEffectsInBudget(name);
    }
    return found->second.get();
}

int SdlAudio::effectsKept() const {
    return int(
        std::count_if(effects_.begin(), effects_.end(), [](const auto& e) { return e.second != nullptr; }));
}

std::size_t SdlAudio::effectBytes() const {
    std::size_t bytes = 0;
    for (const auto& [name, chunk] : effects_)
        if (chunk)
            bytes += chunk->alen;
    return bytes;
}

void SdlAudio::keepEffectsInBudget(const std::string& keep) {
    const auto playing = [this](const Mix_Chunk* chunk) {
        if (!open_)
            return false;
        for (int c = 0; c < effect_channels; ++c)
            if (Mix_Playing(c) && Mix_GetChunk(c) == chunk)
                return true;
        return false;
    };
    std::size_t bytes = effectBytes();
    while (bytes > effect_budget) {
        auto oldest = effects_.end();
        for (auto e = effects_.begin(); e != effects_.end(); ++e)
            if (e->second && e->first != keep && !playing(e->second.get()) &&
                (oldest == effects_.end() || lastPlayed_[e->first] < lastPlayed_[oldest->first]))
                oldest = e;
        if (oldest == effects_.end())
            return;
        bytes -= oldest->second->alen;
        effects_.erase(oldest);
    }
}

void SdlAudio::play_effect(const std::string& name) {
    if (!enabled_)
        return;
    // A missing sound does not wake the card: it is looked for once and
    // remembered as missing.
    if (auto known = effects_.find(name); known == effects_.end()) {
        std::error_code error;
        if (!std::filesystem::is_regular_file(effectPath(name), error)) {
            effects_.emplace(name, nullptr);
            return;
        }
    } else if (!known->second) {
        return;
    }
    if (!wake())
        return;
    Mix_Chunk* chunk = effect(name);
    if (chunk == nullptr)
        return;
    const int next = (current_ + 1) % effect_channels;
    Mix_HaltChannel(next); // long faded out, if it still runs
    if (current_ >= 0 && Mix_Playing(current_)) {
        fades_[std::size_t(current_)]->start();
        Mix_ExpireChannel(current_, fade_ms * 4);
    }
    fades_[std::size_t(next)]->clear();
    Mix_PlayChannel(next, chunk, 0);
    current_ = next;
    quiet_.restart();
}

void SdlAudio::setVolumes(double effects, double music) {
    effectGain_ = std::clamp(effects, 0.0, 1.0);
    musicGain_ = std::clamp(music, 0.0, 1.0);
    if (!open_)
        return; // set when the card opens
    Mix_Volume(-1, int(std::lround(effect_volume * effectGain_)));
    Mix_VolumeMusic(int(std::lround(tune_volume * musicGain_)));
}

void SdlAudio::tune(tb::TuneCommand command) {
    if (!enabled_ || !soundfont_)
        return;
    switch (command) {
    case tb::TuneCommand::open:
        // Reading the tune loads the whole soundfont, a good tenth of a
        // second: the banner that opens it is drawn first. Played before
        // then, it is read at once.
        if (!tune_ && !tuneWanted_) {
            tuneWanted_ = true;
            QTimer::singleShot(500, &lifetime_, [this] {
                if (tuneWanted_ && wake())
                    loadTune();
            });
        }
        break;
    case tb::TuneCommand::play_from_start:
        if (!wake())
            break;
        loadTune();
        if (tune_) {
            Mix_HaltMusic();
            Mix_PlayMusic(tune_.get(), -1);
            quiet_.restart();
        }
        break;
    case tb::TuneCommand::stop:
        if (open_)
            Mix_HaltMusic();
        break;
    case tb::TuneCommand::close:
        if (open_)
            Mix_HaltMusic();
        tune_.reset();
        tuneWanted_ = false;
        break;
    }
}

void SdlAudio::loadTune() {
    tuneWanted_ = false;
    if (!tune_)
        tune_.reset(Mix_LoadMUS((folder_ + "/" + tune_file).c_str()));
}

QString SdlAudio::driverName() const {
    const char* driver = enabled_ ? SDL_GetCurrentAudioDriver() : nullptr;
    return driver != nullptr ? QString::fromUtf8(driver) : QStringLiteral("no audio device");
}

} // namespace tbapp
