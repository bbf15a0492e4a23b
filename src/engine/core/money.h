// money.h: the stake, the pools and cashbox, the payout into the bank and
// the transfer from the bank back into credit.
//
// Amounts are Pence; the percentage alone is a Single, computed from the
// totals as Singles.
#pragma once

#include "core/state.h"
#include "runtime/scheduler.h"

#include <string>

namespace tb {

class Engine;

// Every amount that moves money.
namespace money {
constexpr Pence price_of_play{25};
constexpr Pence starting_credit = pounds(10);
constexpr Pence cashbox_share{25};
constexpr Pence cashbox_cap = pounds(125);
constexpr Pence pool16_share{16};
constexpr Pence pool4_share{4};
constexpr Pence pool5_share{5};
constexpr Pence paid_step{20};
constexpr Pence payout_threshold{15};
constexpr Pence transfer_step{25};
constexpr int transfer_steps = 4;
constexpr Pence transfer_credit_below = pounds(10);

// The payout percentage: paid over staked, times 100, in single precision
// from the totals as Singles. The machine compares it with bounds such as
// 75.1 and 84.9, so it is the float arithmetic itself that decides. Above
// about 131,072 pounds the Singles no longer tell every penny apart, and
// the percentage follows them.
Single payout_percent(Pence paid, Pence staked);

// Credit enough for one paid play.
bool can_stake(Pence credits);

// What a transfer moves from this bank: whole stakes only, at most four. A
// remainder under one stake stays in the bank as score.
Pence transferable(Pence bank);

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
    Pence player_money;     // what credit + bank + win should add up to
    Pence stakes;           // every stake taken since start-up
    Pence wins;             // every win awarded since start-up
    Pence charges;          // stakes the totals do not count (the jackpot's repeat)
    long purses = 0;        // fresh purses (start-up, New game, a bank taken as a score)
    long totals_resets = 0; // the statistics set back to their defaults
};

class Money {
  public:
    explicit Money(Engine& e);

    // Every win goes through here as it is awarded: win_amount grows by it.
    void award_win(Pence amount);
    // The win becomes amount (a gamble's rung, a feature's total): the
    // change counts as won or lost.
    void set_win(Pence amount);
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
    void show_transfer_lamp(int phase);

    // What the player has staked and been paid since the program started,
    // counted with the machine's totals; a reset of the statistics leaves it be.
    struct Session {
        Pence staked;
        Pence paid;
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
    Pence win_line_amount_;
    Session session_;
    Engine& e_;
};

} // namespace tb
