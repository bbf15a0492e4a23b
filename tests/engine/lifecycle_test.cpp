// lifecycle_test.cpp: start-up, New game and shut-down.
#include "core/state_files.h"
#include "fakes.h"

#include <gtest/gtest.h>

using namespace tbtest;

TEST(StartUp, ShowsTheReelsOnTheirStartStopsAndTenPoundsOfCredit) {
    Bench b;
    ASSERT_TRUE(b.start());
    tb::Engine& e = b.e();
    EXPECT_EQ(e.main_form.caption, "Tumblebrass v 2.03");
    EXPECT_EQ(e.main_form.reel1.picture, "cbp");
    EXPECT_EQ(e.main_form.reel2.picture, "msp");
    EXPECT_EQ(e.main_form.reel3.picture, "bsm");
    EXPECT_EQ(e.m.line_symbol2, "rseven");
    EXPECT_EQ(e.main.trail_value[1], 0);
    EXPECT_EQ(b.display(), " 0.00" + std::string(16, ' ') + "10.00");
    EXPECT_TRUE(b.files.exists("game.dat"));
    EXPECT_TRUE(b.files.exists("hscore.dat"));
}
