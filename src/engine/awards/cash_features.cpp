// cash_features.cpp: Cash Shot, Fast Cash, Cash Stoppa, Super Repeater and
// Cash Ladder Repeater.
#include "awards/cash_features.h"

#include "core/concat.h"
#include "core/money.h"
#include "engine.h"

namespace tb {

namespace {
constexpr const char* you_have_won = "     YOU HAVE WON ";
constexpr Millis cashshot_interval = 240;
constexpr Millis cashshot_fastest = 40;
constexpr Millis cashshot_speedup = 20;
// Index of the last of the ten ladder lamps (0 to 9). A hit on this rung ends Cash Shot with the
// board jackpot instead of a cash win.
constexpr int top_rung = 9;
// The shots given at the start, restored after every hit, so only misses use them up.
constexpr int full_chances = 3;
// Super Repeater's light runs round m5, m6, m8 and m10.
constexpr std::array<int, 4> repeater_lamps = {6, 7, 8, 9};
// Paid by position: stopping while repeater_lamps[i] is lit pays repeater_pence[i], but only for
// positions 0 to 2. Stopping on position 3 gives the jackpot instead, so the 1500 entry is never
// paid.
constexpr std::array<int, 4> repeater_pence = {500, 600, 800, 1500};
} // namespace

// Each intro registers its start hook under its timer name, while the stop hooks are keyed by
// award name. Unloading the board stops every timer held here.
CashFeatures::CashFeatures(Engine& e)
    : start_cashshot(e, "start_cashshot", "    * TAKEN CASH SHOT *", [this] { cashshot_start(); }),
      start_fastcash(e, "start_fastcash", "    * TAKEN FAST CASH *", [this] { fastcash_start(); }),
      start_cashstopper(e, "start_cashstopper", "   * TAKEN CASH STOPPER *", [this] { cashstopper_start(); }),
      start_superrepeater(e, "start_superrepeater", "    TAKEN SUPER REPEATER",
                          [this] { superrepeater_start(); }),
      start_cashladder(e, "start_cashladder", "    CASHLADDER REPEATER", [this] { cashladder_start(); }),
      cashshot(e.scheduler, "cashshot", cashshot_interval), fastcash(e.scheduler, "fastcash", 15),
      cashstopper(e.scheduler, "cashstopper", 100), super_repeater(e.scheduler, "super_repeater", 100),
      e_(e) {
    cashshot.on_tick([this] { cashshot_tick(); });
    fastcash.on_tick([this] { fastcash_tick(); });
    cashstopper.on_tick([this] { cashstopper_tick(); });
    super_repeater.on_tick([this] { superrepeater_tick(); });
    e.award_hooks.provide_stop("cashclimber", [this] { cashshot_stop(); });
    e.award_hooks.provide_stop("fastcash", [this] { fastcash_stop(); });
    e.award_hooks.provide_stop("CASHstopper", [this] { cashstopper_stop(); });
    e.award_hooks.provide_stop("superrepeater", [this] { superrepeater_stop(); });
    e.award_hooks.provide_unload([this] { stop_timers(); });
}

void CashFeatures::stop_timers() {
    for (Timer* t :
         {&start_cashshot.timer, &start_fastcash.timer, &start_cashstopper.timer, &start_superrepeater.timer,
          &start_cashladder.timer, &cashshot, &fastcash, &cashstopper, &super_repeater})
        t->stop();
}

// Cash Shot: stop the flashing lamp of the current rung while it is lit.

void CashFeatures::cashshot_start() {
    FeatureState& s = e_.feature;
    e_.money.set_win(Pence{});
    e_.board.reset_ladder_lamps();
    s.award_step = 0;
    s.chances_left = full_chances;
    ladder_lamp_lit = false;
    e_.board.show(concat({"     YOU HAVE ", std::to_string(full_chances), " SHOTS"}));
    e_.feature_form.stopfeature->enabled = true;
    // The interval is reset because presses in an earlier Cash Shot shortened it.
    cashshot.set_interval(cashshot_interval);
    cashshot.start();
}

void CashFeatures::cashshot_tick() {
    FeatureForm& f = e_.feature_form;
    FeatureState& s = e_.feature;
    f.stopfeature->enabled = true;
    f.featurecollect->enabled = false;
    e_.board.show(s.chances_left < 2
                      ? std::string("       LAST CHANCE !")
                      : concat({"   YOU HAVE ", std::to_string(s.chances_left), " CHANCES LEFT"}));
    // The lamp to flash is found from ladder_value, which each hit moves up a rung. When no rung
    // is found, the tick only updates the text.
    const int rung = rung_of(s.ladder_value);
    if (rung < 0)
        return;
    Control& lamp = *f.ladder[static_cast<std::size_t>(rung)];
    // The lamp and the flag are flipped together, so the flag tracks the lamp the player sees when
    // STOP is pressed.
    const bool was_lit = ladder_lamp_lit;
    e_.board.set_ladder_lamp(lamp, !was_lit);
    ladder_lamp_lit = !was_lit;
}

void CashFeatures::cashshot_stop() {
    FeatureForm& f = e_.feature_form;
    FeatureState& s = e_.feature;
    const int rung = rung_of(s.ladder_value);
    // Only a lamp lit at the moment of the press counts.
    const bool hit = ladder_lamp_lit && rung >= 0;
    // Every press costs a chance, hit or miss; a hit then restores all three.
    --s.chances_left;
    // On the last chance, only a hit on the top rung avoids this losing path, since that hit pays
    // the jackpot further down.
    if (s.chances_left == 0 && !(hit && rung == top_rung)) {
        cashshot.stop();
        f.stopfeature->enabled = false;
        e_.sounds.play("lose");
        e_.board_controls.start_exit();
    }
    if (!hit) {
        e_.board.show("          UNLUCKY");
    } else {
        e_.sounds.play("win");
        e_.board.show("      * W I N N E R *");
        s.chances_left = full_chances;
        e_.board.set_ladder_lamp(*f.ladder[static_cast<std::size_t>(rung)], true);
        // Below the top rung, the win becomes this rung's value and ladder_value is set to the
        // next rung's pence. For example, a hit on rung 2 sets the win from rung_pence[2] and
        // ladder_value to rung_pence[3].
        if (rung < top_rung) {
            e_.money.set_win(Pence{rung_pence[static_cast<std::size_t>(rung)]});
            s.ladder_value = Pence{rung_pence[static_cast<std::size_t>(rung + 1)]};
            // The next rung's lamp is dark until the next tick lights it.
            ladder_lamp_lit = false;
        } else {
            cashshot.stop();
            f.stopfeature->enabled = false;
            e_.board_controls.board_jackpot();
        }
    }
    // Each press shortens the flash by 20 ms until it reaches 40 ms, so going from 240 down to 40
    // takes ten presses.
    if (cashshot.interval() > cashshot_fastest)
        cashshot.set_interval(cashshot.interval() - cashshot_speedup);
}

// Fast Cash: a bar of lamps grows and shrinks at random; its top lamp is won.

void CashFeatures::fastcash_start() {
    FeatureState& s = e_.feature;
    e_.board.show("         FAST CASH!");
    e_.m.award_name = "fastcash";
    e_.feature_form.stopfeature->enabled = true;
    e_.money.set_win(Pence{});
    // award_step doubles as the Fast Cash level, from 1 to 10, and the bar starts at level 1.
    s.award_step = 1;
    e_.board.reset_ladder_lamps();
    fastcash.start();
    e_.sounds.tune(TuneCommand::stop);
    e_.sounds.play("fastcash");
}

void CashFeatures::fastcash_tick() {
    FeatureState& s = e_.feature;
    MachineState& m = e_.m;
    // At levels 1 to 3, a draw of 2 or less turns the bar down. At level 5 and above, it turns it
    // up. At level 4 the previous direction carries on.
    const int r = e_.random.draw(4);
    int& level = s.award_step;
    if (level < 1 || level > 10)
        level = 1;
    if (level <= 3)
        m.fastcash_direction = r <= 2 ? Direction::down : Direction::up;
    else if (level >= 5)
        m.fastcash_direction = r <= 2 ? Direction::up : Direction::down;
    // Level L works on lamp L-1. Going up lights it, pays its value and climbs, capped at 10.
    // Going down darkens it and pays the lamp below. For example, down from level 4 darkens lamp
    // 3, pays fastcash_pence[2] = 200 and moves to level 3. Down at level 1 pays nothing and stays
    // at 1.
    const auto i = static_cast<std::size_t>(level - 1);
    Control& lamp = *e_.feature_form.ladder[i];
    if (m.fastcash_direction == Direction::up) {
        e_.board.set_ladder_lamp(lamp, true);
        e_.money.set_win(Pence{fastcash_pence[i]});
        if (level < 10)
            ++level;
    } else {
        e_.board.set_ladder_lamp(lamp, false);
        e_.money.set_win(level == 1 ? Pence{} : Pence{fastcash_pence[i - 1]});
        if (level > 1)
            --level;
    }
}

void CashFeatures::fastcash_stop() {
    e_.sounds.play("shots");
    fastcash.stop();
    e_.feature_form.stopfeature->enabled = false;
    e_.feature.award_step = 1;
    // The win shown and kept is whatever the last tick set.
    e_.board.show(concat({you_have_won, e_.display.money(e_.m.win_amount)}));
    e_.board_controls.start_exit();
}

// Cash Stoppa: one lamp at a time, drawn at random.

void CashFeatures::cashstopper_start() {
    e_.board.show("      * CASH STOPPER *");
    e_.money.set_win(Pence{});
    e_.feature.award_step = 0;
    e_.board.reset_ladder_lamps();
    e_.feature_form.stopfeature->enabled = true;
    cashstopper.start();
}

void CashFeatures::cashstopper_tick() {
    FeatureForm& f = e_.feature_form;
    // award_pick holds the lit lamp as a 1-based number. A value outside 1 to 10 darkens nothing.
    int& pick = e_.feature.award_pick;
    if (pick >= 1 && pick <= 10)
        e_.board.set_ladder_lamp(*f.ladder[static_cast<std::size_t>(pick - 1)], false);
    // The drawn value is used directly as the 1-based lamp number. The win is set to that lamp's
    // cashstopper_pence, so STOP pays the lamp that is lit.
    pick = static_cast<int>(e_.random.draw(10));
    const auto i = static_cast<std::size_t>(pick - 1);
    e_.board.set_ladder_lamp(*f.ladder[i], true);
    e_.money.set_win(Pence{cashstopper_pence[i]});
    e_.sounds.play("ping");
}

void CashFeatures::cashstopper_stop() {
    cashstopper.stop();
    e_.board.show(concat({you_have_won, e_.display.money(e_.m.win_amount)}));
    e_.board_controls.start_exit();
}

// Super Repeater: a light round m5, m6, m8 and m10.

void CashFeatures::superrepeater_start() {
    FeatureForm& f = e_.feature_form;
    e_.board.show("     * SUPER REPEATER *");
    f.stopfeature->enabled = true;
    e_.money.set_win(Pence{});
    e_.feature.award_step = 0;
    e_.board.reset_ladder_lamps();
    // award_step 0 matches this first lit lamp, so the first tick moves the light to
    // repeater_lamps[1].
    e_.board.set_ladder_lamp(*f.ladder[repeater_lamps[0]], true);
    super_repeater.start();
}

void CashFeatures::superrepeater_tick() {
    FeatureForm& f = e_.feature_form;
    int& at = e_.feature.award_step;
    // A position outside 0 to 3 restarts from 0. Each tick darkens the current lamp and lights the
    // next, wrapping from 3 back to 0.
    if (at < 0 || at > 3)
        at = 0;
    e_.board.set_ladder_lamp(*f.ladder[repeater_lamps[static_cast<std::size_t>(at)]], false);
    at = static_cast<int>((at + 1) % 4);
    e_.board.set_ladder_lamp(*f.ladder[repeater_lamps[static_cast<std::size_t>(at)]], true);
}

void CashFeatures::superrepeater_stop() {
    super_repeater.stop();
    const int at = e_.feature.award_step;
    // Stopping on position 3, or on an out-of-range position, gives the jackpot. Positions 0 to 2
    // pay 500, 600 or 800 pence.
    if (at < 0 || at >= 3) {
        e_.board_controls.board_jackpot();
        return;
    }
    // Banked at once: the main window offers its repeat chance afterwards.
    e_.money.set_win(Pence{repeater_pence[static_cast<std::size_t>(at)]});
    e_.money.wintobank.start();
    e_.board.unload();
}

// Cash Ladder Repeater: pays the win play on the board began with.

void CashFeatures::cashladder_start() {
    // This award runs no timer: the win is the pounds exchanged for board play, and the board
    // exits at once.
    e_.money.set_win(pounds(e_.feature.exchanged_pounds));
    e_.m.award_name = "cashladder";
    e_.board_controls.start_exit();
    e_.feature.award_step = 1;
}

} // namespace tb
