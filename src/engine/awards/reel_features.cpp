// reel_features.cpp: Seven Spinner, Pick a Win, Win Streak and Win Spins.
#include "awards/reel_features.h"

#include "core/concat.h"
#include "core/money.h"
#include "engine.h"

namespace tb {

namespace {
// Interval of the four main-window start timers.
constexpr Millis start_interval = 200;
// Each start tick counts feature_start_step up to this step before it spins; the step goes back to
// 1 when it does.
constexpr int spin_step = 8;
constexpr int full_picks = 5;

// Each face pairs a window picture with the line symbol that reel_stopped writes for its reel.
constexpr ReelFace pound_bps{"bps", "pound"}, pound_mps{"mps", "pound"}, pound_spc{"spc", "pound"},
    pound_cpb{"cpb", "pound"};
constexpr ReelFace cherry_bcm{"bcm", "cherry"}, cherry_pcb{"pcb", "cherry"}, cherry_scp{"scp", "cherry"};
constexpr ReelFace melon_cmp{"cmp", "melon"}, melon_sms{"sms", "melon"};
constexpr ReelFace bseven_psb{"psb", "bseven"}, bseven_bsm{"bsm", "bseven"};
constexpr ReelFace bar_pbs{"pbs", "bar"}, bar_sbc{"sbc", "bar"};
constexpr ReelFace rseven_psc{"psc", "rseven"}, rseven_msp{"msp", "rseven"};
constexpr ReelFace bell_cbp{"cbp", "bell"};
} // namespace

// Seven Spinner pays 100, 400 or 800 pence; luckysevens_tick draws the row according to the payout
// percentage.
const std::array<ReelOutcome, 3> sevenspinner_outcomes = {{
    {{rseven_psc, rseven_msp, bseven_psb}, 100},
    {{bseven_psb, bseven_psb, bseven_bsm}, 400},
    {{rseven_psc, rseven_msp, rseven_psc}, 800},
}};

// The eighth pick shows three bells and pays what three bells pay in Win Spins.
const std::array<ReelOutcome, 8> pickawin_outcomes = {{
    {{pound_bps, pound_mps, pound_spc}, 100},
    {{cherry_bcm, cherry_pcb, cherry_scp}, 200},
    {{melon_cmp, melon_cmp, melon_cmp}, 300},
    {{bseven_psb, bseven_psb, bseven_bsm}, 400},
    {{bar_pbs, bar_sbc, bar_pbs}, 500},
    {{bar_pbs, bar_sbc, bar_pbs}, 500},
    {{rseven_msp, rseven_msp, bseven_psb}, 800},
    {{bell_cbp, bell_cbp, bell_cbp}, 1500},
}};

// Win Streak draws among all seven rows whatever the payout percentage.
const std::array<ReelOutcome, 7> winstreak_outcomes = {{
    {{pound_bps, pound_mps, pound_spc}, 100},
    {{cherry_bcm, cherry_pcb, cherry_scp}, 200},
    {{melon_cmp, melon_cmp, melon_cmp}, 300},
    {{bseven_psb, bseven_psb, bseven_bsm}, 400},
    {{bar_pbs, bar_sbc, bar_pbs}, 500},
    {{bar_pbs, bar_sbc, bar_pbs}, 500},
    {{rseven_msp, rseven_msp, rseven_msp}, 800},
}};

// Win Spins rows; winspins_spin passes the draw a bound that falls as the payout percentage rises.
const std::array<ReelOutcome, 8> winspins_outcomes = {{
    {{pound_bps, pound_cpb, pound_mps}, 100},
    {{cherry_scp, cherry_bcm, cherry_scp}, 200},
    {{melon_cmp, melon_sms, melon_cmp}, 300},
    {{bseven_psb, bseven_psb, bseven_psb}, 400},
    {{bar_sbc, bar_sbc, bar_pbs}, 500},
    {{bar_sbc, bar_sbc, bar_pbs}, 500},
    {{rseven_psc, rseven_psc, rseven_psc}, 800},
    {{bell_cbp, bell_cbp, bell_cbp}, 1500},
}};

// Each intro takes a board title and an action that names the award, sets the main display and
// hands over to its start timer through leave_board.
ReelFeatures::ReelFeatures(Engine& e)
    : intro_sevenspinner(e, "start_sevenspinner", "  * TAKEN SEVEN SPINNER *",
                         [this] {
                             e_.display.show("     * SEVEN SPINNER *");
                             // The feature's win starts from nothing; of the four, only Win Spins
                             // keeps the win it was entered with.
                             e_.money.set_win(Pence{});
                             e_.m.award_name = "luckysevens";
                             leave_board(start_luckysevens);
                         }),
      intro_pickawin(e, "start_pickawin", "      TAKEN PICK A WIN",
                     [this] {
                         e_.m.award_name = "pickawin";
                         // Clears a STOP press left from before, which pickawin_tick would
                         // otherwise read as a kept pick and end the award.
                         e_.main.pick_taken = false;
                         e_.display.show("       * PICK A WIN *");
                         e_.money.set_win(Pence{});
                         picks_left = full_picks;
                         leave_board(start_pickawin);
                     }),
      intro_winstreak(e, "start_winstreak", "      TAKEN WIN STREAK",
                      [this] {
                          e_.display.show("     NOW WERE STREAKING");
                          e_.money.set_win(Pence{});
                          e_.m.award_name = "winstreak";
                          leave_board(start_winstreak);
                      }),
      intro_winspins(e, "start_winspins", "      TAKEN WIN SPINS",
                     [this] {
                         // The win the board was entered with stays until the first spin.
                         e_.display.show("       * WIN SPINS *");
                         e_.m.award_name = "winspins";
                         leave_board(start_winspins);
                     }),
      start_luckysevens(e.scheduler, "start_luckysevens", start_interval),
      start_pickawin(e.scheduler, "start_pickawin", start_interval),
      start_winstreak(e.scheduler, "start_winstreak", start_interval),
      start_winspins(e.scheduler, "start_winspins", start_interval), e_(e) {
    start_luckysevens.on_tick([this] { luckysevens_tick(); });
    start_pickawin.on_tick([this] { pickawin_tick(); });
    start_winstreak.on_tick([this] { winstreak_tick(); });
    start_winspins.on_tick([this] { winspins_tick(); });
    // Only the intro timers are stopped; the start timers, which leave_board starts before the
    // board unloads, are left alone.
    e.award_hooks.provide_unload([this] {
        for (Timer* t : {&intro_sevenspinner.timer, &intro_pickawin.timer, &intro_winstreak.timer,
                         &intro_winspins.timer})
            t->stop();
    });
}

// The reel timers count as well, so a spin still turning keeps the feature running after its start
// timer has stopped.
bool ReelFeatures::running() const {
    const Spin& spin = e_.spin;
    return start_luckysevens.enabled() || start_pickawin.enabled() || start_winstreak.enabled() ||
           start_winspins.enabled() || spin.spinreel1.enabled() || spin.spinreel2.enabled() ||
           spin.spinreel3.enabled();
}

void ReelFeatures::leave_board(Timer& main_start) {
    e_.feature.award_step = 0;
    // The main window's timer starts before the board unloads, so the award carries on once the
    // board is gone.
    main_start.start();
    e_.board.unload();
    // Closing the board lights START when no win is left; the award still runs.
    e_.main_form.start.enabled = false;
}

// The draw is made; the three reels turn onto it one after another.
void ReelFeatures::spin_outcome() {
    e_.pay_table.release_holds();
    // Only reel 1 starts here; reel_stopped starts each following reel when the one before it
    // stops.
    e_.main.spin_frame = 1;
    e_.spin.spinreel1.start();
}

void ReelFeatures::luckysevens_tick() {
    // The step lives in e_.main and is shared by all four start ticks; each sets it back to 1 when
    // it spins.
    int& step = e_.main.feature_start_step;
    MainForm& f = e_.main_form;
    if (step == 1)
        e_.display.show("     * SEVEN SPINNER *");
    if (step != spin_step) {
        ++step;
        return;
    }
    f.transfer.enabled = true;
    step = 1;
    start_luckysevens.stop();
    f.start.enabled = false;
    const Single pp = e_.m.payout_percent;
    // A higher payout percentage narrows the draw: at 80 the bound is 2, and above 85 the outcome
    // is always row 1, 100 pence.
    feature_outcome = static_cast<int>(pp <= 75 ? e_.random.draw(3) : pp <= 85 ? e_.random.draw(2) : 1);
    spin_outcome();
    f.stopper.enabled = false;
}

void ReelFeatures::pickawin_tick() {
    int& step = e_.main.feature_start_step;
    e_.main_form.start.enabled = false;
    // While the timer counts toward the next pick, a kept pick or an empty pick count ends Pick a
    // Win before any further spin.
    if (step >= 1 && step <= 7 && (e_.main.pick_taken || picks_left == 0)) {
        end_pickawin();
        return;
    }
    if (step != spin_step) {
        ++step;
        return;
    }
    step = 1;
    start_pickawin.stop();
    pick();
    // Unlike the other feature spins, the stopper is lit here so STOP can keep the pick.
    e_.main_form.stopper.enabled = true;
}

void ReelFeatures::pick() {
    e_.main_form.start.enabled = false;
    // Shown before the count drops, so the first pick reads 5 and leaves picks_left at 4.
    e_.display.show(concat({"  YOU HAVE ", std::to_string(picks_left), " PICKS LEFT"}));
    const Single pp = e_.m.payout_percent;
    // The bound falls as the payout percentage rises: 78 gives 6, 95 gives 3.
    const int n = pp <= 70 ? 8 : pp <= 75 ? 7 : pp <= 80 ? 6 : pp <= 90 ? 4 : 3;
    pick_result = static_cast<int>(e_.random.draw(n));
    --picks_left;
    spin_outcome();
}

void ReelFeatures::end_pickawin() {
    MainForm& f = e_.main_form;
    f.start.enabled = true;
    f.transfer.enabled = true;
    f.stopper.enabled = false;
    // The win is sent to the bank, and the step and pick flag are reset for a later Pick a Win.
    e_.money.wintobank.start();
    start_pickawin.stop();
    e_.main.feature_start_step = 1;
    e_.main.pick_taken = false;
}

bool ReelFeatures::stop_pressed() {
    // Any other award leaves STOP to the caller; for Pick a Win the flag set here is read by
    // finish and pickawin_tick to end the award.
    if (e_.m.award_name != "pickawin")
        return false;
    e_.sounds.play("yeah");
    e_.main.pick_taken = true;
    return true;
}

void ReelFeatures::winstreak_tick() {
    int& step = e_.main.feature_start_step;
    MainForm& f = e_.main_form;
    f.start.enabled = false;
    if (step == 1)
        e_.display.show("      * WIN STREAK *");
    if (step != spin_step) {
        ++step;
        return;
    }
    f.transfer.enabled = true;
    step = 1;
    start_winstreak.stop();
    // The streak's draw pays no heed to the payout percentage.
    feature_outcome = static_cast<int>(e_.random.draw(7));
    spin_outcome();
    f.stopper.enabled = false;
}

void ReelFeatures::winspins_tick() {
    // Unlike the other start ticks, no title is shown while counting.
    int& step = e_.main.feature_start_step;
    e_.main_form.start.enabled = false;
    if (step != spin_step) {
        ++step;
        return;
    }
    step = 1;
    start_winspins.stop();
    winspins_spin();
    e_.main_form.stopper.enabled = false;
}

void ReelFeatures::winspins_spin() {
    e_.main_form.start.enabled = false;
    const Single pp = e_.m.payout_percent;
    // The first test is strict, so 70 falls in the second band and gets 6; 81 gets 4 and 95 gets
    // 2.
    const int n = pp < 70 ? 8 : pp <= 80 ? 6 : pp <= 82 ? 4 : pp <= 90 ? 3 : 2;
    feature_outcome = static_cast<int>(e_.random.draw(n));
    spin_outcome();
    // No hold offer follows the spins.
    e_.main.holds_offered = false;
}

template <std::size_t N> static const ReelOutcome* row_of(const std::array<ReelOutcome, N>& rows, int n) {
    // Outcome numbers are 1-based; 0, which feature_outcome and pick_result hold before any draw,
    // or any number past N gives no row.
    return n >= 1 && n <= static_cast<int>(N) ? &rows[static_cast<std::size_t>(n - 1)] : nullptr;
}

const ReelOutcome* ReelFeatures::outcome() const {
    const std::string& key = e_.m.award_name;
    if (key == "luckysevens")
        return row_of(sevenspinner_outcomes, feature_outcome);
    // Pick a Win reads pick_result; the other three awards read feature_outcome.
    if (key == "pickawin")
        return row_of(pickawin_outcomes, pick_result);
    if (key == "winstreak")
        return row_of(winstreak_outcomes, feature_outcome);
    if (key == "winspins")
        return row_of(winspins_outcomes, feature_outcome);
    return nullptr;
}

void ReelFeatures::reel_stopped(int reel) {
    const std::string& key = e_.m.award_name;
    // A spin stopped for any other award is left to other code.
    if (key != "luckysevens" && key != "pickawin" && key != "winstreak" && key != "winspins")
        return;
    const ReelOutcome* row = outcome();
    // With no row the reel keeps what it stopped on, but the next reel still starts and finish
    // still runs.
    if (row) {
        // reel must be 1..3, as it indexes the outcome's three faces.
        const ReelFace& face = row->reels[static_cast<std::size_t>(reel - 1)];
        e_.main_form.reel(reel).picture = face.window;
        e_.reels.line_symbol(reel) = face.symbol;
    }
    if (reel < 3) {
        e_.spin.spinreel(reel + 1).start();
        return;
    }
    finish(row);
}

void ReelFeatures::finish(const ReelOutcome* row) {
    MachineState& m = e_.m;
    MainForm& f = e_.main_form;
    // Each spin's outcome becomes the current win; Win Spins keeps its running total apart in
    // winspins_total.
    if (row)
        e_.money.set_win(Pence{row->pence});
    const std::string& key = m.award_name;
    if (key == "luckysevens") {
        e_.money.wintobank.start();
    } else if (key == "winstreak") {
        // The streak's total gathers each win before it goes to the bank.
        m.winstreak_total += m.win_amount;
        e_.money.wintobank.start();
    } else if (key == "pickawin") {
        // Another pick starts only if STOP was not pressed and picks remain; otherwise
        // end_pickawin banks the win.
        if (!e_.main.pick_taken && picks_left > 0)
            start_pickawin.start();
        else
            end_pickawin();
    } else {
        // reel_stopped returns early for other awards, so this branch is Win Spins. Integer
        // division keeps whole pounds: 1500 pence adds 15, 100 adds 1.
        if (row)
            winspins_total = static_cast<int>(winspins_total + row->pence / 100);
        e_.display.show(concat({"           ", e_.display.money(pounds(winspins_total))}));
        --m.winspins_count;
        // When the spins run out, the pound total becomes the win and is banked, and the total is
        // reset for a later Win Spins.
        if (m.winspins_count <= 0) {
            f.transfer.enabled = true;
            f.stopper.enabled = false;
            e_.money.set_win(pounds(winspins_total));
            winspins_total = 0;
            e_.money.wintobank.start();
        } else {
            start_winspins.start();
        }
        e_.money.recompute_payout();
    }
}

} // namespace tb
