// money.cpp: stake, payout, transfer and the payout percentage.
#include "core/money.h"

#include "core/money_format.h"
#include "engine.h"

#include <algorithm>
#include <cmath>

namespace tb {

namespace {
// Warnings insert_coin gives when a press moves nothing: for a machine with nothing to play, for
// some credit under the transfer limit, and for credit at or above it.
constexpr const char* no_bank_text = "You have no credits to insert!  Start a new game!";
constexpr const char* continue_text = "You have no credits to insert!  Continue your game!";
constexpr const char* full_credit_text = "Please play the game a little and then Insert Credits!!";
} // namespace

// Dividing as Singles lets float arithmetic decide: 30.00 paid over 40.00 staked gives 30 / 40 *
// 100 = 75.
Single money::payout_percent(Pence paid, Pence staked) {
    return to_single(paid) / to_single(staked) * 100;
}

bool money::can_stake(Pence credits) {
    return credits >= price_of_play;
}

// Whole stakes by integer division, capped at transfer_steps: a 2.60 bank holds 10 stakes, capped
// to 4, so 1.00 moves; 0.60 moves 0.50; a negative bank moves nothing.
Pence money::transferable(Pence bank) {
    return std::clamp<std::int64_t>(bank / transfer_step, 0, transfer_steps) * transfer_step;
}

// A win of 0.15 or less counts as nothing to pay, since wintobank pays only above
// payout_threshold.
bool money::empty_machine(const MachineState& m, const MainState& s) {
    return !can_stake(s.credits) && transferable(m.bank) == Pence{} && m.win_amount <= payout_threshold;
}

money::TransferLamp money::transfer_lamp(const MachineState& m, const MainState& s, bool enabled) {
    // Exactly when insert_coin moves money.
    if (!enabled || transferable(m.bank) == Pence{} || s.credits >= transfer_credit_below)
        return TransferLamp::dark;
    return can_stake(s.credits) ? TransferLamp::lit : TransferLamp::flashing;
}

Money::Money(Engine& e)
    : wintobank(e.scheduler, "wintobank", 100), banktocredits(e.scheduler, "banktocredits", 100), e_(e) {
    wintobank.on_tick([this] { wintobank_tick(); });
    banktocredits.on_tick([this] { banktocredits_tick(); });
    e.on_mouse_down("Main", "transfer", [this] { insert_coin(); });
    e.on_menu("Main", "insertcoin", [this] { insert_coin(); });
}

void Money::award_win(Pence amount) {
    set_win(e_.m.win_amount + amount);
}

// The change can be negative: setting a 0.40 win to zero takes 0.40 off both wins and
// player_money.
void Money::set_win(Pence amount) {
    const Pence change = amount - e_.m.win_amount;
    e_.m.win_amount = amount;
    ledger.wins += change;
    ledger.player_money += change;
}

void Money::new_purse() {
    ledger.player_money = e_.main.credits + e_.m.bank + e_.m.win_amount;
    ++ledger.purses;
}

// The pool shares add up to one stake (16 + 4 + 5 = 25) and the cashbox takes a full stake
// besides, into cashbox_overflow once cashbox_cap is reached.
void Money::take_stake() {
    MachineState& m = e_.m;
    ledger.stakes += money::price_of_play;
    ledger.player_money -= money::price_of_play;
    e_.main_form.transfer.enabled = true;
    e_.main.credits -= money::price_of_play;
    e_.display.show_bank_credits();
    m.pool4 += money::pool4_share;
    m.pool16 += money::pool16_share;
    m.pool5 += money::pool5_share;
    if (m.cashbox < money::cashbox_cap)
        m.cashbox += money::cashbox_share;
    else
        m.cashbox_overflow += money::cashbox_share;
}

// No can_stake check here: a credit of 0.10 becomes -0.15.
void Money::charge_repeat() {
    ledger.charges += money::price_of_play;
    ledger.player_money -= money::price_of_play;
    e_.main.credits -= money::price_of_play;
    e_.display.show_bank_credits();
}

void Money::update_totals() {
    e_.m.total_staked += money::price_of_play;
    session_.staked += money::price_of_play;
    e_.m.payout_percent = money::payout_percent(e_.m.total_paid, e_.m.total_staked);
}

// With nothing paid yet the percentage keeps its earlier value rather than dropping to zero.
void Money::recompute_payout() {
    if (e_.m.total_staked > Pence{} && e_.m.total_paid > Pence{})
        e_.m.payout_percent = money::payout_percent(e_.m.total_paid, e_.m.total_staked);
}

void Money::pay_one_step() {
    MachineState& m = e_.m;
    e_.sounds.play("win2bank");
    m.win_amount -= money::paid_step;
    m.bank += money::paid_step;
    m.cashbox -= money::paid_step;
    m.total_paid += money::paid_step;
    session_.paid += money::paid_step;
    // pool16 pays first, then pool4; with both spent pool16 runs into debt.
    Pence& pool = m.pool16 > Pence{} || m.pool4 <= Pence{} ? m.pool16 : m.pool4;
    pool -= money::paid_step;
    e_.display.show_bank_win_credits();
    m.payout_percent = money::payout_percent(m.total_paid, m.total_staked);
}

void Money::wintobank_tick() {
    MachineState& m = e_.m;
    MainState& s = e_.main;
    // The win changes only on paid steps; most ticks reuse its line.
    if (m.win_amount != win_line_amount_ || win_line_.empty()) {
        win_line_amount_ = m.win_amount;
        win_line_ = std::string(10, ' ') + e_.display.money(m.win_amount);
    }
    const std::string& win_line = win_line_;
    e_.display.show(win_line);
    // Step 1 records last_win, steps 2 to 9 flash the win line, step 10 pays: from step 1, a 0.60
    // win takes nine ticks, then pays 0.20 on each of the next three.
    if (m.win_amount > money::payout_threshold) {
        switch (s.pay_step) {
        case 1:
            m.last_win = m.win_amount;
            e_.sounds.play("win");
            break;
        case 2:
        case 4:
        case 6:
        case 8:
            e_.display.show(win_line);
            break;
        case 3:
        case 5:
        case 7:
        case 9:
            e_.display.show("");
            break;
        case 10:
            pay_one_step();
            break;
        default:
            break;
        }
        // Held at 10, so every later tick pays another step.
        s.pay_step = static_cast<int>(std::min(s.pay_step + 1, 10));
        recompute_payout();
        return;
    }
    // Closing phase: pay_end_step counts 1 to 10, alternating blank with bank and credits; at 10
    // both counters reset so the next win starts at step 1, the timer stops and START lights only
    // if credit can pay a stake.
    ++s.pay_end_step;
    switch (s.pay_end_step) {
    case 1:
        e_.sounds.play("win");
        break;
    case 2:
    case 4:
    case 6:
    case 8:
        e_.display.show("");
        break;
    case 3:
    case 5:
    case 7:
    case 9:
        e_.display.show_bank_credits();
        break;
    case 10:
        s.pay_step = 1;
        s.pay_end_step = 0;
        wintobank.stop();
        e_.display.show_bank_credits();
        if (money::can_stake(s.credits))
            e_.main_form.start.enabled = true;
        e_.repeat_chance.after_payout();
        break;
    default:
        break;
    }
}

void Money::insert_coin() {
    MachineState& m = e_.m;
    MainState& s = e_.main;
    const Pence moving = money::transferable(m.bank);
    // Starts only with a whole stake in the bank and credit under transfer_credit_below.
    if (moving > Pence{} && s.credits < money::transfer_credit_below) {
        // Disabled until end_transfer, so a second press cannot restart a running transfer.
        e_.main_form.transfer.enabled = false;
        s.transfer_step = 0;
        banktocredits.start();
        // A credit in debt (a repeat charged without cover) may still not pay a stake.
        // In the middle of a feature START stays dark: the feature lights it when it ends.
        if (money::can_stake(s.credits + moving) && e_.attract.machine_at_rest())
            e_.main_form.start.enabled = true;
        return;
    }
    // First match wins; with no credit, a 0.10 bank and a 0.50 win still being paid, none applies
    // and no warning shows.
    const char* text = nullptr;
    if (m.bank == Pence{} || money::empty_machine(m, s))
        text = no_bank_text;
    else if (s.credits > Pence{} && s.credits < money::transfer_credit_below)
        text = continue_text;
    else if (s.credits >= money::transfer_credit_below)
        text = full_credit_text;
    if (text)
        e_.platform.dialogs.warn(e_.title(), text);
}

void Money::show_transfer_lamp(int phase) {
    Control& button = e_.main_form.transfer;
    switch (money::transfer_lamp(e_.m, e_.main, button.enabled)) {
    case money::TransferLamp::dark:
        button.picture = "transferpicdark";
        break;
    case money::TransferLamp::lit:
        button.picture = "transferpic";
        break;
    case money::TransferLamp::flashing:
        // Flashing sets the picture only at phases 1 and 4, so over phases 1 to 6 it shows lit for
        // three and dark for three.
        if (phase == 1)
            button.picture = "transferpic";
        else if (phase == 4)
            button.picture = "transferpicdark";
        break;
    }
}

void Money::end_transfer() {
    banktocredits.stop();
    e_.main.transfer_step = 0;
    e_.main_form.transfer.enabled = true;
}

void Money::banktocredits_tick() {
    MachineState& m = e_.m;
    MainState& s = e_.main;
    // Step 0 is a pause, steps 1 to 4 each move one stake and step 5 ends, so at most 1.00 moves,
    // matching transferable.
    if (s.transfer_step >= 5) {
        end_transfer();
        return;
    }
    if (s.transfer_step >= 1) {
        // Whole stakes only: a bank under 1.00 moves its whole stakes and the
        // transfer ends early, leaving what cannot pay a play in the bank.
        if (m.bank < money::transfer_step) {
            end_transfer();
            return;
        }
        e_.sounds.play("win2bank");
        m.bank -= money::transfer_step;
        s.credits += money::transfer_step;
        e_.display.show_bank_credits();
    }
    ++s.transfer_step;
}

} // namespace tb
