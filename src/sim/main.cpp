// main.cpp: tumblebrass-sim, the machine played by a simple player with no window.
//
// The player presses START whenever it is lit, takes every hold offer on a
// pair, and when the credit runs out moves the bank into credit or starts a
// new game. On the feature board it gambles a win up to a set rung (higher
// on 1 to 3, lower on 4 to 6) and collects it there. On the board itself it
// draws a square at each visit, rolls on past every offer before it and
// takes the first cash, nudge, shots or award offer from there on, so every
// award gets played; it stops each award after a delay drawn from a seeded
// distribution and takes a shot prize of 3.00 or more. Time is virtual: the
// clock jumps from one tick to the next.
//
// It plays every award on the main reels too, pressing their stop and hold
// buttons, and STOP in every repeat chance, each after a seeded delay.
#include "engine.h"
#include "monkey.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <random>
#include <string>

namespace {

struct SilentAudio : tb::AudioPort {
    void play_effect(const std::string&) override {}
    void tune(tb::TuneCommand) override {}
};

// Every question is answered No, and nothing is shown.
struct SilentDialogs : tb::DialogPort {
    bool ask_yes_no(const std::string&, const std::string&) override { return false; }
    void warn(const std::string&, const std::string&) override {}
    void error(const std::string& title, const std::string& text) override {
        std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
    }
};

struct NoDesktop : tb::DesktopPort {
    void open_url(const std::string&) override {}
    void fetch_url(const std::string&, std::function<void(tb::FetchResult)> done) override {
        done({false, "", "no network in the simulator"});
    }
    void quit(int) override {}
};

// The player's own files, read from disk; anything the machine writes stays
// in memory, so a simulation never changes them.
class ReadOnlyFolder final : public tb::FileStore {
  public:
    explicit ReadOnlyFolder(std::string folder) : disk_(std::move(folder)) {}
    bool exists(const std::string& name) const override {
        return written_.exists(name) || disk_.exists(name);
    }
    std::optional<std::string> read(const std::string& name, std::string& error) const override {
        return written_.exists(name) ? written_.read(name, error) : disk_.read(name, error);
    }
    bool write(const std::string& name, const std::string& bytes, std::string& error) override {
        return written_.write(name, bytes, error);
    }
    std::string location() const override { return disk_.location(); }

  private:
    tb::DiskFileStore disk_;
    tb::MemoryFileStore written_;
};

struct Args {
    long games = 1000;
    std::uint64_t seed = 1;
    std::string data_dir;
    double collect_at = 0;  // the gamble is collected at or above this win
    double exchange_at = 0; // a won gamble at or above this is exchanged; 0 never
};

constexpr const char* usage = "usage: tumblebrass-sim [--games N] [--seed S] [--data-dir DIR]\n"
                              "       tumblebrass-sim --monkey --events N --seed S [--replay-out FILE] "
                              "[--record FILE] [--data-dir DIR]\n"
                              "       tumblebrass-sim --replay FILE\n";

constexpr const char* help_text =
    "Plays Tumblebrass with no window, in virtual time, and prints what happened.\n"
    "The player presses START whenever it is lit, holds every pair it is offered,\n"
    "moves the bank into credit when the credit runs out, and starts a new game\n"
    "when neither is left.\n"
    "\n"
    "Options:\n"
    "  --games N       paid plays to make (default 1000)\n"
    "  --seed S        seed of the machine's chance (default 1); a seed gives the same figures every time\n"
    "  --data-dir DIR  start from the game.dat and hscore.dat in DIR (never written); default: the shipped "
    "ones\n"
    "  --collect-at P  on the board, collect a gamble once the win is P pounds or more (default: at once)\n"
    "  --exchange-at P exchange a gamble win of P pounds or more for a start square (default: never)\n"
    "  --monkey        press, click and type at random over every window instead, checking the machine's\n"
    "                  promises after every event (see docs/RELIABILITY.md); --events N inputs,\n"
    "                  --replay-out FILE where a failure's replay goes, --record FILE records the run\n"
    "  --replay FILE   play a recorded run again and print its digest (see docs/REPLAY.md)\n"
    "  -h, --help      this text\n"
    "\n"
    "Output, one figure a line:\n"
    "  games                   paid plays made\n"
    "  seed                    the seed used\n"
    "  wall_seconds            real time the run took\n"
    "  games_per_second        paid plays per real second\n"
    "  virtual_seconds         the machine's own time that passed\n"
    "  virtual_per_wall        virtual seconds per real second\n"
    "  ticks                   timer ticks run\n"
    "  staked                  money staked on the paid plays\n"
    "  paid                    money paid into the bank\n"
    "  payout_percent          paid / staked * 100\n"
    "  hit_rate                share of paid plays with a line win\n"
    "  line_wins               paid plays with a line win\n"
    "  spin_ins                free LET 'EM SPIN spin-ins\n"
    "  spin_in_wins            spin-ins that won\n"
    "  coins_inserted          transfers of the bank into credit\n"
    "  new_games               new games started with nothing left\n"
    "  machine_payout_percent  the machine's own percentage at the end, from its running totals\n"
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
    "  reel_awards             awards played on the main reels\n"
    "  repeat_chances          repeat chances offered\n"
    "  deep_water              times Deep Water was entered from a \"?\" square\n"
    "  award_stops             presses of the board's stop button in an award\n"
    "  award_NAME_played       times the award NAME was collected on the board (shots: the shot button)\n"
    "  award_NAME_average_paid the win it left on average as the board closed\n"
    "\n"
    "Exit status: 0 done, 1 the machine could not start or stalled with credit, 2 bad options.\n";

std::optional<Args> parse(int argc, char** argv) {
    Args a;
    for (int i = 1; i < argc; ++i) {
        const bool has_value = i + 1 < argc;
        if (!std::strcmp(argv[i], "--games") && has_value)
            a.games = std::strtol(argv[++i], nullptr, 10);
        else if (!std::strcmp(argv[i], "--seed") && has_value)
            a.seed = std::strtoull(argv[++i], nullptr, 10);
        else if (!std::strcmp(argv[i], "--data-dir") && has_value)
            a.data_dir = argv[++i];
        else if (!std::strcmp(argv[i], "--collect-at") && has_value)
            a.collect_at = std::strtod(argv[++i], nullptr);
        else if (!std::strcmp(argv[i], "--exchange-at") && has_value)
            a.exchange_at = std::strtod(argv[++i], nullptr);
        else
            return std::nullopt;
    }
    if (a.games < 0 || !(a.collect_at >= 0 && a.collect_at <= 15) ||
        !(a.exchange_at >= 0 && a.exchange_at <= 15))
        return std::nullopt;
    return a;
}

struct Figures {
    long games = 0; // paid plays
    long hits = 0;  // paid plays with a line win
    long spin_ins = 0;
    long spin_in_wins = 0;
    long coins_inserted = 0;
    long new_games = 0;
    long ticks = 0;
    double staked = 0;
    double paid = 0;
    double feature_paid[6] = {}; // paid from each bonus feature until the next paid play
    long board_visits = 0;
    long full_trails = 0;
    long wins_gambled = 0; // gamble visits with at least one call
    long calls = 0;
    long calls_won = 0;
    long calls_lost = 0;
    long exchanges = 0;
    long rolls = 0;
    long cash_taken = 0;
    long nudges_taken = 0;
    long board_jackpots = 0;
    long reel_awards = 0;
    long repeat_chances = 0;
    // Each award collected on the board: how often, and what its visits paid.
    struct Award {
        long played = 0;
        double paid = 0;
    };
    std::map<std::string, Award> awards;
    long deep_water = 0;
    long award_stops = 0;
};

// What the player does on the feature board this turn: true when it pressed something.
struct BoardPlayer {
    const Args& args;
    Figures& fig;
    bool called_this_visit = false;
    bool call_pending = false;
    tb::Single win_before_call = 0;
    std::string award{}; // the award collected on this visit; "" for none
    bool in_deep_water = false;
    // Each visit the player rolls on past every offer before a square it
    // draws, so that every award on the board gets played.
    std::mt19937_64 rng{args.seed ^ 0xb0a2dULL};
    int target = 2;
    void new_visit() { target = std::uniform_int_distribution<int>(2, tb::board_squares)(rng); }

    void collect(tb::Engine& e, const std::string& key, const char* control) {
        award = key;
        ++fig.awards[key].played;
        e.mouse_down("Feature", control);
    }

    bool play(tb::Engine& e) {
        tb::FeatureForm& f = e.feature_form;
        if (call_pending && !e.dice.spin_dice.enabled()) {
            call_pending = false;
            ++(e.m.win_amount > win_before_call ? fig.calls_won : fig.calls_lost);
        }
        if (e.m.feature_mode == "hilo" && f.featurecollect->enabled) {
            if (args.exchange_at > 0 && f.exchangebutton->enabled &&
                e.m.win_amount + 0.005 >= args.exchange_at) {
                e.mouse_down("Feature", "exchangebutton");
                ++fig.exchanges;
                return true;
            }
            if (e.m.win_amount + 0.005 >= args.collect_at) {
                e.mouse_down("Feature", "featurecollect");
                return true;
            }
            const bool higher = e.feature.die_value <= 3;
            win_before_call = e.m.win_amount;
            e.mouse_down("Feature", higher ? "hibutton" : "lobutton");
            call_pending = true;
            ++fig.calls;
            if (!called_this_visit)
                ++fig.wins_gambled;
            called_this_visit = true;
            return true;
        }
        if (e.m.feature_mode != "feature" || !f.startbutton->enabled || !f.startbutton->visible)
            return false;
        const std::string& key = e.m.award_name;
        if (e.feature.board_pos < target) {
            e.mouse_down("Feature", "startbutton");
            ++fig.rolls;
        } else if (f.featurecollect->enabled && key != "shots") {
            fig.reel_awards += key == "luckysevens" || key == "pickawin" || key == "winstreak" ||
                               key == "winspins" || key == "reelskill" || key == "rollem";
            collect(e, key, "featurecollect");
        } else if (f.shotbutton->enabled) {
            collect(e, "shots", "shotbutton");
        } else if (f.cashbutton->enabled) {
            e.mouse_down("Feature", "cashbutton");
            ++fig.cash_taken;
        } else if (f.nudgebutton->enabled && e.feature.nudge_prize > 0) {
            e.mouse_down("Feature", "nudgebutton");
            ++fig.nudges_taken;
        } else {
            e.mouse_down("Feature", "startbutton");
            ++fig.rolls;
        }
        return true;
    }
};

// The player's hand on the main window while a reel award or a repeat chance
// waits for it: each press comes a seeded delay after the button asks for it.
struct MainPlayer {
    Figures& fig;
    std::mt19937_64 hand;
    std::string waiting_for; // the phase the pending press belongs to
    tb::Millis due = 0;
    tb::Millis stopped_at = -1; // the last press of the board's stop button

    void play(tb::Engine& e) {
        const tb::MainForm& f = e.main_form;
        const char* phase = nullptr;
        const char* control = "stopper";
        tb::Millis longest = 0;
        if (e.repeat_chance.yes_no.enabled() && f.stopper.enabled) {
            phase = "repeat";
            longest = 1500;
        } else if (e.reel_skill.reelskill.enabled()) {
            phase = "reel 1";
            control = "hold1";
            longest = 400;
        } else if (e.reel_skill.reelskill2.enabled()) {
            phase = "reel 3";
            control = "hold3";
            longest = 3200;
        } else if (e.lets_spin.rollem.enabled() && f.stopper.enabled) {
            phase = "let's spin";
            longest = 2600;
        } else if (e.m.award_name == "pickawin" && f.stopper.enabled && e.reel_features.running()) {
            phase = "pick a win";
            longest = 9000;
        }
        if (!phase) {
            waiting_for.clear();
            return;
        }
        const tb::Millis now = e.scheduler.now();
        if (waiting_for != phase) {
            waiting_for = phase;
            due = now + std::uniform_int_distribution<tb::Millis>(0, longest)(hand);
            return;
        }
        if (now < due)
            return;
        fig.repeat_chances += waiting_for == "repeat";
        e.mouse_down("Main", control);
        waiting_for.clear();
    }

    // The board's stop button, whenever an award lights it: true while the
    // player is about to press it or has just pressed it.
    bool board_stop(tb::Engine& e) {
        if (!e.feature_form.stopfeature->enabled || !e.feature_form.stopfeature->visible) {
            if (waiting_for == "board")
                waiting_for.clear();
            return false;
        }
        // A shot prize of 3.00 or more is taken, a smaller one tried again.
        if (e.m.award_name == "shots" && e.feature.shot_state == "stop" &&
            e.feature_form.featurecollect->enabled && e.m.win_amount >= 3.00f) {
            e.mouse_down("Feature", "featurecollect");
            waiting_for.clear();
            return true;
        }
        const tb::Millis now = e.scheduler.now();
        if (waiting_for != "board") {
            waiting_for = "board";
            due = now + std::uniform_int_distribution<tb::Millis>(0, 1500)(hand);
            return true;
        }
        if (now >= due) {
            e.click("Feature", "stopfeature");
            ++fig.award_stops;
            waiting_for.clear();
            stopped_at = now;
        }
        return true;
    }
};

bool award_in_progress(tb::Engine& e) {
    return e.reel_features.running() || e.reel_skill.running() || e.lets_spin.rollem.enabled() ||
           e.repeat_chance.start_repeatchance.enabled() || e.repeat_chance.yes_no.enabled();
}

// The pair on the line that the player holds: reels a and b, or {0, 0}.
std::pair<int, int> pair_on_line(const tb::MachineState& m) {
    if (m.line_symbol1 == m.line_symbol2)
        return {1, 2};
    if (m.line_symbol1 == m.line_symbol3)
        return {1, 3};
    if (m.line_symbol2 == m.line_symbol3)
        return {2, 3};
    return {0, 0};
}

bool play_in_progress(tb::Engine& e) {
    return e.spin.reelspin1.enabled() || e.spin.reelspin2.enabled() || e.spin.reelspin3.enabled() ||
           e.holds.start_spin_in.enabled() || e.money.wintobank.enabled() ||
           e.money.banktocredits.enabled() || e.trail.numbers2.enabled() || e.stoppers.busy() ||
           e.nudges.addnudges.enabled() || e.nudges.nudgetimer.enabled() ||
           e.nudges.pseudo_nudges.enabled() || e.nudges.skill_nudges.enabled() ||
           e.feature_start.feature_start.enabled();
}

// The longest a visit to the feature board may last in virtual time: the
// longest award with the slowest presses takes a few minutes.
constexpr tb::Millis visit_limit_ms = 30 * 60 * 1000;

// The player's pause after it has stopped an award on the board.
constexpr tb::Millis reaction_ms = 250;

// The player presses STOP this long after it lights, whatever it is for.
constexpr tb::Millis stop_delay_ms = 700;

const char* const feature_names[6] = {"trail_skill", "selector",      "trail_climber",
                                      "respin",      "bonus_numbers", "bonus_nudges"};

} // namespace

std::optional<tbsim::MonkeyOptions> parse_monkey(int argc, char** argv) {
    tbsim::MonkeyOptions o;
    for (int i = 2; i < argc; ++i) {
        const bool has_value = i + 1 < argc;
        char* end = nullptr;
        if (!std::strcmp(argv[i], "--events") && has_value)
            o.events = std::strtol(argv[++i], &end, 10);
        else if (!std::strcmp(argv[i], "--seed") && has_value)
            o.seed = std::strtoull(argv[++i], &end, 10);
        else if (!std::strcmp(argv[i], "--replay-out") && has_value)
            o.replay_file = argv[++i];
        else if (!std::strcmp(argv[i], "--record") && has_value)
            o.record_file = argv[++i];
        else if (!std::strcmp(argv[i], "--data-dir") && has_value && argv[i + 1][0])
            o.data_dir = argv[++i];
        else
            return std::nullopt;
        if (end && *end)
            return std::nullopt;
    }
    if (o.events < 0)
        return std::nullopt;
    return o;
}

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) {
            std::fputs(usage, stdout);
            std::fputs(help_text, stdout);
            return 0;
        }
    if (argc >= 2 && !std::strcmp(argv[1], "--monkey")) {
        const auto o = parse_monkey(argc, argv);
        if (!o) {
            std::fputs(usage, stderr);
            return 2;
        }
        return tbsim::run_monkey(*o);
    }
    if (argc == 3 && !std::strcmp(argv[1], "--replay"))
        return tbsim::run_replay(argv[2]);
    const auto args = parse(argc, argv);
    if (!args) {
        std::fputs(usage, stderr);
        return 2;
    }
    SilentAudio audio;
    SilentDialogs dialogs;
    NoDesktop desktop;
    tb::MemoryFileStore fresh;
    std::optional<ReadOnlyFolder> folder;
    if (!args->data_dir.empty())
        folder.emplace(args->data_dir);
    tb::FileStore& files = folder ? static_cast<tb::FileStore&>(*folder) : fresh;
    tb::SeededRandom random(args->seed);
    tb::Engine e(tb::Platform{audio, dialogs, desktop, files}, random);
    if (!e.start())
        return 1;

    tb::MainForm& f = e.main_form;
    tb::MainState& s = e.main;
    Figures fig;
    bool paid_play = false;
    bool paying = false;
    bool on_board = false;
    long board_ticks = 0; // since the player last did something on the board
    tb::Millis visit_start = 0;
    BoardPlayer board{*args, fig};
    MainPlayer hand{fig, std::mt19937_64(args->seed ^ 0x5eedf00dULL), {}, 0};
    const auto wall_start = std::chrono::steady_clock::now();
    tb::Millis stop_lit_since = -1; // -1 while STOP is dark
    // START lights again within minutes of every press, or the machine is stuck.
    constexpr tb::Millis liveness_ms = 10 * 60 * 1000;
    std::optional<tb::Millis> last_rest;
    int feature = 0; // the bonus feature whose winnings are being counted, 0 for none
    long features_started = 0;
    const auto note_feature = [&] {
        long started = 0;
        for (int k = 1; k <= 6; ++k)
            started += e.stoppers.played(k);
        if (started != features_started) {
            features_started = started;
            feature = e.stoppers.bonus_feature();
        }
    };

    for (;;) {
        if (e.feature_form.loaded) {
            if (!on_board) {
                on_board = true;
                ++fig.board_visits;
                fig.full_trails += e.m.feature_mode == "feature";
                board.called_this_visit = false;
                board.award.clear();
                board.new_visit();
                visit_start = e.scheduler.now();
            }
            const bool entering = e.award_hooks.start_shock.enabled();
            if (entering && !board.in_deep_water)
                ++fig.deep_water;
            board.in_deep_water = entering;
            if (e.scheduler.now() - visit_start > visit_limit_ms) {
                std::fprintf(stderr,
                             "a visit to the feature board never ends (tick %ld, square %d, award %s, "
                             "display \"%s\")\n",
                             fig.ticks, e.feature.board_pos, e.m.award_name.c_str(),
                             e.feature_form.displayline.text.c_str());
                return 1;
            }
            // A stop button left lit with nothing to stop must not keep the player from rolling on.
            const bool stopping = hand.board_stop(e);
            // After a stop the player takes a moment to see the outcome before pressing on.
            const bool reacting = hand.stopped_at >= 0 && e.scheduler.now() - hand.stopped_at < reaction_ms;
            if (stopping || reacting || board.play(e)) {
                board_ticks = 0;
            } else if (++board_ticks > 100000) {
                std::fprintf(stderr,
                             "the feature board waits with nothing to press (tick %ld, square %d, award %s, "
                             "mode %s, display \"%s\", start %d, collect %d, stop %d)\n",
                             fig.ticks, e.feature.board_pos, e.m.award_name.c_str(), e.m.feature_mode.c_str(),
                             e.feature_form.displayline.text.c_str(), e.feature_form.startbutton->enabled,
                             e.feature_form.featurecollect->enabled, e.feature_form.stopfeature->enabled);
                return 1;
            }
            last_rest = e.scheduler.now();
        } else if (award_in_progress(e)) {
            hand.play(e);
            last_rest = e.scheduler.now();
        } else {
            if (!f.stopper.enabled) {
                stop_lit_since = -1;
            } else if (stop_lit_since < 0) {
                stop_lit_since = e.scheduler.now();
            } else if (e.scheduler.now() - stop_lit_since >= stop_delay_ms) {
                const tb::Single bank_before = e.m.bank;
                e.mouse_down("Main", "stopper");
                stop_lit_since = -1;
                note_feature();
                if (e.m.bank > bank_before && feature)
                    fig.feature_paid[feature - 1] += static_cast<double>(e.m.bank - bank_before);
            }
            if (e.m.nudges >= 1 && e.nudges.nudgetimer.enabled() && f.hold1.enabled &&
                s.dont_hold_call != "true" && s.bad_hold_made != "true") {
                // The player takes nudges on the first reel.
                e.mouse_down("Main", "hold1");
            }
            if (f.start.enabled || !last_rest)
                last_rest = e.scheduler.now();
            if (e.scheduler.now() - *last_rest > liveness_ms) {
                std::fprintf(stderr,
                             "the machine has not come to rest for %lld s (tick %ld): display \"%s\", "
                             "nudges %d, trail %d, call %s, bad hold %s\n",
                             static_cast<long long>(liveness_ms / 1000), fig.ticks,
                             f.displayline.text.c_str(), e.m.nudges, s.trail_position,
                             s.dont_hold_call.c_str(), s.bad_hold_made.c_str());
                return 1;
            }
        }
        if (e.feature_form.loaded || award_in_progress(e)) {
            // The board's player and the awards' hand have had their turn.
        } else if (play_in_progress(e) || f.stopper.enabled) {
            // The player waits for the reels, the payout and the transfer.
        } else if (f.start.enabled) {
            if (fig.games >= args->games)
                break;
            if (s.holds_offered == "yes" && s.spin_in_due != "true") {
                const auto [a, b] = pair_on_line(e.m);
                if (a && !s.held(a) && !s.held(b)) {
                    e.mouse_down("Main", "hold" + std::to_string(a));
                    e.mouse_down("Main", "hold" + std::to_string(b));
                }
            }
            const tb::Single credits_before = s.credits;
            const bool spin_in = s.spin_in_due == "true" && s.credits > 0;
            e.mouse_down("Main", "start");
            if (spin_in) {
                ++fig.spin_ins;
                paid_play = false;
            } else if (s.credits < credits_before) {
                feature = 0;
                ++fig.games;
                fig.staked += tb::money::price_of_play;
                paid_play = true;
            }
        } else {
            if (fig.games >= args->games)
                break;
            if (tb::money::can_stake(s.credits)) {
                std::fprintf(stderr, "the machine waits with credit and START dark (tick %ld)\n", fig.ticks);
                std::fprintf(stderr, "credits %f bank %f win %f due %s call %s held %s%s%s line %s %s %s\n",
                             s.credits, e.m.bank, e.m.win_amount, s.spin_in_due.c_str(),
                             s.dont_hold_call.c_str(), s.hold1_state.c_str(), s.hold2_state.c_str(),
                             s.hold3_state.c_str(), e.m.line_symbol1.c_str(), e.m.line_symbol2.c_str(),
                             e.m.line_symbol3.c_str());
                return 1;
            }
            if (tb::money::transferable(e.m.bank) > 0) {
                e.menu("Main", "insertcoin");
                ++fig.coins_inserted;
            } else {
                e.lifecycle.new_game();
                ++fig.new_games;
            }
        }
        const tb::Single bank_before = e.m.bank;
        const bool jackpot_before = e.board_controls.flashing_lights.enabled();
        if (!e.scheduler.run_next())
            break;
        if (!jackpot_before && e.board_controls.flashing_lights.enabled())
            ++fig.board_jackpots;
        if (on_board && !e.feature_form.loaded) {
            on_board = false;
            if (!board.award.empty())
                fig.awards[board.award].paid += static_cast<double>(e.m.win_amount);
        }
        ++fig.ticks;
        note_feature();
        if (e.m.bank > bank_before) {
            fig.paid += static_cast<double>(e.m.bank - bank_before);
            if (feature)
                fig.feature_paid[feature - 1] += static_cast<double>(e.m.bank - bank_before);
        }
        const bool now_paying = e.money.wintobank.enabled();
        if (now_paying && !paying)
            ++(paid_play ? fig.hits : fig.spin_in_wins);
        paying = now_paying;
    }

    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_start).count();
    const double virtual_seconds = static_cast<double>(e.scheduler.now()) / 1000.0;
    const double games = static_cast<double>(fig.games);
    std::printf("games: %ld\n", fig.games);
    std::printf("seed: %llu\n", static_cast<unsigned long long>(args->seed));
    std::printf("wall_seconds: %.3f\n", wall);
    std::printf("games_per_second: %.0f\n", wall > 0 ? games / wall : 0.0);
    std::printf("virtual_seconds: %.1f\n", virtual_seconds);
    std::printf("virtual_per_wall: %.0f\n", wall > 0 ? virtual_seconds / wall : 0.0);
    std::printf("ticks: %ld\n", fig.ticks);
    std::printf("staked: %.2f\n", fig.staked);
    std::printf("paid: %.2f\n", fig.paid);
    std::printf("payout_percent: %.2f\n", fig.staked > 0 ? fig.paid / fig.staked * 100 : 0.0);
    std::printf("hit_rate: %.4f\n", games > 0 ? static_cast<double>(fig.hits) / games : 0.0);
    std::printf("line_wins: %ld\n", fig.hits);
    std::printf("spin_ins: %ld\n", fig.spin_ins);
    std::printf("spin_in_wins: %ld\n", fig.spin_in_wins);
    std::printf("coins_inserted: %ld\n", fig.coins_inserted);
    std::printf("new_games: %ld\n", fig.new_games);
    std::printf("machine_payout_percent: %.2f\n", static_cast<double>(e.m.payout_percent));
    std::printf("nudges_offered: %ld\n", e.nudges.offered());
    std::printf("nudges_taken: %ld\n", e.nudges.taken());
    std::printf("trail_wins: %ld\n", e.trail.full_trails());
    std::printf("bonus_reached: %ld\n", e.stoppers.bonus_games());
    for (int k = 1; k <= 6; ++k) {
        const long played = e.stoppers.played(k);
        std::printf("%s_played: %ld\n", feature_names[k - 1], played);
        std::printf("%s_average_paid: %.2f\n", feature_names[k - 1],
                    played > 0 ? fig.feature_paid[k - 1] / static_cast<double>(played) : 0.0);
    }
    const double visits = static_cast<double>(fig.board_visits);
    const double calls = static_cast<double>(fig.calls);
    std::printf("board_visits: %ld\n", fig.board_visits);
    std::printf("wins_gambled_share: %.4f\n",
                visits > fig.full_trails ? static_cast<double>(fig.wins_gambled) / (visits - fig.full_trails)
                                         : 0.0);
    std::printf("calls: %ld\n", fig.calls);
    std::printf("calls_won_share: %.4f\n", calls > 0 ? static_cast<double>(fig.calls_won) / calls : 0.0);
    std::printf("calls_lost_share: %.4f\n", calls > 0 ? static_cast<double>(fig.calls_lost) / calls : 0.0);
    std::printf("exchanges: %ld\n", fig.exchanges);
    std::printf("board_rolls: %ld\n", fig.rolls);
    std::printf("cash_taken: %ld\n", fig.cash_taken);
    std::printf("board_nudges_taken: %ld\n", fig.nudges_taken);
    std::printf("board_jackpots: %ld\n", fig.board_jackpots);
    std::printf("reel_awards: %ld\n", fig.reel_awards);
    std::printf("repeat_chances: %ld\n", fig.repeat_chances);
    std::printf("deep_water: %ld\n", fig.deep_water);
    std::printf("award_stops: %ld\n", fig.award_stops);
    for (const auto& [key, a] : fig.awards) {
        std::printf("award_%s_played: %ld\n", key.c_str(), a.played);
        std::printf("award_%s_average_paid: %.2f\n", key.c_str(),
                    a.played > 0 ? a.paid / static_cast<double>(a.played) : 0.0);
    }
    return 0;
}
