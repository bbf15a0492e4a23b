// tune_check.cpp: the tune's parts, each rendered alone with FluidSynth.
#include "tune_check.h"

#include "loudness.h"
#include "synth.h"

#include <fluidsynth.h>

#include <memory>
#include <sstream>

namespace sg {
namespace {

// The lead, and the two parts that must not sink under it.
constexpr int lead_channel = 0, organ_channel = 2, glock_channel = 3;
// An organ or glockenspiel more than 10 LU below the lead counts as broken.
constexpr double most_under_lead = 10.0; // LU

struct Solo {
    fluid_synth_t* synth;
    int channel;
};

// Passes everything but the notes of the other channels.
int solo_event(void* data, fluid_midi_event_t* event) {
    // Only note-ons of other channels are dropped; note-offs, program and controller changes still
    // pass, so the soloed channel keeps its set-up.
    const auto* solo = static_cast<Solo*>(data);
    if (fluid_midi_event_get_type(event) == 0x90 && fluid_midi_event_get_channel(event) != solo->channel)
        return FLUID_OK;
    return fluid_synth_handle_midi_event(solo->synth, event);
}

} // namespace

double part_loudness(const std::filesystem::path& midi, const std::filesystem::path& soundfont, int channel) {
    // Clears the handler at every log level, silencing FluidSynth's console output.
    for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level)
        fluid_set_log_function(level, nullptr, nullptr);
    std::unique_ptr<fluid_settings_t, void (*)(fluid_settings_t*)> settings(new_fluid_settings(),
                                                                            delete_fluid_settings);
    fluid_settings_setnum(settings.get(), "synth.sample-rate", sample_rate);
    // Reverb and chorus off, so the measured loudness is the dry part.
    fluid_settings_setint(settings.get(), "synth.reverb.active", 0);
    fluid_settings_setint(settings.get(), "synth.chorus.active", 0);
    std::unique_ptr<fluid_synth_t, void (*)(fluid_synth_t*)> synth(new_fluid_synth(settings.get()),
                                                                   delete_fluid_synth);
    if (fluid_synth_sfload(synth.get(), soundfont.c_str(), 1) == FLUID_FAILED)
        throw std::runtime_error("cannot load the soundfont " + soundfont.string());
    std::unique_ptr<fluid_player_t, void (*)(fluid_player_t*)> player(new_fluid_player(synth.get()),
                                                                      delete_fluid_player);
    Solo solo{synth.get(), channel};
    // Every event the player reads now goes through solo_event instead of straight to the synth.
    fluid_player_set_playback_callback(player.get(), solo_event, &solo);
    if (fluid_player_add(player.get(), midi.c_str()) != FLUID_OK ||
        fluid_player_play(player.get()) != FLUID_OK)
        throw std::runtime_error("cannot play " + midi.string());
    Buffer out;
    constexpr int block = 512;
    float left[block], right[block];
    // Ten minutes at most, whatever the file says.
    while (fluid_player_get_status(player.get()) == FLUID_PLAYER_PLAYING && out.size() < 600u * sample_rate) {
        fluid_synth_write_float(synth.get(), block, left, 0, 1, right, 0, 1);
        // Averages left and right into one mono sample per frame.
        for (int i = 0; i < block; ++i)
            out.push_back(0.5f * (left[i] + right[i]));
    }
    return integrated_loudness(out);
}

std::vector<std::string> check_tune(const std::filesystem::path& midi,
                                    const std::filesystem::path& soundfont) {
    std::vector<std::string> broken;
    // The lead is rendered once; each checked part then renders the whole file again on its own.
    const double lead = part_loudness(midi, soundfont, lead_channel);
    for (auto [name, channel] :
         {std::pair{"organ", organ_channel}, std::pair{"glockenspiel", glock_channel}}) {
        const double part = part_loudness(midi, soundfont, channel);
        // Example: lead −18 LUFS, organ −30 gives 12 LU under, reported as "12.0 LU".
        if (part < lead - most_under_lead) {
            std::ostringstream out;
            out.setf(std::ios::fixed);
            out.precision(1);
            out << "the tune's " << name << " is " << lead - part << " LU under the lead, more than "
                << most_under_lead;
            broken.push_back(out.str());
        }
    }
    return broken;
}

} // namespace sg
