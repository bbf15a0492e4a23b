// monkey.h: seeded random input over every window, with the invariants
// checked after each event, and the replay of a recorded run.
#pragma once

#include <cstdint>
#include <string>

namespace tbsim {

struct MonkeyOptions {
    long events = 100000;
    std::uint64_t seed = 1;
    // Written when an invariant breaks; when empty, a new file in the
    // temporary folder, named on standard error.
    std::string replay_file;
    std::string data_dir;    // start from these files, not the shipped ones
    std::string record_file; // the whole run as a replay, when set
};

// 0 when every invariant held, 1 when one broke (the replay file is written).
int run_monkey(const MonkeyOptions& options);

// Plays a replay file with the same checks; 0 when it ends in the state its
// digest names, 1 when not, 2 when the file is refused.
int run_replay(const std::string& file);

} // namespace tbsim
