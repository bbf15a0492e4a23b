// harness.cpp: the machine under test and its invariants.
#include "harness.h"

#include "core/default_files.h"
#include "core/money_format.h"
#include "core/state_files.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <iterator>

namespace tbsim {

namespace {

// Money is whole pence, so every sum below is exact: a penny gone astray
// is a fault, there is no drift to allow for.
std::string amount(tb::Pence v) {
    return tb::fixed(v);
}

using Table = std::pair<std::array<tb::Integer, 10>, std::array<std::string, 10>>;

Table table_of(const tb::MachineState& m) {
    return {m.hs_scores, m.hs_names};
}

// The table the high-score window's reset leaves.
Table reset_table() {
    Table t;
    t.second.fill(std::string(15, ' '));
    return t;
}

// Whether `after` holds the entries of `before`, or all of them but one and
// one new: the name entry puts a new last entry in, and the table is put in
// order of score as it is shown.
bool one_entry_added(const Table& before, const Table& after) {
    std::vector<std::pair<tb::Integer, std::string>> was, is;
    for (std::size_t i = 0; i < 10; ++i) {
        was.emplace_back(before.first[i], before.second[i]);
        is.emplace_back(after.first[i], after.second[i]);
    }
    std::sort(was.begin(), was.end());
    std::sort(is.begin(), is.end());
    std::vector<std::pair<tb::Integer, std::string>> kept;
    std::set_intersection(was.begin(), was.end(), is.begin(), is.end(), std::back_inserter(kept));
    return kept.size() >= 9;
}

} // namespace

const std::vector<FeatureBound>& feature_bounds() {
    static const std::vector<FeatureBound> table = {
        {"start-up banner", [](tb::Engine& e) { return e.about.banner_running(); }, 10'000, {}},
        {"spin",
         [](tb::Engine& e) {
             return e.spin.reelspin1.enabled() || e.spin.reelspin2.enabled() || e.spin.reelspin3.enabled() ||
                    e.holds.start_spin_in.enabled();
         },
         20'000,
         {}},
        // The jackpot: 75 steps of 0.20, a second each with the flashes.
        {"payout", [](tb::Engine& e) { return e.money.wintobank.enabled(); }, 120'000, {}},
        {"transfer", [](tb::Engine& e) { return e.money.banktocredits.enabled(); }, 5'000, {}},
        // The hold lamps blink, and the calls are typed, while the machine waits.
        {"holds",
         [](tb::Engine& e) { return e.holds.dontholdany.enabled() || e.holds.letemspin.enabled(); },
         20'000,
         {"holdbuttontimer"}},
        {"flashing logo", nullptr, 0, {"flashtimer"}},
        {"number trail",
         [](tb::Engine& e) {
             return e.trail.numbers2.enabled() || e.trail.trail_flash.enabled() ||
                    e.trail.init_trail_timer.enabled();
         },
         5'000,
         {}},
        // Nudges are spent by the player: each press is one stop.
        {"nudges",
         [](tb::Engine& e) {
             return e.nudges.addnudges.enabled() || e.nudges.nudgetimer.enabled() || e.nudges.selecting();
         },
         20'000,
         {}},
        {"bonus game", [](tb::Engine& e) { return e.stoppers.busy(); }, 30'000, {}},
        {"feature start", [](tb::Engine& e) { return e.feature_start.feature_start.enabled(); }, 10'000, {}},
        // A board visit: rolls round the board and the awards on it; a
        // Money Belt alone can take forty seconds.
        {"feature board", [](tb::Engine& e) { return e.feature_form.loaded; }, 600'000, {}},
        {"repeat chance and reel awards",
         [](tb::Engine& e) {
             return e.reel_features.running() || e.reel_skill.running() || e.lets_spin.rollem.enabled() ||
                    e.repeat_chance.start_repeatchance.enabled() || e.repeat_chance.yes_no.enabled();
         },
         120'000,
         {}},
        // Attract mode runs until a new game; its watch never stops.
        {"attract mode", nullptr, 0, {"startattract", "scrolltimer", "attracthold"}},
    };
    return table;
}

bool feature_busy(tb::Engine& e, const std::string& feature) {
    for (const FeatureBound& f : feature_bounds())
        if (f.feature == feature && f.busy)
            return f.busy(e);
    return false;
}

tb::Millis liveness_budget() {
    tb::Millis sum = 5'000;
    for (const FeatureBound& f : feature_bounds())
        sum += f.bound;
    return sum;
}

Harness::Harness(std::uint64_t seed, std::map<std::string, std::string> files, Oracle oracle,
                 tb::MachineSetup setup)
    : initial_files_(std::move(files)), oracle_(std::move(oracle)), setup_(std::move(setup)), random_(seed) {
    files_.files = initial_files_;
    launch();
}

Harness::~Harness() = default;

void Harness::launch() {
    engine_.reset();
    fetches_.clear();
    quit_.reset();
    engine_ = std::make_unique<tb::Engine>(
        tb::Platform{static_cast<tb::AudioPort&>(*this), static_cast<tb::DialogPort&>(*this),
                     static_cast<tb::DesktopPort&>(*this), static_cast<tb::FileStore&>(*this)},
        random_);
    tb::prepare_machine(*engine_, setup_);
    read_.clear();
    load_checked_ = false;
    engine_->start();
    ++launches_;
    base_resets_ = -1; // the totals are taken once the main window has read them
}

std::optional<std::string> Harness::read(const std::string& name, std::string& error) const {
    auto bytes = files_.read(name, error);
    if (bytes &&
        (name == tb::game_file ? !tb::decode_game(*bytes, loaded_) : !tb::decode_hscore(*bytes, loaded_)))
        read_.insert(name);
    return bytes;
}

// A save of `name` must come after this launch read the file (or seed a
// file that was not there with the shipped one), and hold what was read as
// the run has changed it: the figures the engine now has, the untouched
// spare value, options the menus offer, and a high-score table that is the
// one read, the one the reset leaves, or either with one new entry.
void Harness::check_save(const std::string& name, const std::string& bytes) {
    auto fault = [this](std::string what) {
        if (save_fault_.empty())
            save_fault_ = std::move(what);
    };
    if (!read_.count(name)) {
        const std::string& shipped =
            name == tb::hscore_file ? tb::defaults::hscore_dat : tb::defaults::game_dat;
        if (files_.exists(name))
            fault(name + " was saved before this run of the machine read it");
        else if (bytes != shipped)
            fault(name + " was made afresh with other values than the shipped file's");
        return;
    }
    tb::MachineState w;
    const bool hscore = name == tb::hscore_file;
    if (hscore ? tb::decode_hscore(bytes, w) : tb::decode_game(bytes, w))
        return; // check_files() tells it
    if (hscore) {
        const Table before = table_of(table_), after = table_of(w), reset = reset_table();
        if (after != before && after != reset && !one_entry_added(before, after) &&
            !one_entry_added(reset, after))
            fault("hscore.dat was saved with a table that is neither the one read nor it with a new entry");
        table_ = w;
        return;
    }
    if (bytes != tb::encode_game(engine_->m))
        fault("game.dat was saved with other values than the machine holds");
    if (w.stat_spare != loaded_.stat_spare)
        fault("game.dat was saved with line 9 changed, which nothing in the game changes");
    if (!(w.reelspin_mode == loaded_.reelspin_mode || (w.reelspin_mode >= 1 && w.reelspin_mode <= 3)) ||
        !(w.sound_mode == loaded_.sound_mode || w.sound_mode == "on" || w.sound_mode == "off") ||
        !(w.flash_logo == loaded_.flash_logo || w.flash_logo == "yes" || w.flash_logo == "no") ||
        !(w.display_colour == loaded_.display_colour || (w.display_colour >= 1 && w.display_colour <= 6)))
        fault("game.dat was saved with options that were neither read nor chosen from the menus");
}

// Once the main window is up, the machine holds what it read: the figures
// (in whole pence), the options and the high-score table.
bool Harness::check_loaded() {
    if (load_checked_)
        return true;
    load_checked_ = true;
    if (read_.size() != 2)
        return fail("the main window is up without having read both state files");
    const tb::MachineState& m = engine_->m;
    const tb::MachineState& l = loaded_;
    bool same = m.stat_spare == l.stat_spare && m.reelspin_mode == l.reelspin_mode &&
                m.sound_mode == l.sound_mode && m.flash_logo == l.flash_logo &&
                m.display_colour == l.display_colour && table_of(m) == table_of(l);
    for (auto field :
         {&tb::MachineState::total_staked, &tb::MachineState::total_paid, &tb::MachineState::last_win,
          &tb::MachineState::cashbox, &tb::MachineState::cashbox_overflow, &tb::MachineState::pool4,
          &tb::MachineState::pool16, &tb::MachineState::pool5})
        same = same && m.*field == l.*field;
    if (!same)
        return fail("after start-up the machine does not hold what it read from its files");
    table_ = l;
    return true;
}

bool Harness::ask_yes_no(const std::string&, const std::string&) {
    ++questions_;
    const bool yes = oracle_.answer();
    tb::ReplayEvent ev;
    ev.kind = tb::ReplayEvent::Kind::answer;
    ev.yes = yes;
    consumed.push_back(ev);
    return yes;
}

void Harness::error(const std::string& title, const std::string& text) {
    errors_ += title + ": " + text + "\n";
}

void Harness::fetch_url(const std::string&, std::function<void(tb::FetchResult)> done) {
    // Answered at the next passing of time, as a real fetch would be.
    fetches_.push_back(std::move(done));
}

void Harness::quit(int status) {
    if (!quit_)
        quit_ = status;
}

bool Harness::write(const std::string& name, const std::string& bytes, std::string& error) {
    check_save(name, bytes);
    written_.push_back(name);
    return files_.write(name, bytes, error);
}

bool Harness::fail(std::string what) {
    if (failure_.empty())
        failure_ = std::move(what);
    return false;
}

bool Harness::apply(const tb::ReplayEvent& ev) {
    using Kind = tb::ReplayEvent::Kind;
    tb::Engine& e = engine();
    try {
        const bool time = ev.kind == Kind::advance || ev.kind == Kind::realtime;
        if (time)
            while (!fetches_.empty() && !quit_ && (!oracle_.fetch_ready || oracle_.fetch_ready())) {
                auto done = std::move(fetches_.front());
                fetches_.pop_front();
                tb::FetchResult result = oracle_.fetch();
                tb::ReplayEvent f;
                f.kind = Kind::fetch;
                f.yes = result.ok;
                f.text = result.ok ? result.body : result.error;
                consumed.push_back(f);
                done(std::move(result));
            }
        const bool close = (!time || !quit_) && e.play(ev);
        // The front end lets the window go when the machine says so; the
        // machine must then have unloaded it, or it would come back.
        if (close && e.form(ev.form) && e.form(ev.form)->loaded)
            return fail("the window " + ev.form + " agreed to close but stays loaded");
    } catch (const std::exception& x) {
        return fail(std::string("an exception escaped the machine: ") + x.what());
    }
    if (!check())
        return false;
    if (quit_ && *quit_ != 0)
        return fail("the machine ended with status " + std::to_string(*quit_) + ":\n" + errors_);
    return true;
}

bool Harness::check_files() {
    if (!save_fault_.empty())
        return fail(save_fault_);
    for (const std::string& name : written_) {
        const std::string& bytes = files_.files[name];
        // Read back as the file holds it: every value exactly as written.
        tb::MachineState m;
        tb::GameDat d;
        const bool hscore = name == tb::hscore_file;
        auto error = hscore ? tb::decode_hscore(bytes, m) : tb::decode_game(bytes, d);
        if (error)
            return fail(name + " as written does not read back: line " + std::to_string(error->line) + ": " +
                        error->what);
        const std::string again = hscore ? tb::encode_hscore(m) : tb::encode_game(d);
        if (again != bytes)
            return fail(name + " reads back different from what was written");
    }
    written_.clear();
    return true;
}

bool Harness::check() {
    if (!check_files())
        return false;
    tb::Engine& e = *engine_;
    if (!errors_.empty() && !quit_)
        return fail("the machine reported an error:\n" + errors_);
    if (!e.main_form.loaded)
        return true; // the banner: no money yet
    if (!check_loaded())
        return false;
    const tb::MachineState& m = e.m;
    const tb::Pence credits = e.main.credits, bank = m.bank, win = m.win_amount;
    // What a player can hold comes from plays, never from a file: it stays
    // far inside what the machine's amounts hold.
    const std::pair<const char*, tb::Pence> amounts[] = {
        {"credit", credits},
        {"bank", bank},
        {"win", win},
        {"pending score", m.pending_score},
    };
    for (const auto& [name, v] : amounts)
        if (v > tb::largest_amount || v < -tb::largest_amount)
            return fail(std::string("the ") + name + " is beyond any amount a play gives: " + amount(v));
    if (bank < tb::Pence{})
        return fail("the bank is below zero: " + amount(bank));
    const tb::MoneyLedger& ledger = e.money.ledger;
    if (credits + bank + win != ledger.player_money)
        return fail("money is not conserved: credit " + amount(credits) + " + bank " + amount(bank) +
                    " + win " + amount(win) + " should be " + amount(ledger.player_money) +
                    " after stakes of " + amount(ledger.stakes) + ", repeats bought for " +
                    amount(ledger.charges) + " and wins of " + amount(ledger.wins));
    if (base_resets_ != ledger.totals_resets) {
        // Totals set back during a play still count that play's stake when it ends.
        pending_stake_ = feature_busy(e, "spin") ? tb::money::price_of_play : tb::Pence{};
        // and the rest of a win being paid.
        pending_win_ = win;
        base_resets_ = ledger.totals_resets;
        base_staked_ = m.total_staked;
        base_paid_ = m.total_paid;
        base_stakes_ = ledger.stakes;
        base_wins_ = ledger.wins;
    }
    // A stake counts in the total when its play ends; a win as it is paid.
    const tb::Pence staked = m.total_staked - base_staked_, stakes = ledger.stakes - base_stakes_;
    if (staked < stakes - tb::money::price_of_play || staked > stakes + pending_stake_)
        return fail("the total staked moved by " + amount(staked) + " for stakes of " + amount(stakes));
    const tb::Pence paid = m.total_paid - base_paid_, wins = ledger.wins - base_wins_;
    if (paid < tb::Pence{} || paid > wins + pending_win_)
        return fail("the total paid moved by " + amount(paid) + " for wins of " + amount(wins));
    return true;
}

std::string Harness::digest() {
    return tb::machine_digest(*engine_, launches_);
}

} // namespace tbsim
