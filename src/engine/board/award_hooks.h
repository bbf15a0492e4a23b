// award_hooks.h: where the board hands over to its named awards.
//
// The awards live in their own modules. Each one hands its start step in
// here under the name of the timer it starts (as the board's tables name
// them: "start_cashshot", "start_takeshots", "shock_timer"...) and its stop
// step under the award key the stop button serves. Until an award is handed
// in, the board does not offer it: collect stays dark on its square, the
// shot button stays dark on a shots square, and Deep Water lets the player
// carry on after its intro.
#pragma once

#include "runtime/scheduler.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace tb {

class Engine;

class AwardHooks {
  public:
    explicit AwardHooks(Engine& e);

    void provide(const std::string& timer, std::function<void()> start);
    void provide_stop(const std::string& award_key, std::function<void()> stop);
    // What an award resets as the board loads, and how it ends with the window.
    void provide_load(std::function<void()> load);
    void provide_unload(std::function<void()> unload);
    void board_loaded();
    bool provided(const std::string& timer) const;

    // The timer that collecting square n starts; "" for a square with no award.
    static const char* collected_timer(int square);
    bool can_collect(int square) const;
    bool shots_provided() const { return provided("start_takeshots"); }

    // Collect on an award square: the award's own start values, then its timer.
    void start_collected(int square);
    void start_takeshots();
    // The stop button's step for an award key; nothing when no award serves it.
    void stop_step(const std::string& award_key);
    void stop_timers();

    // Deep Water's intro on the question panel, then its selector.
    Timer start_shock;

  private:
    void start_shock_tick();
    void start(const std::string& timer);
    std::map<std::string, std::function<void()>> starts_;
    std::map<std::string, std::function<void()>> stops_;
    std::vector<std::function<void()>> loads_;
    std::vector<std::function<void()>> unloads_;
    Engine& e_;
};

} // namespace tb
