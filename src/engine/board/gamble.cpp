// gamble.cpp: higher, lower, the ladder, the prompt, the lamps and the exchange.
#include "board/gamble.h"

#include "core/money.h"
#include "core/money_format.h"
#include "engine.h"

#include <array>
#include <cmath>

namespace tb {

namespace {
// gambletimer_tick holds its prompt cycle, without stepping, while the display shows exactly this
// text.
constexpr const char* jackpot_prompt = "          JACKPOT";

// Where the board sweep stops for each rung's win: the sweep step (the
// square just darkened is 44 - step) and the square the marker starts on.
struct SweepStop {
    int step;
    int rung;
    int square;
};
// Rungs index rung_pence. Example: a win of £8.00 (rung 8) stops at step 7, after square 37 is
// darkened, with the marker on 36. Rungs 0 and 9 have no entry, so their sweep runs to its last
// step.
constexpr std::array<SweepStop, 8> sweep_stops = {{
    {7, 8, 36},
    {12, 7, 31},
    {19, 6, 24},
    {21, 5, 22},
    {23, 4, 19},
    {28, 3, 15},
    {33, 2, 10},
    {40, 1, 3},
}};
// Step 42 darkens square 2, the last one the sweep reaches.
constexpr int sweep_last_step = 42;
// A marker above every sweep step that exchange_effect_tick uses to end the sweep on the same
// tick.
constexpr int sweep_finished = 50;
} // namespace

Gamble::Gamble(Engine& e)
    : win_timer(e.scheduler, "win_timer", 200), hitimer(e.scheduler, "hitimer", 200),
      gambletimer(e.scheduler, "gambletimer", 700), exchange_timer(e.scheduler, "exchange_timer", 200),
      exchange_effect(e.scheduler, "exchange_effect", 50), e_(e) {
    win_timer.on_tick([this] { win_timer_tick(); });
    hitimer.on_tick([this] { hitimer_tick(); });
    gambletimer.on_tick([this] { gambletimer_tick(); });
    exchange_timer.on_tick([this] { exchange_timer_tick(); });
    exchange_effect.on_tick([this] { exchange_effect_tick(); });
    // Each button passes its call as a string to call(), which compares it with "hi".
    e.on_mouse_down("Feature", "hibutton", [this] { call("hi"); });
    e.on_mouse_down("Feature", "lobutton", [this] { call("lo"); });
    e.on_mouse_down("Feature", "exchangebutton", [this] { exchange_pressed(); });
}

void Gamble::stop_timers() {
    for (Timer* t : {&win_timer, &hitimer, &gambletimer, &exchange_timer, &exchange_effect})
        t->stop();
}

void Gamble::call(const char* choice) {
    FeatureForm& f = e_.feature_form;
    FeatureState& s = e_.feature;
    const bool hi = std::string(choice) == "hi";
    gambletimer.stop();
    f.hibutton->picture = hi ? "hipiclight" : "hipicdark";
    f.lobutton->picture = hi ? "lopicdark" : "lopiclight";
    // With first_gamble false the prompt offers GAMBLE or EXCHANGE, and gamble_step 1 restarts
    // that cycle from its first text.
    s.first_gamble = false;
    s.gamble_step = 1;
    for (Control* c : {f.hibutton, f.lobutton, f.featurecollect, f.exchangebutton})
        c->enabled = false;
    win_timer.stop();
    // A call that cannot win (hi on a 6, lo on a 1) starts no roll; exchange_timer_tick leaves
    // those buttons disabled already.
    if (s.die_value != (hi ? 6 : 1)) {
        s.hilo_choice = hi ? HiLo::hi : HiLo::lo;
        e_.dice.start_roll();
    }
}

void Gamble::hilo_result() {
    FeatureForm& f = e_.feature_form;
    const FeatureState& s = e_.feature;
    const bool won = (s.hilo_choice == HiLo::hi && s.die_value > s.prev_die) ||
                     (s.hilo_choice == HiLo::lo && s.die_value < s.prev_die);
    if (won) {
        e_.sounds.play("hilo");
        e_.board.show("       *** WINNER ***");
        step_up_ladder();
        // Rung 9 is the top, where step_up_ladder has already gone to the jackpot, so there is no
        // exchange flashing there.
        if (rung_of(e_.m.win_amount) != 9)
            exchange_timer.start();
        return;
    }
    f.lobutton->enabled = false;
    f.hibutton->enabled = false;
    e_.board.reset_ladder_lamps();
    e_.sounds.play("lose");
    e_.board.show("       *** LOSER ***");
    e_.board.set_ladder_lamp(*f.losegamble, true);
    e_.money.set_win(Pence{});
    e_.board_controls.start_exit();
}

void Gamble::step_up_ladder() {
    FeatureForm& f = e_.feature_form;
    const int rung = rung_of(e_.m.win_amount);
    // A win off the ladder or at the top has no rung above it; only the prompt cycle restarts.
    if (rung < 0 || rung > 8) {
        gambletimer.start();
        return;
    }
    const auto from = static_cast<std::size_t>(rung);
    e_.board.set_ladder_lamp(*f.ladder[from], false);
    e_.board.set_ladder_lamp(*f.ladder[from + 1], true);
    // From £8.00 the next rung is the jackpot, which takes over before the win is set or a label
    // hidden.
    if (rung == 8) {
        e_.board_controls.board_jackpot();
        return;
    }
    // Label n belongs to rung n-1, so rung + 2 is the label of the rung just reached. Example:
    // £3.00 (rung 3) lights ladder[4], hides exchange5 and sets the win to £3.60.
    f.exchange_label(rung + 2).visible = false;
    e_.money.set_win(Pence{rung_pence[from + 1]});
    gambletimer.start();
}

void Gamble::exchange_timer_tick() {
    FeatureForm& f = e_.feature_form;
    FeatureState& s = e_.feature;
    if (s.exchange_flash >= 5) {
        s.exchange_flash = 1;
        for (Control* c : {f.exchangebutton, f.hibutton, f.lobutton, f.featurecollect})
            c->enabled = true;
        // There is no face below 1 or above 6, so that call stays off.
        if (s.die_value == 1)
            f.lobutton->enabled = false;
        if (s.die_value == 6)
            f.hibutton->enabled = false;
        exchange_timer.stop();
        win_timer.start();
    }
    // Off on even counts and on on odd ones: every run of flashes starts on
    // an even count and ends on 5, so it always ends with the labels shown
    // and the board lit, also at 8.00, whose label the step up has hidden.
    const bool show = s.exchange_flash % 2 == 1;
    // Only rungs at or above the current win flash. Example: at £3.00, labels exchange4..exchange9
    // (£3.00..£15.00) flash.
    for (int n = 2; n <= 9; ++n)
        if (Pence{rung_pence[static_cast<std::size_t>(n - 1)]} >= e_.m.win_amount)
            f.exchange_label(n).visible = show;
    if (show)
        e_.board.light_board_squares();
    else
        e_.board.reset_board_squares();
    ++s.exchange_flash;
}

void Gamble::gambletimer_tick() {
    FeatureState& s = e_.feature;
    if (e_.board.shown() == jackpot_prompt)
        return;
    if (e_.m.feature_mode == FeatureMode::hilo) {
        const bool first = s.first_gamble;
        switch (s.gamble_step) {
        case 1:
            e_.board.show(first ? "           HIGHER" : "           GAMBLE");
            break;
        case 2:
            e_.board.show("             OR");
            break;
        case 3:
            e_.board.show(first ? "           LOWER" : "          EXCHANGE");
            break;
        case 4:
            e_.board.show(" ");
            break;
        default:
            break;
        }
    }
    // The count wraps 4 → 1, and it still steps in feature mode even though nothing is shown then.
    s.gamble_step = static_cast<int>(s.gamble_step >= 4 ? 1 : s.gamble_step + 1);
}

void Gamble::win_timer_tick() {
    if (e_.m.feature_mode != FeatureMode::hilo)
        return;
    FeatureForm& f = e_.feature_form;
    const int rung = rung_of(e_.m.win_amount);
    if (rung < 0 || rung > 8)
        return;
    // The lamp flashes between the rung the next win would reach and the lose lamp. Their phase is
    // read back from the next lamp's back colour, not from FeatureState, and the two are always
    // set to opposite states.
    Control& next = *f.ladder[static_cast<std::size_t>(rung + 1)];
    const bool next_dark = next.back == Rgb{192, 0, 0};
    e_.board.set_ladder_lamp(next, next_dark);
    e_.board.set_ladder_lamp(*f.losegamble, !next_dark);
}

void Gamble::hitimer_tick() {
    FeatureForm& f = e_.feature_form;
    int& step = e_.feature.hilo_flash_step;
    switch (step) {
    case 1:
    case 3:
    case 5:
    case 7:
    case 9:
        // Odd steps 1 and 3 run at 200 and 5..9 at 100, so the flashing speeds up. The wrap to 1
        // slows it again.
        hitimer.set_interval(step <= 3 ? 200 : 100);
        if (f.hibutton->enabled)
            f.hibutton->picture = "hipiclight";
        f.lobutton->picture = "lopicdark";
        break;
    case 2:
    case 4:
    case 6:
    case 8:
    case 10:
        if (f.lobutton->enabled)
            f.lobutton->picture = "lopiclight";
        f.hibutton->picture = "hipicdark";
        break;
    default:
        break;
    }
    // Steps 1..10 cycle; a step of 0 only counts up to 1 without changing either button.
    step = static_cast<int>(step >= 10 ? 1 : step + 1);
}

void Gamble::exchange_pressed() {
    e_.sounds.play("exchange");
    // A sweep already running is stopped so start_exchange restarts it cleanly.
    exchange_effect.stop();
    e_.feature_form.featurecollect->enabled = false;
    e_.board.reset_ladder_lamps();
    e_.board.light_ladder_value();
    start_exchange();
}

void Gamble::start_exchange() {
    FeatureForm& f = e_.feature_form;
    win_timer.stop();
    hitimer.stop();
    // Switching to feature mode makes gambletimer_tick and win_timer_tick idle and makes the next
    // roll move the marker.
    e_.m.feature_mode = FeatureMode::feature;
    exchange_effect.start();
    e_.board.show("       * EXCHANGING *");
    f.lobutton->enabled = false;
    f.hibutton->enabled = false;
    f.lobutton->picture = "lopicdark";
    f.hibutton->picture = "hipicdark";
    f.exchangebutton->visible = false;
    f.startbutton->visible = true;
    f.stopfeature->enabled = false;
    e_.feature.exchanged_pounds = whole_score(e_.m.win_amount);
}

void Gamble::exchange_effect_tick() {
    FeatureState& s = e_.feature;
    FeatureForm& f = e_.feature_form;
    // step is read once, so a stop found on this tick finishes on this same tick. Example: at
    // £6.00 (rung 7), steps 2..12 darken squares 42 down to 32, and at step 12 the marker is set
    // on 31.
    const int step = s.exchange_step;
    if (step == 1)
        f.jackpotsquare.picture = "jpot";
    if (step >= 2 && step <= sweep_last_step) {
        e_.board.paint_square(44 - step, Shade::dark);
        const int rung = rung_of(e_.m.win_amount);
        for (const SweepStop& stop : sweep_stops)
            if (stop.step == step && stop.rung == rung) {
                s.board_pos = static_cast<int>(stop.square);
                s.exchange_step = sweep_finished;
            }
        if (step == sweep_last_step && s.exchange_step != sweep_finished) {
            e_.board.show("  TUMBLEBRASS - PRESS START");
            s.exchange_step = sweep_finished;
        }
    }
    // From 0, the first tick only counts up.
    if (s.exchange_step != sweep_finished) {
        ++s.exchange_step;
        return;
    }
    // Resetting to 0 lets the next exchange begin again from its first tick; squareflash then
    // blinks the square just set in board_pos.
    s.exchange_step = 0;
    e_.board_controls.change_display.start();
    f.startbutton->enabled = true;
    exchange_effect.stop();
    e_.sounds.tune(TuneCommand::play_from_start);
    e_.dice.squareflash.start();
}

} // namespace tb
