// midi.cpp: Standard MIDI File writer.
#include "midi.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>

namespace sg {
namespace {

// Seven bits per byte, most significant group first, with the high bit set on every byte but the
// last. 200 becomes 0x81 0x48, and 0 becomes a single 0x00.
std::string variable_length(std::uint32_t value) {
    std::string out(1, static_cast<char>(value & 0x7f));
    while ((value >>= 7) != 0)
        out.insert(out.begin(), static_cast<char>(0x80 | (value & 0x7f)));
    return out;
}

// Only the low `bytes` bytes of value are written, most significant first; higher bits are
// dropped.
std::string big_endian(std::uint32_t value, int bytes) {
    std::string out;
    for (int i = bytes - 1; i >= 0; --i)
        out += static_cast<char>((value >> (8 * i)) & 0xff);
    return out;
}

char byte(int value) {
    return static_cast<char>(value & 0xff);
}

} // namespace

MidiTrack::MidiTrack(std::string name) {
    // A track-name meta event at tick 0, with the name's length in variable-length form.
    add(0, 1,
        std::string{byte(0xff), byte(0x03)} + variable_length(static_cast<std::uint32_t>(name.size())) +
            name);
}

void MidiTrack::add(std::uint32_t tick, int order, std::string data) {
    events_.push_back({tick, order, std::move(data)});
    // end_ follows the latest event so end() can refuse to cut a track short.
    end_ = std::max(end_, tick);
}

void MidiTrack::tempo(std::uint32_t tick, double bpm) {
    // Tempo is stored as microseconds per quarter note in three bytes; 120 bpm gives 500000.
    const auto micros = static_cast<std::uint32_t>(std::lround(60'000'000.0 / bpm));
    add(tick, 1, std::string{byte(0xff), byte(0x51), byte(0x03)} + big_endian(micros, 3));
}

void MidiTrack::time_signature(std::uint32_t tick, int numerator, int denominator_power) {
    // The denominator is given as a power of two, so 4/4 is numerator 4, power 2. The last two
    // bytes fill the clocks-per-click and thirty-seconds-per-quarter fields.
    add(tick, 1,
        {byte(0xff), byte(0x58), byte(0x04), byte(numerator), byte(denominator_power), byte(24), byte(8)});
}

void MidiTrack::program(std::uint32_t tick, int channel, int program) {
    // channel is OR'd into the low nibble of the status byte, so it must be 0 to 15.
    add(tick, 1, {byte(0xc0 | channel), byte(program)});
}

void MidiTrack::controller(std::uint32_t tick, int channel, int number, int value) {
    add(tick, 1, {byte(0xb0 | channel), byte(number), byte(value)});
}

void MidiTrack::note(std::uint32_t tick, std::uint32_t length, int channel, int key, int velocity) {
    // Note-ons sort last on their tick and note-offs first, so a note that ends where the same key
    // starts again is released before it is struck again.
    add(tick, 2, {byte(0x90 | channel), byte(key), byte(velocity)});
    add(tick + length, 0, {byte(0x80 | channel), byte(key), byte(0)});
}

void MidiTrack::end(std::uint32_t tick) {
    // A tick later than the last event pads the track with silence before its end.
    if (tick < end_)
        throw std::logic_error("a track cannot end before its last event");
    end_ = tick;
}

std::string MidiTrack::bytes() const {
    std::vector<Event> sorted = events_;
    // The sort is stable, so events with equal tick and order keep the order in which they were
    // added.
    std::stable_sort(sorted.begin(), sorted.end(), [](const Event& a, const Event& b) {
        return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
    });
    std::string body;
    std::uint32_t now = 0;
    for (const Event& event : sorted) {
        // Sorting by tick keeps every delta non-negative.
        body += variable_length(event.tick - now) + event.data;
        now = event.tick;
    }
    // The end-of-track meta event lands at end_, which is never before the last event.
    body += variable_length(end_ - now) + std::string{byte(0xff), byte(0x2f), byte(0x00)};
    return "MTrk" + big_endian(static_cast<std::uint32_t>(body.size()), 4) + body;
}

void write_midi(const std::filesystem::path& path, int ticks_per_quarter,
                const std::vector<MidiTrack>& tracks) {
    // Header chunk: length 6, format 1, track count and ticks per quarter note, each big-endian.
    std::string out = "MThd" + big_endian(6, 4) + big_endian(1, 2) +
                      big_endian(static_cast<std::uint32_t>(tracks.size()), 2) +
                      big_endian(static_cast<std::uint32_t>(ticks_per_quarter), 2);
    for (const MidiTrack& track : tracks)
        out += track.bytes();
    std::ofstream file(path, std::ios::binary);
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    // The stream is checked once after writing, which catches both a failed open and a failed
    // write.
    if (!file)
        throw std::runtime_error("cannot write " + path.string());
}

} // namespace sg
