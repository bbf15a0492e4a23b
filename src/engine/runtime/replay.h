// replay.h: a run of the machine as a line-based text file.
//
// The machine is deterministic given its seed, its state files and the
// timeline of inputs and time advances; a replay file holds exactly those,
// so a run can be played again and must end in the same state. The format
// is described in docs/REPLAY.md.
#pragma once

#include "core/datfile.h"
#include "runtime/scheduler.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace tb {

struct ReplayEvent {
    enum class Kind {
        advance,    // time: ms
        mouse_down, // form, control
        click,      // form, control
        menu,       // form, control (the entry)
        close,      // form
        activate,   // form
        deactivate, // form
        enter,      // form
        type,       // form, control, text (the box's whole text)
        answer,     // yes: the answer to the next question the machine asks
        fetch,      // yes (ok or not), text (the body, or the error)
        realtime,   // time as the desktop game's clock moves it: ms
    };
    Kind kind = Kind::advance;
    Millis ms = 0;
    std::string form, control, text;
    bool yes = false;
    friend bool operator==(const ReplayEvent&, const ReplayEvent&) = default;

    // An input of the player's in a window.
    static ReplayEvent input(Kind kind, std::string form = {}, std::string control = {},
                             std::string text = {}) {
        ReplayEvent ev;
        ev.kind = kind;
        ev.form = std::move(form);
        ev.control = std::move(control);
        ev.text = std::move(text);
        return ev;
    }
    // A step of time: `advance` or `realtime`.
    static ReplayEvent step(Kind kind, Millis ms) {
        ReplayEvent ev;
        ev.kind = kind;
        ev.ms = ms;
        return ev;
    }
};

// What the front end sets on the machine before it starts, besides the
// seed: each of these changes what the machine does or shows.
struct MachineSetup {
    Millis time_of_day = 0;   // at the start, for the whole-second waits
    char decimal_point = '.'; // of money on the displays
    std::string site;         // the update site; empty for none
    friend bool operator==(const MachineSetup&, const MachineSetup&) = default;
};

class Engine;
// Sets up a machine that has not started yet.
void prepare_machine(Engine& e, const MachineSetup& setup);

struct Replay {
    std::string version; // the game's version that wrote it
    std::uint64_t seed = 0;
    MachineSetup setup;
    std::map<std::string, std::string> files; // the state files it started from
    std::vector<ReplayEvent> events;
    std::string digest; // the machine's state at the end; empty when not known
};

inline const std::string replay_version = "2.03";
// A replay file is a few lines per input: this is far beyond any real one.
constexpr std::size_t largest_replay_file = 1024u * 1024 * 1024;

std::string write_replay(const Replay& r);
// The same in pieces, for a run written as it goes: the lines before the
// first input, one input's line, and the end line.
std::string replay_head(const Replay& r);
std::string replay_line(const ReplayEvent& e);
std::string replay_tail(const std::string& digest);
// The replay, or what is wrong with the file and on which line.
std::variant<Replay, DatError> read_replay(const std::string& bytes);

// The machine's whole state in one hex word: money, the state files' values,
// the clock, every window's controls and the running timers. `launches`
// counts the starts of the machine in the run.
std::string machine_digest(Engine& e, long launches);

} // namespace tb
