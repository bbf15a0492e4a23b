// effects.h: the recipe for every sound effect of the machine.
#pragma once

#include "synth.h"

#include <filesystem>
#include <span>
#include <string_view>

namespace sg {

// Where the recipes find the lines espeak-ng has spoken, one NAME.wav each.
class Voices {
  public:
    explicit Voices(std::filesystem::path folder) : folder_(std::move(folder)) {}
    Buffer line(std::string_view name) const;

  private:
    std::filesystem::path folder_;
};

// A spoken line over music: kept apart so that the voice can be checked to
// stand clear of what plays under it.
struct Layers {
    Buffer music;
    Buffer voice;
    double voice_at = 0.0; // seconds
    Buffer mixed() const;
};

// How loud an effect is meant to sound next to the others, loudest first.
enum class Tier {
    top,     // the jackpot and the feature: the biggest moments
    fanfare, // wins, bonus fanfares and the machine's voice
    event,   // everything the game calls the player's attention to
    light,   // small steps: reels stopping, lamps, coins, blips
    button,  // the feedback of a pressed button, the quietest
};

struct Effect {
    std::string_view name; // the file name without ".wav"
    Buffer (*make)(const Voices& voices);
    Tier tier;
    double offset = 0.0;                              // LU from its tier's level: the order inside a tier
    Layers (*layers)(const Voices& voices) = nullptr; // for a voice over music
};

// Every effect, in file name order. The buffers are not yet levelled;
// level() in levels.h does that.
std::span<const Effect> effects();

} // namespace sg
