// reels.cpp: reel stops, windows and line symbols.
#include "reels/reels.h"

#include "engine.h"
#include "reels/strip.h"

namespace tb {

// Any n other than 1 or 2 falls through to reel 3's stop, and line_symbol below does the same.
Integer& Reels::stop(int n) {
    return n == 1 ? e_.m.reel1_stop : n == 2 ? e_.m.reel2_stop : e_.m.reel3_stop;
}

std::string& Reels::line_symbol(int n) {
    return n == 1 ? e_.m.line_symbol1 : n == 2 ? e_.m.line_symbol2 : e_.m.line_symbol3;
}

// strip_stop throws for k outside 1..16 before anything is assigned, so a bad stop leaves the reel
// as it was.
void Reels::set_reel(int n, int k) {
    const StripStop& s = strip_stop(k);
    stop(n) = static_cast<Integer>(k);
    e_.main_form.reel(n).picture = s.window;
    line_symbol(n) = s.line_symbol;
}

void Reels::stop_reel_on(int n, int k) {
    set_reel(n, k);
    e_.main.trail_value[static_cast<std::size_t>(n - 1)] = static_cast<int>(strip_stop(k).trail_value);
}

// A line symbol that spun_in_window does not know sets an empty picture.
void Reels::show_spun_in(int n) {
    e_.main_form.reel(n).picture = spun_in_window(line_symbol(n), n);
}

} // namespace tb
