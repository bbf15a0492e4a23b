// strip.cpp: stops, nudges and spun-in windows.
#include "reels/strip.h"

#include <stdexcept>

namespace tb {

const StripStop& strip_stop(int k) {
    if (k < 1 || k > stops_per_reel)
        throw std::out_of_range("no reel stop " + std::to_string(k));
    return reel_strip[static_cast<std::size_t>(k - 1)];
}

int nudged_stop(int k) {
    return k <= 1 ? stops_per_reel : k - 1;
}

std::string spun_in_window(const std::string& key, int reel) {
    struct Row {
        const char* key;
        const char* window[3];
    };
    // The spun-in symbol sits on the line of a fixed window, which is not
    // always the same window on each reel.
    static constexpr Row rows[] = {
        {"cherry", {"bcm", "bcm", "bcm"}}, {"bell", {"cbp", "cbp", "cbp"}},
        {"rseven", {"msp", "psc", "psc"}}, {"bseven", {"psb", "psb", "bsm"}},
        {"pound", {"bps", "bps", "spc"}},  {"melon", {"cmp", "sms", "sms"}},
        {"bar", {"pbs", "sbc", "pbs"}},
    };
    for (const auto& r : rows)
        if (key == r.key && reel >= 1 && reel <= 3)
            return r.window[reel - 1];
    return "";
}

} // namespace tb
