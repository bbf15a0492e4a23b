// fuzz_state_files.cpp: any bytes as game.dat and as hscore.dat are read
// with exact values or refused naming a line of the file.
#include "core/state_files.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

int lines_in(const std::string& bytes) {
    int n = 1;
    for (char c : bytes)
        n += c == '\n' || c == '\r'; // a lone CR ends a line too
    return n;
}

// game.dat is read as the file holds it, its amounts as Singles.
struct Values {
    tb::MachineState m;
    tb::GameDat d;
};

void check(const std::string& bytes, bool hscore) {
    Values m;
    auto decode = [&](const std::string& b, Values& into) {
        return hscore ? tb::decode_hscore(b, into.m) : tb::decode_game(b, into.d);
    };
    auto encode = [&](const Values& from) {
        return hscore ? tb::encode_hscore(from.m) : tb::encode_game(from.d);
    };
    if (auto error = decode(bytes, m)) {
        // Refused: on a line the file has, with a message that can be shown whole.
        if (error->line < 1 || error->line > lines_in(bytes) + 1 || error->what.empty() ||
            error->what.find('\0') != std::string::npos || error->what.size() > 400)
            std::abort();
        return;
    }
    // Accepted: what it read is what the machine writes back and reads again.
    const std::string written = encode(m);
    Values again;
    if (decode(written, again) || encode(again) != written)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    check(bytes, false);
    check(bytes, true);
    return 0;
}
