// dice.cpp: the start button, the roll, roll_die, the movement and the landing.
#include "board/dice.h"

#include "core/concat.h"
#include "engine.h"

#include <cmath>

namespace tb {

namespace {
constexpr const char* spinning_text = "      *** SPINNING ***";
constexpr const char* moving_text = "       *** MOVING ***";
constexpr const char* deep_water_text = "       * DEEP WATER *";
constexpr int roll_frames = 12;

} // namespace

// Each timer's tick goes to its handler and the board's start button to start_pressed; spin_dice
// paces the roll frames, movetimer each square of the walk, and squareflash the blinking of the
// square landed on.
Dice::Dice(Engine& e)
    : spin_dice(e.scheduler, "spin_dice", 70), movetimer(e.scheduler, "movetimer", 160),
      squareflash(e.scheduler, "squareflash", 120), e_(e) {
    spin_dice.on_tick([this] { spin_dice_tick(); });
    movetimer.on_tick([this] { move_tick(); });
    squareflash.on_tick([this] { squareflash_tick(); });
    e.on_mouse_down("Feature", "startbutton", [this] { start_pressed(); });
}

void Dice::stop_timers() {
    spin_dice.stop();
    movetimer.stop();
    squareflash.stop();
}

// Stopping squareflash before relighting the current square keeps the marker's square from being
// left in its dark phase. The offer buttons are all disabled and darkened before the roll so
// nothing from the square being left can still be taken.
void Dice::start_pressed() {
    FeatureForm& f = e_.feature_form;
    f.qpanel->picture = "qpaneldark";
    squareflash.stop();
    e_.board.light_current_square();
    // Whatever the square being left offered is given up.
    for (Control* c : {f.startbutton, f.nudgebutton, f.cashbutton, f.shotbutton, f.featurecollect})
        c->enabled = false;
    f.featurecollect->picture = "collectpicdark";
    f.startbutton->picture = "fstartpiclight";
    f.nudgebutton->picture = "fnudgepicdark";
    f.cashbutton->picture = "cashpicdark";
    f.shotbutton->picture = "shotspicdark";
    start_board_roll();
}

void Dice::start_board_roll() {
    e_.board_controls.change_display.stop();
    e_.board.show(spinning_text);
    // The walk starts from the square being left; roll_die steps move_pos on by one before
    // movetimer starts, so the first square painted is the one after it.
    e_.feature.move_pos = e_.feature.board_pos;
    start_roll();
}

void Dice::start_roll() {
    e_.board.show(spinning_text);
    // prev_die is the face before this roll, against which the higher/lower call and the hi/lo
    // checks in accept compare the new face.
    e_.feature.prev_die = e_.feature.die_value;
    spin_dice.start();
    e_.sounds.play("reelspin");
}

// dice_step runs 1..12 as animation frames and ends the roll at 13, then goes back to 1 for the
// next roll; from its initial 0 the first tick only counts up. Example: step 7 shows spineffect3
// ((7-1)%4+1) and lights number label 1 ((7-1)%6+1).
void Dice::spin_dice_tick() {
    int& step = e_.feature.dice_step;
    if (step >= 1 && step <= roll_frames) {
        e_.feature_form.dicepic->picture = "spineffect" + std::to_string((step - 1) % 4 + 1);
        e_.board.light_die_labels((step - 1) % 6 + 1, true);
        ++step;
    } else if (step == roll_frames + 1) {
        spin_dice.stop();
        step = 1;
        roll_die();
    } else {
        ++step;
    }
}

// Only a strictly higher (hi) or lower (lo) face wins; an equal face or no call gives false here
// and in would_lose.
bool Dice::would_win(int face) const {
    const FeatureState& s = e_.feature;
    return (s.hilo_choice == HiLo::hi && face > s.prev_die) ||
           (s.hilo_choice == HiLo::lo && face < s.prev_die);
}

bool Dice::would_lose(int face) const {
    const FeatureState& s = e_.feature;
    return (s.hilo_choice == HiLo::hi && face < s.prev_die) ||
           (s.hilo_choice == HiLo::lo && face > s.prev_die);
}

// Checks run in order, and any false makes roll_die draw again. In hi/lo, a face equal to prev_die
// is refused before it is even shown. In feature mode a 6 from square 1 is refused. Without the
// lucky board, a winning face after a middle face (2..5) is refused at payout above 90 with a win
// of at least £2, or above 75 with a win of exactly £5 or £8. Example: prev_die 3, call hi, payout
// 95, win £3: faces 4..6 are redrawn, so only 1 or 2 can stand.
bool Dice::accept(int drawn) {
    FeatureState& s = e_.feature;
    const MachineState& m = e_.m;
    const bool hilo = m.feature_mode == FeatureMode::hilo;
    if (hilo && drawn == s.prev_die)
        return false;
    e_.board.show_die(drawn);
    e_.board.light_die_labels(drawn, true);
    if (!hilo && s.board_pos == 1 && drawn == 6)
        return false;
    if (hilo && !m.lucky_board && would_win(drawn)) {
        const bool middle = s.prev_die >= 2 && s.prev_die <= 5;
        if (middle && m.payout_percent > 90 && m.win_amount >= pounds(2))
            return false;
        if (middle && m.payout_percent > 75 && (m.win_amount == pounds(5) || m.win_amount == pounds(8)))
            return false;
    }
    steer();
    // This check reads die_value as steer may have changed it, not the face drawn.
    if (hilo && m.lucky_board && would_lose(s.die_value))
        return false;
    return true;
}

// Sends the marker onto the "?" squares from the squares before them. The
// die shows the steered face; the number labels keep the one drawn.
void Dice::steer() {
    FeatureState& s = e_.feature;
    const MachineState& m = e_.m;
    const int pos = s.board_pos;
    const bool unlucky_feature = !m.lucky_board && m.feature_mode == FeatureMode::feature;
    // The die picture is redrawn only when the face actually changes.
    auto make = [&](int face) {
        if (s.die_value != face) {
            s.die_value = static_cast<int>(face);
            e_.board.show_die(face);
        }
    };
    // From squares 39..41 the face becomes 42 - pos, landing exactly on square 42 (e.g. 40 gives a
    // 2).
    if ((m.payout_percent > 85 || !m.lucky_board) && pos >= 39 && pos <= 41)
        make(42 - pos);
    // All three draws are taken on every call, whatever the square. An unlucky feature board
    // widens each chance by also taking a draw of 1.
    const int x = e_.random.draw(6);
    if ((unlucky_feature && x == 1) || x == 2 || x == 3) {
        // From 29..33 the face lands on square 34 (e.g. 31 gives 3); from 36 a 1 lands on 37.
        if (pos >= 29 && pos <= 33)
            make(34 - pos);
        else if (pos == 36)
            make(1);
    }
    const int y = e_.random.draw(6);
    // From 15..20 the face lands on 21, and below from 22..27 on 28 (e.g. 17 with y == 6 gives 4).
    if (((unlucky_feature && y == 1) || y == 6) && pos >= 15 && pos <= 20)
        make(21 - pos);
    const int z = e_.random.draw(6);
    if (((unlucky_feature && z == 1) || z == 6) && pos >= 22 && pos <= 27)
        make(28 - pos);
}

void Dice::roll_die() {
    FeatureState& s = e_.feature;
    // The six number labels are cleared before each draw because accept lights the drawn one, so a
    // refused draw leaves no label lit.
    for (;;) {
        for (int face = 1; face <= 6; ++face)
            e_.board.light_die_labels(face, false);
        s.die_value = static_cast<int>(e_.random.draw(6));
        if (accept(s.die_value))
            break;
    }
    if (e_.m.feature_mode == FeatureMode::hilo) {
        e_.gamble.hilo_result();
        return;
    }
    // board_pos may pass 42 here; move_tick turns any overshoot into the jackpot.
    s.board_pos = static_cast<int>(s.board_pos + s.die_value);
    ++s.move_pos;
    e_.board.show(moving_text);
    movetimer.start();
}

void Dice::move_tick() {
    FeatureState& s = e_.feature;
    e_.sounds.play("move");
    // Squares past 42 have no control, so only 1..42 are painted.
    if (s.move_pos >= 1 && s.move_pos <= board_squares)
        e_.board.paint_square(s.move_pos, Shade::moving);
    // The jackpot test comes before the landing test, so a board_pos of 43 or more ends at
    // move_pos 43. Example: from 38 a 6 gives 44; squares 39..42 are painted, then the jackpot.
    if (s.move_pos > board_squares) {
        e_.feature_form.jackpotsquare.picture = "jpotlit";
        e_.board_controls.board_jackpot();
        movetimer.stop();
        return;
    }
    if (s.move_pos == s.board_pos) {
        // The first offer text follows shortly after the landing.
        e_.board_controls.change_display.set_interval(300);
        e_.board_controls.change_display.start();
        land_on_square();
        movetimer.stop();
        // deep_water, run inside land_on_square, sets award_name to electricshock, so that landing
        // leaves start disabled and nothing flashing.
        if (e_.m.award_name != "electricshock") {
            e_.feature_form.startbutton->enabled = true;
            squareflash.start();
        }
        return;
    }
    ++s.move_pos;
}

void Dice::squareflash_tick() {
    FeatureState& s = e_.feature;
    if (s.board_pos >= 1 && s.board_pos <= board_squares) {
        if (s.flash_phase == 1)
            e_.board.paint_square(s.board_pos, Shade::dark);
        else if (s.flash_phase == 2)
            e_.board.paint_square(s.board_pos, Shade::bright);
    }
    // Phases 1 and 2 alternate dark and bright; a phase of 0 only steps up to 1 without painting.
    s.flash_phase = static_cast<int>(s.flash_phase == 1 ? 2 : s.flash_phase == 2 ? 1 : s.flash_phase + 1);
}

void Dice::land_on_square() {
    FeatureState& s = e_.feature;
    FeatureForm& f = e_.feature_form;
    MachineState& m = e_.m;
    const int pos = s.board_pos;
    const SquareInfo& sq = square_info(pos);
    switch (sq.kind) {
    case SquareKind::start:
        break;
    case SquareKind::award:
        m.award_name = sq.award;
        // An award offers itself only once the game can play it.
        f.featurecollect->enabled = e_.award_hooks.can_collect(pos);
        if (pos == 4)
            s.chances_left = 3;
        if (pos == 27) {
            e_.board.show("         PICK A WIN");
            e_.board.show("   COLLECT PICK A WIN?");
        }
        if (pos == 30) {
            m.winspins_count = static_cast<int>(e_.random.draw(5) + 1);
            e_.board.show(concat({"    COLLECT ", std::to_string(m.winspins_count), " WINSPINS?"}));
        }
        break;
    case SquareKind::cash:
        // A cash square with an empty award key keeps whatever award_name was already set.
        if (*sq.award)
            m.award_name = sq.award;
        f.cashbutton->enabled = true;
        break;
    case SquareKind::shots:
        m.award_name = "shots";
        s.shots_left = static_cast<int>(sq.amount);
        f.shotbutton->enabled = e_.award_hooks.shots_provided();
        break;
    case SquareKind::nudges:
        m.award_name = "nudges";
        s.nudge_count = static_cast<int>(sq.amount);
        offer_nudges();
        f.nudgebutton->enabled = true;
        break;
    case SquareKind::deep_water:
        f.startbutton->enabled = false;
        m.award_name = "electricshock";
        deep_water();
        break;
    }
}

void Dice::offer_nudges() {
    FeatureState& s = e_.feature;
    s.nudge_prize = nudge_prize_for(s.reel_layout, s.nudge_count);
    // The offer sound plays only when the reel layout and nudge count give a positive prize.
    if (s.nudge_prize > Pence{})
        e_.sounds.play("offernudge");
}

void Dice::deep_water() {
    FeatureForm& f = e_.feature_form;
    f.stopfeature->enabled = false;
    f.featurecollect->enabled = false;
    f.startbutton->enabled = false;
    e_.board.show(deep_water_text);
    e_.sounds.play("question");
    // A second Deep Water in a visit counts its intro on from the first one's
    // outcome (1..5); what a shot prize or Cash Stoppa left is no outcome.
    if (e_.feature.award_pick < 0 || e_.feature.award_pick > 5)
        e_.feature.award_pick = 0;
    e_.award_hooks.start_shock.start();
}

} // namespace tb
