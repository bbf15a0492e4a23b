// machine_panel_test.cpp: options and their marks, the sound rule, the logo
// flasher and the reels at rest.
#include "fakes.h"
#include "reels/strip.h"

#include <gtest/gtest.h>

#include <map>

using namespace tbtest;

namespace {
// Walks every menu of the form in order and collects the id of each checked entry, so a test can
// compare all the marks at once; an id checked in two menus would appear twice.
std::vector<std::string> checked(tb::Form& f) {
    std::vector<std::string> ids;
    for (auto& m : f.menus)
        for (auto& e : m.entries)
            if (e.checked)
                ids.push_back(e.id);
    return ids;
}
} // namespace

TEST(Options, EachChoiceMovesItsCheckMarkAndTakesEffectAtOnce) {
    Bench b;
    ASSERT_TRUE(b.start());
    tb::Engine& e = b.e();
    // A fresh bench starts with one mark in each of the four option groups, listed here in menu
    // order.
    EXPECT_EQ(checked(e.main_form), (std::vector<std::string>{"fastspin", "soundon", "red", "flashon"}));

    // Each choice is made once; the expectation below shows the mark moves within its own group
    // rather than a second mark being added.
    e.menu("Main", "randomspin");
    e.menu("Main", "soundoff");
    e.menu("Main", "green");
    e.menu("Main", "flashoff");
    EXPECT_EQ(checked(e.main_form),
              (std::vector<std::string>{"randomspin", "soundoff", "green", "flashoff"}));
    // Random spin is stored as reel spin mode 3; reading the machine state straight after the menu
    // call shows the choice takes effect at once, not on restart.
    EXPECT_EQ(e.m.reelspin_mode, 3);
    EXPECT_EQ(e.m.sound_mode, "off");
    EXPECT_EQ(e.m.flash_logo, "no");
    // Green sets the display foreground to {128, 255, 128}, the same colour display_rgb(6) gives
    // in the colour test.
    EXPECT_EQ(e.main_form.displayline.fore, (tb::Rgb{128, 255, 128}));
}

TEST(Options, SurviveARestart) {
    Bench first;
    ASSERT_TRUE(first.start());
    first.e().menu("Main", "slowspin");
    first.e().menu("Main", "purple");
    // Exiting the game is what leaves the chosen options in the first bench's file store.
    first.e().menu("Main", "exitgame");

    Bench second;
    // The second bench starts from the first bench's files, so any option it shows must have been
    // read back from them; sound and flash were never changed and keep their defaults.
    second.files.files = first.files.files;
    ASSERT_TRUE(second.start());
    EXPECT_EQ(checked(second.e().main_form),
              (std::vector<std::string>{"slowspin", "soundon", "purple", "flashon"}));
    EXPECT_EQ(second.e().main_form.displayline.fore, (tb::Rgb{255, 128, 255}));
}

TEST(Options, AMenuEntryIsShownOnlyOnceSomethingHandlesIt) {
    Bench b;
    tb::Form f;
    f.name = "Test";
    // The "-" entry sits between the two real entries; only the two named entries are checked.
    f.menus = {{"Test", {{"later", "Later"}, {"-", "-"}, {"now", "Now"}}}};
    // A handler registered before add_form makes its entry visible when the form is added; one
    // registered afterwards makes its entry visible at once, so visibility follows the handler in
    // either order.
    b.e().on_menu("Test", "now", [] {});
    b.e().add_form(f);
    EXPECT_FALSE(f.menu_entry("later")->visible);
    EXPECT_TRUE(f.menu_entry("now")->visible);
    b.e().on_menu("Test", "later", [] {});
    EXPECT_TRUE(f.menu_entry("later")->visible);
}

TEST(Sounds, WithTheSoundOffNothingPlaysButTheBannerSparkleAndTheTuneOpen) {
    Bench b;
    ASSERT_TRUE(b.start());
    tb::Engine& e = b.e();
    // With sound off, play is dropped, play_always still reaches the audio, and of the tune
    // commands only open gets through.
    e.menu("Main", "soundoff");
    e.sounds.play("win");
    e.sounds.play_always("sparkle");
    e.sounds.tune(tb::TuneCommand::open);
    e.sounds.tune(tb::TuneCommand::play_from_start);
    e.sounds.tune(tb::TuneCommand::stop);
    e.sounds.tune(tb::TuneCommand::close);
    EXPECT_EQ(b.audio.effects, std::vector<std::string>{"sparkle"});
    EXPECT_EQ(b.audio.tunes, std::vector<tb::TuneCommand>{tb::TuneCommand::open});

    // Turning sound back on lets both an ordinary effect and a tune command through again.
    e.menu("Main", "soundon");
    e.sounds.play("win");
    e.sounds.tune(tb::TuneCommand::stop);
    EXPECT_EQ(b.audio.effects.back(), "win");
    EXPECT_EQ(b.audio.tunes.back(), tb::TuneCommand::stop);
}

TEST(FlashTimer, AlternatesLogoNudgeLampAndTrailHeldSignEvery400ms) {
    Bench b;
    ASSERT_TRUE(b.start());
    tb::Engine& e = b.e();
    // Each flash tick is 400 ms, so one full cycle of logo, nudge lamp and trail-held sign takes
    // 800 ms.
    e.options.flashtimer.start();
    e.advance(400);
    EXPECT_EQ(e.main_form.toplogo.picture, "title2");
    EXPECT_EQ(e.main_form.nudgenow.picture, "nudgenowpiclight");
    EXPECT_FALSE(e.main_form.trailheld.visible);
    e.advance(400);
    EXPECT_EQ(e.main_form.toplogo.picture, "title");
    EXPECT_EQ(e.main_form.nudgenow.picture, "nudgenowpicdark");
    EXPECT_TRUE(e.main_form.trailheld.visible);
    // Starting a new game asks one question, answered yes here, and draws one random value for the
    // hold offer.
    b.dialogs.answers = {true};
    b.random.push(6); // New game rolls for a hold offer
    e.menu("Main", "newgame");
    // Besides stopping the timer, the new game leaves the logo on title2 with the trail-held sign
    // hidden, whatever phase the flash was in.
    EXPECT_FALSE(e.options.flashtimer.enabled()) << "New game stops the flashing";
    EXPECT_FALSE(e.main_form.trailheld.visible);
    EXPECT_EQ(e.main_form.toplogo.picture, "title2");
}

TEST(ReelStrip, EachStopShowsItsWindowLineSymbolAndTrailValue) {
    // One row per checked stop: the window picture, the symbol on the line and the trail value
    // that stopping there must produce together.
    struct Row {
        int stop;
        const char* window;
        const char* symbol;
        int trail;
    };
    const Row rows[] = {{1, "cbp", "bell", 0},    {4, "sbc", "bar", 1},     {5, "bcm", "cherry", 3},
                        {8, "psc", "rseven", 0},  {9, "scp", "cherry", 3},  {11, "pbs", "bar", 1},
                        {12, "bsm", "bseven", 0}, {14, "msp", "rseven", 2}, {16, "pcb", "cherry", 0}};
    Bench b;
    ASSERT_TRUE(b.start());
    // One bench is reused, and each stop_reel_on overwrites everything the previous row set, so
    // the rows do not depend on one another.
    for (const Row& r : rows) {
        b.e().reels.stop_reel_on(1, r.stop);
        EXPECT_EQ(b.e().main_form.reel1.picture, r.window) << r.stop;
        EXPECT_EQ(b.e().m.line_symbol1, r.symbol) << r.stop;
        EXPECT_EQ(b.e().main.trail_value[0], r.trail) << r.stop;
        EXPECT_EQ(b.e().m.reel1_stop, r.stop);
    }
}

TEST(ReelStrip, SymbolCountsMatchTheStripAndWindowsShowNeighbours) {
    std::map<std::string, int> count;
    for (const auto& s : tb::reel_strip)
        ++count[s.line_symbol];
    // The sixteen stops break down as 1 + 4 + 2 + 2 + 2 + 3 + 2 = 16 symbols.
    EXPECT_EQ(count, (std::map<std::string, int>{{"bell", 1},
                                                 {"pound", 4},
                                                 {"bseven", 2},
                                                 {"rseven", 2},
                                                 {"bar", 2},
                                                 {"cherry", 3},
                                                 {"melon", 2}}));
    // A window is named by the initials of the symbols of stops k-1, k and k+1.
    auto initial = [](const std::string& symbol) {
        // Both sevens map to 's', so a window cannot tell bseven from rseven; every other symbol
        // uses its first letter.
        return symbol.find("seven") != std::string::npos ? 's' : symbol[0];
    };
    // The strip wraps: stop 1's first neighbour is stop 16 and stop 16's last neighbour is stop 1.
    for (int k = 1; k <= 16; ++k) {
        const std::string w = tb::strip_stop(k).window;
        EXPECT_EQ(w[0], initial(tb::strip_stop(k == 1 ? 16 : k - 1).line_symbol)) << k;
        EXPECT_EQ(w[1], initial(tb::strip_stop(k).line_symbol)) << k;
        EXPECT_EQ(w[2], initial(tb::strip_stop(k == 16 ? 1 : k + 1).line_symbol)) << k;
    }
}

TEST(ReelStrip, ANudgeBringsTheSymbolAboveTheLineOntoIt) {
    // A nudge steps the stop back by one, wrapping 1 to 16.
    EXPECT_EQ(tb::nudged_stop(1), 16);
    EXPECT_EQ(tb::nudged_stop(16), 15);
    Bench b;
    ASSERT_TRUE(b.start());
    // The bench starts reel 1 on stop 1, so the nudge lands on stop 16, whose window "pcb" has
    // cherry in the middle.
    b.e().reels.set_reel(1, tb::nudged_stop(b.e().m.reel1_stop));
    EXPECT_EQ(b.e().m.line_symbol1, "cherry") << "the cherry above the bell of stop 1";
}

TEST(ReelStrip, SpunInSymbolsShowTheirOwnWindowOnEachReelAndKeepTheStop) {
    // The window for a spun-in symbol depends on the reel: rseven uses stop 14 on reel 1 but stop
    // 8 on reels 2 and 3, as the table in the next test lists.
    EXPECT_EQ(tb::spun_in_window("rseven", 1), "msp");
    EXPECT_EQ(tb::spun_in_window("rseven", 2), "psc");
    EXPECT_EQ(tb::spun_in_window("rseven", 3), "psc");
    EXPECT_EQ(tb::spun_in_window("bar", 2), "sbc");
    EXPECT_EQ(tb::spun_in_window("melon", 1), "cmp");
    Bench b;
    ASSERT_TRUE(b.start());
    // show_spun_in draws the window for whatever line symbol is set and leaves the recorded stop
    // alone, so reel 3 keeps its starting stop 12 while showing pound's window.
    b.e().m.line_symbol3 = "pound";
    b.e().reels.show_spun_in(3);
    EXPECT_EQ(b.e().main_form.reel3.picture, "spc");
    EXPECT_EQ(b.e().m.reel3_stop, 12);
}

TEST(ReelStrip, EveryRowOfTheSpunInTableShowsItsWindowOnItsReel) {
    struct Row {
        const char* key;
        // Indexed by reel minus one.
        std::array<int, 3> stops; // the stop whose window each reel shows
    };
    const Row rows[] = {
        {"cherry", {5, 5, 5}}, {"bell", {1, 1, 1}},    {"rseven", {14, 8, 8}}, {"bseven", {3, 3, 12}},
        {"pound", {2, 2, 15}}, {"melon", {6, 13, 13}}, {"bar", {11, 4, 11}},
    };
    for (const Row& r : rows)
        for (int reel = 1; reel <= 3; ++reel) {
            SCOPED_TRACE(testing::Message() << r.key << " on reel " << reel);
            // The test first checks that the row's stop really has the key symbol on its line, so
            // a wrong row fails here, not only as a picture mismatch.
            const tb::StripStop& stop = tb::strip_stop(r.stops[static_cast<std::size_t>(reel - 1)]);
            EXPECT_EQ(stop.line_symbol, std::string(r.key)) << "the window has the symbol on the line";
            // A fresh bench for each reel keeps the "before" stop free of earlier show_spun_in
            // calls.
            Bench b;
            ASSERT_TRUE(b.start());
            tb::Engine& e = b.e();
            const tb::Integer before = reel == 1   ? e.m.reel1_stop
                                       : reel == 2 ? e.m.reel2_stop
                                                   : e.m.reel3_stop;
            (reel == 1 ? e.m.line_symbol1 : reel == 2 ? e.m.line_symbol2 : e.m.line_symbol3) = r.key;
            e.reels.show_spun_in(reel);
            EXPECT_EQ(e.main_form.reel(reel).picture, stop.window);
            EXPECT_EQ(reel == 1 ? e.m.reel1_stop : reel == 2 ? e.m.reel2_stop : e.m.reel3_stop, before);
        }
}
