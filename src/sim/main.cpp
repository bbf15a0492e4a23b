// main.cpp: tumblebrass-sim, the machine played with no window, in virtual
// time, by one of a few documented players (see play.cpp and docs/RETURN.md).
//
// The games are played in chunks of 10,000, each on a machine switched on
// fresh with a seed made from the run's seed and the chunk's number, so the
// figures of a seed and a number of games are the same however many threads
// play them.
#include "monkey.h"
#include "play.h"
#include "report.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>

namespace {

// Options of the plain simulation mode, with their defaults. collect_at and exchange_at stay unset
// unless given, and main then keeps the chosen player's own values for them.
struct Args {
    long games = 1000;
    std::uint64_t seed = 1;
    std::string data_dir;
    std::string player = "plain";
    std::optional<tb::Pence> collect_at;  // the gamble is collected at or above this win
    std::optional<tb::Pence> exchange_at; // a won gamble at or above this is exchanged; 0 never
    int jobs = 1;
    std::string report_dir;
};

// Printed to standard output by --help, and to standard error after any command-line mistake by
// usage_error.
constexpr const char* usage =
    "usage: tumblebrass-sim [--games N] [--seed S] [--player plain|cautious|greedy] [--jobs N]\n"
    "                       [--report DIR] [--collect-at P] [--exchange-at P] [--data-dir DIR]\n"
    "       tumblebrass-sim --monkey --events N --seed S [--replay-out FILE] "
    "[--record FILE] [--data-dir DIR]\n"
    "       tumblebrass-sim --replay FILE\n"
    "       tumblebrass-sim --help | --version\n";

// Printed only by --help, after the usage lines.
constexpr const char* help_text =
    "Plays Tumblebrass with no window, in virtual time, and prints what happened.\n"
    "The player presses START whenever it is lit, holds every pair it is offered,\n"
    "moves the bank into credit when the credit runs out, and starts a new game\n"
    "when neither is left. On the feature board it rolls on to a square it draws\n"
    "at each visit and takes the first offer from there; it stops every award after\n"
    "a seeded delay. The games are played in chunks of 10,000, each on a machine\n"
    "switched on fresh; docs/RETURN.md describes the players and the figures.\n"
    "\n"
    "Options:\n"
    "  --games N       paid plays to make (default 1000)\n"
    "  --seed S        seed of the machine's chance (default 1); a seed gives the same figures every time\n"
    "  --player P      plain (default): never gambles (collects every win at once), rolls on to a\n"
    "                  square drawn anywhere on the board, takes a shot prize of 3.00 or more, stops\n"
    "                  after 0 to 100 % of each button's longest delay; cautious: never gambles, takes\n"
    "                  the first offer on the board and any shot prize, stops early (0 to 25 %);\n"
    "                  greedy: gambles every win up to 4.00, rolls on to the top half of the board,\n"
    "                  takes a shot prize of 6.00 or more, stops late (50 to 100 %)\n"
    "  --jobs N        threads to play on (default 1); the figures do not depend on it\n"
    "  --report DIR    also write the figures as CSV files into DIR, for tumblebrass-report to draw\n"
    "  --data-dir DIR  start from the game.dat and hscore.dat in DIR (never written); default: the shipped "
    "ones\n"
    "  --collect-at P  any player gambles a win higher or lower until it is P pounds or more, then\n"
    "                  collects it (default: the player's own: 0, at once, for plain and cautious; 4.00\n"
    "                  for greedy)\n"
    "  --exchange-at P exchange a gamble win of P pounds or more for a start square (default: never)\n"
    "  --monkey        press, click and type at random over every window instead, checking the machine's\n"
    "                  promises after every event (see docs/RELIABILITY.md); --events N inputs,\n"
    "                  --replay-out FILE where a failure's replay goes (default: a new file in the\n"
    "                  temporary folder; either way its name is printed on standard error),\n"
    "                  --record FILE records the run\n"
    "  --replay FILE   play a recorded run again and print its digest (see docs/REPLAY.md)\n"
    "  -h, --help      this text\n"
    "  -v, --version   the version\n"
    "\n"
    "Output, one figure a line:\n"
    "  games                   paid plays made\n"
    "  seed                    the seed used\n"
    "  player                  the player's policy\n"
    "  jobs                    threads used\n"
    "  wall_seconds            real time the run took\n"
    "  games_per_second        paid plays per real second, all threads together\n"
    "  virtual_seconds         the machines' own time that passed\n"
    "  virtual_per_wall        virtual seconds per real second\n"
    "  virtual_seconds_per_game virtual seconds of play per paid play\n"
    "  ticks                   timer ticks run\n"
    "  staked                  money staked on the paid plays\n"
    "  paid                    money paid into the bank\n"
    "  payout_percent          paid / staked * 100\n"
    "  net_paid                what the player gained apart from the stakes of paid plays: paid, less\n"
    "                          the stakes a repeated jackpot takes, plus any win still unpaid at the end\n"
    "  return_percent          net_paid / staked * 100, the return to player, from the money at the\n"
    "                          start and the end of each chunk\n"
    "  return_windows          whole 10,000-game windows played\n"
    "  return_ci95_low         95 % confidence interval of the return, from the spread of the window\n"
    "  return_ci95_high        returns (batch means); printed with two whole windows or more\n"
    "  window_return_lowest    the lowest return of a 10,000-game window (with two windows or more)\n"
    "  window_return_median    the median return of a window\n"
    "  window_return_highest   the highest return of a window\n"
    "  hit_rate                share of paid plays that paid a win into the bank (a win gambled\n"
    "                          away is no hit)\n"
    "  line_wins               paid plays that paid a win into the bank\n"
    "  longest_losing_run      the most paid plays in a row that gained nothing\n"
    "  return_from_NAME        the part of return_percent each source made, in percent of the stakes;\n"
    "                          they add up to return_percent. NAME: line (line wins on the reels,\n"
    "                          nudges and spin-ins), trail (the 1.00 of a trail reaching START),\n"
    "                          feature_F (each bonus feature F on the main reels), board_squares (cash\n"
    "                          and nudge squares, the 1.00 a board starts with, rolling off the top),\n"
    "                          gamble (higher/lower gains less losses, exchanges), repeat_chance (what\n"
    "                          repeats paid less their stakes), award_A (each award A on the board or\n"
    "                          the reels, its jackpot included; Deep Water's losses count against it)\n"
    "  spin_ins                free LET 'EM SPIN spin-ins\n"
    "  spin_in_wins            spin-ins that won\n"
    "  coins_inserted          transfers of the bank into credit\n"
    "  new_games               new games started with nothing left\n"
    "  machine_payout_percent  the machines' own percentage at the end, from their running totals\n"
    "  nudges_offered          nudge offers made after a play\n"
    "  nudges_taken            nudges used on the reels, bonus ones included\n"
    "  trail_wins              trails that reached START\n"
    "  bonus_reached           bonus games started from BONUS\n"
    "  NAME_played             times a bonus feature was played (trail_skill, selector, trail_climber,\n"
    "                          respin, bonus_numbers, bonus_nudges)\n"
    "  NAME_average_paid       what that feature paid into the bank on average, until the next paid play\n"
    "  board_visits            times the feature board opened\n"
    "  wins_gambled_share      share of the line wins' board visits with at least one higher/lower call\n"
    "  calls                   higher/lower calls made\n"
    "  calls_won_share         share of the calls that won\n"
    "  calls_lost_share        share of the calls that lost\n"
    "  exchanges               gamble wins exchanged for a start square\n"
    "  board_rolls             rolls of the die on the board\n"
    "  cash_taken              cash squares collected\n"
    "  board_nudges_taken      nudge squares taken\n"
    "  board_jackpots          jackpots won on the board\n"
    "  reel_awards             awards collected on the board and played on the main reels\n"
    "  repeat_chances          repeat chances the player stopped\n"
    "  award_stops             presses of the board's stop button in an award\n"
    "  award_NAME_played       times the award NAME was played: collected on the board (shots: the\n"
    "                          shot button), or for deep_water every \"?\" square reached\n"
    "  award_NAME_average_paid its share of the return in pounds per play (see return_from_NAME)\n"
    "\n"
    "Exit status: 0 done, 1 the machine could not start, stalled or never ended a visit, or the\n"
    "sources of the return do not add up to the money the player gained; 2 a mistake on the command\n"
    "line (said on standard error).\n";

// Base-10 strtol; succeeds only if the text is not empty, is read to its end and is in range. For
// example "12x" fails because end stops at 'x', and "" fails on the first test. The caller checks
// the sign.
bool number(const char* text, long& out) {
    char* end = nullptr;
    errno = 0;
    out = std::strtol(text, &end, 10);
    return *text && !*end && errno == 0;
}

// A text starting with '-' is refused outright because strtoull accepts a minus sign and wraps the
// value around instead of failing.
bool unsigned_number(const char* text, std::uint64_t& out) {
    char* end = nullptr;
    errno = 0;
    out = std::strtoull(text, &end, 10);
    return *text && *text != '-' && !*end && errno == 0;
}

// The whole text must parse as a number from 0 to 15 inclusive. "nan" parses, but both comparisons
// are false for NaN, so it is refused; "inf" fails the upper bound.
bool pounds(const char* text, double& out) {
    char* end = nullptr;
    out = std::strtod(text, &end);
    return *text && !*end && out >= 0 && out <= 15;
}

// Reads the command line one option at a time; a mistake is kept, with
// what was wrong, for the usage message.
struct Reader {
    // Index of the next argument; it starts at 1 to skip the program name.
    int argc;
    char** argv;
    int i = 1;
    // The first mistake found; once set, parsing stops.
    std::string error;

    // Stopping at the first error means only one mistake is ever reported.
    bool more() const { return i < argc && error.empty(); }
    // The caller must have checked more() first.
    const char* next() { return argv[i++]; }
    // The value of option `name`; nullptr (and an error) when it has none.
    const char* value(const char* name) {
        if (i >= argc) {
            error = std::string(name) + " needs a value";
            return nullptr;
        }
        return argv[i++];
    }
    // For example wrong("--jobs", "0", "a number of threads from 1 to 256") gives: --jobs takes a
    // number of threads from 1 to 256, not "0".
    void wrong(const char* name, const char* value, const char* expected) {
        error = std::string(name) + " takes " + expected + ", not \"" + value + "\"";
    }
    // Three messages. A bare word is unexpected. A monkey-only option met in plain mode (mode
    // null) is pointed to --monkey. Anything else is an unknown option, with " with --monkey"
    // added in monkey mode.
    void unknown(const char* arg, const char* mode) {
        if (arg[0] != '-')
            error = std::string("unexpected argument \"") + arg + "\"";
        else if (!mode && (!std::strcmp(arg, "--events") || !std::strcmp(arg, "--replay-out") ||
                           !std::strcmp(arg, "--record")))
            error = std::string(arg) + " goes with --monkey";
        else
            error = std::string("unknown option ") + arg + (mode ? std::string(" ") + mode : "");
    }
};

// Reads the plain-mode options. --help, --version, --monkey and --replay are settled in main
// before this runs. A repeated option overwrites the earlier value.
std::optional<Args> parse(int argc, char** argv, std::string& error) {
    Args a;
    Reader r{argc, argv, 1, {}};
    while (r.more()) {
        const char* arg = r.next();
        const char* v = nullptr;
        long n = 0;
        // 0 is allowed and gives a run of zero chunks.
        if (!std::strcmp(arg, "--games")) {
            if ((v = r.value(arg)) && (!number(v, a.games) || a.games < 0))
                r.wrong(arg, v, "a whole number of plays, 0 or more");
        } else if (!std::strcmp(arg, "--seed")) {
            if ((v = r.value(arg)) && !unsigned_number(v, a.seed))
                r.wrong(arg, v, "a whole number, 0 or more");
        } else if (!std::strcmp(arg, "--data-dir")) {
            // The value is stored first, then refused if it is empty.
            if ((v = r.value(arg)) && !*(a.data_dir = v).c_str())
                r.wrong(arg, v, "a folder");
        } else if (!std::strcmp(arg, "--player")) {
            // The Policy filled here is thrown away; the call only checks the name, and main calls
            // policy_named again to build the real policy.
            tbsim::Policy known;
            if ((v = r.value(arg)) && !tbsim::policy_named(a.player = v, known))
                r.wrong(arg, v, "plain, cautious or greedy");
        } else if (!std::strcmp(arg, "--jobs")) {
            if ((v = r.value(arg)) && (!number(v, n) || n < 1 || n > 256))
                r.wrong(arg, v, "a number of threads from 1 to 256");
            // This is assigned even when the value was missing or refused. The error then set
            // makes parse return nothing, so that value is never used.
            a.jobs = static_cast<int>(n);
        } else if (!std::strcmp(arg, "--report")) {
            if ((v = r.value(arg)) && !*(a.report_dir = v).c_str())
                r.wrong(arg, v, "a folder");
        } else if (!std::strcmp(arg, "--collect-at") || !std::strcmp(arg, "--exchange-at")) {
            // arg[2] is 'c' only for --collect-at and 'e' for --exchange-at, which picks the field
            // to set. p stays 0 when the value is missing, but the error then discards it.
            double p = 0;
            // Rounding example: 1.234 gives 123.4 - 0.5 = 122.9, and its ceiling is 123 pence.
            // 1.236 gives 123.1, which rounds up to 124.
            if ((v = r.value(arg)) && !pounds(v, p))
                r.wrong(arg, v, "pounds from 0 to 15");
            // The first whole penny at or above the amount less half a penny.
            (arg[2] == 'c' ? a.collect_at : a.exchange_at) =
                tb::Pence{static_cast<std::int64_t>(std::ceil(p * 100 - 0.5))};
        } else {
            // Any other word, including a monkey-only option, ends parsing with an error.
            r.unknown(arg, nullptr);
        }
    }
    // A non-empty error means no Args; the caller prints it with the usage lines.
    error = r.error;
    if (!error.empty())
        return std::nullopt;
    return a;
}

// A chunk is exactly as long as the report's return window, so every full chunk is one window.
constexpr long chunk_games = tbsim::window_games;

} // namespace

// Uses the same Reader rules as parse. The monkey options it recognises are stored in o; any other
// option, --replay included, is refused with " with --monkey". main rejects --monkey together with
// --replay before this runs.
std::optional<tbsim::MonkeyOptions> parse_monkey(int argc, char** argv, std::string& error) {
    tbsim::MonkeyOptions o;
    Reader r{argc, argv, 1, {}};
    while (r.more()) {
        const char* arg = r.next();
        const char* v = nullptr;
        // main already chose monkey mode from this flag, so here it only needs skipping.
        if (!std::strcmp(arg, "--monkey")) {
            continue;
        } else if (!std::strcmp(arg, "--events")) {
            // Zero events is allowed.
            if ((v = r.value(arg)) && (!number(v, o.events) || o.events < 0))
                r.wrong(arg, v, "a whole number of inputs, 0 or more");
        } else if (!std::strcmp(arg, "--seed")) {
            if ((v = r.value(arg)) && !unsigned_number(v, o.seed))
                r.wrong(arg, v, "a whole number, 0 or more");
        } else if (!std::strcmp(arg, "--replay-out")) {
            if ((v = r.value(arg)) && !*(o.replay_file = v).c_str())
                r.wrong(arg, v, "a file");
        } else if (!std::strcmp(arg, "--record")) {
            if ((v = r.value(arg)) && !*(o.record_file = v).c_str())
                r.wrong(arg, v, "a file");
        } else if (!std::strcmp(arg, "--data-dir")) {
            if ((v = r.value(arg)) && !*(o.data_dir = v).c_str())
                r.wrong(arg, v, "a folder");
        } else {
            // The mode text is added to the message and also stops monkey-only options being
            // pointed back to --monkey.
            r.unknown(arg, "with --monkey");
        }
    }
    error = r.error;
    if (!error.empty())
        return std::nullopt;
    return o;
}

namespace {

// A mistake on the command line: what was wrong, then how it is used.
int usage_error(const std::string& what) {
    // Exit status 2 is the one the help text gives for a command-line mistake.
    std::fprintf(stderr, "tumblebrass-sim: %s\n%s", what.c_str(), usage);
    return 2;
}

} // namespace

// A first pass over all arguments answers --help or --version at once, whichever comes first, even
// beside other mistakes. It also notes which mode was asked for. Parsing happens only after that.
int main(int argc, char** argv) {
    bool monkey = false, replay = false;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) {
            std::fputs(usage, stdout);
            std::fputs(help_text, stdout);
            return 0;
        }
        if (!std::strcmp(argv[i], "--version") || !std::strcmp(argv[i], "-v")) {
            std::puts("tumblebrass-sim " TB_VERSION);
            return 0;
        }
        monkey = monkey || !std::strcmp(argv[i], "--monkey");
        replay = replay || !std::strcmp(argv[i], "--replay");
    }
    std::string error;
    // Checked before any parsing, so this message wins over any other mistake on the line.
    if (monkey && replay)
        return usage_error("--monkey and --replay go one at a time");
    if (monkey) {
        const auto o = parse_monkey(argc, argv, error);
        if (!o)
            return usage_error(error);
        return tbsim::run_monkey(*o);
    }
    if (replay) {
        // Replay takes exactly "--replay FILE" with a non-empty file. argc == 2 can only be
        // "--replay" alone. Any other extra argument, such as "--seed 2 --replay f", gives "goes
        // alone".
        if (argc == 3 && !std::strcmp(argv[1], "--replay") && argv[2][0])
            return tbsim::run_replay(argv[2]);
        return usage_error(argc == 2 ? "--replay needs a file" : "--replay FILE goes alone");
    }
    const auto args = parse(argc, argv, error);
    if (!args)
        return usage_error(error);
    tbsim::Policy policy;
    // The result is ignored because parse has already refused unknown names.
    tbsim::policy_named(args->player, policy);
    // Command-line thresholds override the named player's own thresholds.
    if (args->collect_at)
        policy.collect_at = *args->collect_at;
    if (args->exchange_at)
        policy.exchange_at = *args->exchange_at;

    // Ceiling division: 25,000 games make 3 chunks, and 0 games make none.
    const long chunks = (args->games + chunk_games - 1) / chunk_games;
    // One slot per chunk, so totals are later added in chunk order whichever thread played a
    // chunk.
    std::vector<tbsim::Tally> results(static_cast<std::size_t>(chunks));
    // A shared counter from which each thread claims the next unplayed chunk with an atomic
    // post-increment, so no chunk is played twice.
    std::atomic<long> next{0};
    const auto work = [&] {
        for (long c = next++; c < chunks; c = next++) {
            // The seed depends only on the run seed and the chunk number. The last chunk holds the
            // remainder: for 25,000 games, chunk 2 plays min(10,000, 25,000 - 20,000) = 5,000.
            tbsim::Chunk chunk{policy, args->data_dir, tbsim::chunk_seed(args->seed, c),
                               std::min(chunk_games, args->games - c * chunk_games)};
            results[static_cast<std::size_t>(c)] = tbsim::play_chunk(chunk);
        }
    };
    const auto wall_start = std::chrono::steady_clock::now();
    std::vector<std::thread> threads;
    // Only jobs - 1 extra threads are started, because the calling thread also works.
    for (int j = 1; j < args->jobs; ++j)
        threads.emplace_back(work);
    work();
    for (std::thread& t : threads)
        t.join();
    // Wall time covers only the play, not the parsing or the report.
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_start).count();

    tbsim::Tally total;
    // Chunks are checked in order, and the first one with an error stops the run with status 1
    // before any figures are printed.
    for (long c = 0; c < chunks; ++c) {
        const tbsim::Tally& part = results[static_cast<std::size_t>(c)];
        if (!part.error.empty()) {
            std::fprintf(stderr, "games %ld to %ld (seed %llu): %s\n", c * chunk_games + 1,
                         c * chunk_games + chunk_games, static_cast<unsigned long long>(args->seed),
                         part.error.c_str());
            return 1;
        }
        // Chunk tallies are added in chunk order, so the totals do not depend on the number of
        // threads.
        total.add(part);
    }
    const tbsim::Figures figures =
        tbsim::figures(total, tbsim::RunInfo{args->seed, policy.name, args->jobs, wall});
    for (const auto& [name, value] : figures)
        std::printf("%s: %s\n", name.c_str(), value.c_str());
    // The sources of the return must add up to the change in the player's money. The figures are
    // printed before this check, so they are still visible when it fails.
    if (total.net_pence() != total.money_pence) {
        std::fprintf(stderr, "the sources add up to %lld pence, the player's money changed by %lld\n",
                     total.net_pence(), total.money_pence);
        return 1;
    }
    // CSV files are written only after the totals have passed the check above.
    if (!args->report_dir.empty()) {
        std::string error;
        if (!tbsim::write_csv(args->report_dir, total, figures, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}
