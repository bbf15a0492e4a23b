// sounds.h: the machine's sound rule.
#pragma once

#include "runtime/ports.h"

#include <string>

namespace tb {

class Engine;

class Sounds {
  public:
    explicit Sounds(Engine& e) : e_(e) {}
    // An effect plays only while the sound option is "on".
    void play(const std::string& name);
    // The start-up banner's sparkle plays whatever the option says.
    void play_always(const std::string& name);
    // The tune is opened whatever the option says; every other command is
    // sent only while the sound is on.
    void tune(TuneCommand command);

  private:
    Engine& e_;
};

} // namespace tb
