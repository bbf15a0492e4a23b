// state_file_values_test.cpp: the edges of what the state files hold: the
// 16-bit whole numbers and names written by hand without quotes.
#include "core/datfile.h"
#include "core/default_files.h"
#include "core/money_format.h"
#include "core/state_files.h"

#include <gtest/gtest.h>

using namespace tb;

namespace {

std::string game_with_reel1(const std::string& value) {
    return "100\r\n80\r\n0\r\n125\r\n0\r\n0\r\n0\r\n0\r\n0\r\n" + value +
           "\r\n14\r\n12\r\n1\r\n\"on\"\r\n\"yes\"\r\n1\r\n";
}

// Writes nine scores, 100 down to 92, then the score under test as the tenth line, then the names
// text as given.
std::string hscore_with_last(const std::string& score, const std::string& names) {
    std::string s;
    for (int i = 0; i < 9; ++i)
        s += std::to_string(100 - i) + "\r\n";
    return s + score + "\r\n" + names;
}

// Builds ten quoted names, N0 to N9, each on its own CRLF line.
std::string quoted_names() {
    std::string s;
    for (int i = 0; i < 10; ++i)
        s += "\"N" + std::to_string(i) + "\"\r\n";
    return s;
}

} // namespace

// Both files must accept exactly −32768..32767. A fraction is accepted only while it reads as an
// in-range value: 32767.4 gives 32767, and 32767.5 is refused.
TEST(StateFileValues, WholeNumbersHoldExactlyTheSixteenBitRange) {
    struct Case {
        const char* text;
        bool reads;
        Integer value;
    };
    const Case cases[] = {
        {"32767", true, 32767}, {"32768", false, 0},      {"-32768", true, -32768},
        {"-32769", false, 0},   {"32767.4", true, 32767}, {"32767.5", false, 0},
    };
    for (const Case& c : cases) {
        MachineState m;
        const auto game_error = decode_game(game_with_reel1(c.text), m);
        // A null error means the text was read, so its negation is compared with the expected
        // outcome.
        EXPECT_EQ(!game_error, c.reads) << "game.dat " << c.text;
        if (c.reads)
            EXPECT_EQ(m.reel1_stop, c.value) << c.text;
        else
            EXPECT_EQ(game_error->line, 10) << c.text;

        const auto hscore_error = decode_hscore(hscore_with_last(c.text, quoted_names()), m);
        EXPECT_EQ(!hscore_error, c.reads) << "hscore.dat " << c.text;
        if (c.reads)
            EXPECT_EQ(m.hs_scores[9], c.value) << c.text;
        else
            EXPECT_EQ(hscore_error->line, 10) << c.text;
    }
}

TEST(StateFileValues, TheCappedScoreIsWrittenAndReadBack) {
    MachineState m;
    // Starting from the default file gives encode_hscore valid values for every other entry.
    ASSERT_FALSE(decode_hscore(defaults::hscore_dat, m));
    m.hs_scores[0] = whole_score(40000_gbp);
    // £40000 and −£40000 lie beyond 16 bits, and they come back as the bounds 32767 and −32768.
    m.hs_scores[9] = whole_score(-40000_gbp);
    MachineState read;
    ASSERT_FALSE(decode_hscore(encode_hscore(m), read));
    EXPECT_EQ(read.hs_scores[0], 32767);
    EXPECT_EQ(read.hs_scores[9], -32768);
}

// Unquoted names lose their surrounding spaces. A comma ends a name and starts the next slot, so
// "Mo, Jo" fills two slots. Quotes keep commas, a tab inside a name is kept, a bare "\n" ends a
// line, and the last name needs no line end.
TEST(StateFileValues, AnUnquotedNameRunsToTheNextCommaOrLineEnd) {
    const std::string names = "Big Al  \r\n"
                              "  Sue Ellen\r\n"
                              "Mo, Jo\r\n"
                              "\"Quoted, Still\"\r\n"
                              "Tab\tInside\n"
                              "x\r\n"
                              "y\r\n"
                              "z\r\n"
                              "Last One";
    MachineState m;
    const auto error = decode_hscore(hscore_with_last("1", names), m);
    ASSERT_FALSE(error) << error->line << ": " << error->what;
    EXPECT_EQ(m.hs_names[0], "Big Al");
    EXPECT_EQ(m.hs_names[1], "Sue Ellen");
    EXPECT_EQ(m.hs_names[2], "Mo");
    EXPECT_EQ(m.hs_names[3], "Jo");
    EXPECT_EQ(m.hs_names[4], "Quoted, Still");
    EXPECT_EQ(m.hs_names[5], "Tab\tInside");
    EXPECT_EQ(m.hs_names[8], "z");
    EXPECT_EQ(m.hs_names[9], "Last One");
}
