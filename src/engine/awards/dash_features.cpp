// dash_features.cpp: Cash Dash, Jackpot Dash and All or Nothing.
#include "awards/dash_features.h"

#include "core/money.h"
#include "engine.h"

#include <array>

namespace tb {

namespace {

// A stop pays win_pence, not the figure shown. For example, a stop on 9.10 pays 1500 pence and one
// on 1.80 pays 200.
struct DashStep {
    const char* shown;
    int win_pence; // what a stop here pays, not the figure shown
};

// Thirty steps run in order and then wrap; none of the second fifteen pays more than 200 pence.
constexpr std::array<DashStep, 30> dash_run = {{
    {"          * 0.20 *", 100},  {"          * 0.80 *", 100},  {"          * 1.00 *", 100},
    {"          * 1.20 *", 200},  {"          * 1.60 *", 200},  {"          * 3.00 *", 300},
    {"          * 3.60 *", 400},  {"          * 4.00 *", 400},  {"          * 6.00 *", 600},
    {"          * 7.00 *", 700},  {"          * 7.20 *", 700},  {"          * 8.00 *", 800},
    {"          * 9.10 *", 1500}, {"          * 9.30 *", 1500}, {"          * 9.80 *", 1500},
    {"          * 0.20 *", 100},  {"          * 0.80 *", 100},  {"          * 1.00 *", 100},
    {"          * 1.20 *", 200},  {"          * 1.80 *", 200},  {"          * 1.40 *", 200},
    {"          * 1.30 *", 200},  {"          * 1.20 *", 200},  {"          * 1.20 *", 200},
    {"          * 0.40 *", 100},  {"          * 0.80 *", 100},  {"          * 0.60 *", 100},
    {"          * 0.20 *", 100},  {"          * 0.40 *", 100},  {"          * 0.50 *", 100},
}};

// The literal is split so that the hex escape ends before the digits that follow; joined, the
// escape would swallow the 1.
constexpr const char* won_a_pound = "     YOU HAVE WON \xC2\xA3"
                                    "1.00";
constexpr const char* jackpot_text = "          JACKPOT";
// At a payout percentage of 80 or less, the lit square decides between the pound and the jackpot.
// Above it, the pound is always paid.
constexpr Single jackpotdash_fair_below = 80; // at most this, the lit square decides
// The money squares from £1 up to £8.
constexpr std::array<int, 6> money_squares = {3, 10, 17, 24, 31, 38};
constexpr Rgb dark_green{0, 128, 0};
constexpr Rgb light_green{128, 255, 128};
constexpr Rgb chase_red{255, 0, 0};
constexpr Rgb black{0, 0, 0};
// The All or Nothing chase runs in steps. Steps 1 to 6 light the money squares red from the bottom
// up, 7 lights the jackpot and 8 darkens it. Steps 9 to 14 blacken the squares from the top down,
// and then the run wraps to 1.
constexpr int chase_jackpot_lit = 7;
constexpr int chase_jackpot_dark = 8;
constexpr int chase_last = 14;

} // namespace

// The Jackpot Dash stop handler is registered under the award name powergamble.
DashFeatures::DashFeatures(Engine& e)
    : start_cashdash(e, "start_cashdash", "    * TAKEN CASH DASH *", [this] { cashdash_start(); }),
      start_jackpotdash(e, "start_jackpotdash", "  * TAKEN JACKPOT DASH *", [this] { jackpotdash_start(); }),
      start_allornothing(e, "start_allornothing", "    TAKEN ALL OR NOTHING",
                         [this] { allornothing_start(); }),
      cashdash(e.scheduler, "cashdash", 100), power_gamble(e.scheduler, "power_gamble", 120),
      allornothing(e.scheduler, "allornothing", 50), e_(e) {
    cashdash.on_tick([this] { cashdash_tick(); });
    power_gamble.on_tick([this] { power_gamble_tick(); });
    allornothing.on_tick([this] { allornothing_tick(); });
    e.award_hooks.provide_stop("CASHdash", [this] { cashdash_stop(); });
    e.award_hooks.provide_stop("powergamble", [this] { jackpotdash_stop(); });
    e.award_hooks.provide_stop("allornothing", [this] { allornothing_stop(); });
    e.award_hooks.provide_unload([this] { stop_timers(); });
}

void DashFeatures::stop_timers() {
    for (Timer* t : {&start_cashdash.timer, &start_jackpotdash.timer, &start_allornothing.timer, &cashdash,
                     &power_gamble, &allornothing})
        t->stop();
}

// Cash Dash.

void DashFeatures::cashdash_start() {
    e_.board.show("       * CASH DASH *");
    e_.money.set_win(Pence{});
    e_.feature.award_step = 0;
    e_.board.reset_ladder_lamps();
    e_.feature_form.stopfeature->enabled = true;
    cashdash.start();
}

void DashFeatures::cashdash_tick() {
    // cashdash_step is the step shown on this tick, and it is advanced afterwards. A value of 0
    // shows nothing and just moves to 1. After step 30 it wraps to 1.
    if (cashdash_step >= 1 && cashdash_step <= static_cast<int>(dash_run.size())) {
        const DashStep& step = dash_run[static_cast<std::size_t>(cashdash_step - 1)];
        e_.board.show(step.shown);
        e_.money.set_win(Pence{step.win_pence});
    }
    cashdash_step =
        static_cast<int>(cashdash_step >= static_cast<int>(dash_run.size()) ? 1 : cashdash_step + 1);
}

// STOP keeps the win set by the last tick, which is the win_pence of the step on the display.
void DashFeatures::cashdash_stop() {
    cashdash.stop();
    e_.board_controls.start_exit();
}

// Jackpot Dash: the £1 square and the jackpot square light in turn.

void DashFeatures::jackpotdash_start() {
    e_.board.show("    * JACKPOT DASH *");
    e_.money.set_win(Pence{});
    e_.feature.award_step = 0;
    e_.feature_form.stopfeature->enabled = true;
    power_gamble.start();
    e_.board.reset_board_squares();
}

// The pound square and the jackpot picture alternate: a light pound pairs with the plain jackpot,
// and a dark pound with the lit one. A back colour that is neither green leaves both unchanged.
void DashFeatures::power_gamble_tick() {
    FeatureForm& f = e_.feature_form;
    Control& pound = f.square(money_squares[0]);
    if (pound.back == dark_green) {
        pound.back = light_green;
        f.jackpotsquare.picture = "jpot";
    } else if (pound.back == light_green) {
        pound.back = dark_green;
        f.jackpotsquare.picture = "jpotlit";
    }
}

void DashFeatures::jackpotdash_stop() {
    FeatureForm& f = e_.feature_form;
    MachineState& m = e_.m;
    power_gamble.stop();
    // When the lit square decides, a light-green pound pays £1. Otherwise the jackpot is shown and
    // then awarded at the pause to the next second.
    if (m.payout_percent <= jackpotdash_fair_below) {
        if (f.square(money_squares[0]).back == light_green) {
            e_.board.show(won_a_pound);
            e_.money.set_win(pounds(1));
            e_.board_controls.start_exit();
        } else {
            e_.board.show(jackpot_text);
            e_.stoppers.pause_to_next_second([this] { e_.board_controls.board_jackpot(); });
        }
        return;
    }
    // A machine paying well gives the pound whatever is lit.
    e_.board.reset_board_squares();
    e_.board.show(won_a_pound);
    e_.money.set_win(pounds(1));
    e_.board_controls.start_exit();
}

// All or Nothing: a light climbs the money squares to the jackpot and back.

void DashFeatures::allornothing_start() {
    FeatureForm& f = e_.feature_form;
    e_.board.show("    * HIT THE JACKPOT *");
    e_.money.set_win(Pence{});
    // With award_step at 0, the first tick draws nothing and moves the chase to step 1.
    e_.feature.award_step = 0;
    f.stopfeature->enabled = true;
    e_.m.award_name = "allornothing";
    e_.board.reset_board_squares();
    for (int sq : money_squares)
        f.square(sq).back = black;
    allornothing.start();
}

void DashFeatures::allornothing_tick() {
    FeatureForm& f = e_.feature_form;
    int& step = e_.feature.award_step;
    const int n = static_cast<int>(money_squares.size());
    // For steps 9 to 14, the index chase_last - step runs from 5 down to 0. So step 9 blackens the
    // top square and step 14 blackens the £1 square.
    if (step >= 1 && step <= n)
        f.square(money_squares[static_cast<std::size_t>(step - 1)]).back = chase_red;
    else if (step == chase_jackpot_lit)
        f.jackpotsquare.picture = "jpotlit";
    else if (step == chase_jackpot_dark)
        f.jackpotsquare.picture = "jpot";
    else if (step > chase_jackpot_dark && step <= chase_last)
        f.square(money_squares[static_cast<std::size_t>(chase_last - step)]).back = black;
    // The step is advanced after drawing, so between ticks award_step is one ahead of what was
    // last drawn.
    step = static_cast<int>(step >= chase_last ? 1 : step + 1);
}

void DashFeatures::allornothing_stop() {
    allornothing.stop();
    e_.feature_form.stopfeature->enabled = false;
    // Because the counter is one ahead, award_step 8 means the last tick lit the jackpot (step 7);
    // only a press at that moment wins.
    if (e_.feature.award_step == chase_jackpot_dark) {
        e_.board.show(jackpot_text);
        e_.board_controls.board_jackpot();
        return;
    }
    // Any other press loses and sets a zero win.
    e_.board.show("       *** LOSER ***");
    e_.money.set_win(Pence{});
    e_.board_controls.start_exit();
}

} // namespace tb
