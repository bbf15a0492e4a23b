// play.h: driving a bench through plays: press, then let the machine run
// until it waits for the player again.
#pragma once

#include "fakes.h"

#include <initializer_list>
#include <stdexcept>

namespace tbtest {

// Something the player must wait for: a spin, a spin-in, a payout, a transfer.
inline bool machine_busy(tb::Engine& e) {
    return e.spin.reelspin1.enabled() || e.spin.reelspin2.enabled() || e.spin.reelspin3.enabled() ||
           e.holds.start_spin_in.enabled() || e.money.wintobank.enabled() ||
           e.money.banktocredits.enabled() || e.trail.numbers2.enabled();
}

inline void settle(Bench& b) {
    for (int ticks = 0; machine_busy(b.e()); ++ticks) {
        if (ticks > 100000)
            throw std::logic_error("the machine never came to rest");
        b.e().scheduler.run_next();
    }
}

// A started bench whose reels have spun once, so every later spin starts at frame 1.
inline void start_bench(Bench& b) {
    if (!b.start())
        throw std::logic_error("start-up failed");
    b.e().main.spin_frame = 1;
}

// Presses START with the given draws scripted and plays until the machine rests.
inline void press_start(Bench& b, std::initializer_list<int> draws) {
    b.random.push(draws);
    b.e().mouse_down("Main", "start");
    settle(b);
}

// Puts reel n on stop k as if it had stopped there.
inline void put_reel(Bench& b, int n, int k) {
    b.e().reels.stop_reel_on(n, k);
}

// The bank and credit line: the credit starts in column 22.
inline std::string money_line(const std::string& bank, const std::string& credits) {
    return " " + bank + std::string(20 - bank.size(), ' ') + credits;
}

inline int count(const std::vector<std::string>& v, const std::string& what) {
    int c = 0;
    for (const auto& s : v)
        c += s == what;
    return c;
}

} // namespace tbtest
