// money.cpp: stake, payout, transfer and the payout percentage.
#include "core/money.h"

#include "core/money_format.h"
#include "engine.h"

#include <algorithm>
#include <cmath>

namespace tb {

namespace {
constexpr const char* no_bank_text = "You have no credits to insert!  Start a new game!";
constexpr const char* continue_text = "You have no credits to insert!  Continue your game!";
constexpr const char* full_credit_text = "Please play the game a little and then Insert Credits!!";
} // namespace

Single money::whole_pence(double pounds) {
    return static_cast<Single>(std::nearbyint(pounds * 100) / 100);
}

Money::Money(Engine& e)
    : wintobank(e.scheduler, "wintobank", 100), banktocredits(e.scheduler, "banktocredits", 100), e_(e) {
    wintobank.on_tick([this] { wintobank_tick(); });
    banktocredits.on_tick([this] { banktocredits_tick(); });
    e.on_mouse_down("Main", "transfer", [this] { insert_coin(); });
    e.on_menu("Main", "insertcoin", [this] { insert_coin(); });
}

void Money::take_stake() {
    MachineState& m = e_.m;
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

void Money::update_totals() {
    e_.m.total_staked += money::price_of_play;
    e_.m.payout_percent = e_.m.total_paid / e_.m.total_staked * 100;
}

void Money::recompute_payout() {
    if (e_.m.total_staked > 0 && e_.m.total_paid > 0)
        e_.m.payout_percent = e_.m.total_paid / e_.m.total_staked * 100;
}

void Money::pay_one_step() {
    MachineState& m = e_.m;
    e_.sounds.play("win2bank");
    m.win_amount -= money::paid_step;
    m.bank += money::paid_step;
    m.cashbox -= money::paid_step;
    m.total_paid += money::paid_step;
    // pool16 pays first, then pool4; with both spent pool16 runs into debt.
    if (m.pool16 > 0)
        m.pool16 -= money::paid_step;
    else if (m.pool4 > 0)
        m.pool4 -= money::paid_step;
    else
        m.pool16 -= money::paid_step;
    e_.display.show_bank_win_credits();
    m.payout_percent = m.total_paid / m.total_staked * 100;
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
        s.pay_step = static_cast<Integer>(std::min(s.pay_step + 1, 10));
        recompute_payout();
        return;
    }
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
        if (s.credits > 0.1f)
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
    if (m.bank > money::transfer_bank_above && s.credits < money::transfer_credit_below) {
        e_.main_form.transfer.enabled = false;
        s.transfer_step = 0;
        banktocredits.start();
        e_.main_form.start.enabled = true;
        return;
    }
    const char* text = nullptr;
    if (m.bank == 0)
        text = no_bank_text;
    else if (s.credits > 0 && s.credits < money::transfer_credit_below)
        text = continue_text;
    else if (s.credits >= money::transfer_credit_below)
        text = full_credit_text;
    if (text)
        e_.platform.dialogs.warn(e_.title(), text);
}

void Money::end_transfer() {
    banktocredits.stop();
    e_.main.transfer_step = 0;
    e_.main_form.transfer.enabled = true;
}

void Money::banktocredits_tick() {
    MachineState& m = e_.m;
    MainState& s = e_.main;
    if (s.transfer_step >= 5) {
        end_transfer();
        return;
    }
    if (s.transfer_step >= 1) {
        // The bank never goes below zero: a bank under 1.00 moves what it
        // holds, the last step smaller, and the transfer ends when it is empty.
        if (m.bank < money::bank_empty_below) {
            end_transfer();
            return;
        }
        const Single step = std::min(money::transfer_step, m.bank);
        e_.sounds.play("win2bank");
        m.bank = step < money::transfer_step ? 0.0f : m.bank - step;
        s.credits += step;
        e_.display.show_bank_credits();
    }
    ++s.transfer_step;
}

} // namespace tb
