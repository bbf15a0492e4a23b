// repeat_chance.cpp: the REPEAT CHANCE: its intro, the YES/NO alternation
// and the settlement, which the machine decides by its payout figures.
#include "features/repeat_chance.h"

#include "core/money.h"
#include "engine.h"

namespace tb {

namespace {
// The title is shown on every intro tick and blanked on some, which makes it flash; the NO and YES
// texts put each answer on its own side of the title.
constexpr const char* repeat_text = "      REPEAT CHANCE";
constexpr const char* no_text = "       REPEAT CHANCE    NO";
constexpr const char* yes_text = "YES    REPEAT CHANCE";
// The intro runs from step 0 to step 10, which is 11 ticks; step 10 hands over to the answers.
constexpr int intro_last = 10;
// These values are what MainState::repeat_answer holds and what settles_on returns, so a rule can
// be compared directly with the answer shown.
constexpr int answer_no = 1;
constexpr int answer_yes = 2;
constexpr int takes_shown = 0;
constexpr int no_rule = -1;
// A repeated jackpot pays this fixed sum; it does not pay the win just banked.
constexpr Pence jackpot_win = pounds(15);
} // namespace

RepeatChance::RepeatChance(Engine& e)
    : start_repeatchance(e.scheduler, "start_repeatchance", 150), yes_no(e.scheduler, "yes_no", 100), e_(e) {
    start_repeatchance.on_tick([this] { intro_tick(); });
    yes_no.on_tick([this] { yes_no_tick(); });
}

bool RepeatChance::repeats(const std::string& award_name) {
    return award_name == "jackpot" || award_name == "winstreak" || award_name == "cashladder" ||
           award_name == "superrepeater";
}

// START goes dark here so that no play can begin before the chance is answered; repeat_over lights
// it again.
void RepeatChance::after_payout() {
    if (!repeats(e_.m.award_name))
        return;
    start_repeatchance.start();
    e_.main_form.start.enabled = false;
}

// The title is shown first on each tick; steps 2, 4, 6 and 8 then blank it. Step 10 returns before
// the increment, so the step stays at 0 for the next chance.
void RepeatChance::intro_tick() {
    e_.display.show(repeat_text);
    switch (repeat_intro_step_) {
    case 0:
        e_.sounds.play("lucky");
        break;
    case 2:
    case 4:
    case 6:
    case 8:
        e_.display.show("");
        break;
    case intro_last:
        e_.sounds.play("repeat");
        yes_no.start();
        start_repeatchance.stop();
        repeat_intro_step_ = 0;
        e_.main_form.stopper.enabled = true;
        return;
    default:
        break;
    }
    ++repeat_intro_step_;
}

// This only records the press. The settlement happens on a later yes_no tick, once the answer
// shown matches the rule.
bool RepeatChance::stop_pressed() {
    if (!yes_no.enabled())
        return false;
    repeat_stopped_ = true;
    return true;
}

// The rule is chosen by award. A cash ladder at 78% takes whatever answer is shown, and at 85% it
// waits for NO. A win streak goes by its total: £10 or less waits for YES. Any other award at 90%
// takes the answer shown, and at 120% waits for NO. A negative payout or total gives no_rule.
int RepeatChance::settles_on() const {
    const MachineState& m = e_.m;
    const Single pp = m.payout_percent;
    if (m.award_name == "cashladder") {
        if (pp >= 0 && pp <= 75)
            return answer_yes;
        if (pp > 75 && pp <= 80)
            return takes_shown;
        if (pp > 80 && pp <= 9999)
            return answer_no;
        return no_rule;
    }
    if (m.award_name == "winstreak") {
        if (m.winstreak_total >= Pence{} && m.winstreak_total <= pounds(10))
            return answer_yes;
        if (m.winstreak_total > pounds(10))
            return answer_no;
        return no_rule;
    }
    if (pp >= 0 && pp <= 75)
        return answer_yes;
    if (pp > 75 && pp <= 100)
        return takes_shown;
    if (pp > 100 && pp <= 99999)
        return answer_no;
    return no_rule;
}

// The rule is tested against the answer left by the previous tick. Suppose the rule is YES and NO
// is showing when STOP is pressed: this tick moves on to YES, and the next tick settles with
// repeat_choice_ true.
void RepeatChance::yes_no_tick() {
    int& answer = e_.main.repeat_answer;
    if (repeat_stopped_) {
        int rule = settles_on();
        // Figures no rule covers must not leave the chance running for ever:
        // it ends on the next NO.
        if (rule == no_rule)
            rule = answer_no;
        if (rule == takes_shown || rule == answer) {
            yes_no.stop();
            check_repeat();
            return;
        }
    }
    e_.main_form.stopper.enabled = true;
    e_.display.show(repeat_text);
    // Answers alternate NO, YES, NO. An answer of 0 becomes NO on the first tick.
    answer = static_cast<int>(answer >= answer_yes ? answer_no : answer + 1);
    if (answer == answer_no) {
        e_.display.show(no_text);
        repeat_choice_ = false;
    } else {
        e_.display.show(yes_text);
        repeat_choice_ = true;
    }
}

// NO only dims STOP. A jackpot is charged at once and paid after the pause, and repeat_over runs
// inside that callback, so START stays dark through the wait.
void RepeatChance::check_repeat() {
    MachineState& m = e_.m;
    MainForm& f = e_.main_form;
    if (!repeat_choice_) {
        e_.sounds.play("badhold");
        f.stopper.enabled = false;
    } else if (m.award_name == "jackpot") {
        f.stopper.enabled = false;
        e_.money.charge_repeat();
        // The jackpot is paid again once the clock's second has turned.
        e_.stoppers.pause_to_next_second([this] {
            e_.money.set_win(jackpot_win);
            e_.money.wintobank.start();
            repeat_over();
        });
        return;
    } else if (m.award_name == "winstreak") {
        e_.reel_features.start_winstreak.start();
    } else {
        // A repeater pays the win it has just banked once more.
        e_.money.set_win(m.last_win);
        e_.money.wintobank.start();
    }
    repeat_over();
}

// Clearing the stopped flag means the next chance does not settle on its first tick.
void RepeatChance::repeat_over() {
    MainForm& f = e_.main_form;
    repeat_stopped_ = false;
    e_.display.show_bank_credits();
    f.transfer.enabled = true;
    f.start.enabled = true;
}

} // namespace tb
