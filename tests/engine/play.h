// play.h: driving a bench through plays: press, then let the machine run
// until it waits for the player again.
#pragma once

#include "fakes.h"

#include <initializer_list>
#include <stdexcept>

namespace tbtest {

// Something the player must wait for: a spin, a spin-in, a payout, a
// transfer, the light show before the feature board, the board itself.
inline bool machine_busy(tb::Engine& e) {
    return e.spin.reelspin1.enabled() || e.spin.reelspin2.enabled() || e.spin.reelspin3.enabled() ||
           e.holds.start_spin_in.enabled() || e.money.wintobank.enabled() ||
           e.money.banktocredits.enabled() || e.trail.numbers2.enabled() ||
           e.feature_start.feature_start.enabled() || e.feature_form.loaded;
}

// The draws of the feature board's opening: the die shows 3, the first
// losing layout goes on the reels, and the board is not a lucky one.
inline void script_board_opening(Bench& b) {
    b.random.push({3, 1, 1});
}

// One step of a player who collects every gamble at once; false when the
// machine has come to rest.
inline bool settle_step(Bench& b) {
    tb::Engine& e = b.e();
    if (!machine_busy(e))
        return false;
    if (e.feature_start.feature_start.enabled() && e.main.feature_start_step >= 28) {
        script_board_opening(b);
        while (e.feature_start.feature_start.enabled())
            e.scheduler.run_next();
        return true;
    }
    if (e.feature_form.loaded && e.m.feature_mode == tb::FeatureMode::hilo &&
        e.feature_form.featurecollect->enabled)
        e.mouse_down("Feature", "featurecollect");
    e.scheduler.run_next();
    return true;
}

// Plays on until the machine rests; a win on the feature board is collected.
inline void settle(Bench& b) {
    for (int ticks = 0; settle_step(b); ++ticks) {
        if (ticks > 100000)
            throw std::logic_error("the machine never came to rest");
    }
}

// Plays on until the win has come back from the board and its payout starts.
inline void until_payout(Bench& b) {
    for (int ticks = 0; !b.e().money.wintobank.enabled(); ++ticks) {
        if (ticks > 100000 || !settle_step(b))
            throw std::logic_error("no payout started");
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
