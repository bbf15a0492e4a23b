// replay_file_test.cpp: a replay names only what the game has, and starts
// only from state files the game could start on.
#include "core/default_files.h"
#include "runtime/replay.h"

#include <gtest/gtest.h>

namespace {

// Builds the text of a replay with the current version, seed 7 and the two default state files,
// stopping after its file lines, so each case can append one action line and an end line.
std::string head() {
    tb::Replay r;
    r.version = tb::replay_version;
    r.seed = 7;
    r.files = {{"game.dat", tb::defaults::game_dat}, {"hscore.dat", tb::defaults::hscore_dat}};
    return tb::replay_head(r);
}

// The replay's lines up to its file lines are 5; the line under test is 6.
constexpr int line_under_test = 6;

} // namespace

TEST(ReplayFile, UnknownWindowsControlsMenuEntriesAndFilesAreRefusedNamingTheLine) {
    struct Case {
        std::string line, message;
    };
    for (const Case& c : {
             Case{"click Nowhere start", "names a window the game does not have"},
             Case{"click Main nosuchbutton", "names a control the window does not have"},
             Case{"down Main nosuchbutton", "names a control the window does not have"},
             Case{"type Enternam nosuchbox Ann", "names a control the window does not have"},
             Case{"menu Main nosuchentry", "names a menu entry the window does not have"},
             Case{"menu Nowhere exitgame", "names a window the game does not have"},
             Case{"close Nowhere", "names a window the game does not have"},
             Case{"activate Nowhere", "names a window the game does not have"},
             Case{"deactivate Nowhere", "names a window the game does not have"},
             Case{"enter Nowhere", "names a window the game does not have"},
             // A control of another window is not one of this window's.
             Case{"click Main featurecollect", "names a control the window does not have"},
         }) {
        // The appended "end %" line closes the replay, leaving the action line as the only thing
        // that can be refused.
        const std::string bytes = head() + c.line + "\nend %\n";
        auto read = tb::read_replay(bytes);
        const auto* error = std::get_if<tb::DatError>(&read);
        // ASSERT_TRUE returns from the whole test, so the first case accepted stops the remaining
        // cases from running.
        ASSERT_TRUE(error) << c.line << " was accepted";
        EXPECT_EQ(error->line, line_under_test) << c.line;
        EXPECT_NE(error->what.find(c.message), std::string::npos) << c.line << ": " << error->what;
    }
    // What the game has reads, separators of the menus included (the monkey chooses them too).
    for (const char* line :
         {"click Main reel1", "down Main start", "menu Main exitgame", "menu Main -", "close Feature",
          "type Enternam Text1 Ann", "down Feature featurecollect", "enter Enternam"}) {
        // The same head with a line naming a window, control or menu entry that exists must read
        // without any error.
        auto read = tb::read_replay(head() + line + "\nend %\n");
        const auto* error = std::get_if<tb::DatError>(&read);
        // Googletest builds the streamed message only when the expectation fails, so error is
        // non-null whenever error->line is read here.
        EXPECT_FALSE(error) << line << ": line " << error->line << ": " << error->what;
    }
}

// Each replay holds a single file line and no action line, so the refusal comes from that file's
// name or contents; the damaged file's own line number appears inside the message.
TEST(ReplayFile, FileLinesMustNameAStateFileTheGameCouldStartOn) {
    struct Case {
        std::string name, bytes, message;
    };
    for (const Case& c : {
             Case{"passwd", "root", "\"passwd\" is not one of the game's state files"},
             Case{"game.dat", "abc", "the game.dat it holds is damaged: its line 1: \"abc\" is not a number"},
             Case{"game.dat", "100\r\n", "the game.dat it holds is damaged: its line 2: the file ends"},
             Case{"hscore.dat", tb::defaults::game_dat, "the hscore.dat it holds is damaged"},
         }) {
        tb::Replay r;
        r.version = tb::replay_version;
        r.files = {{c.name, c.bytes}};
        // The bad file goes through the writer, and the reader is what must refuse it.
        auto read = tb::read_replay(tb::write_replay(r));
        const auto* error = std::get_if<tb::DatError>(&read);
        ASSERT_TRUE(error) << c.name << " was accepted";
        EXPECT_EQ(error->line, 4) << c.name;
        EXPECT_NE(error->what.find(c.message), std::string::npos) << error->what;
    }
    // A head followed directly by the end line reads, and game.dat comes back equal to the default
    // bytes.
    auto read = tb::read_replay(head() + "end %\n");
    ASSERT_TRUE(std::get_if<tb::Replay>(&read));
    EXPECT_EQ(std::get<tb::Replay>(read).files.at("game.dat"), tb::defaults::game_dat);
}
