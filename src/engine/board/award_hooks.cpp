// award_hooks.cpp: the hand-over from the board to its awards, and Deep
// Water's intro.
#include "board/award_hooks.h"

#include "engine.h"

namespace tb {

namespace {
// Ticks of start_shock that belong to the intro. While pick stays below this, the tick only
// flashes the question panel. The tick that brings pick to 11 ends the intro and hands over.
constexpr int shock_intro_end = 11;
} // namespace

// The intro timer ticks every 120 scheduler units. It is only wired here, not started, so a caller
// has to call start_shock.start() itself.
AwardHooks::AwardHooks(Engine& e) : start_shock(e.scheduler, "start_shock", 120), e_(e) {
    start_shock.on_tick([this] { start_shock_tick(); });
}

// A second provide under the same timer name replaces the first, so each timer name has at most
// one start step.
void AwardHooks::provide(const std::string& timer, std::function<void()> start) {
    starts_[timer] = std::move(start);
}

void AwardHooks::provide_stop(const std::string& award_key, std::function<void()> stop) {
    stops_[award_key] = std::move(stop);
}

void AwardHooks::provide_load(std::function<void()> load) {
    // Load steps build up in the order they are handed in, and board_loaded runs them in that same
    // order.
    loads_.push_back(std::move(load));
}

void AwardHooks::provide_unload(std::function<void()> unload) {
    unloads_.push_back(std::move(unload));
}

void AwardHooks::board_loaded() {
    for (auto& load : loads_)
        load();
}

bool AwardHooks::provided(const std::string& timer) const {
    // An empty name never counts as provided. So a square that collected_timer maps to "" can
    // never be collected, even if some award registered "".
    return !timer.empty() && starts_.count(timer) > 0;
}

// Squares 9 and 16 share one timer, and so do 14 and 32. Any other number, including one off the
// board, gives "".
const char* AwardHooks::collected_timer(int square) {
    switch (square) {
    case 2:
        return "start_sevenspinner";
    case 4:
        return "start_cashshot";
    case 6:
        return "start_fastcash";
    case 9:
    case 16:
        return "start_cashladder";
    case 11:
        return "start_allornothing";
    case 14:
    case 32:
        return "moneybelttimer";
    case 18:
        return "start_jackpotdash";
    case 20:
        return "start_cashstopper";
    case 23:
        return "start_cashdash";
    case 25:
        return "start_reelskill";
    case 27:
        return "start_pickawin";
    case 30:
        return "start_winspins";
    case 35:
        return "start_letsspin";
    case 39:
        return "start_winstreak";
    case 41:
        return "start_superrepeater";
    default:
        return "";
    }
}

bool AwardHooks::can_collect(int square) const {
    return provided(collected_timer(square));
}

void AwardHooks::start(const std::string& timer) {
    // A timer with no start step handed in does nothing, so a start on an award that is not
    // present is silently dropped.
    if (auto it = starts_.find(timer); it != starts_.end())
        it->second();
}

// award_name is set before the start step runs, so it is already in place when that step starts.
// Squares 14 and 32 start the same timer and differ only in this name.
void AwardHooks::start_collected(int square) {
    MachineState& m = e_.m;
    if (square == 2)
        m.award_name = "luckysevens";
    if (square == 14 || square == 32)
        m.award_name = square == 14 ? "moneybelt" : "supermoneybelt";
    start(collected_timer(square));
}

void AwardHooks::start_takeshots() {
    start("start_takeshots");
}

void AwardHooks::stop_step(const std::string& award_key) {
    if (auto it = stops_.find(award_key); it != stops_.end())
        it->second();
}

void AwardHooks::stop_timers() {
    // The intro timer is stopped first, then every award's unload step runs in the order it was
    // handed in.
    start_shock.stop();
    for (auto& unload : unloads_)
        unload();
}

void AwardHooks::start_shock_tick() {
    FeatureForm& f = e_.feature_form;
    // The intro counts in feature.award_pick, which is shared with the feature state. The selector
    // also sees this field, since it is reset to 1 before the selector starts.
    int& pick = e_.feature.award_pick;
    ++pick;
    if (pick < shock_intro_end) {
        // Odd picks light the panel and even ones darken it, so picks 1 to 10 give five flashes
        // and end on dark.
        f.qpanel->picture = pick % 2 == 1 ? "qpanellight" : "qpaneldark";
        return;
    }
    start_shock.stop();
    f.hibutton->enabled = false;
    f.lobutton->enabled = false;
    // On a lucky board the trueskill selector is chosen, otherwise the plain timer. Only the
    // chosen one is checked for a hook.
    const char* selector = e_.m.lucky_board ? "shock_trueskill" : "shock_timer";
    if (provided(selector)) {
        pick = 1;
        f.stopfeature->enabled = true;
        start(selector);
        return;
    }
    // Without the Deep Water award the player comes through and plays on.
    pick = 0;
    e_.m.award_name = "";
    f.qpanel->picture = "qpaneldark";
    f.startbutton->enabled = true;
}

} // namespace tb
