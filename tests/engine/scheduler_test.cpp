// scheduler_test.cpp: the virtual clock and its interval timers.
#include "runtime/scheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using tb::Millis;
using tb::Scheduler;
using tb::Timer;

namespace {
struct Log {
    std::vector<std::pair<Millis, std::string>> ticks;
    void attach(Scheduler& s, Timer& t) {
        t.on_tick([this, &s, &t] { ticks.push_back({s.now(), t.name()}); });
    }
};
} // namespace

TEST(Scheduler, TimersDueAtTheSameInstantTickInTheOrderTheyWereBuilt) {
    Scheduler s;
    Timer a(s, "a", 30), b(s, "b", 10);
    std::string log;
    a.on_tick([&] { log += 'a'; });
    b.on_tick([&] { log += 'b'; });
    b.start();
    a.start();
    s.advance(30);
    EXPECT_EQ(log, "bbab");
}

TEST(Scheduler, AdvanceFiresEveryDueTickInTimeOrderAtItsOwnInstant) {
    Scheduler s;
    Timer fast(s, "fast", 30), slow(s, "slow", 100);
    Log log;
    log.attach(s, fast);
    log.attach(s, slow);
    fast.start();
    slow.start();
    s.advance(120);
    const std::vector<std::pair<Millis, std::string>> expected = {
        {30, "fast"}, {60, "fast"}, {90, "fast"}, {100, "slow"}, {120, "fast"}};
    EXPECT_EQ(log.ticks, expected);
    EXPECT_EQ(s.now(), 120);
}

TEST(Scheduler, EnablingARunningTimerChangesNothingButEnablingAStoppedOneStartsAfresh) {
    Scheduler s;
    Timer t(s, "t", 100);
    Log log;
    log.attach(s, t);
    t.start();
    s.advance(60);
    t.set_enabled(true);
    s.advance(40);
    ASSERT_EQ(log.ticks.size(), 1u);
    EXPECT_EQ(log.ticks[0].first, 100);
    t.stop();
    s.advance(50);
    t.start();
    s.advance(99);
    EXPECT_EQ(log.ticks.size(), 1u);
    s.advance(1);
    EXPECT_EQ(log.ticks.back().first, 250);
}

TEST(Scheduler, SettingTheIntervalRestartsTheCountdown) {
    Scheduler s;
    Timer t(s, "t", 100);
    Log log;
    log.attach(s, t);
    t.start();
    s.advance(90);
    t.set_interval(100);
    s.advance(20);
    EXPECT_TRUE(log.ticks.empty());
    s.advance(80);
    ASSERT_EQ(log.ticks.size(), 1u);
    EXPECT_EQ(log.ticks[0].first, 190);
}

TEST(Scheduler, AHandlerMayStopItselfAndStartAnother) {
    Scheduler s;
    Timer first(s, "first", 10), second(s, "second", 10);
    int count = 0;
    Log log;
    first.on_tick([&] {
        log.ticks.push_back({s.now(), "first"});
        if (++count == 3) {
            first.stop();
            second.start();
        }
    });
    log.attach(s, second);
    first.start();
    s.advance(50);
    const std::vector<std::pair<Millis, std::string>> expected = {
        {10, "first"}, {20, "first"}, {30, "first"}, {40, "second"}, {50, "second"}};
    EXPECT_EQ(log.ticks, expected);
}

TEST(Scheduler, AHandlerChangingItsIntervalTicksNextAtTheNewInterval) {
    Scheduler s;
    Timer t(s, "t", 10);
    Log log;
    t.on_tick([&] {
        log.ticks.push_back({s.now(), "t"});
        t.set_interval(100);
    });
    t.start();
    s.advance(300);
    ASSERT_EQ(log.ticks.size(), 3u);
    EXPECT_EQ(log.ticks[1].first, 110);
    EXPECT_EQ(log.ticks[2].first, 210);
}

TEST(Scheduler, AfterAStallARealTimeFeedTicksEachTimerOnlyOnce) {
    Scheduler s;
    Timer t(s, "t", 10), u(s, "u", 100);
    Log log;
    log.attach(s, t);
    log.attach(s, u);
    t.start();
    u.start();
    s.advance_realtime(5000); // the window was dragged for five seconds
    ASSERT_EQ(log.ticks.size(), 2u);
    s.advance_realtime(10);
    EXPECT_EQ(log.ticks.size(), 3u) << "then it carries on at its interval";
    s.advance_realtime(10);
    EXPECT_EQ(log.ticks.size(), 4u);
}

TEST(Scheduler, RunNextJumpsToTheNextTick) {
    Scheduler s;
    Timer t(s, "t", 700);
    Log log;
    log.attach(s, t);
    EXPECT_FALSE(s.run_next());
    t.start();
    EXPECT_TRUE(s.run_next());
    EXPECT_EQ(s.now(), 700);
}

TEST(Scheduler, TimeOfDayComesFromTheSameClock) {
    Scheduler s;
    s.set_time_of_day_at_start(86'399'500);
    s.advance(700);
    EXPECT_EQ(s.time_of_day(), 200);
}

TEST(Scheduler, TheNextEventIsTheEarliestTickOrNothingAtRest) {
    Scheduler s;
    Timer a(s, "a", 250), b(s, "b", 40);
    EXPECT_EQ(s.next_event(), std::nullopt);
    a.start();
    s.advance(100);
    EXPECT_EQ(s.next_event(), 250);
    b.start();
    EXPECT_EQ(s.next_event(), 140);
    s.advance(39);
    EXPECT_EQ(s.next_event(), 140) << "nothing ticks before it";
    s.advance(1);
    EXPECT_EQ(s.next_event(), 180);
    b.stop();
    a.stop();
    EXPECT_EQ(s.next_event(), std::nullopt);
}

TEST(Scheduler, InputHeldBackByAWaitIsAnEventWhenTheWaitEnds) {
    Scheduler s;
    Timer t(s, "t", 5000);
    s.freeze_until(600);
    EXPECT_EQ(s.next_event(), std::nullopt) << "a wait with nothing held back wakes nobody";
    bool handled = false;
    s.defer([&] { handled = true; });
    EXPECT_EQ(s.next_event(), 600);
    t.start(); // due at 5000, well after the wait
    EXPECT_EQ(s.next_event(), 600);
    s.advance(599);
    EXPECT_FALSE(handled);
    s.advance(1);
    EXPECT_TRUE(handled);
    EXPECT_EQ(s.next_event(), 5000);
}
