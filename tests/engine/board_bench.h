// board_bench.h: opening the feature board on a bench and playing on it.
#pragma once

#include "play.h"

#include <functional>
#include <string>
#include <vector>

namespace tbtest {

// Opens the board as the main window's hand-over does, with the opening's
// draws: the die, the losing layout, and (unless the win is 15.00) the lucky draw.
inline void open_board(Bench& b, tb::Pence win, tb::FeatureMode mode, std::initializer_list<int> draws) {
    tb::Engine& e = b.e();
    e.m.win_amount = win;
    e.m.feature_mode = mode;
    b.random.push(draws);
    e.board.open();
}

// Runs the clock tick by tick until `done`; throws when it never comes.
inline void run_until(Bench& b, const std::function<bool()>& done, int limit = 20000) {
    for (int ticks = 0; !done(); ++ticks) {
        if (ticks > limit || !b.e().scheduler.run_next())
            throw std::logic_error("the awaited state never came");
    }
}

// Every text the board's display line shows from now until `done`, in order,
// each change once.
inline std::vector<std::string> board_texts_until(Bench& b, const std::function<bool()>& done) {
    std::vector<std::string> texts;
    tb::Engine& e = b.e();
    std::string last = e.feature_form.displayline.text;
    run_until(b, [&] {
        if (e.feature_form.displayline.text != last) {
            last = e.feature_form.displayline.text;
            texts.push_back(last);
        }
        return done();
    });
    return texts;
}

inline bool lit(const tb::Control& lamp) {
    return lamp.back == tb::Rgb{255, 0, 0};
}

} // namespace tbtest
