// pay_table.cpp: reels_stopped, evaluate_line, release_holds, end_of_game.
#include "reels/pay_table.h"

#include "engine.h"

namespace tb {

namespace {
bool is_seven(const std::string& s) {
    return s == "rseven" || s == "bseven";
}
} // namespace

Pence line_win(const std::string& s1, const std::string& s2, const std::string& s3) {
    for (const PayLine& row : pay_table) {
        const bool matches = row.symbol
                                 ? s1 == row.symbol && s2 == row.symbol && s3 == row.symbol
                                 : is_seven(s1) && is_seven(s2) && is_seven(s3) && !(s1 == s2 && s2 == s3);
        if (matches)
            return row.win;
    }
    return Pence{};
}

void PayTable::reels_stopped() {
    MainState& s = e_.main;
    for (std::size_t i = 0; i < 3; ++i)
        s.trail_position = static_cast<int>(
            s.trail_position + (s.held(static_cast<int>(i) + 1) ? s.held_trail[i] : s.trail_value[i]));
    e_.display.show_bank_credits();
    e_.main_form.transfer.enabled = true;
    release_holds();
    evaluate_line();
    // Only a spin that took a stake counts one: a Respin from the bonus game
    // is free, and so is a spin-in that New game interrupted.
    if (e_.spin.take_paid_spin())
        e_.money.update_totals();
    if (e_.m.win_amount == Pence{})
        e_.trail.advance_trail();
    else
        end_of_game();
}

void PayTable::release_holds() {
    e_.main.holds_offered = false;
    for (int n = 1; n <= 3; ++n) {
        e_.main.hold_state(n) = false;
        e_.main_form.hold(n).picture = "holdpicdark";
    }
}

void PayTable::evaluate_line() {
    MachineState& m = e_.m;
    if (const Pence win = line_win(m.line_symbol1, m.line_symbol2, m.line_symbol3); win > Pence{})
        e_.money.award_win(win);
    if (m.win_amount >= pounds(1)) {
        e_.main.pair_hold_count = 0;
        m.feature_mode = FeatureMode::hilo;
        e_.feature_start.start();
    }
}

void PayTable::end_of_game() {
    MainForm& f = e_.main_form;
    const Pence credits = e_.main.credits;
    e_.trail.hold_trail();
    if (credits > Pence{}) {
        e_.holds.offer_holds();
        e_.nudges.offer_nudges();
    }
    if (money::empty_machine(e_.m, e_.main))
        e_.attract.watch();
    // A credit below one stake cannot play: START stays dark rather than lit and dead.
    if (money::can_stake(credits)) {
        // START stays dark while a win is paid or shown off on its way to the board.
        if (!e_.money.wintobank.enabled() && !e_.feature_start.feature_start.enabled())
            f.start.enabled = true;
    } else {
        f.start.picture = "startpicdark";
    }
}

} // namespace tb
