// play.h: complete games played by one of the simulator's players, a chunk
// of games at a time, each chunk on a machine of its own.
#pragma once

#include "core/pence.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tbsim {

// How a player gambles and stops. Delays are fractions of the longest delay
// each button allows.
struct Policy {
    std::string name;
    int target_from = 2; // the square the player rolls on to is drawn from these
    int target_to = 42;
    tb::Pence shot_take = tb::pounds(3); // a shot prize this big or bigger is taken
    tb::Pence collect_at;                // a gamble is collected at or above this win
    tb::Pence exchange_at;               // a gamble win at or above this is exchanged; 0 never
    double delay_from = 0;               // the stop delay is drawn between these fractions
    double delay_to = 1;
};

// plain, cautious or greedy; false for another name.
bool policy_named(const std::string& name, Policy& out);

// Where the return comes from. Each play's net money (what credit, bank and
// win gained, stakes of paid plays aside) is put down to one source.
enum Source : int {
    src_line,
    src_trail,
    src_feature_first, // six bonus features, in the stoppers' order
    src_board_squares = src_feature_first + 6,
    src_gamble,
    src_repeat_chance,
    src_award_first, // the awards, in award_keys() order
};
struct AwardKey {
    const char* key;   // the machine's own name of the award
    const char* name;  // the name in the figures
    const char* title; // the name the player knows it by
};
const std::vector<AwardKey>& award_keys();
int source_count();
// The figure name of a source: "line", "feature_respin", "award_cash_shot"...
std::string source_name(int source);
// What the player calls a source: "Line wins", "Respin", "Cash Shot"...
std::string source_title(int source);

const char* const feature_names[6] = {"trail_skill", "selector",      "trail_climber",
                                      "respin",      "bonus_numbers", "bonus_nudges"};
const char* const feature_titles[6] = {"Trail Skill", "Selector",      "Trail Climber",
                                       "Respin",      "Bonus Numbers", "Bonus Nudges"};

// The figures of one chunk of games; chunks add up in order.
struct Tally {
    std::string error; // why the chunk stopped early; "" when it played all its games
    long games = 0;    // paid plays
    long hits = 0;     // paid plays with a line win
    long spin_ins = 0;
    long spin_in_wins = 0;
    long coins_inserted = 0;
    long new_games = 0;
    long ticks = 0;
    double virtual_seconds = 0;
    long long staked_pence = 0;
    long long paid_pence = 0;                   // paid into the bank
    std::array<long long, 6> feature_paid = {}; // paid into the bank after each bonus feature
    std::array<long, 6> feature_played = {};
    long board_visits = 0;
    long full_trails = 0;
    long wins_gambled = 0;
    long calls = 0;
    long calls_won = 0;
    long calls_lost = 0;
    long exchanges = 0;
    long rolls = 0;
    long cash_taken = 0;
    long nudges_taken = 0; // on the board
    long board_jackpots = 0;
    long reel_awards = 0;
    long repeat_chances = 0;
    long award_stops = 0;
    long nudges_offered = 0;
    long main_nudges_taken = 0;
    long trail_wins = 0;
    long bonus_reached = 0;
    long long machine_paid_pence = 0; // the machines' own totals at the end
    long long machine_staked_pence = 0;
    long long money_pence = 0;           // the player's net gain, from the money at start and end
    long long purse_pence = 0;           // money of fresh purses, no payout
    std::vector<long long> source_pence; // net money by source; adds up to money_pence
    std::vector<long> award_played;      // by award, award_keys() order
    std::vector<long long> block_net;    // net money of every 1,000 games, in order
    // Runs of paid plays that gained nothing: at the start, at the end, the longest.
    long first_losses = 0;
    long last_losses = 0;
    long longest_losses = 0;

    Tally();
    long long net_pence() const;
    void add(const Tally& later);
};

struct Chunk {
    Policy policy;
    std::string data_dir; // "" for the shipped files
    std::uint64_t seed = 1;
    long games = 0;
};

constexpr long block_games = 1000;

// Plays one chunk on a machine switched on fresh.
Tally play_chunk(const Chunk& chunk);

// The chunk's own seed: the run's seed and the chunk's number, mixed.
std::uint64_t chunk_seed(std::uint64_t seed, long chunk);

} // namespace tbsim
