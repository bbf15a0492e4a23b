// fuzz_replay.cpp: any bytes as a replay file are read whole and exactly, or
// refused naming a line of the file.
#include "runtime/replay.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    auto read = tb::read_replay(bytes);
    if (auto* error = std::get_if<tb::DatError>(&read)) {
        int lines = 1;
        for (char c : bytes)
            lines += c == '\n';
        if (error->line < 1 || error->line > lines + 1 || error->what.empty() ||
            error->what.find('\0') != std::string::npos || error->what.size() > 400)
            std::abort();
        return 0;
    }
    const tb::Replay& r = std::get<tb::Replay>(read);
    // Accepted: writing it gives a file that reads back the same.
    auto again = tb::read_replay(tb::write_replay(r));
    const tb::Replay* r2 = std::get_if<tb::Replay>(&again);
    if (!r2 || r2->events != r.events || r2->files != r.files || r2->seed != r.seed ||
        r2->digest != r.digest || r2->setup != r.setup)
        std::abort();
    return 0;
}
