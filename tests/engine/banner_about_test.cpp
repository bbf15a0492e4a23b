// banner_about_test.cpp: the start-up banner and the About box.
#include "fakes.h"

#include <gtest/gtest.h>

using namespace tbtest;

TEST(Banner, OpensTheTuneAndSparklesWithTheSoundOffThenLoadsTheMainWindowAtTick35) {
    Bench b;
    tb::Engine& e = b.e();
    // With sound mode set to off, the banner still plays the open tune and, later, the sparkle
    // effect.
    e.m.sound_mode = "off";
    ASSERT_TRUE(e.start());
    EXPECT_TRUE(e.about.software.visible);
    EXPECT_EQ(b.audio.tunes, std::vector<tb::TuneCommand>{tb::TuneCommand::open});
    // Each advance of 90 is one banner tick; after the first tick no effect has played yet.
    e.advance(90);
    EXPECT_TRUE(b.audio.effects.empty());
    // The second tick brings the single sparkle.
    e.advance(90);
    EXPECT_EQ(b.audio.effects, std::vector<std::string>{"sparkle"});
    // Thirty-two more ticks reach tick 34, where the banner is still up and the main window is not
    // yet loaded.
    e.advance(32 * 90);
    EXPECT_FALSE(e.main_form.loaded);
    EXPECT_TRUE(e.about.software.visible);
    // The 35th tick swaps windows: the main window shows, the banner unloads, its timer stops, and
    // the sparkle has not repeated.
    e.advance(90);
    EXPECT_TRUE(e.main_form.visible);
    EXPECT_FALSE(e.about.software.loaded);
    EXPECT_FALSE(e.about.timer1.enabled());
    EXPECT_EQ(b.audio.effects.size(), 1u);
}

TEST(Banner, ADamagedStateFileStillEndsTheProgramWithStatusOne) {
    Bench b;
    // Text that does not parse as a saved game makes start fail and quit with status 1 before
    // either window loads.
    b.files.files["game.dat"] = "not a game file";
    EXPECT_FALSE(b.start());
    EXPECT_EQ(b.desktop.quits, std::vector<int>{1});
    EXPECT_FALSE(b.e().main_form.loaded);
    EXPECT_FALSE(b.e().about.software.loaded);
}

TEST(About, ShowsTheTitleVersionAndTheMachinesOwnDescription) {
    Bench b;
    ASSERT_TRUE(b.start());
    b.e().menu("Main", "ab");
    const auto& f = b.e().about.form;
    ASSERT_TRUE(f.visible);
    EXPECT_EQ(f.caption, "About Tumblebrass");
    EXPECT_EQ(f.lbl_title.text, "Tumblebrass");
    EXPECT_EQ(f.lbl_version.text, "Version 2.0");
    EXPECT_EQ(f.lbl_description.text, "Tumblebrass is a realistic simulation game based on a real UK Fruit "
                                      "Machine with a \xC2\xA3"
                                      "15 Jackpot Repeater and a separate feature board.");
    EXPECT_EQ(f.pic_icon.picture, "icon");
    // The disclaimer wording is not pinned, only that some text is present.
    EXPECT_FALSE(f.lbl_disclaimer.text.empty());
    b.e().click("About", "cmdOK");
    // cmdOK unloads the About form; the reference stays usable only for reading its flags.
    EXPECT_FALSE(f.loaded);
}

TEST(About, SystemInfoShowsThePlatformsFactsOrSaysTheyAreUnavailable) {
    // Two cases run: facts the platform supplies are shown verbatim, and when none are supplied
    // the fallback message is shown.
    for (const std::optional<std::string>& info :
         {std::optional<std::string>{"Tumblebrass 2.03\nQt 6.4.2"}, std::optional<std::string>{}}) {
        Bench b;
        b.desktop.info = info;
        ASSERT_TRUE(b.start());
        b.e().menu("Main", "ab");
        b.e().click("About", "cmdSysInfo");
        ASSERT_EQ(b.dialogs.shown.size(), 1u);
        EXPECT_EQ(b.dialogs.shown[0].text, info.value_or("System Information Is Unavailable At This Time"));
    }
}

TEST(SideWindows, TheirMenuEntriesAreShown) {
    Bench b;
    // Menu visibility is checked without calling start.
    for (const char* entry : {"gstat", "hscoreopen", "updatecheck", "co", "rguidemenu", "ab"})
        EXPECT_TRUE(b.e().main_form.menu_entry(entry)->visible) << entry;
    // The website only in a build that has one.
    EXPECT_FALSE(b.e().main_form.menu_entry("vws")->visible);
    // Giving the update checker a site makes the website entry appear.
    b.e().update_check.set_site("https://tumblebrass.example");
    EXPECT_TRUE(b.e().main_form.menu_entry("vws")->visible);
}
