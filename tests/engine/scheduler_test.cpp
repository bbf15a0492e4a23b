// scheduler_test.cpp: the virtual clock and its interval timers.
#include "runtime/scheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using tb::Millis;
using tb::Scheduler;
using tb::Timer;

namespace {
// Records the virtual time and the timer's name at each tick, reading now() inside the handler, so
// tests can check the instant of every tick.
struct Log {
    std::vector<std::pair<Millis, std::string>> ticks;
    void attach(Scheduler& s, Timer& t) {
        t.on_tick([this, &s, &t] { ticks.push_back({s.now(), t.name()}); });
    }
};
} // namespace

// Timer b is due at 10, 20 and 30, and a at 30. At 30 both are due, and a ticks first because it
// was constructed first, even though b was started first: "bb", then "a", then "b".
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

// The fast timer is due at 30, 60, 90 and 120, and the slow one at 100. A single advance delivers
// them merged in time order, with now() at each tick's own instant, and ends at 120.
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
    // Started at 0 and already running, the timer keeps its tick at 100 rather than restarting at
    // 60.
    t.set_enabled(true);
    s.advance(40);
    ASSERT_EQ(log.ticks.size(), 1u);
    EXPECT_EQ(log.ticks[0].first, 100);
    t.stop();
    s.advance(50);
    // Stopped at 100 and started again at 150, the timer counts a full interval from the start, so
    // the next tick is at 250, not 200.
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
    // The countdown restarts from 90 even though the interval is unchanged, so the tick moves from
    // 100 to 190.
    t.set_interval(100);
    s.advance(20);
    EXPECT_TRUE(log.ticks.empty());
    s.advance(80);
    ASSERT_EQ(log.ticks.size(), 1u);
    EXPECT_EQ(log.ticks[0].first, 190);
}

// Inside its third tick at 30, first stops itself and starts second. Second counts from 30 and
// ticks at 40 and 50, while first never ticks again.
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

// The first tick at 10 sets the interval to 100, so later ticks come at 110 and 210. The next
// would be 310, past the 300 advanced.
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

// advance_realtime does not replay a long gap tick by tick. After 5000 ms, each of the two timers
// ticks once instead of 500 and 50 times.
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
    // Ten more milliseconds bring only t's next tick, because u's interval is 100.
    EXPECT_EQ(log.ticks.size(), 3u) << "then it carries on at its interval";
    s.advance_realtime(10);
    EXPECT_EQ(log.ticks.size(), 4u);
}

TEST(Scheduler, RunNextJumpsToTheNextTick) {
    Scheduler s;
    Timer t(s, "t", 700);
    Log log;
    log.attach(s, t);
    // With no timer running, run_next reports false and leaves the clock where it is.
    EXPECT_FALSE(s.run_next());
    t.start();
    EXPECT_TRUE(s.run_next());
    EXPECT_EQ(s.now(), 700);
}

TEST(Scheduler, TimeOfDayComesFromTheSameClock) {
    Scheduler s;
    // The time of day wraps after 86,400,000 ms: 86,399,500 + 700 = 86,400,200, which reads as
    // 200.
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
    // A timer started at 100 with interval 40 is due at 140, which is earlier than a's tick at
    // 250.
    EXPECT_EQ(s.next_event(), 140);
    s.advance(39);
    EXPECT_EQ(s.next_event(), 140) << "nothing ticks before it";
    s.advance(1);
    // At 140 b ticks and is next due at 180, still before a's 250.
    EXPECT_EQ(s.next_event(), 180);
    b.stop();
    a.stop();
    EXPECT_EQ(s.next_event(), std::nullopt);
}

TEST(Scheduler, InputHeldBackByAWaitIsAnEventWhenTheWaitEnds) {
    Scheduler s;
    Timer t(s, "t", 5000);
    s.freeze_until(600);
    // A freeze alone is not an event; it becomes one only once input has been deferred behind it.
    EXPECT_EQ(s.next_event(), std::nullopt) << "a wait with nothing held back wakes nobody";
    bool handled = false;
    s.defer([&] { handled = true; });
    EXPECT_EQ(s.next_event(), 600);
    t.start(); // due at 5000, well after the wait
    // The deferred input at 600 stays the earliest event even though a timer is now due at 5000.
    EXPECT_EQ(s.next_event(), 600);
    s.advance(599);
    EXPECT_FALSE(handled);
    s.advance(1);
    EXPECT_TRUE(handled);
    EXPECT_EQ(s.next_event(), 5000);
}

TEST(Scheduler, TheRestOfAWaitingStepRunsWhenTheWaitEndsBeforeTheInputAndTheTimers) {
    Scheduler s;
    std::vector<std::string> log;
    Timer running(s, "running", 100);
    Timer started(s, "started", 150);
    running.on_tick([&] { log.push_back(std::to_string(s.now()) + " running"); });
    started.on_tick([&] { log.push_back(std::to_string(s.now()) + " started"); });
    running.start();
    s.advance(50);
    // Frozen from 50 until 700, the running timer's ticks at 100 through 600 do not fire: the log
    // stays empty until 700.
    s.freeze_until(700, [&] {
        log.push_back(std::to_string(s.now()) + " rest");
        started.start(); // first ticks one interval after the wait
    });
    EXPECT_EQ(s.next_event(), 700) << "the rest of the step wakes the front end";
    // until_next_tick is the wait from now: 700 − 50 = 650.
    EXPECT_EQ(s.until_next_tick(), 650);
    s.defer([&] { log.push_back(std::to_string(s.now()) + " press"); });
    s.advance(649);
    EXPECT_TRUE(log.empty());
    s.advance(1);
    // When the wait ends, the rest runs first, then the deferred press, then one tick of the
    // running timer; missed ticks are not caught up.
    EXPECT_EQ(log, (std::vector<std::string>{"700 rest", "700 press", "700 running"}));
    s.advance(150);
    // Started inside the rest at 700 with interval 150, the second timer first ticks at 850.
    EXPECT_EQ(log.back(), "850 started");
}

TEST(Scheduler, AStepThatWaitsAgainHoldsTheInputUntilTheSecondWaitEnds) {
    Scheduler s;
    std::vector<std::string> log;
    s.freeze_until(300, [&] {
        log.push_back(std::to_string(s.now()) + " first");
        // The rest begins a second freeze, so the press stays held until 800 instead of running at
        // 300.
        s.freeze_until(800, [&] { log.push_back(std::to_string(s.now()) + " second"); });
    });
    s.defer([&] { log.push_back(std::to_string(s.now()) + " press"); });
    // run_next is called until it reports nothing left, carrying the clock through both waits.
    while (s.run_next()) {
    }
    EXPECT_EQ(log, (std::vector<std::string>{"300 first", "800 second", "800 press"}));
}

TEST(Scheduler, AWaitThatIsAlreadyOverRunsTheRestAtOnce) {
    Scheduler s;
    s.advance(500);
    bool ran = false;
    // A freeze ending at the current instant runs its rest at once and leaves the scheduler not
    // frozen.
    s.freeze_until(500, [&] { ran = true; });
    EXPECT_TRUE(ran);
    EXPECT_FALSE(s.frozen());
}
