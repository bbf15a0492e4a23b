// reel_guide_test.cpp: the reel guide's frames follow the reels' stops.
#include "fakes.h"

#include <gtest/gtest.h>

using namespace tbtest;

// Opening the guide from the menu right after start-up places each reel's frame at the y for its
// start stop, and every strip shows the reelstrip picture.
TEST(ReelGuide, FramesSitAtTheTabledTopsOfTheStartStops) {
    Bench b;
    ASSERT_TRUE(b.start());
    b.e().menu("Main", "rguidemenu");
    const auto& f = b.e().reel_guide.form;
    ASSERT_TRUE(f.visible);
    EXPECT_EQ(f.frames[0]->rect.y, 260);
    EXPECT_EQ(f.frames[1]->rect.y, 6540);
    EXPECT_EQ(f.frames[2]->rect.y, 5640);
    EXPECT_EQ(f.frames[0]->kind, tb::ControlKind::frame);
    for (const tb::Control* strip : f.strips)
        EXPECT_EQ(strip->picture, "reelstrip");
}

// A reel click opens the guide at reel 2's stop 16. A click while the guide is open only raises
// it, and the frame stays put though the stop has changed; only after Command1 closes the guide
// does reopening read the new stop.
TEST(ReelGuide, AReelClickOpensItAndAnOpenGuideOnlyComesToTheFront) {
    Bench b;
    ASSERT_TRUE(b.start());
    tb::Engine& e = b.e();
    e.m.reel2_stop = 16;
    e.click("Main", "reel2");
    auto& f = e.reel_guide.form;
    ASSERT_TRUE(f.visible);
    EXPECT_EQ(f.frames[1]->rect.y, 7535);
    const int raised = f.front_requests;

    e.m.reel2_stop = 2;
    e.click("Main", "reel3");
    EXPECT_EQ(f.frames[1]->rect.y, 7535);
    EXPECT_EQ(f.front_requests, raised + 1);

    e.click("Reelguide", "Command1");
    EXPECT_FALSE(f.loaded);
    e.menu("Main", "rguidemenu");
    EXPECT_EQ(f.frames[1]->rect.y, 750);
}

TEST(ReelGuide, AStopOutsideTheStripLeavesTheFrameWhereItWas) {
    Bench b;
    ASSERT_TRUE(b.start());
    tb::Engine& e = b.e();
    e.m.reel1_stop = 5;
    e.menu("Main", "rguidemenu");
    e.click("Reelguide", "Command1");
    // Stop 17 is past the end of the strip, so the frame keeps the y it was given for stop 5 at
    // the earlier opening.
    e.m.reel1_stop = 17;
    e.menu("Main", "rguidemenu");
    EXPECT_EQ(e.reel_guide.form.frames[0]->rect.y, 2220);
}
