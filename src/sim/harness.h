// harness.h: the machine under test with no window, its inputs as replay
// events, and the checks made after every one of them.
#pragma once

#include "engine.h"
#include "runtime/replay.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tbsim {

// What a feature may take before the machine is ready to play again, and
// the timers it may leave running while the machine waits for the player.
// A feature added to the machine adds its row here.
struct FeatureBound {
    const char* feature;
    std::function<bool(tb::Engine&)> busy;
    tb::Millis bound;
    std::vector<std::string> idle_timers;
};
const std::vector<FeatureBound>& feature_bounds();

bool feature_busy(tb::Engine& e, const std::string& feature);

// A sum over every feature: the longest a plain player may need.
tb::Millis liveness_budget();

// Where the machine's answers to its own questions and its web fetches come
// from: the monkey's chance while recording, the replay file's queue when
// playing back.
struct Oracle {
    std::function<bool()> answer;
    std::function<tb::FetchResult()> fetch;
    // Whether a fetch's outcome is due at this passing of time; unset: at
    // the first one after it was asked for. A recording of the desktop game
    // says where each outcome arrived.
    std::function<bool()> fetch_ready;
};

class Harness : tb::AudioPort, tb::DialogPort, tb::DesktopPort, tb::FileStore {
  public:
    Harness(std::uint64_t seed, std::map<std::string, std::string> files, Oracle oracle,
            tb::MachineSetup setup = {});
    ~Harness() override;

    // The machine; once it has quit, the player starts it again on the files
    // it saved.
    tb::Engine& engine() {
        if (quit_)
            launch();
        return *engine_;
    }
    // The files the machine started from.
    const std::map<std::string, std::string>& initial_files() const { return initial_files_; }

    // Applies one input; false with failure() set when an invariant broke.
    bool apply(const tb::ReplayEvent& ev);
    const std::string& failure() const { return failure_; }
    bool fail(std::string what);

    // Every answer and fetch result the machine used, in order.
    std::vector<tb::ReplayEvent> consumed;

    // The machine's whole state in one hex word; at the end of a run that
    // ended the game, the state it ended in.
    std::string digest();

    long launches() const { return launches_; }
    long questions() const { return questions_; }

  private:
    void launch();
    bool check();
    bool check_files();

    // Ports.
    void play_effect(const std::string&) override {}
    void tune(tb::TuneCommand) override {}
    bool ask_yes_no(const std::string&, const std::string&) override;
    void warn(const std::string&, const std::string&) override {}
    void error(const std::string& title, const std::string& text) override;
    void open_url(const std::string&) override {}
    void fetch_url(const std::string&, std::function<void(tb::FetchResult)> done) override;
    void quit(int status) override;
    std::optional<std::string> system_info() override { return "Tumblebrass under test"; }
    // The data folder, in memory; every write is read back by check().
    bool exists(const std::string& name) const override { return files_.exists(name); }
    std::optional<std::string> read(const std::string& name, std::string& error) const override;
    bool write(const std::string& name, const std::string& bytes, std::string& error) override;
    std::string location() const override { return "(memory)"; }
    // What a run saves is what it loaded plus its own changes.
    void check_save(const std::string& name, const std::string& bytes);
    bool check_loaded();

    tb::MemoryFileStore files_;
    std::map<std::string, std::string> initial_files_;
    std::vector<std::string> written_;
    // What this launch of the machine read from each file, as values.
    mutable std::set<std::string> read_;
    mutable tb::MachineState loaded_;
    bool load_checked_ = false;
    // The high-score table as last read or saved.
    tb::MachineState table_;
    std::string save_fault_;
    Oracle oracle_;
    tb::MachineSetup setup_;
    tb::SeededRandom random_;
    std::unique_ptr<tb::Engine> engine_;
    std::deque<std::function<void(tb::FetchResult)>> fetches_;
    std::optional<int> quit_;
    std::string errors_;
    std::string failure_;
    long launches_ = 0;
    long questions_ = 0;

    // Where the totals were when the ledger last started counting.
    tb::Pence base_staked_, base_paid_, base_stakes_, base_wins_;
    long base_resets_ = 0;
    tb::Pence pending_stake_, pending_win_;
};

} // namespace tbsim
