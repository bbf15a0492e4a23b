// money.h: the stake, the pools and cashbox, the payout into the bank and
// the transfer from the bank back into credit.
#pragma once

#include "core/state.h"
#include "runtime/scheduler.h"

#include <string>

namespace tb {

class Engine;

// Every amount that moves money, in pounds.
namespace money {
constexpr Single price_of_play = 0.25f;
// Credit below a whole stake cannot play; the threshold sits between two
// amounts the machine can hold (they move in steps of 0.05) to absorb drift.
constexpr Single play_needs = 0.225f;
constexpr Single cashbox_share = 0.25f;
constexpr Single cashbox_cap = 125.0f;
constexpr Single pool16_share = 0.16f;
constexpr Single pool4_share = 0.04f;
constexpr Single pool5_share = 0.05f;
constexpr Single paid_step = 0.20f;
constexpr Single payout_threshold = 0.15f;
constexpr Single transfer_step = 0.25f;
constexpr Single transfer_bank_above = 0.1f;
constexpr Single transfer_credit_below = 10.0f;
// A bank below half a penny is empty: what the float drift leaves is not money.
constexpr Single bank_empty_below = 0.005f;

// The Single nearest a whole number of pence. Every change of an amount of
// money ends with it, so sums of steps never drift off the pence.
Single whole_pence(double pounds);
} // namespace money

// The player's money is credit + bank + the win being paid. Only a stake
// and a win change it; everything else moves money between the three. The
// ledger counts both as they happen, so a check can see that nothing is
// lost or invented on the way.
struct MoneyLedger {
    double player_money = 0; // what credit + bank + win should add up to
    double stakes = 0;       // every stake taken since start-up
    double wins = 0;         // every win awarded since start-up
    long purses = 0;         // fresh purses (start-up, New game, a bank taken as a score)
    long totals_resets = 0;  // the statistics set back to their defaults
};

class Money {
  public:
    explicit Money(Engine& e);

    // Every win goes through here as it is awarded: win_amount grows by it.
    void award_win(Single amount);
    // Credit, bank and win have just been set afresh: the ledger starts from them.
    void new_purse();
    MoneyLedger ledger;

    // The paid play's stake: credit down by 0.25, pools and cashbox fed.
    void take_stake();
    // The end of every paid play: the stake counts, the percentage follows.
    void update_totals();
    // The percentage, when both totals are positive.
    void recompute_payout();
    // The transfer button and the "Insert Coin" menu entry.
    void insert_coin();

    // Pays win_amount into the bank in steps of 0.20, with flashes before and after.
    Timer wintobank;
    // Moves the bank into credit, 0.25 a tick.
    Timer banktocredits;

  private:
    void wintobank_tick();
    void pay_one_step();
    void banktocredits_tick();
    void end_transfer();
    std::string win_line_;
    Single win_line_amount_ = 0;
    Engine& e_;
};

} // namespace tb
