// scheduler.h: the machine's virtual clock and its interval timers.
//
// Every animation and delay of the machine is an interval timer, as on the
// cabinet's own controller: a timer has an interval and an enabled flag, and
// while enabled it ticks once per interval. Time only moves when the owner
// calls advance(); nothing here reads a real clock.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tb {

using Millis = std::int64_t;

class Scheduler;

class Timer {
  public:
    // Timers register with the scheduler in the order they are built; ticks
    // that fall due at the same instant run in that order.
    Timer(Scheduler& scheduler, std::string name, Millis interval);
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    void on_tick(std::function<void()> handler) { handler_ = std::move(handler); }

    // Enabling a stopped timer starts its countdown afresh; enabling a running
    // one changes nothing.
    void set_enabled(bool enabled);
    void start() { set_enabled(true); }
    void stop() { set_enabled(false); }
    bool enabled() const { return enabled_; }

    // Setting the interval restarts the countdown of a running timer.
    void set_interval(Millis interval);
    Millis interval() const { return interval_; }

    const std::string& name() const { return name_; }

  private:
    friend class Scheduler;
    Scheduler& scheduler_;
    std::string name_;
    Millis interval_;
    bool enabled_ = false;
    Millis due_ = 0;
    std::size_t order_ = 0;
    std::function<void()> handler_;
};

class Scheduler {
  public:
    Millis now() const { return now_; }

    // Fires every tick that falls due up to now() + ms, in time order, and
    // leaves the clock at now() + ms. Each tick runs to completion; a handler
    // may start or stop any timer, its own included.
    void advance(Millis ms);

    // The same for a front end driven by a real clock: each timer fires at
    // most once per call, so a stall (a dragged window, a suspended laptop)
    // never replays a burst of missed ticks.
    void advance_realtime(Millis ms);

    // Moves the clock to the next tick that is due and fires it; false when no
    // timer runs. For the simulator and for tests that play to a state.
    bool run_next();

    // Milliseconds from midnight at the start, for the machine's whole-second
    // waits; the front end sets it from the wall clock once.
    void set_time_of_day_at_start(Millis ms_since_midnight) { day_offset_ = ms_since_midnight; }
    Millis time_of_day() const { return (day_offset_ + now_) % (24 * 3600 * 1000); }

    // Milliseconds until the next tick is due (or the end of a wait with the
    // rest of its step to run); nothing when no timer runs.
    std::optional<Millis> until_next_tick() const;
    // The instant something next happens: the next tick, or the end of a
    // wait that holds input back; nothing when the machine is at rest.
    std::optional<Millis> next_event() const;

    // The timers running now, for checks that nothing is left ticking.
    const std::vector<Timer*>& running() const { return running_; }
    // The machine stands still until `until`: no timer ticks before then, and
    // a timer that fell due meanwhile ticks once, when the wait ends. When it
    // ends, `then` runs first (the rest of the step that waited, so a timer
    // it starts ticks one interval after the wait), then the input deferred
    // meanwhile, then the timers.
    void freeze_until(Millis until, std::function<void()> then = {});
    bool frozen() const { return now_ < frozen_until_; }
    void defer(std::function<void()> action) { deferred_.push_back(std::move(action)); }

  private:
    friend class Timer;
    void enlist(Timer& timer);
    void set_running(Timer& timer, bool running);
    Timer* next_due(Millis limit) const;
    void fire(Timer& timer);
    // Runs what waited for a freeze to end (the rest of the waiting step, then
    // the input deferred) once the clock has reached its end and no timer
    // falls due before limit; true when it did.
    bool run_deferred(Millis limit, const Timer* next);
    bool waiting() const { return !continuations_.empty() || !deferred_.empty(); }

    Millis now_ = 0;
    Millis day_offset_ = 0;
    std::size_t registered_ = 0;
    std::vector<Timer*> running_;
    Millis frozen_until_ = 0;
    std::vector<std::function<void()>> continuations_;
    std::vector<std::function<void()>> deferred_;
};

} // namespace tb
