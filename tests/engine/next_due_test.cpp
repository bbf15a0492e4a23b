// next_due_test.cpp: a front end that sleeps until the machine's next event
// sees the same play as one that looks at the clock every millisecond.
#include "fakes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tbtest;

namespace {

// A machine with real chance, the same for every seed.
struct Machine {
    FakeAudio audio;
    FakeDialogs dialogs;
    FakeDesktop desktop;
    tb::MemoryFileStore files;
    tb::SeededRandom random{7};
    tb::Engine e{tb::Platform{audio, dialogs, desktop, files}, random};
};

// What the player sees and hears, and when.
struct Moment {
    tb::Millis at;
    std::string display, start, trail, sounds;
    bool operator==(const Moment&) const = default;
};

Moment look(Machine& m) {
    std::string trail;
    for (const tb::Control& c : m.e.main_form.controls)
        if (c.name.rfind("number", 0) == 0)
            trail += c.back.r > 128 ? '*' : '.';
    return {m.e.scheduler.now(), m.e.main_form.displayline.text, m.e.main_form.start.picture, trail,
            std::to_string(m.audio.effects.size())};
}

// Plays a minute: coins at the start, START pressed whenever it is lit on
// every fifth second, then the machine left alone to run into attract mode.
// `sleep` feeds time up to the machine's next event; otherwise a millisecond
// at a time. Returns every change the player could notice.
std::vector<Moment> play(bool sleep) {
    Machine m;
    m.e.start();
    std::vector<Moment> seen;
    const auto note = [&] {
        Moment now = look(m);
        if (seen.empty() || now.display != seen.back().display || now.start != seen.back().start ||
            now.trail != seen.back().trail || now.sounds != seen.back().sounds)
            seen.push_back(now);
    };
    note();
    const tb::Millis end = 60'000;
    tb::Millis next_press = 5'000;
    while (m.e.scheduler.now() < end) {
        const tb::Millis now = m.e.scheduler.now();
        if (now == next_press) {
            if (now == 5'000)
                for (int coin = 0; coin < 4; ++coin)
                    m.e.menu("Main", "insertcoin");
            if (now <= 30'000 && m.e.main_form.start.enabled)
                m.e.mouse_down("Main", "start");
            next_press += 5'000;
            note();
        }
        tb::Millis step = 1;
        if (sleep) {
            const auto due = m.e.next_due();
            if (due) {
                EXPECT_GT(*due, now) << "an event already past at " << now;
            }
            step = std::min(due.value_or(end), std::min(next_press, end)) - now;
        }
        m.e.advance_realtime(step);
        note();
    }
    return seen;
}

} // namespace

TEST(NextDue, SleepingUntilTheNextEventPlaysExactlyAsPollingTheClock) {
    const std::vector<Moment> polled = play(false);
    const std::vector<Moment> slept = play(true);
    ASSERT_GT(polled.size(), 100u) << "the banner, some spins and attract mode";
    ASSERT_EQ(polled.size(), slept.size());
    for (std::size_t i = 0; i < polled.size(); ++i)
        ASSERT_EQ(polled[i], slept[i]) << "change " << i << " at " << polled[i].at << " ms, display \""
                                       << polled[i].display << "\" / \"" << slept[i].display << "\"";
}
