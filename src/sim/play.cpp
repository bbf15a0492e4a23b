// play.cpp: the simulator's players at work on one machine.
//
// The player presses START whenever it is lit, takes every hold offer on a
// pair, and when the credit runs out moves the bank into credit or starts a
// new game. On the feature board it gambles a win (higher on 1 to 3, lower on
// 4 to 6) until it reaches the policy's collect level and collects it there;
// the plain and cautious players' level is 0, so they collect at once. On
// the board itself it draws a square at each visit, rolls on past every
// offer before it and takes the first cash, nudge, shots or award offer from
// there on, so every award gets played; it stops each award after a delay
// drawn from a seeded distribution and takes a shot prize once it is big
// enough. It plays every award on the main reels too, pressing their stop
// and hold buttons, and STOP in every repeat chance, each after a seeded
// delay. Time is virtual: the clock jumps from one tick to the next.
#include "play.h"

#include "engine.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <random>

namespace tbsim {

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

std::string printed(const char* fmt, auto... values) {
    char text[512];
    std::snprintf(text, sizeof text, fmt, values...);
    return text;
}

int award_index(const std::string& key) {
    const auto& keys = award_keys();
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (key == keys[i].key)
            return static_cast<int>(i);
    return static_cast<int>(keys.size()) - 1; // "other"
}

bool is_reel_award(const std::string& key) {
    return key == "luckysevens" || key == "pickawin" || key == "winstreak" || key == "winspins" ||
           key == "reelskill" || key == "rollem";
}

// A delay before a press, drawn between the policy's fractions of the longest.
tb::Millis draw_delay(std::mt19937_64& rng, const Policy& p, tb::Millis longest) {
    const auto from = static_cast<tb::Millis>(p.delay_from * static_cast<double>(longest));
    const auto to = static_cast<tb::Millis>(p.delay_to * static_cast<double>(longest));
    return std::uniform_int_distribution<tb::Millis>(from, to)(rng);
}

// What the player does on the feature board this turn: true when it pressed something.
struct BoardPlayer {
    const Policy& policy;
    Tally& fig;
    std::mt19937_64 rng;
    bool called_this_visit = false;
    bool call_pending = false;
    tb::Pence win_before_call{};
    int award = -1; // the award being played, or -1
    int target = 2;

    void new_visit() {
        called_this_visit = false;
        target = std::uniform_int_distribution<int>(policy.target_from, policy.target_to)(rng);
    }

    void collect(tb::Engine& e, const std::string& key, const char* control) {
        award = award_index(key);
        ++fig.award_played[static_cast<std::size_t>(award)];
        e.mouse_down("Feature", control);
    }

    bool play(tb::Engine& e) {
        tb::FeatureForm& f = e.feature_form;
        if (call_pending && !e.dice.spin_dice.enabled()) {
            call_pending = false;
            ++(e.m.win_amount > win_before_call ? fig.calls_won : fig.calls_lost);
        }
        if (e.m.feature_mode == tb::FeatureMode::hilo && f.featurecollect->enabled) {
            if (policy.exchange_at > tb::Pence{} && f.exchangebutton->enabled &&
                e.m.win_amount >= policy.exchange_at) {
                e.mouse_down("Feature", "exchangebutton");
                ++fig.exchanges;
                return true;
            }
            if (e.m.win_amount >= policy.collect_at) {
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
        if (e.m.feature_mode != tb::FeatureMode::feature || !f.startbutton->enabled ||
            !f.startbutton->visible)
            return false;
        const std::string& key = e.m.award_name;
        if (e.feature.board_pos < target) {
            award = -1;
            e.mouse_down("Feature", "startbutton");
            ++fig.rolls;
        } else if (f.featurecollect->enabled && key != "shots") {
            fig.reel_awards += is_reel_award(key);
            collect(e, key, "featurecollect");
        } else if (f.shotbutton->enabled) {
            collect(e, "shots", "shotbutton");
        } else if (f.cashbutton->enabled) {
            e.mouse_down("Feature", "cashbutton");
            ++fig.cash_taken;
        } else if (f.nudgebutton->enabled && e.feature.nudge_prize > tb::Pence{}) {
            e.mouse_down("Feature", "nudgebutton");
            ++fig.nudges_taken;
        } else {
            award = -1;
            e.mouse_down("Feature", "startbutton");
            ++fig.rolls;
        }
        return true;
    }
};

// The player's hand on the stop and hold buttons of awards and repeat
// chances: each press comes a seeded delay after the button asks for it.
struct Hand {
    const Policy& policy;
    Tally& fig;
    std::mt19937_64 rng;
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
            due = now + draw_delay(rng, policy, longest);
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
        // A shot prize big enough is taken, a smaller one tried again.
        if (e.m.award_name == "shots" && e.feature.shot_state == tb::ShotState::stop &&
            e.feature_form.featurecollect->enabled && e.m.win_amount >= policy.shot_take) {
            e.mouse_down("Feature", "featurecollect");
            waiting_for.clear();
            return true;
        }
        const tb::Millis now = e.scheduler.now();
        if (waiting_for != "board") {
            waiting_for = "board";
            due = now + draw_delay(rng, policy, 1500);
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
    // A whole-second wait holds the rest of its step until it ends.
    return e.scheduler.frozen() || e.spin.reelspin1.enabled() || e.spin.reelspin2.enabled() ||
           e.spin.reelspin3.enabled() || e.holds.start_spin_in.enabled() || e.money.wintobank.enabled() ||
           e.money.banktocredits.enabled() || e.trail.numbers2.enabled() || e.stoppers.busy() ||
           e.nudges.addnudges.enabled() || e.nudges.nudgetimer.enabled() ||
           e.nudges.pseudo_nudges.enabled() || e.nudges.skill_nudges.enabled() ||
           e.feature_start.feature_start.enabled();
}

long long pence(tb::Pence amount) {
    return amount.count();
}

double pounds_of(tb::Pence amount) {
    return static_cast<double>(amount.count()) / 100;
}

const char* call_text(tb::DontHoldCall call) {
    switch (call) {
    case tb::DontHoldCall::on:
        return "on";
    case tb::DontHoldCall::after_bad_hold:
        return "after a bad hold";
    case tb::DontHoldCall::off:
        break;
    }
    return "off";
}

// Credit, bank and win, in pence.
long long player_money(const tb::Engine& e) {
    return pence(e.main.credits) + pence(e.m.bank) + pence(e.m.win_amount);
}

// The player presses STOP this long after it lights, whatever it is for.
constexpr tb::Millis stop_delay_ms = 700;
// START lights again within minutes of every press, or the machine is stuck.
constexpr tb::Millis liveness_ms = 10 * 60 * 1000;
// The longest a visit to the feature board may last in virtual time: the
// longest award with the slowest presses takes a few minutes.
constexpr tb::Millis visit_limit_ms = 30 * 60 * 1000;
// The player's pause after it has stopped an award on the board.
constexpr tb::Millis reaction_ms = 250;

// The money of each step of play, put down to its source, and each paid
// play's own net for the losing runs and the 1,000-game blocks.
struct Ledger {
    Tally& fig;
    long long money = 0;
    tb::Pence stakes{};
    long purses = 0;
    long long play_net = 0;
    bool play_open = false;
    long losses = 0;
    bool losing_from_start = true;

    void rebase(const tb::Engine& e) {
        money = player_money(e);
        stakes = e.money.ledger.stakes;
        purses = e.money.ledger.purses;
    }
    // What changed since the last look, less the paid plays' stakes; a fresh
    // purse is no payout.
    void settle(const tb::Engine& e, int source) {
        const long long now = player_money(e);
        const long long staked = pence(e.money.ledger.stakes - stakes);
        long long change = now - money + staked;
        if (e.money.ledger.purses != purses) {
            fig.purse_pence += change;
            change = 0;
        }
        money = now;
        stakes = e.money.ledger.stakes;
        purses = e.money.ledger.purses;
        if (change == 0)
            return;
        fig.source_pence[static_cast<std::size_t>(source)] += change;
        play_net += change;
        if (!fig.block_net.empty())
            fig.block_net.back() += change;
    }
    void close_play() {
        if (!play_open)
            return;
        if (play_net > 0) {
            if (losing_from_start)
                fig.first_losses = losses;
            losing_from_start = false;
            losses = 0;
        } else {
            ++losses;
            fig.longest_losses = std::max(fig.longest_losses, losses);
        }
        play_net = 0;
        play_open = false;
    }
    void open_play() {
        close_play();
        play_net = 0;
        play_open = true;
        if (fig.games % block_games == 0)
            fig.block_net.push_back(0);
    }
    void finish() {
        close_play();
        fig.last_losses = losses;
        if (losing_from_start)
            fig.first_losses = losses;
    }
};

} // namespace

const std::vector<AwardKey>& award_keys() {
    static const std::vector<AwardKey> keys = {
        {"luckysevens", "seven_spinner", "Seven Spinner"},
        {"cashclimber", "cash_shot", "Cash Shot"},
        {"shots", "shots", "Shots"},
        {"fastcash", "fast_cash", "Fast Cash"},
        {"electricshock", "deep_water", "Deep Water"},
        {"CASHladder", "cash_ladder", "Cash Ladder"},
        {"allornothing", "all_or_nothing", "All or Nothing"},
        {"moneybelt", "money_belt", "Money Belt"},
        {"powergamble", "jackpot_dash", "Jackpot Dash"},
        {"CASHstopper", "cash_stoppa", "Cash Stoppa"},
        {"CASHdash", "cash_dash", "Cash Dash"},
        {"reelskill", "reel_skill", "Reel Skill"},
        {"pickawin", "pick_a_win", "Pick a Win"},
        {"winspins", "win_spins", "Win Spins"},
        {"supermoneybelt", "super_money_belt", "Super Money Belt"},
        {"rollem", "lets_spin", "Let's Spin"},
        {"winstreak", "win_streak", "Win Streak"},
        {"superrepeater", "super_repeater", "Super Repeater"},
        {"", "other", "Other awards"},
    };
    return keys;
}

int source_count() {
    return src_award_first + static_cast<int>(award_keys().size());
}

std::string source_name(int source) {
    if (source == src_line)
        return "line";
    if (source == src_trail)
        return "trail";
    if (source >= src_feature_first && source < src_feature_first + 6)
        return std::string("feature_") + feature_names[source - src_feature_first];
    if (source == src_board_squares)
        return "board_squares";
    if (source == src_gamble)
        return "gamble";
    if (source == src_repeat_chance)
        return "repeat_chance";
    return std::string("award_") + award_keys()[static_cast<std::size_t>(source - src_award_first)].name;
}

std::string source_title(int source) {
    if (source == src_line)
        return "Line wins";
    if (source == src_trail)
        return "Trail to START";
    if (source >= src_feature_first && source < src_feature_first + 6)
        return feature_titles[source - src_feature_first];
    if (source == src_board_squares)
        return "Board squares";
    if (source == src_gamble)
        return "Higher/lower gamble";
    if (source == src_repeat_chance)
        return "Repeat chance";
    return award_keys()[static_cast<std::size_t>(source - src_award_first)].title;
}

bool policy_named(const std::string& name, Policy& out) {
    Policy p;
    p.name = name;
    if (name == "cautious") {
        p.target_to = 2;
        p.shot_take = tb::Pence{};
        p.delay_to = 0.25;
    } else if (name == "greedy") {
        p.target_from = 22;
        p.shot_take = tb::pounds(6);
        p.collect_at = tb::pounds(4);
        p.delay_from = 0.5;
    } else if (name != "plain") {
        return false;
    }
    out = p;
    return true;
}

std::uint64_t chunk_seed(std::uint64_t seed, long chunk) {
    // splitmix64 of the seed stepped on by the chunk's number
    std::uint64_t z = seed + 0x9e3779b97f4a7c15ULL * (static_cast<std::uint64_t>(chunk) + 1);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

Tally::Tally() : source_pence(static_cast<std::size_t>(source_count())), award_played(award_keys().size()) {}

long long Tally::net_pence() const {
    long long sum = 0;
    for (long long p : source_pence)
        sum += p;
    return sum;
}

void Tally::add(const Tally& b) {
    if (error.empty())
        error = b.error;
    // A run of losses can go on from one chunk into the next.
    const bool all_lost = first_losses == games;
    longest_losses = std::max({longest_losses, b.longest_losses, last_losses + b.first_losses});
    if (all_lost)
        first_losses += b.first_losses;
    last_losses = b.first_losses == b.games ? last_losses + b.games : b.last_losses;
    games += b.games;
    hits += b.hits;
    spin_ins += b.spin_ins;
    spin_in_wins += b.spin_in_wins;
    coins_inserted += b.coins_inserted;
    new_games += b.new_games;
    ticks += b.ticks;
    virtual_seconds += b.virtual_seconds;
    staked_pence += b.staked_pence;
    paid_pence += b.paid_pence;
    for (std::size_t k = 0; k < 6; ++k) {
        feature_paid[k] += b.feature_paid[k];
        feature_played[k] += b.feature_played[k];
    }
    board_visits += b.board_visits;
    full_trails += b.full_trails;
    wins_gambled += b.wins_gambled;
    calls += b.calls;
    calls_won += b.calls_won;
    calls_lost += b.calls_lost;
    exchanges += b.exchanges;
    rolls += b.rolls;
    cash_taken += b.cash_taken;
    nudges_taken += b.nudges_taken;
    board_jackpots += b.board_jackpots;
    reel_awards += b.reel_awards;
    repeat_chances += b.repeat_chances;
    award_stops += b.award_stops;
    nudges_offered += b.nudges_offered;
    main_nudges_taken += b.main_nudges_taken;
    trail_wins += b.trail_wins;
    bonus_reached += b.bonus_reached;
    machine_paid_pence += b.machine_paid_pence;
    money_pence += b.money_pence;
    purse_pence += b.purse_pence;
    machine_staked_pence += b.machine_staked_pence;
    for (std::size_t i = 0; i < source_pence.size(); ++i)
        source_pence[i] += b.source_pence[i];
    for (std::size_t i = 0; i < award_played.size(); ++i)
        award_played[i] += b.award_played[i];
    block_net.insert(block_net.end(), b.block_net.begin(), b.block_net.end());
}

Tally play_chunk(const Chunk& chunk) {
    Tally fig;
    SilentAudio audio;
    SilentDialogs dialogs;
    NoDesktop desktop;
    tb::MemoryFileStore fresh;
    std::optional<ReadOnlyFolder> folder;
    if (!chunk.data_dir.empty())
        folder.emplace(chunk.data_dir);
    tb::FileStore& files = folder ? static_cast<tb::FileStore&>(*folder) : fresh;
    tb::SeededRandom random(chunk.seed);
    tb::Engine e(tb::Platform{audio, dialogs, desktop, files}, random);
    if (!e.start()) {
        fig.error = "the machine could not start";
        return fig;
    }

    tb::MainForm& f = e.main_form;
    tb::MainState& s = e.main;
    const Policy& policy = chunk.policy;
    bool paid_play = false;
    bool paying = false;
    bool on_board = false;
    tb::Millis board_idle_since = 0; // the player last did something on the board
    tb::Millis visit_start = 0;
    BoardPlayer board{policy, fig, std::mt19937_64(chunk.seed ^ 0xb0a2dULL)};
    Hand hand{policy, fig, std::mt19937_64(chunk.seed ^ 0x5eedf00dULL), {}, 0};
    Ledger ledger{fig};
    tb::Millis stop_lit_since = -1; // -1 while STOP is dark
    std::optional<tb::Millis> last_rest;
    int feature = 0; // the bonus feature whose winnings are being counted, 0 for none
    bool repeating = false;
    bool in_shock = false;
    const int deep_water = award_index("electricshock");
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
    // Where money made now comes from.
    const auto source = [&]() -> int {
        if (e.feature_form.loaded) {
            if (e.m.feature_mode == tb::FeatureMode::hilo)
                return src_gamble;
            if (board.award >= 0)
                return src_award_first + board.award;
            return src_board_squares;
        }
        if (repeating)
            return src_repeat_chance;
        if (board.award >= 0)
            return src_award_first + board.award;
        if (feature)
            return src_feature_first + feature - 1;
        return src_line;
    };
    const auto fail = [&](std::string why) {
        fig.error = std::move(why);
        return fig;
    };
    ledger.rebase(e);
    const long long start_money = player_money(e);
    const tb::Pence start_stakes = e.money.ledger.stakes;

    for (;;) {
        const int before = source();
        if (e.feature_form.loaded) {
            if (!on_board) {
                on_board = true;
                ++fig.board_visits;
                fig.full_trails += e.m.feature_mode == tb::FeatureMode::feature;
                board.new_visit();
                board.award = -1;
                visit_start = e.scheduler.now();
                board_idle_since = visit_start;
            }
            // Every "?" square plays Deep Water, collected or not.
            const bool shock = e.award_hooks.start_shock.enabled();
            if (shock && !in_shock) {
                board.award = deep_water;
                ++fig.award_played[static_cast<std::size_t>(deep_water)];
            }
            in_shock = shock;
            if (e.scheduler.now() - visit_start > visit_limit_ms)
                return fail(printed("a visit to the feature board never ends (tick %ld, square %d, award %s, "
                                    "display \"%s\")",
                                    fig.ticks, e.feature.board_pos, e.m.award_name.c_str(),
                                    e.feature_form.displayline.text.c_str()));
            const bool stopping = hand.board_stop(e);
            // After a stop the player takes a moment to see the outcome before pressing on.
            const bool reacting = hand.stopped_at >= 0 && e.scheduler.now() - hand.stopped_at < reaction_ms;
            if (stopping || reacting || board.play(e)) {
                board_idle_since = e.scheduler.now();
            } else if (e.scheduler.now() - board_idle_since > liveness_ms) {
                return fail(printed("the feature board waits with nothing to press (tick %ld, square %d, "
                                    "award %s, display \"%s\")",
                                    fig.ticks, e.feature.board_pos, e.m.award_name.c_str(),
                                    e.feature_form.displayline.text.c_str()));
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
                const tb::Pence bank_before = e.m.bank;
                e.mouse_down("Main", "stopper");
                stop_lit_since = -1;
                note_feature();
                if (e.m.bank > bank_before && feature)
                    fig.feature_paid[static_cast<std::size_t>(feature - 1)] += pence(e.m.bank - bank_before);
            }
            if (e.m.nudges >= 1 && e.nudges.nudgetimer.enabled() && f.hold1.enabled &&
                s.dont_hold_call != tb::DontHoldCall::on && !s.bad_hold_made) {
                // The player takes nudges on the first reel.
                e.mouse_down("Main", "hold1");
            }
            if (f.start.enabled || !last_rest)
                last_rest = e.scheduler.now();
            if (e.scheduler.now() - *last_rest > liveness_ms)
                return fail(printed("the machine has not come to rest for %lld s (tick %ld): display \"%s\", "
                                    "nudges %d, trail %d, call %s, bad hold %s",
                                    static_cast<long long>(liveness_ms / 1000), fig.ticks,
                                    f.displayline.text.c_str(), e.m.nudges, s.trail_position,
                                    call_text(s.dont_hold_call), s.bad_hold_made ? "true" : "false"));
        }
        if (e.feature_form.loaded || award_in_progress(e)) {
            // The board's player and the awards' hand have had their turn.
        } else if (play_in_progress(e) || f.stopper.enabled) {
            // The player waits for the reels, the payout and the transfer.
        } else if (f.start.enabled) {
            if (fig.games >= chunk.games)
                break;
            if (s.holds_offered && !s.spin_in_due) {
                const auto [a, b] = pair_on_line(e.m);
                if (a && !s.held(a) && !s.held(b)) {
                    e.mouse_down("Main", "hold" + std::to_string(a));
                    e.mouse_down("Main", "hold" + std::to_string(b));
                }
            }
            const tb::Pence credits_before = s.credits;
            const bool spin_in = s.spin_in_due && s.credits > tb::Pence{};
            ledger.settle(e, before);
            e.mouse_down("Main", "start");
            if (spin_in) {
                ++fig.spin_ins;
                paid_play = false;
            } else if (s.credits < credits_before) {
                ledger.open_play();
                feature = 0;
                board.award = -1;
                repeating = false;
                ++fig.games;
                fig.staked_pence += pence(tb::money::price_of_play);
                paid_play = true;
            }
        } else {
            if (fig.games >= chunk.games)
                break;
            if (tb::money::can_stake(s.credits))
                return fail(
                    printed("the machine waits with credit and START dark (tick %ld): credits %.2f bank "
                            "%.2f win %.2f due %s call %s",
                            fig.ticks, pounds_of(s.credits), pounds_of(e.m.bank), pounds_of(e.m.win_amount),
                            s.spin_in_due ? "true" : "false", call_text(s.dont_hold_call)));
            if (tb::money::transferable(e.m.bank) > tb::Pence{}) {
                e.menu("Main", "insertcoin");
                ++fig.coins_inserted;
            } else {
                ledger.settle(e, before);
                const long long left = player_money(e);
                e.lifecycle.new_game();
                fig.purse_pence += player_money(e) - left;
                ledger.rebase(e);
                ++fig.new_games;
            }
        }
        ledger.settle(e, before);
        repeating =
            repeating || e.repeat_chance.start_repeatchance.enabled() || e.repeat_chance.yes_no.enabled();
        const int during = source();
        const long trails_before = e.trail.full_trails();
        const tb::Pence bank_before = e.m.bank;
        const bool jackpot_before = e.board_controls.flashing_lights.enabled();
        if (!e.scheduler.run_next())
            break;
        ledger.settle(e, e.trail.full_trails() != trails_before ? src_trail : during);
        if (!fig.error.empty())
            return fig;
        if (!jackpot_before && e.board_controls.flashing_lights.enabled())
            ++fig.board_jackpots;
        if (on_board && !e.feature_form.loaded)
            on_board = false;
        ++fig.ticks;
        note_feature();
        if (e.m.bank > bank_before) {
            fig.paid_pence += pence(e.m.bank - bank_before);
            if (feature)
                fig.feature_paid[static_cast<std::size_t>(feature - 1)] += pence(e.m.bank - bank_before);
        }
        const bool now_paying = e.money.wintobank.enabled();
        if (now_paying && !paying)
            ++(paid_play ? fig.hits : fig.spin_in_wins);
        paying = now_paying;
    }
    ledger.finish();
    // The player's money from end to end, apart from fresh purses and stakes:
    // what the sources must add up to.
    fig.money_pence =
        player_money(e) - start_money - fig.purse_pence + pence(e.money.ledger.stakes - start_stakes);
    fig.virtual_seconds = static_cast<double>(e.scheduler.now()) / 1000.0;
    fig.nudges_offered = e.nudges.offered();
    fig.main_nudges_taken = e.nudges.taken();
    fig.trail_wins = e.trail.full_trails();
    fig.bonus_reached = e.stoppers.bonus_games();
    for (int k = 1; k <= 6; ++k)
        fig.feature_played[static_cast<std::size_t>(k - 1)] = e.stoppers.played(k);
    fig.machine_paid_pence = e.m.total_paid.count();
    fig.machine_staked_pence = e.m.total_staked.count();
    return fig;
}

} // namespace tbsim
