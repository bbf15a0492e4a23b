// lifecycle_test.cpp: start-up, New game and shut-down.
#include "core/default_files.h"
#include "core/state_files.h"
#include "fakes.h"

#include <gtest/gtest.h>

using namespace tbtest;

namespace {

// The money line at start-up: 0.00 on the left, sixteen blanks, and 10.00 on the right.
const std::string start_line = " 0.00" + std::string(16, ' ') + "10.00";

// Decodes both saved files into one state; a decoder's true return is an error, so it fails the
// check. at() throws if a file was never written.
tb::MachineState saved(Bench& b) {
    tb::MachineState m;
    EXPECT_FALSE(tb::decode_game(b.files.files.at("game.dat"), m));
    EXPECT_FALSE(tb::decode_hscore(b.files.files.at("hscore.dat"), m));
    return m;
}

} // namespace

TEST(StartUp, ShowsTheReelsOnTheirStartStopsAndTenPoundsOfCredit) {
    Bench b;
    ASSERT_TRUE(b.start());
    tb::Engine& e = b.e();
    EXPECT_EQ(e.main_form.caption, "Tumblebrass v 2.03");
    EXPECT_EQ(e.main_form.reel1.picture, "cbp");
    EXPECT_EQ(e.main_form.reel2.picture, "msp");
    EXPECT_EQ(e.main_form.reel3.picture, "bsm");
    EXPECT_EQ(e.m.line_symbol1, "bell");
    EXPECT_EQ(e.m.line_symbol2, "rseven");
    EXPECT_EQ(e.m.line_symbol3, "bseven");
    EXPECT_EQ(e.main.trail_value[1], 0) << "stop 14 carries 2, but start-up clears it";
    // Start-up shows the money line in red, with the trail-held lamp hidden and no quit.
    EXPECT_EQ(b.display(), start_line);
    EXPECT_EQ(e.main_form.displayline.fore, (tb::Rgb{255, 0, 0}));
    EXPECT_FALSE(e.main_form.trailheld.visible);
    EXPECT_TRUE(b.desktop.quits.empty());
}

TEST(StartUp, AMissingFileIsSeededFromTheShippedOne) {
    Bench b;
    ASSERT_TRUE(b.start());
    // With no files present, start-up writes the shipped defaults and shows no dialog.
    EXPECT_EQ(b.files.files.at("game.dat"), tb::defaults::game_dat);
    EXPECT_EQ(b.files.files.at("hscore.dat"), tb::defaults::hscore_dat);
    EXPECT_TRUE(b.dialogs.shown.empty());
}

TEST(StartUp, ReelsAndMoneyStartAfreshWhileStatisticsAndOptionsCarryOver) {
    Bench b;
    tb::MachineState before;
    ASSERT_FALSE(tb::decode_game(tb::defaults::game_dat, before));
    before.reel1_stop = 5;
    before.total_staked = 500_gbp;
    before.sound_mode = "off";
    before.reelspin_mode = 3;
    before.display_colour = 4;
    // The file carries a changed stop, stake, sound mode, reel-spin mode 3 and colour 4 into
    // start-up.
    b.files.files["game.dat"] = tb::encode_game(before);
    ASSERT_TRUE(b.start());
    tb::Engine& e = b.e();
    // The reel stop from the file is dropped and reel 1 is back on stop 1.
    EXPECT_EQ(e.m.reel1_stop, 1);
    EXPECT_EQ(e.m.total_staked, 500_gbp);
    EXPECT_TRUE(e.main_form.menu_entry("soundoff")->checked);
    // Mode 3 checks randomspin and colour 4 checks blue, with a cyan foreground.
    EXPECT_TRUE(e.main_form.menu_entry("randomspin")->checked);
    EXPECT_TRUE(e.main_form.menu_entry("blue")->checked);
    EXPECT_EQ(e.main_form.displayline.fore, (tb::Rgb{0, 255, 255}));
}

TEST(StartUp, ADamagedGameDatStopsStartUpNamingTheLineAndIsLeftAlone) {
    Bench b;
    // The fourth line, "lots", is not a number.
    const std::string damaged = "100\r\n80\r\n0\r\nlots\r\n";
    b.files.files["game.dat"] = damaged;
    // start() fails and shows one error naming the file, the line and the text. The file is left
    // as it was, the program quits with code 1 and the window never shows.
    EXPECT_FALSE(b.start());
    ASSERT_EQ(b.dialogs.shown.size(), 1u);
    EXPECT_EQ(b.dialogs.shown[0].kind, "error");
    EXPECT_NE(b.dialogs.shown[0].text.find("game.dat"), std::string::npos);
    EXPECT_NE(b.dialogs.shown[0].text.find("Line 4"), std::string::npos);
    EXPECT_NE(b.dialogs.shown[0].text.find("\"lots\" is not a number"), std::string::npos);
    EXPECT_EQ(b.files.files.at("game.dat"), damaged);
    EXPECT_EQ(b.desktop.quits, std::vector<int>{1});
    EXPECT_FALSE(b.e().main_form.visible);
}

TEST(StartUp, ADisplayColourOutOfRangeMarksNothingAndKeepsTheDisplaysOwnColour) {
    Bench b;
    tb::MachineState m;
    ASSERT_FALSE(tb::decode_game(tb::defaults::game_dat, m));
    // Both values lie outside their menus, so no entry may be checked.
    m.display_colour = 7;
    m.reelspin_mode = 9;
    b.files.files["game.dat"] = tb::encode_game(m);
    // The colour is read before start() so the test can show start-up leaves it unchanged.
    const tb::Rgb own = b.e().main_form.displayline.fore;
    EXPECT_EQ(own, (tb::Rgb{255, 0, 0})) << "the display's own colour is the red it was designed with";
    ASSERT_TRUE(b.start());
    for (const char* entry :
         {"red", "purple", "pink", "blue", "yellow", "green", "fastspin", "slowspin", "randomspin"})
        EXPECT_FALSE(b.e().main_form.menu_entry(entry)->checked) << entry;
    EXPECT_EQ(b.e().main_form.displayline.fore, own);
}

TEST(NewGame, AsksOnlyWhenThereIsMoneyToLose) {
    Bench b;
    ASSERT_TRUE(b.start());
    tb::Engine& e = b.e();
    e.m.bank = 3.4_gbp;
    e.main.credits = 1.25_gbp;
    e.m.total_staked = 321_gbp;

    // The first question is answered No, which must leave bank, credit and statistics untouched.
    b.dialogs.answers = {false};
    e.menu("Main", "newgame");
    ASSERT_EQ(b.dialogs.shown.size(), 1u);
    EXPECT_EQ(b.dialogs.shown[0].title, "Begin New Game");
    EXPECT_EQ(b.dialogs.shown[0].text, "Are you sure?");
    EXPECT_EQ(e.m.bank, 3.4_gbp) << "No leaves everything as it was";

    b.dialogs.answers = {true};
    // Confirming New game rolls for a hold offer, so a die is queued.
    b.random.push(6); // New game rolls for a hold offer
    e.menu("Main", "newgame");
    EXPECT_EQ(e.m.bank, 0_gbp);
    EXPECT_EQ(e.main.credits, 10_gbp);
    EXPECT_EQ(b.display(), start_line);
    EXPECT_EQ(e.m.total_staked, 321_gbp) << "New game keeps the statistics";
    EXPECT_TRUE(e.main_form.start.enabled);

    e.m.bank = 0_gbp;
    e.main.credits = 0_gbp;
    b.random.push(6);
    e.menu("Main", "newgame");
    // The two earlier questions make the count 2; with nothing to lose no third is asked.
    EXPECT_EQ(b.dialogs.shown.size(), 2u) << "nothing to lose, nothing asked";
    EXPECT_EQ(e.main.credits, 10_gbp);
}

TEST(Shutdown, ExitWritesBothFilesWhichReadBackAsTheyWere) {
    Bench b;
    ASSERT_TRUE(b.start());
    tb::Engine& e = b.e();
    e.m.total_paid = 81.4_gbp;
    // A name holding a comma must read back unchanged from hscore.dat.
    e.m.hs_names[2] = "Comma, Name";
    // Turning the sound off first means exit sends no tune command.
    e.menu("Main", "soundoff");
    e.menu("Main", "exitgame");
    EXPECT_EQ(b.desktop.quits, std::vector<int>{0});
    const tb::MachineState m = saved(b);
    EXPECT_EQ(m.total_paid, 81.4_gbp);
    EXPECT_EQ(m.sound_mode, "off");
    EXPECT_EQ(m.hs_names[2], "Comma, Name");
    // The whole encoded game state read back must match the engine's state at exit.
    EXPECT_EQ(tb::encode_game(m), tb::encode_game(e.m));
    EXPECT_EQ(b.audio.tunes, std::vector<tb::TuneCommand>{})
        << "the tune is closed only while the sound is on";
}

TEST(Shutdown, TheCloseBoxQuitsTheGameInsteadOfClosingTheWindow) {
    Bench b;
    ASSERT_TRUE(b.start());
    // The close request returns false, so the window is not closed by it. The game quits with 0,
    // closes the tune and saves game.dat.
    EXPECT_FALSE(b.e().close_requested("Main"));
    EXPECT_EQ(b.desktop.quits, std::vector<int>{0});
    EXPECT_EQ(b.audio.tunes, std::vector<tb::TuneCommand>{tb::TuneCommand::close});
    EXPECT_TRUE(b.files.exists("game.dat"));
}

struct HighScoreCase {
    // bank is the money at exit, lowest the score placed in the tenth table entry, and high_score
    // whether the bank must qualify.
    tb::Pence bank;
    tb::Integer lowest;
    bool high_score;
};

class HighScoreDecision : public ::testing::TestWithParam<HighScoreCase> {};

TEST_P(HighScoreDecision, TakesTheBankAsAScoreOnlyAboveTheLowestAndFromOnePound) {
    const HighScoreCase c = GetParam();
    Bench b;
    ASSERT_TRUE(b.start());
    tb::Engine& e = b.e();
    e.m.bank = c.bank;
    e.m.hs_scores[9] = c.lowest;
    // The statistics are saved before the high-score decision in every case.
    e.lifecycle.save_and_exit();
    // The statistics are saved before the decision either way.
    EXPECT_TRUE(b.files.exists("game.dat"));
    EXPECT_EQ(e.m.exiting, 1);
    if (c.high_score) {
        // A qualifying bank moves into pending_score. Bank and credit go to zero and the buttons
        // are disabled, and the game stays open instead of quitting.
        EXPECT_EQ(e.m.pending_score, c.bank);
        EXPECT_EQ(e.m.bank, 0_gbp);
        EXPECT_EQ(e.main.credits, 0_gbp);
        EXPECT_FALSE(e.main_form.start.enabled);
        EXPECT_FALSE(e.main_form.hold2.enabled);
        EXPECT_EQ(b.display(), " 0.00" + std::string(16, ' ') + "0.00");
    } else {
        EXPECT_EQ(e.m.pending_score, 0_gbp);
        EXPECT_EQ(b.desktop.quits, std::vector<int>{0});
    }
}

INSTANTIATE_TEST_SUITE_P(Table, HighScoreDecision,
                         ::testing::Values(HighScoreCase{1.0_gbp, 0, true}, HighScoreCase{0.8_gbp, 0, false},
                                           HighScoreCase{5.0_gbp, 5, false}, HighScoreCase{5.2_gbp, 5, true},
                                           HighScoreCase{40000.0_gbp, 32767, true}));

TEST(Shutdown, ASaveThatFailsSaysWhichFileAndWhyAndEndsWithAnError) {
    Bench b;
    ASSERT_TRUE(b.start());
    // Every write fails, so the exit shows one error naming game.dat and the reason, then quits
    // with code 1.
    b.files.fail_writes = true;
    b.e().menu("Main", "exitgame");
    ASSERT_EQ(b.dialogs.shown.size(), 1u);
    EXPECT_NE(b.dialogs.shown[0].text.find("game.dat"), std::string::npos);
    EXPECT_NE(b.dialogs.shown[0].text.find("No space left on device"), std::string::npos);
    EXPECT_EQ(b.desktop.quits, std::vector<int>{1});
}

TEST(StartUp, AFolderThatCannotBeWrittenIsToldAtOnceAndTheGameStillPlays) {
    Bench b;
    b.files.files["game.dat"] = tb::defaults::game_dat;
    b.files.files["hscore.dat"] = tb::defaults::hscore_dat;
    // Both files exist but no write can succeed. One warning names the folder and the reason, and
    // the game starts and plays without quitting.
    b.files.fail_writes = true;
    ASSERT_TRUE(b.start());
    ASSERT_EQ(b.dialogs.shown.size(), 1u);
    EXPECT_EQ(b.dialogs.shown[0].kind, "warning");
    EXPECT_NE(b.dialogs.shown[0].text.find("cannot save in (memory):\nNo space left on device"),
              std::string::npos)
        << b.dialogs.shown[0].text;
    EXPECT_TRUE(b.e().main_form.start.enabled);
    EXPECT_TRUE(b.desktop.quits.empty());
}

TEST(StartUp, ADamagedFileIsQuotedReadablyInTheMessage) {
    Bench b;
    // Ten bytes make "100\r\n" then "8", a NUL byte and "0\r\n", followed by 100000 x characters.
    b.files.files["game.dat"] = std::string("100\r\n8\0"
                                            "0\r\n",
                                            10) +
                                std::string(100000, 'x');
    EXPECT_FALSE(b.start());
    ASSERT_EQ(b.dialogs.shown.size(), 1u);
    const std::string& text = b.dialogs.shown[0].text;
    EXPECT_NE(text.find("Line 2: \"8?0\" is not a number"), std::string::npos) << text;
    EXPECT_EQ(text.find('\0'), std::string::npos);
}

TEST(NewGame, AsksWheneverCreditOrBankIsLeftAndNoKeepsBoth) {
    struct Case {
        tb::Pence credits, bank;
        bool asks;
    };
    for (const Case c : {Case{0_gbp, 3.40_gbp, true}, Case{1.25_gbp, 0_gbp, true},
                         Case{1.25_gbp, 3.40_gbp, true}, Case{0_gbp, 0_gbp, false}}) {
        SCOPED_TRACE(testing::Message() << "credits " << c.credits << " bank " << c.bank);
        Bench b;
        ASSERT_TRUE(b.start());
        tb::Engine& e = b.e();
        e.main.credits = c.credits;
        e.m.bank = c.bank;
        b.dialogs.answers = {false};
        // A die is queued only where no question is asked and New game goes ahead.
        if (!c.asks)
            b.random.push(6); // New game rolls for a hold offer
        e.menu("Main", "newgame");
        EXPECT_EQ(b.dialogs.shown.size(), c.asks ? 1u : 0u);
        // Any credit or bank left makes New game ask, and a No keeps both. With neither, both
        // reset to a new game.
        EXPECT_EQ(e.m.bank, c.asks ? c.bank : 0.0_gbp);
        EXPECT_EQ(e.main.credits, c.asks ? c.credits : 10.0_gbp);
    }
}

TEST(Shutdown, ExitBeforeTheFilesAreReadSavesNothingAndEndsTheGame) {
    // Whatever the files hold, damaged ones too, they are the player's until
    // the main window has read them.
    struct Case {
        const char* what;
        std::function<void(tb::Engine&)> exit;
    };
    for (const Case& c : {
             Case{"the Exit menu entry", [](tb::Engine& e) { e.menu("Main", "exitgame"); }},
             Case{"the close box", [](tb::Engine& e) { e.close_requested("Main"); }},
             Case{"the high-score table's Exit after the Exit",
                  [](tb::Engine& e) {
                      e.menu("Main", "exitgame");
                      e.menu("Main", "hscoreopen");
                      ASSERT_TRUE(e.form("Highscore")->find("Picture1")->visible);
                      e.mouse_down("Highscore", "Picture1");
                  }},
         }) {
        SCOPED_TRACE(c.what);
        Bench b;
        // game.dat is damaged, so it must survive an exit that comes before it is read.
        b.files.files["game.dat"] = "abc";
        b.files.files["hscore.dat"] = tb::defaults::hscore_dat;
        // The file set is copied so any write at all shows up in the comparison.
        const auto before = b.files.files;
        b.e().start();
        // After 500 ms the banner is still up and the main window has not loaded.
        b.e().advance(500); // the banner is still up
        ASSERT_FALSE(b.e().main_form.loaded);
        c.exit(b.e());
        // 5000 ms lets any pending event run before the files are compared.
        b.e().advance(5000);
        EXPECT_EQ(b.files.files, before) << "nothing is written";
        ASSERT_FALSE(b.desktop.quits.empty());
        EXPECT_EQ(b.desktop.quits[0], 0);
        // The engine must still report the files as unread, so nothing was taken from them.
        EXPECT_FALSE(b.e().lifecycle.files_read());
    }
}

TEST(Shutdown, AReadOnlyFileIsLeftAsItIsWithAMessageAndTheRestIsSaved) {
    for (const std::string& protected_file : {std::string("game.dat"), std::string("hscore.dat")}) {
        SCOPED_TRACE(protected_file);
        Bench b;
        ASSERT_TRUE(b.start());
        const auto before = b.files.files;
        // Read-only is set only after start(), so the start-up seeding of files is not affected.
        b.files.read_only_files = {protected_file};
        tb::Engine& e = b.e();
        e.m.total_staked = 321_gbp;
        e.m.hs_names[0] = "Changed";
        e.m.bank = 20_gbp; // a high score: the game carries on to name entry
        e.menu("Main", "exitgame");
        ASSERT_EQ(b.dialogs.shown.size(), 1u);
        EXPECT_EQ(b.dialogs.shown[0].kind, "error");
        // The single error names the protected file and the folder and says it was left as it is.
        EXPECT_EQ(b.dialogs.shown[0].text, "Tumblebrass did not save " + protected_file +
                                               " in (memory): the file is read-only, so it has been left as "
                                               "it is.");
        EXPECT_EQ(b.files.files.at(protected_file), before.at(protected_file));
        const std::string other = protected_file == "game.dat" ? "hscore.dat" : "game.dat";
        EXPECT_NE(b.files.files.at(other), before.at(other)) << "the other file is saved";
        EXPECT_TRUE(b.desktop.quits.empty());
        EXPECT_TRUE(e.form("Enternam")->loaded) << "the game carries on";
        // The name entry's table is not saved over a read-only hscore.dat either.
        e.close_requested("Enternam");
        e.mouse_down("Highscore", "Picture1");
        EXPECT_EQ(b.desktop.quits, std::vector<int>{0});
        if (protected_file == "hscore.dat") {
            EXPECT_EQ(b.files.files.at(protected_file), before.at(protected_file));
        }
    }
}

TEST(Shutdown, EveryFileThatCanBeSavedIsSavedAndEachFailureIsTold) {
    Bench b;
    ASSERT_TRUE(b.start());
    b.files.fail_writes = true;
    b.e().menu("Main", "exitgame");
    // Both failed writes are reported together in one dialog, and the program quits with code 1.
    ASSERT_EQ(b.dialogs.shown.size(), 1u) << "one message tells of both";
    const std::string& text = b.dialogs.shown[0].text;
    EXPECT_NE(text.find("could not save game.dat in (memory):\nNo space left on device"), std::string::npos)
        << text;
    EXPECT_NE(text.find("could not save hscore.dat in (memory):\nNo space left on device"), std::string::npos)
        << text;
    EXPECT_EQ(b.desktop.quits, std::vector<int>{1});
}
