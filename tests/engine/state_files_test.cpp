// state_files_test.cpp: game.dat and hscore.dat, written and read back.
#include "core/datfile.h"
#include "core/default_files.h"
#include "core/state_files.h"

#include <gtest/gtest.h>

using namespace tb;

namespace {

// game.dat's values as the file holds them: amounts off the pence, tiny and huge.
GameDat sample_game() {
    // Each field gets a value the writer must format differently: a fraction, a negative, more
    // digits than a Single keeps, a value far below one and a count over seven digits, so the
    // first test's expected bytes cover each number form once.
    GameDat m;
    m.total_staked = 1234.75f;
    m.total_paid = 987.6f;
    m.last_win = 0.2f;
    m.cashbox = 125;
    m.cashbox_overflow = 0.25f;
    m.pool4 = -0.16f;
    // Only seven significant digits are written, so this reads back as 3.123457, which the
    // round-trip test checks.
    m.pool16 = 3.1234567f;
    m.pool5 = 1e-7f;
    m.stat_spare = 12345678;
    m.reel1_stop = 16;
    m.reel2_stop = 1;
    m.reel3_stop = 9;
    m.reelspin_mode = 3;
    m.sound_mode = "off";
    m.flash_logo = "no";
    m.display_colour = 7;
    return m;
}

MachineState sample_state() {
    // Scores fall by 100 from 1000 in slot 0 to 100 in slot 9, and every name holds a comma, so
    // the reader must keep a comma inside quotes as part of the name.
    MachineState m;
    for (int i = 0; i < 10; ++i) {
        m.hs_scores[i] = static_cast<Integer>(1000 - i * 100);
        m.hs_names[i] = "Player, No. " + std::to_string(i);
    }
    // Slot 3 gets leading blanks and non-ASCII bytes; the round-trip test expects them back
    // unchanged, so blanks inside quotes must not be trimmed and the name must map through the
    // file's encoding both ways.
    m.hs_names[3] = "   Zo\xC3\xAB \xC2\xA3";
    return m;
}

} // namespace

TEST(StateFiles, GameDatIsSixteenCrLfLinesInFileOrder) {
    const std::string bytes = encode_game(sample_game());
    // The expected bytes show the writer's rules: CRLF after each of the sixteen values, no
    // trailing zeros (0.2, 125), at most seven significant digits (3.1234567 becomes 3.123457), E
    // notation with a signed two-digit exponent for the tiny pool5 and the eight-digit stat_spare
    // (12345678 becomes 1.234568E+07), and double quotes around only the two text fields.
    EXPECT_EQ(bytes,
              "1234.75\r\n987.6\r\n0.2\r\n125\r\n0.25\r\n-0.16\r\n3.123457\r\n1E-07\r\n1.234568E+07\r\n"
              "16\r\n1\r\n9\r\n3\r\n\"off\"\r\n\"no\"\r\n7\r\n");
}

TEST(StateFiles, BothFilesReadBackExactlyWhatWasWritten) {
    const GameDat written_game = sample_game();
    const MachineState written = sample_state();
    GameDat read_game;
    MachineState read;
    // The decoders return something false on success and, on failure, an error with a line and a
    // message, so ASSERT_FALSE means the read worked.
    ASSERT_FALSE(decode_game(encode_game(written_game), read_game));
    ASSERT_FALSE(decode_hscore(encode_hscore(written), read));
    // Re-encoding what was read and comparing bytes checks every field at once through the
    // writer's own format.
    EXPECT_EQ(encode_game(read_game), encode_game(written_game));
    EXPECT_EQ(encode_hscore(read), encode_hscore(written));
    EXPECT_EQ(read.hs_names[1], "Player, No. 1") << "a comma inside quotes is part of the name";
    EXPECT_EQ(read.hs_names[3], "   Zo\xC3\xAB \xC2\xA3");
    // The read value is the seven-digit one that was written, not the 3.1234567 set in
    // sample_game.
    EXPECT_FLOAT_EQ(read_game.pool16, 3.123457f);
}

TEST(StateFiles, NamesAreStoredInWindows1252) {
    MachineState m = sample_state();
    m.hs_names[0] = "\xC2\xA3\xC3\xA9\xE2\x82\xAC\xE4\xB8\xAD"; // £ é € and a CJK character
    const std::string bytes = encode_hscore(m);
    // Each character becomes one byte and the last one, which the code page lacks, becomes '?', so
    // four characters are written as four bytes between quotes.
    EXPECT_NE(bytes.find("\"\xA3\xE9\x80?\"\r\n"), std::string::npos);
}

TEST(StateFiles, ADoubleQuoteOrControlCharacterInANameCannotBreakTheFile) {
    MachineState m = sample_state();
    m.hs_names[0] = "Big \"Al\"\r\n,\t";
    MachineState read;
    ASSERT_FALSE(decode_hscore(encode_hscore(m), read));
    // Double quotes become single quotes and the CR, LF and tab are dropped, while the comma stays
    // because the name is quoted.
    EXPECT_EQ(read.hs_names[0], "Big 'Al',");
    // The next name still reads correctly, so the damaged name did not shift the values after it.
    EXPECT_EQ(read.hs_names[1], m.hs_names[1]);
}

TEST(StateFiles, TheReaderTakesEveryFormOfTheDelimitedText) {
    // Commas and line ends as separators, blanks before values, LF-only lines,
    // numbers without a leading zero and with exponents.
    const std::string loose = "  .25, 80\n-.5,1.25e2\r\n0,0 , 0,0,2.5E-1\n16,1,9\n3,\"on\",  \"yes\"\r\n6";
    // The sixteen values sit on six lines: .25 and 80 are total_staked and total_paid, -.5 is
    // last_win, 1.25e2 is cashbox 125, the four zeros fill values five to eight, 2.5E-1 is
    // stat_spare, 16,1,9 are the reel stops, then 3, the two quoted texts and 6.
    GameDat m;
    ASSERT_FALSE(decode_game(loose, m));
    EXPECT_FLOAT_EQ(m.total_staked, 0.25f);
    EXPECT_FLOAT_EQ(m.last_win, -0.5f);
    EXPECT_FLOAT_EQ(m.cashbox, 125);
    EXPECT_FLOAT_EQ(m.stat_spare, 0.25f);
    EXPECT_EQ(m.reel3_stop, 9);
    EXPECT_EQ(m.flash_logo, "yes");
    // The last value has no line end after it and is still taken.
    EXPECT_EQ(m.display_colour, 6);
}

TEST(StateFiles, TheShippedDefaultsRead) {
    // decode_game accepts a MachineState here, so one object collects both shipped files.
    MachineState m;
    ASSERT_FALSE(decode_game(defaults::game_dat, m));
    ASSERT_FALSE(decode_hscore(defaults::hscore_dat, m));
    // These starting amounts are the same ones the statistics reset restores.
    EXPECT_EQ(m.total_staked, 100_gbp);
    EXPECT_EQ(m.total_paid, 80_gbp);
    EXPECT_EQ(m.cashbox, 125_gbp);
    EXPECT_EQ(m.sound_mode, "on");
    // Scores must fall strictly from slot 0 to slot 9, and every shipped name is exactly 15 bytes
    // long.
    for (int i = 0; i < 9; ++i)
        EXPECT_GT(m.hs_scores[i], m.hs_scores[i + 1]);
    for (const auto& name : m.hs_names)
        EXPECT_EQ(name.size(), 15u);
}

// One row of the damaged-file table: a label for failure output, the file bytes, the 1-based line
// the error must name, and a fragment the message must contain.
struct Damaged {
    const char* what;
    std::string bytes;
    int line;
    const char* message;
};

class DamagedGameDat : public ::testing::TestWithParam<Damaged> {};

TEST_P(DamagedGameDat, IsRefusedWithItsLineAndLeavesTheStateAlone) {
    const Damaged& d = GetParam();
    GameDat m = sample_game();
    // The state is captured as bytes before the bad read, so afterwards every field must be
    // unchanged, including those from lines read before the damage.
    const std::string before = encode_game(m);
    auto error = decode_game(d.bytes, m);
    ASSERT_TRUE(error) << d.what;
    EXPECT_EQ(error->line, d.line) << d.what;
    EXPECT_NE(error->what.find(d.message), std::string::npos) << error->what;
    EXPECT_EQ(encode_game(m), before);
}

namespace {
std::string game_lines(const std::string& line10) {
    return "100\r\n80\r\n0\r\n125\r\n0\r\n0\r\n0\r\n0\r\n0\r\n" + line10 +
           "\r\n14\r\n12\r\n1\r\n\"on\"\r\n\"yes\"\r\n1\r\n";
}
// The shipped game.dat with one of its first nine lines replaced.
std::string game_money(int line, const std::string& value) {
    std::string bytes;
    for (int n = 1; n <= 9; ++n)
        bytes += (n == line ? value : n == 1 ? "100" : n == 2 ? "80" : "0") + "\r\n";
    return bytes + "1\r\n14\r\n12\r\n1\r\n\"on\"\r\n\"yes\"\r\n1\r\n";
}
} // namespace

INSTANTIATE_TEST_SUITE_P(
    Table, DamagedGameDat,
    ::testing::Values(Damaged{"empty file", "", 1, "ends before"},
                      Damaged{"too few values", "100\r\n80\r\n0\r\n", 4, "ends before"},
                      Damaged{"a word for a number", game_lines("one"), 10, "is not a number"},
                      Damaged{"a whole number too large", game_lines("40000"), 10,
                              "outside the whole numbers"},
                      Damaged{"a quoted number", game_lines("\"1\""), 10, "is not a number"},
                      Damaged{"a Single too large", "1e39\r\n", 1, "too large"},
                      Damaged{"text glued to a number", game_lines("1x"), 10, "is not a number"},
                      Damaged{"an unclosed quote",
                              "100\r\n80\r\n0\r\n125\r\n0\r\n0\r\n0\r\n0\r\n0\r\n1\r\n14\r\n12\r\n"
                              "1\r\n\"on\r\n",
                              14, "no closing quote"},
                      // What probing as a hostile user found.
                      Damaged{"a seventeenth value", game_lines("1") + "5\r\n", 17, "more in the file"},
                      Damaged{"binary bytes after the last value",
                              game_lines("1") + "\r\n\x7F"
                                                "ELF\x01",
                              18, "more in the file"},
                      Damaged{"a decimal comma", game_money(1, "100,25"), 1, "more than one value"},
                      Damaged{"a decimal comma that shifts a text into a number", game_money(2, "80,5"), 2,
                              "more than one value"},
                      // A number is named as the file wrote it, and as what it is.
                      Damaged{"a number too close to zero for any value", game_money(9, "1E-400"), 9,
                              "\"1E-400\" is a number too small to keep"},
                      Damaged{"a tiny number written out", game_money(9, "0." + std::string(400, '0') + "1"),
                              9, "is a number too small to keep"},
                      Damaged{"a number too large for any value", game_money(9, "1E+400"), 9,
                              "\"1E+400\" is too large for this value"},
                      Damaged{"a large number written out", game_money(9, "1" + std::string(400, '0')), 9,
                              "is too large for this value"},
                      Damaged{"a whole number too close to zero", game_lines("-1e-999999999999999999999"), 10,
                              "is a number too small to keep"},
                      Damaged{"a whole number too large for any value", game_lines("1e99999"), 10,
                              "outside the whole numbers"}));

TEST(StateFiles, EveryFiniteAmountReadsAndOnlyBlanksMayFollowTheLastValue) {
    GameDat m;
    // 9999999 is the largest seven-digit amount and reads back exactly.
    ASSERT_FALSE(decode_game(game_money(1, "9999999"), m));
    EXPECT_FLOAT_EQ(m.total_staked, 9999999);
    ASSERT_FALSE(decode_game(game_money(6, "-9999999"), m));
    // Blank, tab and empty lines after the sixteenth value are accepted, unlike the binary bytes
    // in the table.
    ASSERT_FALSE(decode_game(game_lines("1") + "  \r\n\r\n\t\n", m));
    ASSERT_FALSE(decode_game(game_money(9, "12345678"), m));
    // An eight-digit negative amount is still taken.
    ASSERT_FALSE(decode_game(game_money(7, "-10000000"), m));
    EXPECT_FLOAT_EQ(m.pool16, -10000000);
    // 3.4E+38 lies just under the Single maximum, so it reads while 1e39 is refused.
    ASSERT_FALSE(decode_game(game_money(1, "3.4E+38"), m));
    EXPECT_FLOAT_EQ(m.total_staked, 3.4e38f);
}

TEST(StateFiles, TotalsOverTenMillionWrittenInENotationLoadAgain) {
    // A machine that runs long enough writes its totals this way; it must
    // read them back, and write them the same again.
    for (const char* total : {"1.234568E+07", "9.3E+16", "3.402823E+38", "-2.5E+09"}) {
        SCOPED_TRACE(total);
        GameDat m;
        const std::string bytes = game_money(2, total);
        ASSERT_FALSE(decode_game(bytes, m));
        EXPECT_EQ(encode_game(m), bytes);
    }
}

TEST(StateFiles, TheMachineTakesEachAmountToTheNearestPennyAndWritesItBackAsASingle) {
    // Files written by hand or by older versions may hold amounts off the
    // pence, or far beyond what any run of the machine takes in.
    struct Case {
        const char* text;
        Pence read;
        const char* written;
    };
    // Traces: 0.125 rounds away from zero to 0.13 and -0.125 to -0.13; 1E-07 becomes 0;
    // 1.234568E+07 is 12345680 pounds; 3.402823E+38 and its negative are held to plus or minus
    // largest_amount, which writes back as 4.611686E+16.
    const Case cases[] = {
        {"0.2", 0.20_gbp, "0.2"},
        {"3.1234567", 3.12_gbp, "3.12"},
        {"0.125", 0.13_gbp, "0.13"},
        {"-0.125", -0.13_gbp, "-0.13"},
        {"1E-07", 0_gbp, "0"},
        {"1.234568E+07", 12345680_gbp, "1.234568E+07"},
        {"3.402823E+38", largest_amount, "4.611686E+16"},
        {"-3.402823E+38", -largest_amount, "-4.611686E+16"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // MachineState keeps amounts as Pence, so reading rounds each to the penny, while the
        // GameDat in the test above keeps the raw Single 3.4e38.
        MachineState m;
        ASSERT_FALSE(decode_game(game_money(2, c.text), m));
        EXPECT_EQ(m.total_paid, c.read);
        EXPECT_EQ(encode_game(m), game_money(2, c.written));
    }
}

TEST(StateFiles, AnHscoreDatWithAnEleventhNameIsRefused) {
    MachineState m;
    std::string bytes = defaults::hscore_dat;
    auto error = decode_hscore(bytes + "\"Extra\"\r\n", m);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->line, 21);
    // An unquoted name with a comma shifts the names: one too many values.
    const std::size_t first_name = bytes.find('"');
    bytes.replace(first_name, bytes.find('"', first_name + 1) - first_name + 1, "Smith, John");
    error = decode_hscore(bytes, m);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->line, 11);
}

TEST(StateFiles, AMessageQuotesTheFileReadablyAndShortly) {
    MachineState m;
    // A NUL byte inside the value must show as '?' in the message so the quoted text stays
    // printable.
    auto error = decode_game(game_lines(std::string("1\0x", 3)), m);
    ASSERT_TRUE(error);
    EXPECT_NE(error->what.find("\"1?x\" is not a number"), std::string::npos) << error->what;
    // A million-digit value with a letter after it: the message must stay under 100 characters,
    // cutting the quoted text and marking the cut with three dots.
    error = decode_game(game_lines(std::string(1000000, '9') + "x"), m);
    ASSERT_TRUE(error);
    EXPECT_LT(error->what.size(), 100u) << "a long line is cut";
    EXPECT_NE(error->what.find("...\" is not a number"), std::string::npos) << error->what;
}
