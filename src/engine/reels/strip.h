// strip.h: the reel strip, the same sixteen stops on all three reels.
#pragma once

#include <array>
#include <string>

namespace tb {

struct StripStop {
    const char* window;      // the reel window's picture: symbols above, on and below the line
    const char* line_symbol; // the symbol key on the win line
    int trail_value;         // what the number trail adds when the reel stops here
};

constexpr int stops_per_reel = 16;

// Index 0 is stop 1.
inline constexpr std::array<StripStop, stops_per_reel> reel_strip = {{
    {"cbp", "bell", 0},
    {"bps", "pound", 0},
    {"psb", "bseven", 0},
    {"sbc", "bar", 1},
    {"bcm", "cherry", 3},
    {"cmp", "melon", 0},
    {"mps", "pound", 0},
    {"psc", "rseven", 0},
    {"scp", "cherry", 3},
    {"cpb", "pound", 0},
    {"pbs", "bar", 1},
    {"bsm", "bseven", 0},
    {"sms", "melon", 0},
    {"msp", "rseven", 2},
    {"spc", "pound", 0},
    {"pcb", "cherry", 0},
}};

// The stop k (1..16).
const StripStop& strip_stop(int k);

// A nudge brings the symbol above the line onto it: stop k becomes k-1, and 1 becomes 16.
int nudged_stop(int k);

// The window a reel shows when the machine spins symbol `key` in on reel 1..3;
// "" for a key that is not a symbol.
std::string spun_in_window(const std::string& key, int reel);

// The reel windows' blur pictures while a reel turns.
inline const std::array<std::string, 4> blur_pictures = {"effect1", "effect2", "effect3", "effect4"};

} // namespace tb
