// highscore_test.cpp: quitting with a high score, name entry and the table.
#include "core/state_files.h"
#include "fakes.h"
#include "windows/highscore.h"

#include <gtest/gtest.h>

using namespace tbtest;

namespace {

constexpr std::array<tb::Integer, 10> shipped_scores = {60, 50, 42, 35, 30, 25, 20, 15, 10, 5};

// Counts bytes, not characters, so it is used only for ASCII names of at most 15 bytes; the Zoë
// case writes its expected padding out by hand.
std::string padded(const std::string& name) {
    return std::string(15 - name.size(), ' ') + name;
}

// Starts a machine with the given table, puts `bank` in the bank and quits.
void quit_with_bank(Bench& b, tb::Pence bank, const std::array<tb::Integer, 10>& scores = shipped_scores) {
    // The table is overwritten after start-up, so what was loaded from hscore.dat does not matter.
    // The names old1..old10 let tests follow which entry moved down or dropped out. The bank is
    // set last because the exit path reads it.
    ASSERT_TRUE(b.start());
    tb::Engine& e = b.e();
    for (std::size_t i = 0; i < 10; ++i) {
        e.m.hs_scores[i] = scores[i];
        e.m.hs_names[i] = padded("old" + std::to_string(i + 1));
    }
    e.m.bank = bank;
    e.menu("Main", "exitgame");
}

// Setting the text alone commits nothing; Enter is what ends name entry, as it would for the
// player.
void type_name(Bench& b, const std::string& name) {
    b.e().text_changed("Enternam", "Text1", name);
    b.e().key_enter("Enternam");
}

} // namespace

// The quit is held back while the name is asked for: no quit is recorded yet. The bank has moved
// into the won label, and Start is disabled.
TEST(HighScores, QuittingWithAHighScoreAsksForANameBeforeEnding) {
    Bench b;
    quit_with_bank(b, 30.40_gbp);
    tb::Engine& e = b.e();
    EXPECT_TRUE(b.desktop.quits.empty());
    EXPECT_TRUE(e.highscores.enternam.loaded);
    EXPECT_TRUE(e.highscores.enternam.topmost);
    EXPECT_TRUE(e.highscores.enternam.text1.has_focus);
    EXPECT_EQ(e.highscores.enternam.label3.text, "You Won \xC2\xA3"
                                                 "30.40");
    EXPECT_EQ(e.m.bank, 0_gbp);
    EXPECT_FALSE(e.main_form.start.enabled);
    // The statistics were saved before the name was asked for.
    EXPECT_TRUE(b.files.exists("game.dat"));
}

// A quit bank, the table it meets, and the row and whole score the new entry must end in.
struct Entry {
    tb::Pence bank;
    std::array<tb::Integer, 10> table;
    int row; // where the new entry ends, 1..10
    tb::Integer score;
};

class NewEntry : public ::testing::TestWithParam<Entry> {};

TEST_P(NewEntry, EntersTheTableRoundedHalfToEvenBelowAnyEqualScoreAndFlashes) {
    const Entry& c = GetParam();
    Bench b;
    quit_with_bank(b, c.bank, c.table);
    type_name(b, "Ann");
    tb::Engine& e = b.e();
    // Rows are counted from 1 and the arrays from 0.
    const auto r = static_cast<std::size_t>(c.row - 1);
    EXPECT_EQ(e.m.hs_scores[r], c.score);
    EXPECT_EQ(e.m.hs_names[r], padded("Ann"));
    EXPECT_EQ(e.highscores.flash_row, c.row);
    EXPECT_EQ(e.highscores.form.rows[r]->text, tb::highscore_row(c.row, padded("Ann"), c.score));
    // Reverse iterators make this check that the scores still fall from row 1 to row 10.
    EXPECT_TRUE(std::is_sorted(e.m.hs_scores.rbegin(), e.m.hs_scores.rend()));
    // Two steps of 100 must change the row's colour once and then restore it, so a full flash
    // cycle is 200.
    const tb::Rgb before = e.highscores.form.rows[r]->fore;
    e.advance(100);
    const tb::Rgb after = e.highscores.form.rows[r]->fore;
    e.advance(100);
    EXPECT_NE(before, after);
    EXPECT_EQ(e.highscores.form.rows[r]->fore, before);
}

// Rounding is half to even: 12.50 gives 12 and 13.50 gives 14. In the second case, 30 already
// fills rows 5 to 10, so the new 30 goes below all of them into row 10.
INSTANTIATE_TEST_SUITE_P(Banks, NewEntry,
                         ::testing::Values(Entry{30.40_gbp, shipped_scores, 6, 30},
                                           Entry{30.40_gbp, {60, 50, 40, 35, 30, 30, 30, 30, 30, 30}, 10, 30},
                                           Entry{12.50_gbp, shipped_scores, 9, 12},
                                           Entry{13.50_gbp, shipped_scores, 9, 14},
                                           Entry{75.00_gbp, shipped_scores, 1, 75},
                                           // Far beyond what a 16-bit score holds: kept at the largest.
                                           Entry{40000.00_gbp, shipped_scores, 1, 32767}));

// 75 beats 60, so every old entry moves down one row. old10 (5) falls off, and old9 (10) becomes
// the last row.
TEST(HighScores, ANewBestDropsTheOldLastEntry) {
    Bench b;
    quit_with_bank(b, 75.00_gbp);
    type_name(b, "Ann");
    tb::Engine& e = b.e();
    EXPECT_EQ(e.m.hs_scores[1], 60);
    EXPECT_EQ(e.m.hs_scores[9], 10);
    EXPECT_EQ(e.m.hs_names[9], padded("old9"));
    EXPECT_EQ(e.highscores.form.rows[0]->text, "1.  " + padded("Ann") + "75.00");
}

// Tabs are dropped, so "Tabhere" has 7 characters and gets 8 spaces. Zoë counts as three
// characters and gets 12 spaces. A name longer than 15 is stored unpadded and uncut.
TEST(HighScores, NamesAreRightAlignedInFifteenCharacters) {
    struct Case {
        std::string typed, stored;
    } cases[] = {
        {"", std::string(15, ' ')},
        {" ", std::string(15, ' ')}, // the box's first text, left as it was
        {"Zo\xC3\xAB", std::string(12, ' ') + "Zo\xC3\xAB"},
        {"A name longer than fifteen", "A name longer than fifteen"},
        {"Tab\there", std::string(8, ' ') + "Tabhere"},
    };
    for (const Case& c : cases) {
        Bench b;
        quit_with_bank(b, 75.00_gbp);
        type_name(b, c.typed);
        EXPECT_EQ(b.e().m.hs_names[0], c.stored) << c.typed;
    }
}

// 45.60 rounds to 46, which sits below 50 and above 42, so it takes row 3. Double quotes are
// stored as single quotes, and the 14-character name gets one space. The table stays in memory
// until Exit (Picture1) writes it and quits with 0.
TEST(HighScores, TheWholeQuitPathLeavesTheNewEntryInHscoreDat) {
    Bench b;
    quit_with_bank(b, 45.60_gbp);
    tb::Engine& e = b.e();
    type_name(b, "Mick \"the Tap\"");
    EXPECT_FALSE(e.highscores.enternam.loaded);
    ASSERT_TRUE(e.highscores.form.loaded);
    EXPECT_FALSE(e.main_form.visible);
    EXPECT_TRUE(e.highscores.form.picture1.visible);
    EXPECT_FALSE(e.highscores.form.picture2.visible);
    EXPECT_FALSE(e.highscores.form.picture3.visible);
    // Nothing is written until Exit.
    tb::MachineState on_disk;
    ASSERT_FALSE(tb::decode_hscore(b.files.files["hscore.dat"], on_disk));
    EXPECT_EQ(on_disk.hs_scores[2], 42);

    e.mouse_down("Highscore", "Picture1");
    EXPECT_EQ(b.desktop.quits, std::vector<int>{0});
    ASSERT_FALSE(tb::decode_hscore(b.files.files["hscore.dat"], on_disk));
    EXPECT_EQ(on_disk.hs_scores[2], 46);
    EXPECT_EQ(on_disk.hs_names[2], " Mick 'the Tap'");
    EXPECT_EQ(on_disk.hs_scores[3], 42);
    EXPECT_EQ(on_disk.hs_names[9], padded("old9"));
}

// Closing the name box by its frame returns false, unloads the box and keeps the half-typed text
// as the name. Closing the table then takes the same path as Exit: it saves and quits with 0.
TEST(HighScores, ClosingTheWindowsByTheirFramesWhileQuittingStillSavesTheScore) {
    Bench b;
    quit_with_bank(b, 45.60_gbp);
    tb::Engine& e = b.e();
    e.text_changed("Enternam", "Text1", "Half typed");
    EXPECT_FALSE(e.close_requested("Enternam"));
    EXPECT_FALSE(e.highscores.enternam.loaded);
    EXPECT_EQ(e.m.hs_names[2], padded("Half typed"));
    ASSERT_TRUE(e.highscores.form.loaded);

    e.close_requested("Highscore");
    EXPECT_EQ(b.desktop.quits, std::vector<int>{0});
    tb::MachineState on_disk;
    ASSERT_FALSE(tb::decode_hscore(b.files.files["hscore.dat"], on_disk));
    EXPECT_EQ(on_disk.hs_names[2], padded("Half typed"));
}

// The write fails only at Exit. The error names hscore.dat, and the quit code becomes 1.
TEST(HighScores, AFailedSaveOnExitNamesTheFileAndEndsWithAnError) {
    Bench b;
    quit_with_bank(b, 45.60_gbp);
    type_name(b, "Ann");
    b.files.fail_writes = true;
    b.e().mouse_down("Highscore", "Picture1");
    ASSERT_FALSE(b.dialogs.shown.empty());
    EXPECT_EQ(b.dialogs.shown.back().kind, "error");
    EXPECT_NE(b.dialogs.shown.back().text.find("hscore.dat"), std::string::npos);
    EXPECT_EQ(b.desktop.quits, std::vector<int>{1});
}

// Opened from the menu, the table shows Back (Picture2) in place of Exit, and the main window
// stays up. The Back image alternates between dark and light every 200. Closing it stops both
// timers without quitting.
TEST(HighScores, TheMenuOpensTheTableFlashingRowTenAndBackClosesIt) {
    Bench b;
    ASSERT_TRUE(b.start());
    tb::Engine& e = b.e();
    const auto table_before = e.m.hs_scores;
    e.menu("Main", "hscoreopen");
    ASSERT_TRUE(e.highscores.form.visible);
    EXPECT_EQ(e.m.hs_scores, table_before);
    EXPECT_EQ(e.highscores.flash_row, 10);
    EXPECT_FALSE(e.highscores.form.picture1.visible);
    EXPECT_TRUE(e.highscores.form.picture2.visible);
    EXPECT_TRUE(e.main_form.visible);
    e.advance(200);
    EXPECT_EQ(e.highscores.form.picture2.picture, "backdark");
    EXPECT_EQ(e.highscores.form.picture3.picture, "resetlight");
    e.advance(200);
    EXPECT_EQ(e.highscores.form.picture2.picture, "backlight");

    e.mouse_down("Highscore", "Picture2");
    EXPECT_FALSE(e.highscores.form.loaded);
    EXPECT_FALSE(e.highscores.flashscore.enabled());
    EXPECT_FALSE(e.highscores.timer2.enabled());
    EXPECT_TRUE(b.desktop.quits.empty());
}

// Reset sets every score to 0 and every name to 15 spaces, so each row reads its number, blanks
// and 0.00.
TEST(HighScores, ResetBlanksEveryRowAndStopsTheFlashing) {
    Bench b;
    ASSERT_TRUE(b.start());
    tb::Engine& e = b.e();
    e.menu("Main", "hscoreopen");
    e.mouse_down("Highscore", "Picture3");
    EXPECT_FALSE(e.highscores.flashscore.enabled());
    const char* labels[] = {"1.  ", "2.  ", "3.  ", "4.  ", "5.  ", "6.  ", "7.  ", "8.  ", "9.  ", "10. "};
    for (std::size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(e.highscores.form.rows[i]->text, labels[i] + std::string(15, ' ') + "0.00");
        EXPECT_EQ(e.m.hs_scores[i], 0);
    }
    // The reset table is kept until the next save, not written now.
    tb::MachineState on_disk;
    ASSERT_FALSE(tb::decode_hscore(b.files.files["hscore.dat"], on_disk));
    EXPECT_EQ(on_disk.hs_scores[0], 60);
}

// A bank of 5.00 only equals the lowest score of 5, so it does not beat it. A bank of 0.80 beats 0
// but is under a pound. Only 1.00 against 0 asks for a name; the others quit at once.
TEST(HighScores, OnlyABankOfAPoundOrMoreThatBeatsTheLowestScoreAsksForAName) {
    struct Case {
        tb::Pence bank;
        tb::Integer lowest;
        bool asks;
    } cases[] = {{5.00_gbp, 5, false}, {0.80_gbp, 0, false}, {1.00_gbp, 0, true}};
    for (const Case& c : cases) {
        Bench b;
        auto scores = shipped_scores;
        scores[9] = c.lowest;
        quit_with_bank(b, c.bank, scores);
        EXPECT_EQ(b.e().highscores.enternam.loaded, c.asks) << c.bank;
        EXPECT_EQ(b.desktop.quits.empty(), c.asks) << c.bank;
    }
}

// When the table was open before the quit, closing it returns true and quits nothing. Only the
// name entry reopens the table with Exit shown.
TEST(HighScores, ClosingATableOpenedBeforeQuittingLeavesTheNameEntryToEndTheGame) {
    Bench b;
    ASSERT_TRUE(b.start());
    tb::Engine& e = b.e();
    e.menu("Main", "hscoreopen");
    e.m.bank = 45.60_gbp;
    e.menu("Main", "exitgame");
    ASSERT_TRUE(e.highscores.enternam.loaded);

    // The table on screen is the one from before the quit: closing it is not Exit.
    EXPECT_TRUE(e.close_requested("Highscore"));
    EXPECT_TRUE(b.desktop.quits.empty());
    EXPECT_TRUE(e.highscores.enternam.loaded);

    type_name(b, "Ann");
    ASSERT_TRUE(e.highscores.form.loaded);
    EXPECT_TRUE(e.highscores.form.picture1.visible);
    e.mouse_down("Highscore", "Picture1");
    EXPECT_EQ(b.desktop.quits, std::vector<int>{0});
    tb::MachineState on_disk;
    ASSERT_FALSE(tb::decode_hscore(b.files.files["hscore.dat"], on_disk));
    EXPECT_EQ(on_disk.hs_names[2], padded("Ann"));
}

// Row 10 is dim after the first flash step. After the table is closed and reopened with the new
// best in row 1, every row must be back to the lit colour.
TEST(HighScores, EachOpeningLightsEveryRowAfreshSoOnlyTheFlashRowFlashes) {
    Bench b;
    ASSERT_TRUE(b.start());
    tb::Engine& e = b.e();
    e.menu("Main", "hscoreopen");
    e.advance(100); // row 10 goes dim
    const tb::Rgb lit = e.highscores.form.rows[0]->fore;
    ASSERT_NE(e.highscores.form.rows[9]->fore, lit);
    e.mouse_down("Highscore", "Picture2");

    e.m.bank = 75.00_gbp;
    e.menu("Main", "exitgame");
    type_name(b, "Ann");
    ASSERT_EQ(e.highscores.flash_row, 1);
    for (std::size_t i = 0; i < 10; ++i)
        EXPECT_EQ(e.highscores.form.rows[i]->fore, lit) << "row " << i + 1;
}
