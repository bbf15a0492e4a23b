// monkey.cpp: the seeded monkey, the plain player that checks the machine
// can always go on, and the replay of a recorded run.
#include "monkey.h"

#include "core/default_files.h"
#include "core/money_format.h"
#include "core/state_files.h"
#include "harness.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace tbsim {

namespace {

using Kind = tb::ReplayEvent::Kind;

// Long enough for any feature's own animation to end once the player has
// stopped pressing anything.
constexpr tb::Millis idle_watch = 60'000;
// On average one plain-player check of liveness in this many events.
constexpr int liveness_every = 400;

tb::ReplayEvent input(Kind kind, const std::string& form = "", const std::string& control = "",
                      const std::string& text = "") {
    return tb::ReplayEvent::input(kind, form, control, text);
}

tb::ReplayEvent advance(tb::Millis ms) {
    return tb::ReplayEvent::step(Kind::advance, ms);
}

class Run {
  public:
    using Sink = std::function<void(const tb::ReplayEvent&)>;
    Run(const MonkeyOptions& o, std::map<std::string, std::string> files, Sink sink)
        : rng_(o.seed ^ 0x9E3779B97F4A7C15ull), sink_(std::move(sink)),
          harness_(
              o.seed, std::move(files),
              Oracle{[this] { return rng_.draw(2) == 1; }, [this] { return hostile_fetch(); }, nullptr}) {}

    Harness& harness() { return harness_; }
    long inputs() const { return inputs_; }
    long liveness_checks() const { return liveness_checks_; }

    bool step(const tb::ReplayEvent& ev) {
        ++inputs_;
        const bool ok = harness_.apply(ev);
        if (sink_) {
            sink_(ev);
            for (const tb::ReplayEvent& used : harness_.consumed)
                sink_(used);
        }
        harness_.consumed.clear();
        return ok;
    }

    // One event of the monkey.
    tb::ReplayEvent next_event() {
        tb::Engine& e = harness_.engine();
        std::vector<tb::Form*> loaded;
        for (tb::Form* f : e.forms())
            if (f->loaded)
                loaded.push_back(f);
        tb::Form& form = !loaded.empty() && rng_.draw(100) <= 85 ? *pick(loaded) : *pick(e.forms());
        const int r = rng_.draw(100);
        if (r <= 30) {
            const int scale = rng_.draw(10);
            return advance(rng_.draw(scale <= 4 ? 100 : scale <= 8 ? 1000 : 8000) - 1);
        }
        if (r <= 65) {
            std::vector<tb::Control*> lit, all;
            for (tb::Control& c : form.controls) {
                all.push_back(&c);
                if (c.enabled && c.visible)
                    lit.push_back(&c);
            }
            if (all.empty())
                return advance(0);
            const tb::Control& c = !lit.empty() && rng_.draw(4) > 1 ? *pick(lit) : *pick(all);
            return input(r <= 60 ? Kind::mouse_down : Kind::click, form.name, c.name);
        }
        if (r <= 75) {
            tb::Form& with_menus = form.menus.empty() ? *e.form("Main") : form;
            std::vector<const tb::MenuEntry*> entries;
            for (const tb::Menu& m : with_menus.menus)
                for (const tb::MenuEntry& entry : m.entries)
                    entries.push_back(&entry);
            if (entries.empty())
                return advance(0);
            return input(Kind::menu, with_menus.name, pick(entries)->id);
        }
        // Closing the cabinet ends the game: rarely, so that play goes deep.
        if (r <= 79 && (&form != &e.main_form || rng_.draw(8) == 1))
            return input(Kind::close, form.name);
        if (r <= 79)
            return advance(rng_.draw(100));
        if (r <= 84)
            return input(rng_.draw(2) == 1 ? Kind::activate : Kind::deactivate, form.name);
        if (r <= 89)
            return input(Kind::enter, form.name);
        std::vector<std::pair<std::string, std::string>> boxes;
        for (tb::Form* f : e.forms())
            for (const tb::Control& c : f->controls)
                if (c.kind == tb::ControlKind::textbox)
                    boxes.emplace_back(f->name, c.name);
        if (boxes.empty())
            return advance(0);
        const auto& [f, c] = pick(boxes);
        return input(Kind::type, f, c, hostile_text());
    }

    bool maybe_check_liveness() {
        if (rng_.draw(liveness_every) != 1)
            return true;
        return plain_player();
    }

    // From wherever the monkey left the machine, a plain player presses what
    // is lit to move the game on and answers what it is asked; within the
    // features' bounds the machine must be ready to play (START lit) or
    // empty, every side window must close, and only the timers of a waiting
    // machine may still run.
    bool plain_player() {
        ++liveness_checks_;
        Harness& h = harness_;
        const long launches = h.launches();
        const tb::Millis start = h.engine().scheduler.now();
        const tb::Millis budget = liveness_budget();
        std::map<std::string, int> close_tries;
        bool nudge_refused = false;
        bool board_refused = false;
        int board_turn = 0;
        bool hold_refused = false;
        bool stop_pressed = false;
        for (;;) {
            if (h.launches() != launches)
                return true; // the game ended on its own terms and was started again
            tb::Engine& e = h.engine();
            if (e.scheduler.now() - start > budget)
                return h.fail("liveness: after " + std::to_string(budget / 1000) +
                              " s of virtual time the machine is not ready to play (" + busy_features(e) +
                              ")");
            // A whole-second wait holds every input back: the player waits too.
            if (e.scheduler.frozen()) {
                if (!step(advance(10)))
                    return false;
                continue;
            }
            if (tb::Form* side = open_side_window(e)) {
                if (++close_tries[side->name] > 5)
                    return h.fail("no way closes the window " + side->name);
                for (const tb::Control& c : side->controls)
                    if (c.kind == tb::ControlKind::textbox && c.enabled && c.visible)
                        if (!step(input(Kind::type, side->name, c.name, "Plain Player")))
                            return false;
                if (!step(input(Kind::close, side->name)))
                    return false;
                continue;
            }
            if (ready(e))
                return watch_idle();
            tb::MainForm& f = e.main_form;
            bool ok;
            // A nudge press spends a nudge; one that does not (the reels or
            // the trail still moving) waits for the next tick instead.
            if (e.feature_form.loaded) {
                // On the board the player collects what is offered, stops what
                // runs and otherwise rolls on.
                // A press may change nothing (a nudge square's button that
                // shows NO NUDGE WIN stays lit): the lit buttons take turns.
                tb::FeatureForm& board = e.feature_form;
                std::vector<const tb::Control*> lit;
                for (const tb::Control* c : {board.featurecollect, board.cashbutton, board.nudgebutton,
                                             board.shotbutton, board.stopfeature, board.startbutton})
                    if (c && c->enabled && c->visible)
                        lit.push_back(c);
                const tb::Control* press =
                    lit.empty() ? nullptr : lit[static_cast<std::size_t>(board_turn) % lit.size()];
                bool pressed = false;
                if (press && !board_refused) {
                    ++board_turn;
                    const Kind kind = press == board.stopfeature ? Kind::click : Kind::mouse_down;
                    ok = step(input(kind, "Feature", press->name));
                    pressed = true;
                    board_refused = true; // a press may change nothing: time moves before the next
                }
                if (!pressed) {
                    board_refused = false;
                    if (auto due = e.scheduler.until_next_tick())
                        ok = step(advance(*due));
                    else
                        return h.fail("liveness: the feature board waits with nothing to press");
                }
            } else if (e.reel_skill.running() && (f.hold1.enabled || f.hold3.enabled) && !hold_refused) {
                // Reel Skill: HOLD 1 stops the first reel, HOLD 3 the third.
                const char* hold = e.reel_skill.reelskill.enabled() && f.hold1.enabled ? "hold1" : "hold3";
                ok = step(input(Kind::mouse_down, "Main", hold));
                hold_refused = true;
            } else if (e.m.nudges > 0 && e.nudges.nudgetimer.enabled() && f.hold1.enabled &&
                       f.hold1.visible && !nudge_refused) {
                const tb::Integer before = e.m.nudges;
                ok = step(input(Kind::mouse_down, "Main", "hold1"));
                nudge_refused = ok && h.launches() == launches && h.engine().m.nudges == before;
            } else if (f.stopper.enabled && f.stopper.visible && !stop_pressed) {
                ok = step(input(Kind::mouse_down, "Main", "stopper"));
                stop_pressed = true; // STOP may stay lit: time moves before the next press
            } else if (f.transfer.enabled && f.transfer.visible && !tb::money::can_stake(e.main.credits) &&
                       tb::money::transferable(e.m.bank) > tb::Pence{} && !e.money.banktocredits.enabled())
                ok = step(input(Kind::mouse_down, "Main", "transfer"));
            else if (auto due = e.scheduler.until_next_tick()) {
                ok = step(advance(*due));
                nudge_refused = hold_refused = stop_pressed = false;
            } else
                return h.fail("liveness: no timer runs and the machine is not ready to play (" +
                              busy_features(e) + ")");
            if (!ok)
                return false;
        }
    }

  private:
    template <typename V> auto pick(V& v) -> decltype(v[0]) {
        return v[static_cast<std::size_t>(rng_.draw(static_cast<int>(v.size())) - 1)];
    }

    std::string hostile_text() {
        switch (rng_.draw(8)) {
        case 1:
            return "Monkey";
        case 2:
            return "\"Quoted\", name,";
        case 3:
            return "a\x01\tb\r\nc\x7F";
        case 4:
            return std::string(200, static_cast<char>('A' + rng_.draw(26) - 1));
        case 5:
            return "\xFF\xFE\xC3 bad \xE2\x82";
        case 6:
            return "";
        case 7:
            return "\xF0\x9F\x8E\xB0 \xE4\xB8\xAD \xE2\x82\xAC\xC2\xA3";
        default: {
            std::string s(static_cast<std::size_t>(rng_.draw(41) - 1), ' ');
            for (char& c : s)
                c = static_cast<char>(rng_.draw(256) - 1);
            return s;
        }
        }
    }

    tb::FetchResult hostile_fetch() {
        static const char* bodies[] = {"2.03", "2.04\r\n", "1.0",       "99999999", "-1",         "",
                                       "NaN",  "1e39",     "2.04 junk", "\xFF\xFE", "  3.5  \n\n"};
        if (rng_.draw(4) == 1)
            return {false, "", "The server did not answer within 10 seconds."};
        const int n = rng_.draw(static_cast<int>(std::size(bodies)) + 1);
        if (n > static_cast<int>(std::size(bodies)))
            return {true, std::string(65536, '9'), ""};
        return {true, bodies[n - 1], ""};
    }

    static tb::Form* open_side_window(tb::Engine& e) {
        for (tb::Form* f : e.forms())
            if (f->loaded && f != &e.main_form && f->name != "Software" && f != &e.feature_form)
                return f;
        return nullptr;
    }

    static bool any_busy(tb::Engine& e) {
        for (const FeatureBound& b : feature_bounds())
            if (b.busy && b.busy(e))
                return true;
        return false;
    }

    static bool ready(tb::Engine& e) {
        const tb::MainForm& f = e.main_form;
        if (!f.loaded || !f.visible)
            return false;
        // START lit with nothing under way, or an empty machine: New game
        // and Insert Coin may light START while a feature still runs, and the
        // player then plays the feature out first.
        if (any_busy(e))
            return false;
        return (f.start.enabled && f.start.visible) || tb::money::empty_machine(e.m, e.main);
    }

    static std::string busy_features(tb::Engine& e) {
        std::string out = "busy:";
        for (const FeatureBound& b : feature_bounds())
            if (b.busy && b.busy(e))
                out += std::string(" ") + b.feature;
        out += "; running:";
        for (const tb::Timer* t : e.scheduler.running())
            out += " " + t->name();
        out += "; credit " + tb::fixed(e.main.credits) + " bank " + tb::fixed(e.m.bank) + " win " +
               tb::fixed(e.m.win_amount);
        return out + "; START " + (e.main_form.start.enabled ? "lit" : "dark");
    }

    // A machine waiting for the player keeps only its idle timers running:
    // any other must stop by itself.
    bool watch_idle() {
        Harness& h = harness_;
        const long launches = h.launches();
        const tb::Millis until = h.engine().scheduler.now() + idle_watch;
        for (;;) {
            if (h.launches() != launches)
                return true;
            tb::Engine& e = h.engine();
            std::string stuck;
            for (const tb::Timer* t : e.scheduler.running()) {
                bool idle = false;
                for (const FeatureBound& b : feature_bounds())
                    for (const std::string& name : b.idle_timers)
                        idle = idle || name == t->name();
                if (!idle)
                    stuck += " " + t->name();
            }
            if (stuck.empty())
                return true;
            const auto due = e.scheduler.until_next_tick();
            if (e.scheduler.now() >= until || !due)
                return h.fail("a timer keeps running while the machine waits for the player:" + stuck);
            if (!step(advance(*due)))
                return false;
        }
    }

    tb::SeededRandom rng_;
    Sink sink_;
    Harness harness_;
    long inputs_ = 0;
    long liveness_checks_ = 0;
};

std::optional<std::string> read_whole(const std::string& path, std::size_t limit, std::string& error) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        error = "cannot be read";
        return std::nullopt;
    }
    if (!S_ISREG(st.st_mode) || static_cast<std::size_t>(st.st_size) > limit) {
        error = "is not a regular file of a sensible size";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (!in) {
        error = "cannot be read";
        return std::nullopt;
    }
    return bytes.str();
}

struct Outcome {
    bool failed = false;
    std::string failure;
    long events = 0; // monkey events run, the failing one included
};

struct Figures {
    long inputs = 0, checks = 0, launches = 0;
    std::string digest;
};

// One run of the monkey, stopping after `stop_after` events when that is
// not -1; every input and answer goes to `sink` when there is one.
Outcome monkey_once(const MonkeyOptions& o, const std::map<std::string, std::string>& files, long stop_after,
                    Run::Sink sink, Figures& fig) {
    Run run(o, files, std::move(sink));
    Outcome out;
    auto finish = [&](bool ok) {
        out.failed = !ok;
        out.failure = run.harness().failure();
        fig = {run.inputs(), run.liveness_checks(), run.harness().launches(), run.harness().digest()};
        return out;
    };
    for (long i = 0; i < o.events; ++i) {
        out.events = i + 1;
        if (!run.step(run.next_event()) || !run.maybe_check_liveness())
            return finish(false);
        if (out.events == stop_after)
            return finish(true);
    }
    // However the run ended, a plain player can still go on from there.
    return finish(run.plain_player());
}

// Runs the monkey writing its replay file as it goes.
Outcome record_run(const MonkeyOptions& o, const std::map<std::string, std::string>& files, long stop_after,
                   const std::string& path, Figures& fig, bool& written) {
    tb::Replay head;
    head.version = tb::replay_version;
    head.seed = o.seed;
    head.files = files;
    std::ofstream file(path, std::ios::binary);
    file << tb::replay_head(head);
    const Outcome out = monkey_once(
        o, files, stop_after, [&file](const tb::ReplayEvent& ev) { file << tb::replay_line(ev); }, fig);
    file << tb::replay_tail(fig.digest);
    written = static_cast<bool>(file.flush());
    if (!written)
        std::fprintf(stderr, "tumblebrass-sim: cannot write %s\n", path.c_str());
    return out;
}

// A new, empty file of the run's own in the temporary folder, for the replay
// of a failure: never one that was there before. "" when none can be made.
std::string new_temporary_replay(std::uint64_t seed) {
    std::error_code error;
    const std::filesystem::path dir = std::filesystem::temp_directory_path(error);
    if (error) {
        std::fprintf(stderr, "tumblebrass-sim: no temporary folder for the replay: %s\n",
                     error.message().c_str());
        return {};
    }
    const std::string suffix = ".replay";
    std::string name =
        (dir / ("tumblebrass-monkey-seed" + std::to_string(seed) + "-XXXXXX" + suffix)).string();
    const int fd = mkstemps(name.data(), static_cast<int>(suffix.size()));
    if (fd < 0) {
        std::fprintf(stderr, "tumblebrass-sim: cannot make a replay file in %s: %s\n", dir.string().c_str(),
                     std::strerror(errno));
        return {};
    }
    ::close(fd);
    return name;
}

} // namespace

int run_monkey(const MonkeyOptions& o) {
    std::map<std::string, std::string> files = {{tb::game_file, tb::defaults::game_dat},
                                                {tb::hscore_file, tb::defaults::hscore_dat}};
    if (!o.data_dir.empty()) {
        for (auto& [name, bytes] : files) {
            std::string error;
            auto read = read_whole(o.data_dir + "/" + name, tb::largest_state_file, error);
            if (!read) {
                std::fprintf(stderr, "tumblebrass-sim: %s/%s %s\n", o.data_dir.c_str(), name.c_str(),
                             error.c_str());
                return 2;
            }
            // A machine cannot start on a damaged file, nor could its replay be played.
            tb::MachineState m;
            if (auto damage =
                    name == tb::game_file ? tb::decode_game(*read, m) : tb::decode_hscore(*read, m)) {
                std::fprintf(stderr, "tumblebrass-sim: %s/%s is damaged: line %d: %s\n", o.data_dir.c_str(),
                             name.c_str(), damage->line, damage->what.c_str());
                return 2;
            }
            bytes = *read;
        }
    }
    const auto wall_start = std::chrono::steady_clock::now();
    Figures fig;
    bool written = true;
    const bool record = !o.record_file.empty();
    const Outcome out = record ? record_run(o, files, -1, o.record_file, fig, written)
                               : monkey_once(o, files, -1, nullptr, fig);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_start).count();
    std::printf(
        "events: %ld\nseed: %llu\ninputs: %ld\nliveness_checks: %ld\nlaunches: %ld\nwall_seconds: %.1f\n",
        out.events, static_cast<unsigned long long>(o.seed), fig.inputs, fig.checks, fig.launches, wall);
    if (!out.failed) {
        std::printf("broken_invariants: 0\n");
        return written ? 0 : 2;
    }
    std::printf("broken_invariants: 1\n");
    std::fprintf(stderr, "tumblebrass-sim: after event %ld: %s\n", out.events, out.failure.c_str());
    const std::string path = o.replay_file.empty() ? new_temporary_replay(o.seed) : o.replay_file;
    if (path.empty())
        return 1;
    // The run is deterministic: run it again up to the failure, recording.
    record_run(o, files, out.events, path, fig, written);
    if (written)
        std::fprintf(stderr, "tumblebrass-sim: the run up to it is in %s (replay it with --replay)\n",
                     path.c_str());
    else if (o.replay_file.empty()) {
        std::error_code ignored; // an empty file of our own is all that can be left
        std::filesystem::remove(path, ignored);
    }
    return 1;
}

int run_replay(const std::string& path) {
    std::string error;
    auto bytes = read_whole(path, tb::largest_replay_file, error);
    if (!bytes) {
        std::fprintf(stderr, "tumblebrass-sim: %s %s\n", path.c_str(), error.c_str());
        return 2;
    }
    auto parsed = tb::read_replay(*bytes);
    if (auto* damage = std::get_if<tb::DatError>(&parsed)) {
        std::fprintf(stderr, "tumblebrass-sim: %s is not a replay the game can play: line %d: %s\n",
                     path.c_str(), damage->line, damage->what.c_str());
        return 2;
    }
    const tb::Replay& r = std::get<tb::Replay>(parsed);
    std::deque<bool> answers;
    for (const tb::ReplayEvent& ev : r.events)
        if (ev.kind == Kind::answer)
            answers.push_back(ev.yes);
    // A fetch's outcome reaches the machine as time passes: at the time step
    // whose line it follows.
    std::deque<tb::FetchResult> due;
    bool ran_out = false;
    Oracle oracle{[&] {
                      if (answers.empty())
                          return ran_out = true, false;
                      const bool a = answers.front();
                      answers.pop_front();
                      return a;
                  },
                  [&] {
                      tb::FetchResult f = due.front();
                      due.pop_front();
                      return f;
                  },
                  [&] { return !due.empty(); }};
    Harness h(r.seed, r.files, oracle, r.setup);
    long n = 0;
    for (std::size_t i = 0; i < r.events.size(); ++i) {
        const tb::ReplayEvent& ev = r.events[i];
        if (ev.kind == Kind::answer || ev.kind == Kind::fetch)
            continue;
        for (std::size_t j = i + 1; j < r.events.size(); ++j) {
            const tb::ReplayEvent& after = r.events[j];
            if (after.kind != Kind::answer && after.kind != Kind::fetch)
                break;
            if (after.kind == Kind::fetch)
                due.push_back(after.yes ? tb::FetchResult{true, after.text, ""}
                                        : tb::FetchResult{false, "", after.text});
        }
        if (!due.empty() && ev.kind != Kind::advance && ev.kind != Kind::realtime)
            ran_out = true; // an outcome where no time passes
        ++n;
        if (!h.apply(ev)) {
            std::printf("digest: %s\n", h.digest().c_str());
            std::fprintf(stderr, "tumblebrass-sim: after input %ld of the replay: %s\n", n,
                         h.failure().c_str());
            return 1;
        }
        if (!due.empty())
            ran_out = true; // the machine had not asked for it
        due.clear();
    }
    const std::string digest = h.digest();
    std::printf("inputs: %ld\ndigest: %s\n", n, digest.c_str());
    if (ran_out || !answers.empty()) {
        std::fprintf(stderr, "tumblebrass-sim: the machine asked for other answers than the replay holds\n");
        return 1;
    }
    if (!r.digest.empty() && r.digest != digest) {
        std::fprintf(stderr, "tumblebrass-sim: the replay ends in another state than recorded (%s)\n",
                     r.digest.c_str());
        return 1;
    }
    return 0;
}

} // namespace tbsim
