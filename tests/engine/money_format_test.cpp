// money_format_test.cpp: amounts as the display and side windows show them.
#include "core/display.h"
#include "core/money_format.h"

#include <gtest/gtest.h>

#include <limits>

using namespace tb;

TEST(MoneyFormat, FixedHasTwoDecimalsAndAtLeastOneDigitBeforeThePoint) {
    // Amounts under a pound keep a leading zero, the minus sign comes before the digits, and every
    // amount shows exactly two decimals.
    const std::pair<Pence, const char*> cases[] = {
        {0.25_gbp, "0.25"},   {10_gbp, "10.00"},  {125.50_gbp, "125.50"},
        {-0.60_gbp, "-0.60"}, {0_gbp, "0.00"},    {0.13_gbp, "0.13"},
        {-0.01_gbp, "-0.01"}, {0.20_gbp, "0.20"}, {32767.40_gbp, "32767.40"},
        {15_gbp, "15.00"},    {0.05_gbp, "0.05"},
    };
    for (auto [v, text] : cases)
        EXPECT_EQ(fixed(v), text) << text;
}

TEST(MoneyFormat, CurrencyHasThePoundSignAndThousands) {
    // currency puts the sign bytes before the digits and groups thousands with commas; for a
    // negative amount the minus comes before the sign.
    EXPECT_EQ(currency(30.40_gbp), "\xC2\xA3"
                                   "30.40");
    EXPECT_EQ(currency(1234.50_gbp), "\xC2\xA3"
                                     "1,234.50");
    EXPECT_EQ(currency(-0.60_gbp), "-\xC2\xA3"
                                   "0.60");
}

TEST(MoneyFormat, TheDecimalSeparatorIsThePlayersOwn) {
    // With ',' as the decimal separator the thousands separator becomes '.', so 1234.50 reads
    // "1.234,50"; the bank and credit line keeps its spacing.
    EXPECT_EQ(fixed(125.50_gbp, ','), "125,50");
    EXPECT_EQ(currency(1234.50_gbp, ','), "\xC2\xA3"
                                          "1.234,50");
    EXPECT_EQ(bank_credits_line(2.40_gbp, 9.75_gbp, ','), " 2,40" + std::string(16, ' ') + "9,75");
}

TEST(MoneyFormat, AScoreRoundsHalvesToEvenAndStaysInRange) {
    // Halves go to the even neighbour (12.50 to 12, 13.50 to 14) and results are clamped to 32767
    // and -32768.
    EXPECT_EQ(whole_score(12.50_gbp), 12);
    EXPECT_EQ(whole_score(13.50_gbp), 14);
    EXPECT_EQ(whole_score(30.40_gbp), 30);
    EXPECT_EQ(whole_score(50000_gbp), 32767);
    EXPECT_EQ(whole_score(-50000_gbp), -32768);
}

TEST(MoneyFormat, EveryAmountReadsInFullWithoutOverflow) {
    struct Case {
        Pence v;
        const char* fixed;
        const char* currency;
    };
    const Case cases[] = {
        {0.25_gbp, "0.25",
         "\xC2\xA3"
         "0.25"},
        {10_gbp, "10.00",
         "\xC2\xA3"
         "10.00"},
        {-0.60_gbp, "-0.60",
         "-\xC2\xA3"
         "0.60"},
        {0_gbp, "0.00",
         "\xC2\xA3"
         "0.00"},
        {-0.01_gbp, "-0.01",
         "-\xC2\xA3"
         "0.01"},
        {1234.50_gbp, "1234.50",
         "\xC2\xA3"
         "1,234.50"},
        {12345680_gbp, "12345680.00",
         "\xC2\xA3"
         "12,345,680.00"},
        {largest_amount, "46116860184273879.04",
         "\xC2\xA3"
         "46,116,860,184,273,879.04"},
        {-largest_amount, "-46116860184273879.04",
         "-\xC2\xA3"
         "46,116,860,184,273,879.04"},
        {Pence{std::numeric_limits<std::int64_t>::min()}, "-92233720368547758.08",
         "-\xC2\xA3"
         "92,233,720,368,547,758.08"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixed);
        EXPECT_EQ(fixed(c.v), c.fixed);
        EXPECT_EQ(currency(c.v), c.currency);
    }
}

TEST(MoneyFormat, PlainTextIsTheShortestFormOfASingle) {
    // The result has the fewest digits that still read back as the same float, so 81.234567f
    // prints "81.23457" and a whole value prints with no point.
    EXPECT_EQ(single_plain_text(81.234567f), "81.23457");
    EXPECT_EQ(single_plain_text(80), "80");
    EXPECT_EQ(single_plain_text(-0.5f), "-0.5");
    EXPECT_EQ(single_plain_text(2.03f), "2.03");
}

TEST(MoneyLines, TheCreditAlwaysStartsInColumn22) {
    // Each pair is a bank and the blanks that follow it. The bank follows one leading blank, and
    // the blanks shrink as it widens so the credit always starts at index 21: " 2.40" is 5
    // characters plus 16 blanks makes 21.
    const std::pair<Pence, int> banks[] = {{0_gbp, 16},     {2.40_gbp, 16}, {9.99_gbp, 16},
                                           {10_gbp, 15},    {15_gbp, 15},   {99.50_gbp, 15},
                                           {99.99_gbp, 15}, {100_gbp, 14},  {150_gbp, 14}};
    for (auto [bank, blanks] : banks) {
        const std::string line = bank_credits_line(bank, 10_gbp);
        EXPECT_EQ(line, " " + fixed(bank) + std::string(blanks, ' ') + "10.00");
        EXPECT_EQ(line.find("10.00", 1 + fixed(bank).size()), 21u) << fixed(bank);
    }
    // A narrower credit does not change the padding; "9.75" still starts at index 21 and the line
    // is one character shorter.
    EXPECT_EQ(bank_credits_line(2.40_gbp, 9.75_gbp), " 2.40" + std::string(16, ' ') + "9.75");
}

TEST(MoneyLines, TheWinLineSpacesByTheBankAlone) {
    // Five blanks always follow the bank, and the blanks after the win are ten minus the bank
    // text's length (4 gives 6, 5 gives 5, 6 gives 4), whatever the win's width.
    EXPECT_EQ(bank_win_credits_line(2.40_gbp, 1.80_gbp, 9.75_gbp), " 2.40     1.80      9.75");
    EXPECT_EQ(bank_win_credits_line(12_gbp, 10.20_gbp, 9.75_gbp), " 12.00     10.20     9.75");
    EXPECT_EQ(bank_win_credits_line(150_gbp, 0.20_gbp, 0_gbp), " 150.00     0.20    0.00");
}

TEST(DisplayColours, SixColoursAndNothingElse) {
    EXPECT_EQ(display_rgb(1), (Rgb{255, 0, 0}));
    EXPECT_EQ(display_rgb(2), (Rgb{255, 128, 255}));
    EXPECT_EQ(display_rgb(3), (Rgb{255, 128, 128}));
    EXPECT_EQ(display_rgb(4), (Rgb{0, 255, 255}));
    EXPECT_EQ(display_rgb(5), (Rgb{255, 255, 0}));
    EXPECT_EQ(display_rgb(6), (Rgb{128, 255, 128}));
    // Indices outside 1 to 6 give a result that converts to false.
    EXPECT_FALSE(display_rgb(0));
    EXPECT_FALSE(display_rgb(7));
}
