// scheduler.cpp: the virtual clock and its interval timers.
#include "runtime/scheduler.h"

#include <algorithm>

namespace tb {

Timer::Timer(Scheduler& scheduler, std::string name, Millis interval)
    : scheduler_(scheduler), name_(std::move(name)), interval_(interval) {
    scheduler_.enlist(*this);
}

void Timer::set_enabled(bool enabled) {
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    if (enabled_)
        due_ = std::max(scheduler_.now() + interval_, scheduler_.frozen_until_);
    scheduler_.set_running(*this, enabled_);
}

void Timer::set_interval(Millis interval) {
    interval_ = interval;
    if (enabled_)
        due_ = std::max(scheduler_.now() + interval_, scheduler_.frozen_until_);
}

void Scheduler::enlist(Timer& timer) {
    timer.order_ = registered_++;
}

void Scheduler::set_running(Timer& timer, bool running) {
    auto it = std::find(running_.begin(), running_.end(), &timer);
    if (running && it == running_.end())
        running_.push_back(&timer);
    else if (!running && it != running_.end())
        running_.erase(it);
}

Timer* Scheduler::next_due(Millis limit) const {
    Timer* best = nullptr;
    for (Timer* t : running_) {
        if (t->due_ > limit)
            continue;
        if (!best || t->due_ < best->due_ || (t->due_ == best->due_ && t->order_ < best->order_))
            best = t;
    }
    return best;
}

void Scheduler::fire(Timer& timer) {
    // A zero interval would never let time move on; such a timer ticks once
    // per millisecond, like the shortest interval a desktop timer gives.
    timer.due_ += std::max<Millis>(timer.interval_, 1);
    if (timer.handler_)
        timer.handler_();
}

void Scheduler::freeze_until(Millis until, std::function<void()> then) {
    frozen_until_ = std::max(frozen_until_, until);
    for (Timer* t : running_)
        t->due_ = std::max(t->due_, frozen_until_);
    if (then) {
        if (frozen())
            continuations_.push_back(std::move(then));
        else
            then();
    }
}

bool Scheduler::run_deferred(Millis limit, const Timer* next) {
    if (!waiting() || frozen_until_ > limit || (next && next->due_ < frozen_until_))
        return false;
    now_ = std::max(now_, frozen_until_);
    if (!continuations_.empty()) {
        // The step that waited goes on; it may wait again, and the input
        // waits with it.
        auto rest = std::move(continuations_);
        continuations_.clear();
        for (auto& action : rest)
            action();
        if (frozen())
            return true;
    }
    auto actions = std::move(deferred_);
    deferred_.clear();
    for (auto& action : actions)
        action();
    return true;
}

void Scheduler::advance(Millis ms) {
    const Millis target = now_ + std::max<Millis>(ms, 0);
    for (;;) {
        Timer* t = next_due(target);
        if (run_deferred(target, t))
            continue;
        if (!t)
            break;
        now_ = std::max(now_, t->due_);
        fire(*t);
    }
    now_ = target;
}

void Scheduler::advance_realtime(Millis ms) {
    const Millis target = now_ + std::max<Millis>(ms, 0);
    std::vector<Timer*> fired;
    for (;;) {
        Timer* t = next_due(target);
        if (run_deferred(target, t))
            continue;
        if (!t)
            break;
        if (std::find(fired.begin(), fired.end(), t) != fired.end()) {
            // Already ticked in this call: the rest of the backlog is dropped
            // and the timer carries on at its interval from now.
            t->due_ = target + std::max<Millis>(t->interval_, 1);
            continue;
        }
        fired.push_back(t);
        now_ = std::max(now_, t->due_);
        fire(*t);
    }
    now_ = target;
}

std::optional<Millis> Scheduler::until_next_tick() const {
    std::optional<Millis> at;
    if (const Timer* t = next_due(INT64_MAX))
        at = t->due_;
    // The rest of a step that waits for the whole second is as good as a tick.
    if (!continuations_.empty())
        at = std::min(at.value_or(INT64_MAX), frozen_until_);
    if (!at)
        return std::nullopt;
    return std::max<Millis>(0, *at - now_);
}

std::optional<Millis> Scheduler::next_event() const {
    std::optional<Millis> at;
    if (const Timer* t = next_due(INT64_MAX))
        at = t->due_;
    if (waiting())
        at = std::min(at.value_or(INT64_MAX), std::max(now_, frozen_until_));
    return at;
}

bool Scheduler::run_next() {
    Timer* t = next_due(INT64_MAX);
    if (run_deferred(INT64_MAX, t))
        return true;
    if (!t)
        return false;
    now_ = std::max(now_, t->due_);
    fire(*t);
    return true;
}

} // namespace tb
