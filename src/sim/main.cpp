// main.cpp: tumblebrass-sim, the machine played by a simple player with no window.
//
// The player presses START whenever it is lit, takes every hold offer on a
// pair, and when the credit runs out moves the bank into credit or starts a
// new game. On the feature board it gambles a win up to a set rung (higher
// on 1 to 3, lower on 4 to 6) and collects it there; on the board itself it
// takes every cash and nudge offer, collects every award and shots, stops
// each award after a delay drawn from a seeded distribution (a shot prize of
// 3.00 or more is collected, a smaller one tried again), and otherwise rolls
// on. Time is virtual: the clock jumps from one tick to the next.
#include "engine.h"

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
    // Each award collected on the board: how often, and what its visits paid.
    struct Award {
        long played = 0;
        double paid = 0;
    };
    std::map<std::string, Award> awards;
    long deep_water = 0;
    long stops = 0;
};

// The player's reaction on the stop button: a delay after the button lights.
struct StopHand {
    std::mt19937_64 rng;
    std::uniform_int_distribution<tb::Millis> delay{0, 1500};
    tb::Millis due = -1;
};

// What the player does on the feature board this turn: true when it pressed something.
struct BoardPlayer {
    const Args& args;
    Figures& fig;
    bool called_this_visit = false;
    bool call_pending = false;
    tb::Single win_before_call = 0;
    StopHand hand{std::mt19937_64{args.seed ^ 0x5eedULL}};
    std::string award{}; // the award collected on this visit; "" for none
    bool in_deep_water = false;
    long presses = 0; // on this visit

    // An award on the board: collected, and stopped after the player's delay.
    std::optional<bool> play_award(tb::Engine& e) {
        tb::FeatureForm& f = e.feature_form;
        const bool entering = e.award_hooks.start_shock.enabled();
        if (entering && !in_deep_water)
            ++fig.deep_water;
        in_deep_water = entering;
        if (f.stopfeature->enabled && f.stopfeature->visible) {
            const bool prize = e.m.award_name == "shots" && e.feature.shot_state == "stop";
            if (prize && f.featurecollect->enabled && e.m.win_amount >= 2.995f) {
                e.mouse_down("Feature", "featurecollect");
                return true;
            }
            const tb::Millis now = e.scheduler.now();
            if (hand.due < 0)
                hand.due = now + hand.delay(hand.rng);
            if (now < hand.due)
                return false;
            hand.due = -1;
            e.click("Feature", "stopfeature");
            ++fig.stops;
            return true;
        }
        hand.due = -1;
        if (f.featurecollect->enabled && f.startbutton->enabled && e.m.award_name != "shots") {
            award = e.m.award_name;
            ++fig.awards[award].played;
            e.mouse_down("Feature", "featurecollect");
            return true;
        }
        if (f.shotbutton->enabled) {
            award = "shots";
            ++fig.awards[award].played;
            e.mouse_down("Feature", "shotbutton");
            return true;
        }
        return std::nullopt;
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
        if (e.m.feature_mode == "feature")
            if (auto pressed = play_award(e))
                return *pressed;
        if (e.m.feature_mode != "feature" || !f.startbutton->enabled || !f.startbutton->visible)
            return false;
        if (f.cashbutton->enabled) {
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
           e.money.banktocredits.enabled() || e.feature_start.feature_start.enabled();
}

} // namespace

int main(int argc, char** argv) {
    const auto args = parse(argc, argv);
    if (!args) {
        std::fprintf(stderr,
                     "usage: tumblebrass-sim --games N --seed S [--data-dir DIR] [--collect-at POUNDS] "
                     "[--exchange-at POUNDS]\n");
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
    BoardPlayer board{*args, fig};
    const auto wall_start = std::chrono::steady_clock::now();

    for (;;) {
        if (e.feature_form.loaded) {
            if (!on_board) {
                on_board = true;
                ++fig.board_visits;
                fig.full_trails += e.m.feature_mode == "feature";
                board.called_this_visit = false;
                board.award.clear();
                board.presses = 0;
            }
            if (board.play(e)) {
                board_ticks = 0;
                if (++board.presses > 100000) {
                    std::fprintf(stderr,
                                 "the feature board never ends: award \"%s\" display \"%s\" (tick %ld)\n",
                                 e.m.award_name.c_str(), e.feature_form.displayline.text.c_str(), fig.ticks);
                    return 1;
                }
            } else if (++board_ticks > 100000) {
                std::fprintf(stderr, "the feature board waits with nothing to press (tick %ld)\n", fig.ticks);
                return 1;
            }
        } else if (play_in_progress(e)) {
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
                ++fig.games;
                fig.staked += tb::money::price_of_play;
                paid_play = true;
            }
        } else {
            if (fig.games >= args->games)
                break;
            if (s.credits > tb::money::play_needs) {
                std::fprintf(stderr, "the machine waits with credit and START dark (tick %ld)\n", fig.ticks);
                std::fprintf(stderr, "credits %f bank %f win %f due %s call %s held %s%s%s line %s %s %s\n",
                             s.credits, e.m.bank, e.m.win_amount, s.spin_in_due.c_str(),
                             s.dont_hold_call.c_str(), s.hold1_state.c_str(), s.hold2_state.c_str(),
                             s.hold3_state.c_str(), e.m.line_symbol1.c_str(), e.m.line_symbol2.c_str(),
                             e.m.line_symbol3.c_str());
                return 1;
            }
            if (e.m.bank > tb::money::transfer_bank_above) {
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
        if (e.m.bank > bank_before)
            fig.paid += static_cast<double>(e.m.bank - bank_before);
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
    const double visits = static_cast<double>(fig.board_visits);
    const double calls = static_cast<double>(fig.calls);
    std::printf("board_visits: %ld\n", fig.board_visits);
    std::printf("full_trails: %ld\n", fig.full_trails);
    std::printf("wins_gambled_share: %.4f\n",
                visits > fig.full_trails ? static_cast<double>(fig.wins_gambled) / (visits - fig.full_trails)
                                         : 0.0);
    std::printf("calls: %ld\n", fig.calls);
    std::printf("calls_won_share: %.4f\n", calls > 0 ? static_cast<double>(fig.calls_won) / calls : 0.0);
    std::printf("calls_lost_share: %.4f\n", calls > 0 ? static_cast<double>(fig.calls_lost) / calls : 0.0);
    std::printf("exchanges: %ld\n", fig.exchanges);
    std::printf("board_rolls: %ld\n", fig.rolls);
    std::printf("cash_taken: %ld\n", fig.cash_taken);
    std::printf("nudges_taken: %ld\n", fig.nudges_taken);
    std::printf("board_jackpots: %ld\n", fig.board_jackpots);
    std::printf("deep_water: %ld\n", fig.deep_water);
    std::printf("award_stops: %ld\n", fig.stops);
    for (const auto& [key, a] : fig.awards)
        std::printf("award %s: played %ld, average payout %.2f\n", key.c_str(), a.played,
                    a.played > 0 ? a.paid / static_cast<double>(a.played) : 0.0);
    return 0;
}
