// midi.h: builds Standard MIDI Files (format 1) from timed events.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace sg {

class MidiTrack {
  public:
    explicit MidiTrack(std::string name);

    void tempo(std::uint32_t tick, double bpm);
    void time_signature(std::uint32_t tick, int numerator, int denominator_power);
    void program(std::uint32_t tick, int channel, int program);
    void controller(std::uint32_t tick, int channel, int number, int value);
    void note(std::uint32_t tick, std::uint32_t length, int channel, int key, int velocity);
    // Ends the track at `tick` exactly, so a looping player comes back in time.
    void end(std::uint32_t tick);

    std::string bytes() const; // the MTrk chunk

  private:
    struct Event {
        std::uint32_t tick;
        int order; // note-offs before anything else on the same tick
        std::string data;
    };
    void add(std::uint32_t tick, int order, std::string data);

    std::vector<Event> events_;
    std::uint32_t end_ = 0;
};

void write_midi(const std::filesystem::path& path, int ticks_per_quarter,
                const std::vector<MidiTrack>& tracks);

} // namespace sg
