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

struct Effect {
    std::string_view name; // the file name without ".wav"
    Buffer (*make)(const Voices& voices);
};

// Every effect, in file name order. The buffers are not yet levelled;
// finish() does that.
std::span<const Effect> effects();

} // namespace sg
