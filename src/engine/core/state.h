// state.h: the machine's shared state, and the main window's shared private state.
//
// Money is held in pounds as 4-byte floats, each the float nearest a whole
// number of pence (see money::whole_pence). Counters are 16-bit and flags
// are the exact strings the machine compares.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace tb {

using Single = float;
using Integer = std::int16_t;

struct MachineState {
    // Persisted in game.dat, in file order.
    Single total_staked = 0;
    Single total_paid = 0;
    Single last_win = 0;
    Single cashbox = 0;
    Single cashbox_overflow = 0;
    Single pool4 = 0;
    Single pool16 = 0;
    Single pool5 = 0;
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
    Single win_amount = 0;
    Single bank = 0;
    std::string line_symbol1, line_symbol2, line_symbol3;
    std::string award_name;
    std::string feature_mode;
    Integer nudges = 0;
    Single pending_score = 0;
    Integer exiting = 0;
    Single app_version = 0;
    Single latest_version = 0;  // read by the update check
    Single winstreak_total = 0; // the Win Streak's running total; every play clears it

    // The feature board's, kept here for the awards and the main window; never saved.
    std::string lucky_board = "no";
    Single bonus_amount = 0; // the top-up to a whole pound, 0 between visits
    Single bonus_pence = 0;
    Integer winspins_count = 0;
    std::string fastcash_direction;
};

// The main window's private variables that several parts of the machine share.
struct MainState {
    Single credits = 0;
    std::string hold1_state = "no", hold2_state = "no", hold3_state = "no";
    std::string holds_offered;
    std::string spin_in_due = "false";
    Integer pair_hold_count = 0;
    std::string dont_hold_call = "false";
    std::string bad_hold_made;
    Integer spin_frame = 0;
    Integer message_frame = 0;
    Integer logo_phase = 0;
    Integer transfer_step = 0;
    Integer pay_step = 0, pay_end_step = 0;
    Integer lamp_phase = 0;
    Integer restart_sequence = 0;

    // Set at start-up for features that own them.
    Integer addnudge_step = 0;
    Integer scroll_step = 0;
    Integer trail_flash_tick = 0;
    Integer trailskill_step = 0;
    Integer climb_step = 0;
    Integer pause_seconds = 0;
    Integer repeat_answer = 0;
    Integer feature_start_step = 0;
    std::string pick_taken;
    std::string feature_busy; // "yes" while a nudge feature runs; every play clears it
    Integer nudge_mode = 0;   // the nudges' step counter, also the free spin-in's delay counter

    // The number trail's working values that a play resets.
    Integer trail_position = 0;
    Integer trailskill_position = 0;
    std::array<Integer, 3> trail_value{}; // trail_value1..3
    std::array<Integer, 3> held_trail{};  // held_trail1..3

    std::string& hold_state(int reel) {
        return reel == 1 ? hold1_state : reel == 2 ? hold2_state : hold3_state;
    }
    bool held(int reel) const {
        const std::string& s = reel == 1 ? hold1_state : reel == 2 ? hold2_state : hold3_state;
        return s != "no";
    }
};

} // namespace tb
