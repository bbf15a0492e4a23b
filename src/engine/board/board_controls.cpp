// board_controls.cpp: the offer buttons, the offer texts, the button flashing,
// the exit sequence and the jackpot show.
#include "board/board_controls.h"

#include "core/concat.h"
#include "core/money.h"
#include "engine.h"

#include <cmath>

namespace tb {

namespace {
// The leading spaces position each text on the display line. The win amount is appended after
// you_have_won.
constexpr const char* you_have_won = "     YOU HAVE WON ";
constexpr const char* loser_text = "       *** LOSER ***";
constexpr const char* jackpot_text = "      JACKPOT REPEATER";
// load sets lights_count to 1 and each dark phase adds one. The show therefore ends on the twelfth
// dark phase, when the count first exceeds 12.
constexpr int jackpot_cycles = 12;
constexpr Rgb bright_red{255, 0, 0};
} // namespace

// Intervals are in scheduler units: buttons flash at 200, offer texts swap at 1500, exit steps at
// 150, and bonus steps at 300.
BoardControls::BoardControls(Engine& e)
    : butflash(e.scheduler, "butflash", 200), change_display(e.scheduler, "change_display", 1500),
      exittimer(e.scheduler, "exittimer", 150), bonus_win(e.scheduler, "bonus_win", 300),
      flashing_lights(e.scheduler, "flashing_lights", 200), e_(e) {
    butflash.on_tick([this] { butflash_tick(); });
    change_display.on_tick([this] { change_display_tick(); });
    exittimer.on_tick([this] { exit_tick(); });
    bonus_win.on_tick([this] { bonus_win_tick(); });
    flashing_lights.on_tick([this] { flashing_lights_tick(); });
    e.on_mouse_down("Feature", "featurecollect", [this] { collect(); });
    e.on_mouse_down("Feature", "cashbutton", [this] { take_cash(); });
    e.on_mouse_down("Feature", "shotbutton", [this] { take_shots(); });
    e.on_mouse_down("Feature", "nudgebutton", [this] { take_nudges(); });
    e.on_click("Feature", "stopfeature", [this] { stop_pressed(); });
}

void BoardControls::stop_timers() {
    for (Timer* t : {&butflash, &change_display, &exittimer, &bonus_win, &flashing_lights})
        t->stop();
}

void BoardControls::start_exit() {
    exittimer.start();
}

void BoardControls::collect() {
    FeatureForm& f = e_.feature_form;
    MachineState& m = e_.m;
    const bool hilo = m.feature_mode == FeatureMode::hilo;
    // A shots award or hi-lo mode ends the visit here. Otherwise collect takes the board award
    // under the marker.
    if (m.award_name == "shots" || hilo) {
        f.exchangebutton->enabled = false;
        e_.gamble.gambletimer.stop();
        f.featurecollect->enabled = false;
        f.stopfeature->enabled = false;
        f.startbutton->enabled = false;
        e_.sounds.play("win");
        // Hi-lo stops its flashing and guessing, shows the win on the ladder and display, then
        // runs the exit.
        if (hilo) {
            f.hibutton->enabled = false;
            f.lobutton->enabled = false;
            f.hibutton->picture = "hipicdark";
            f.lobutton->picture = "lopicdark";
            e_.gamble.hitimer.stop();
            e_.gamble.win_timer.stop();
            e_.board.reset_ladder_lamps();
            e_.board.light_ladder_value();
            e_.board.show(concat({you_have_won, e_.display.money(m.win_amount)}));
            start_exit();
        } else if (rung_of(m.win_amount) == 9) {
            board_jackpot();
        } else {
            start_exit();
        }
        return;
    }
    // On squares that are not award squares, collect does nothing.
    if (square_info(e_.feature.board_pos).kind != SquareKind::award)
        return;
    e_.feature.ladder_value = pounds(1);
    e_.feature.award_step = 1;
    f.startbutton->enabled = false;
    e_.sounds.play("boing");
    e_.board.reset_board_squares();
    f.featurecollect->enabled = false;
    change_display.stop();
    start_collected_feature();
}

void BoardControls::start_collected_feature() {
    change_display.stop();
    e_.sounds.play("boing");
    // The marker's square picks the award timer. If no hook serves that square, nothing starts.
    e_.award_hooks.start_collected(e_.feature.board_pos);
}

void BoardControls::take_cash() {
    FeatureForm& f = e_.feature_form;
    for (Control* c : {f.startbutton, f.featurecollect, f.stopfeature, f.cashbutton})
        c->enabled = false;
    f.cashbutton->picture = "cashpiclight";
    e_.sounds.play("boing");
    change_display.stop();
    // The square's cash replaces the win; it is not added to it.
    e_.money.set_win(pounds(square_info(e_.feature.board_pos).amount));
    start_exit();
}

void BoardControls::take_shots() {
    FeatureForm& f = e_.feature_form;
    e_.board.reset_board_squares();
    e_.sounds.play("boing");
    e_.board.show("       * TAKEN SHOTS *");
    f.shotbutton->enabled = false;
    f.shotbutton->picture = "shotspiclight";
    e_.board.reset_ladder_lamps();
    change_display.stop();
    f.featurecollect->enabled = false;
    f.startbutton->enabled = false;
    f.stopfeature->enabled = false;
    e_.award_hooks.start_takeshots();
}

void BoardControls::take_nudges() {
    FeatureForm& f = e_.feature_form;
    FeatureState& s = e_.feature;
    // With no nudge prize, the press does nothing and the buttons stay as they were.
    if (!(s.nudge_prize > Pence{}))
        return;
    e_.sounds.play("boing");
    f.startbutton->enabled = false;
    f.featurecollect->enabled = false;
    f.nudgebutton->enabled = false;
    f.nudgebutton->picture = "fnudgepiclight";
    e_.board.show(concat({"     COLLECTED ", std::to_string(s.nudge_count), " NUDGES"}));
    change_display.stop();
    e_.display.show("     PREPARING TO NUDGE");
    // The nudges are not played on the reels: their worth is the win.
    e_.money.set_win(s.nudge_prize);
    start_exit();
}

// The stop button serves the award that is running: one chain, in this
// order, and only the first key that matches acts, so a step that moves the
// award on (Deep Water into Thin Ice) waits for the next press.
void BoardControls::stop_pressed() {
    AwardHooks& hooks = e_.award_hooks;
    // The key is copied, so a stop step that changes award_name does not affect which branch runs.
    const std::string key = e_.m.award_name;
    if (key == "shots") {
        hooks.stop_step("shots");
        return;
    }
    for (const char* award : {"fastcash", "allornothing", "powergamble", "electricshock", "continue",
                              "cashclimber", "CASHstopper", "superrepeater"})
        if (key == award) {
            hooks.stop_step(award);
            return;
        }
    // Both belts share one stop step under "moneybelt". Keys that match nothing, such as "" or
    // "jackpot", do nothing.
    if (key == "moneybelt" || key == "supermoneybelt")
        hooks.stop_step("moneybelt");
    else if (key == "CASHdash")
        hooks.stop_step("CASHdash");
}

void BoardControls::change_display_tick() {
    change_display.set_interval(1500);
    const FeatureState& s = e_.feature;
    // Off-board positions, and squares with no first text (the ? squares, Pick a Win, Win Spins),
    // leave the display alone.
    if (s.board_pos < 1 || s.board_pos > board_squares)
        return;
    const SquareInfo& sq = square_info(s.board_pos);
    if (!sq.first)
        return;
    std::string second;
    // Nudge squares have no second text, so the second line shows the best nudge win for this
    // visit's losing layout, or says there is none.
    if (sq.second)
        second = sq.second;
    else if (s.nudge_prize > Pence{})
        second = concat({"       BEST WIN ", e_.display.money(s.nudge_prize)});
    else
        second = "        NO NUDGE WIN";
    // If the line shows the first text, the second replaces it. Anything else on the line,
    // including texts written by other code, is replaced by the first text on the next tick.
    e_.board.show(e_.board.shown() == sq.first ? second : std::string(sq.first));
}

void BoardControls::butflash_tick() {
    FeatureForm& f = e_.feature_form;
    FeatureState& s = e_.feature;
    // While a shot waits to be stopped, the stop button flashes start pictures instead.
    const bool shot_offered = e_.m.award_name == "shots" && s.shot_state == ShotState::stop;
    struct Lamp {
        Control* button;
        const char* lit;
        const char* dark;
    };
    const Lamp lamps[] = {
        {f.startbutton, "fstartpiclight", "fstartpicdark"},
        {f.exchangebutton, "exchangepiclight", "exchangepicdark"},
        {f.featurecollect, "collectpiclight", "collectpicdark"},
        {f.stopfeature, shot_offered ? "fstartpiclight" : "fstoppiclight",
         shot_offered ? "fstartpicdark" : "fstoppicdark"},
        {f.cashbutton, "cashpiclight", "cashpicdark"},
        {f.shotbutton, "shotspiclight", "shotspicdark"},
        {f.nudgebutton, "fnudgepiclight", "fnudgepicdark"},
    };
    // Phase 1 lights only enabled buttons, and phase 2 darkens every button. Any other phase value
    // changes no picture.
    for (const Lamp& l : lamps) {
        if (s.butflash_phase == 1 && l.button->enabled)
            l.button->picture = l.lit;
        else if (s.butflash_phase == 2)
            l.button->picture = l.dark;
    }
    // Phases 1 and 2 swap. Any other value counts up, so a phase of 0 becomes 1 and joins the
    // cycle on the next tick.
    s.butflash_phase = static_cast<int>(s.butflash_phase == 1   ? 2
                                        : s.butflash_phase == 2 ? 1
                                                                : s.butflash_phase + 1);
}

void BoardControls::exit_tick() {
    FeatureForm& f = e_.feature_form;
    FeatureState& s = e_.feature;
    MachineState& m = e_.m;
    for (Control* c : {f.exchangebutton, f.stopfeature, f.startbutton, f.featurecollect})
        c->enabled = false;
    // This is the part of the win below a whole pound. For a £1.60 win it is 60, so the bonus is
    // 40 pence and the bonus sequence runs before any announcement.
    const std::int64_t pence = m.win_amount.pence_of_pound();
    if (pence != 0) {
        // Odd pence are topped up to the next whole pound.
        s.exit_step = 1;
        // The exit timer hands over to bonus_win. exit_step 1 is the bonus sequence's first step.
        m.bonus_pence = 100;
        m.bonus_amount += Pence{100 - pence};
        exittimer.stop();
        bonus_win.start();
        return;
    }
    // Steps 2 to 14 alternate: even steps show the win or LOSER, odd steps blank the line, giving
    // seven showings. Step 1 is a blank and step 15 ends the visit.
    if (s.exit_step >= 2 && s.exit_step <= 14) {
        if (s.exit_step % 2 == 0)
            e_.board.show(m.win_amount > Pence{} ? concat({you_have_won, e_.display.money(m.win_amount)})
                                                 : loser_text);
        else
            e_.board.show(" ");
    } else if (s.exit_step == 1) {
        e_.board.show(" ");
    } else if (s.exit_step == 15) {
        // Only a positive win is sent to the bank before the window unloads.
        if (m.win_amount > Pence{})
            e_.money.wintobank.start();
        e_.board.unload();
        return;
    }
    ++s.exit_step;
}

void BoardControls::bonus_win_tick() {
    FeatureState& s = e_.feature;
    MachineState& m = e_.m;
    // Every 300 units the step counts on. The display changes only at steps 1, 4, 8 and 12, and
    // step 16 finishes.
    switch (s.exit_step) {
    case 1:
        e_.board.show(concat({you_have_won, e_.display.money(m.win_amount)}));
        break;
    case 4:
        e_.board.show("       * BONUS WIN *");
        e_.sounds.play("yeah");
        break;
    case 8:
        e_.board.show(concat({"          * ", e_.display.money(m.bonus_amount), " *"}));
        e_.sounds.play("win");
        break;
    case 12:
        e_.sounds.play("win");
        e_.board.show(concat({"    ", e_.display.money(m.win_amount), " + ", e_.display.money(m.bonus_amount),
                              " IS ", e_.display.money(m.win_amount + m.bonus_amount)}));
        break;
    case 16:
        // The bonus joins the win and is cleared. exit_step returns to 1 and the exit timer
        // restarts, and the win is now whole pounds, so exit_tick goes on to announce rather than
        // add another bonus.
        e_.money.set_win(m.win_amount + m.bonus_amount);
        m.bonus_amount = Pence{};
        s.exit_step = 1;
        exittimer.start();
        bonus_win.stop();
        return;
    default:
        break;
    }
    ++s.exit_step;
}

void BoardControls::board_jackpot() {
    FeatureForm& f = e_.feature_form;
    MachineState& m = e_.m;
    // All nine buttons are disabled, so nothing can interrupt the show. The win is fixed at £15.
    for (Control* c : {f.featurecollect, f.lobutton, f.hibutton, f.exchangebutton, f.stopfeature,
                       f.nudgebutton, f.cashbutton, f.shotbutton, f.startbutton})
        c->enabled = false;
    m.award_name = "jackpot";
    e_.board.show(jackpot_text);
    e_.sounds.tune(TuneCommand::stop);
    e_.sounds.play("jackpot");
    flashing_lights.start();
    e_.money.set_win(pounds(15));
    e_.gamble.gambletimer.stop();
    e_.gamble.win_timer.stop();
    change_display.stop();
    e_.gamble.hitimer.stop();
}

void BoardControls::flashing_lights_tick() {
    FeatureForm& f = e_.feature_form;
    Board& board = e_.board;
    // The phase is carried between ticks by square 1's colour. A lit phase paints odd squares
    // dark, so square 1 turns dark red and the next tick is dark. A dark phase paints odd squares
    // moving, which for red is full red again.
    const bool lit_phase = f.square(1).back == bright_red;
    for (int n = 1; n <= board_squares; ++n) {
        const bool odd = n % 2 == 1;
        board.paint_square(n, odd == lit_phase ? Shade::dark : Shade::moving);
    }
    board.set_ladder_lamp(*f.losegamble, lit_phase);
    for (Control* lamp : f.ladder)
        board.set_ladder_lamp(*lamp, lit_phase);
    f.qpanel->picture = lit_phase ? "qpanellight" : "qpaneldark";
    f.jackpotsquare.picture = lit_phase ? "jpot" : "jpotlit";
    f.toplogo.picture = lit_phase ? "title" : "title2";
    board.show(lit_phase ? jackpot_text : " ");
    // Only dark phases count toward the end of the show.
    if (!lit_phase)
        ++e_.feature.lights_count;
    if (e_.feature.lights_count > jackpot_cycles) {
        e_.m.award_name = "jackpot";
        // When the show ends, the win goes to the bank and the window unloads. No exit sequence
        // runs.
        e_.money.wintobank.start();
        board.unload();
    }
}

} // namespace tb
