// state.h: the machine's shared state, and the main window's shared private state.
//
// Money is Pence, whole pence in 64 bits (core/pence.h); a flag is a bool
// and a state of more values an enum class. Singles remain where the
// machine's arithmetic is a float's: the payout percentage, the versions and
// the spare figure of game.dat, which the machine keeps as read. What the
// state files hold as 16-bit whole numbers (the reel stops, the spin mode,
// the display colour, the high scores) stays 16-bit; every other counter is
// a plain int.
#pragma once

#include "core/pence.h"

#include <array>
#include <cstdint>
#include <string>

namespace tb {

using Integer = std::int16_t;

// What the feature board plays: the higher/lower gamble or the board itself.
enum class FeatureMode { none, hilo, feature };
// Which way the Fast Cash lamps run.
enum class Direction { none, up, down };
// The DONT HOLD ANY call: on while the machine calls it, and after a bad
// hold neither on nor off until a play or a cancel settles it (a spun-in
// reel ends the spin-in only when the call is off).
enum class DontHoldCall { off, on, after_bad_hold };

struct MachineState {
    // Persisted in game.dat, in file order.
    Pence total_staked;
    Pence total_paid;
    Pence last_win;
    Pence cashbox;
    Pence cashbox_overflow;
    Pence pool4;
    Pence pool16;
    Pence pool5;
    Single stat_spare = 0;
    Integer reel1_stop = 0, reel2_stop = 0, reel3_stop = 0;
    Integer reelspin_mode = 0;
    std::string sound_mode;
    std::string flash_logo;
    Integer display_colour = 0;

    // Persisted in hscore.dat; index 0 is row 1, the best.
    std::array<Integer, 10> hs_scores{};
    std::array<std::string, 10> hs_names{};

    Single payout_percent = 0;
    Pence win_amount;
    Pence bank;
    std::string line_symbol1, line_symbol2, line_symbol3;
    std::string award_name;
    FeatureMode feature_mode = FeatureMode::none;
    int nudges = 0;
    Pence pending_score;
    int exiting = 0;
    Single app_version = 0;
    Single latest_version = 0; // read by the update check
    Pence winstreak_total;     // the Win Streak's running total; every play clears it

    // The feature board's, kept here for the awards and the main window; never saved.
    bool lucky_board = false;
    Pence bonus_amount; // the top-up to a whole pound, 0 between visits
    int bonus_pence = 0;
    int winspins_count = 0;
    Direction fastcash_direction = Direction::none;
};

// The main window's private variables that several parts of the machine share.
struct MainState {
    Pence credits;
    bool hold1_state = false, hold2_state = false, hold3_state = false;
    bool holds_offered = false;
    bool spin_in_due = false;
    int pair_hold_count = 0;
    DontHoldCall dont_hold_call = DontHoldCall::off;
    bool bad_hold_made = false;
    int spin_frame = 0;
    int message_frame = 0;
    int logo_phase = 0;
    int transfer_step = 0;
    int pay_step = 0, pay_end_step = 0;
    int lamp_phase = 0;
    int restart_sequence = 0;

    // Set at start-up for features that own them.
    int addnudge_step = 0;
    int scroll_step = 0;
    int trail_flash_tick = 0;
    int trailskill_step = 0;
    int climb_step = 0;
    int pause_seconds = 0;
    int repeat_answer = 0;
    int feature_start_step = 0;
    bool pick_taken = false;
    bool feature_busy = false; // while a nudge feature runs; every play clears it
    int nudge_mode = 0;        // the nudges' step counter, also the free spin-in's delay counter

    // The number trail's working values that a play resets.
    int trail_position = 0;
    int trailskill_position = 0;
    std::array<int, 3> trail_value{}; // trail_value1..3
    std::array<int, 3> held_trail{};  // held_trail1..3

    bool& hold_state(int reel) { return reel == 1 ? hold1_state : reel == 2 ? hold2_state : hold3_state; }
    bool held(int reel) const { return reel == 1 ? hold1_state : reel == 2 ? hold2_state : hold3_state; }
};

} // namespace tb
