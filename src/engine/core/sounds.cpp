// sounds.cpp: effects and the tune, under the sound option.
#include "core/sounds.h"

#include "engine.h"

namespace tb {

void Sounds::play(const std::string& name) {
    if (e_.m.sound_mode == "on")
        e_.platform.audio.play_effect(name);
}

void Sounds::play_always(const std::string& name) {
    e_.platform.audio.play_effect(name);
}

void Sounds::tune(TuneCommand command) {
    if (command == TuneCommand::open || e_.m.sound_mode == "on")
        e_.platform.audio.tune(command);
}

} // namespace tb
