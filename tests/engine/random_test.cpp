// random_test.cpp: the machine's one source of chance.
#include "runtime/random.h"

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>

// Two generators built from the same seed must agree on every draw, while a third with a
// neighbouring seed must differ at least once in 100 draws, so a generator that ignores its seed
// fails here.
TEST(SeededRandom, TheSameSeedDrawsTheSameSequence) {
    tb::SeededRandom a(24), b(24), c(25);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const int x = a.draw(16);
        EXPECT_EQ(x, b.draw(16));
        differs |= x != c.draw(16);
    }
    EXPECT_TRUE(differs);
}

TEST(SeededRandom, DrawsEveryValueFromOneToNAlike) {
    tb::SeededRandom r(1);
    std::array<int, 17> seen{};
    const int draws = 160000;
    for (int i = 0; i < draws; ++i) {
        const int x = r.draw(16);
        ASSERT_GE(x, 1);
        ASSERT_LE(x, 16);
        ++seen[static_cast<std::size_t>(x)];
    }
    // With 160000 draws over 16 values each count should be close to 10000; a value may be up to
    // 400 away either way before the test fails, and the streamed k names the value that did.
    for (int k = 1; k <= 16; ++k)
        EXPECT_NEAR(seen[static_cast<std::size_t>(k)], draws / 16, 400) << k;
}

TEST(ScriptedRandom, GivesItsScriptAndRefusesToMakeDrawsUp) {
    tb::ScriptedRandom r{3, 9};
    EXPECT_EQ(r.draw(6), 3);
    EXPECT_THROW(r.draw(6), std::logic_error) << "9 is outside 1..6";
    EXPECT_THROW(r.draw(6), std::logic_error) << "the script has run out";
}
