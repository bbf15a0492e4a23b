// scheduler_test.cpp: the virtual clock and its interval timers.
#include "runtime/scheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using tb::Scheduler;
using tb::Timer;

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
