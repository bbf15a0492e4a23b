// money.h: the stake, the pools and cashbox, the payout into the bank and
// the transfer from the bank back into credit.
//
// Amounts are pounds in Singles, each always the Single nearest a whole
// number of pence (money::whole_pence after every change).
#pragma once

#include "core/state.h"
#include "runtime/scheduler.h"

#include <string>

namespace tb {

class Engine;

// Every amount that moves money, in pounds.
namespace money {
constexpr Single price_of_play = 0.25f;
constexpr Single starting_credit = 10.0f;
constexpr Single cashbox_share = 0.25f;
constexpr Single cashbox_cap = 125.0f;
constexpr Single pool16_share = 0.16f;
constexpr Single pool4_share = 0.04f;
constexpr Single pool5_share = 0.05f;
constexpr Single paid_step = 0.20f;
constexpr Single payout_threshold = 0.15f;
constexpr Single transfer_step = 0.25f;
constexpr int transfer_steps = 4;
constexpr Single transfer_credit_below = 10.0f;

// The Single nearest a whole number of pence (halves away from zero). Every
// change of an amount of money ends with it, so sums of steps never drift
// off the pence and amounts compare exactly.
Single whole_pence(double pounds);

// Credit enough for one paid play.
bool can_stake(Single credits);

// What a transfer moves from this bank: whole stakes only, at most four. A
// remainder under one stake stays in the bank as score.
Single transferable(Single bank);

// Nothing left to play with: credit below one stake, a bank that cannot move
// a stake into credit, and no win still to be paid. START stays dark, Insert
// Coin asks for a new game, the hold restart sequence and attract mode treat
// the machine as having no credit.
bool empty_machine(const MachineState& m, const MainState& s);

// What the bank's button shows: lit while a press moves money into credit,
// flashing with the other lamps while the credit cannot pay a stake and the
// bank can, dark while a press moves nothing.
enum class TransferLamp { dark, lit, flashing };
TransferLamp transfer_lamp(const MachineState& m, const MainState& s, bool enabled);
} // namespace money

// The player's money is credit + bank + the win being paid. Only a stake
// and a win change it; everything else moves money between the three. The
// ledger counts both as they happen, so a check can see that nothing is
// lost or invented on the way.
struct MoneyLedger {
    double player_money = 0; // what credit + bank + win should add up to
    double stakes = 0;       // every stake taken since start-up
    double wins = 0;         // every win awarded since start-up
    double charges = 0;      // stakes the totals do not count (the jackpot's repeat)
    long purses = 0;         // fresh purses (start-up, New game, a bank taken as a score)
    long totals_resets = 0;  // the statistics set back to their defaults
};

class Money {
  public:
    explicit Money(Engine& e);

    // Every win goes through here as it is awarded: win_amount grows by it.
    void award_win(Single amount);
    // The win becomes amount (a gamble's rung, a feature's total): the
    // change counts as won or lost.
    void set_win(double amount);
    // Credit, bank and win have just been set afresh: the ledger starts from them.
    void new_purse();
    MoneyLedger ledger;

    // The paid play's stake: credit down by 0.25, pools and cashbox fed.
    void take_stake();
    // The jackpot's repeat: one stake off the credit, even from a credit
    // below one; neither the pools nor the total staked see it.
    void charge_repeat();
    // The end of every paid play: the stake counts, the percentage follows.
    void update_totals();
    // The percentage, when both totals are positive.
    void recompute_payout();
    // The transfer button and the "Insert Coin" menu entry.
    void insert_coin();
    // Lights the bank's button for what a press would do, at this step of
    // the lamps' flashing (holdbuttontimer's phase 1 to 6).
    void show_transfer_lamp(Integer phase);

    // What the player has staked and been paid since the program started,
    // counted with the machine's totals; a reset of the statistics leaves it be.
    struct Session {
        Single staked = 0;
        Single paid = 0;
    };
    const Session& session() const { return session_; }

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
    Session session_;
    Engine& e_;
};

} // namespace tb
