// decimal_text_test.cpp: the state files' numbers read and written to the same
// bits on every build.
#include "core/decimal_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <version>

using namespace tb;

namespace {
// `%a` prints the exact binary value in hex, so equal strings mean equal bits, and -0 and +0
// differ; an empty optional prints as "nothing".
std::string bits_of(std::optional<double> v) {
    if (!v)
        return "nothing";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%a", *v);
    return buf;
}
} // namespace

// Each text must read to the correctly rounded double, or to nothing when it is malformed or does
// not round to a finite nonzero value.
TEST(DecimalText, ReadsTheNearestDoubleAndRefusesWhatIsNotANumber) {
    const struct {
        const char* text;
        std::optional<double> value;
        const char* what;
    } cases[] = {
        {"0.25", 0.25, "plain"},
        {".5", 0.5, "no leading zero"},
        {"5.", 5.0, "no digit after the point"},
        {"-0.6", -0.6, "negative"},
        {"00012", 12.0, "leading zeros"},
        {"1E3", 1000.0, "capital exponent"},
        {"1e+3", 1000.0, "signed exponent"},
        {"125e-2", 1.25, "negative exponent"},
        {"0.1", 0.1, "not exact in binary"},
        {"81.23457", 81.23457, "seven digits"},
        {"9007199254740993", 9007199254740992.0, "a tie rounds to even (down)"},
        {"9007199254740995", 9007199254740996.0, "a tie rounds to even (up)"},
        {"9007199254740993.0000000000000000001", 9007199254740994.0, "just above a tie rounds up"},
        {"1.7976931348623157e308", DBL_MAX, "the largest double"},
        {"1.7976931348623158e308", DBL_MAX, "just below the halfway to infinity"},
        {"4.9e-324", 4.9406564584124654e-324, "the smallest subnormal"},
        {"2.5e-324", 4.9406564584124654e-324, "rounds up to the smallest subnormal"},
        {"1e-310", 1e-310, "subnormal"},
        {"0e999999999999", 0.0, "zero with a huge exponent"},
        {"1.7976931348623159e308", std::nullopt, "rounds to infinity"},
        {"1e400", std::nullopt, "too large"},
        {"2e-324", std::nullopt, "rounds to zero"},
        {"1e-99999999999999999999", std::nullopt, "far too small"},
        {"", std::nullopt, "empty"},
        {".", std::nullopt, "only a point"},
        {"-", std::nullopt, "only a sign"},
        {"+5", std::nullopt, "a plus sign is the caller's"},
        {"--5", std::nullopt, "two signs"},
        {"1e", std::nullopt, "exponent without digits"},
        {"1e+", std::nullopt, "signed exponent without digits"},
        {"1.2.3", std::nullopt, "two points"},
        {"1e5.5", std::nullopt, "point in the exponent"},
        {"12a", std::nullopt, "a letter"},
        {"0x10", std::nullopt, "hexadecimal"},
        {"inf", std::nullopt, "infinity"},
        {"nan", std::nullopt, "not a number"},
    };
    // Expected and actual are both put through `bits_of`, so a miss is reported down to the last
    // bit.
    for (const auto& c : cases)
        EXPECT_EQ(bits_of(read_decimal(c.text)), bits_of(c.value)) << c.what << ": " << c.text;
    // Minus zero must keep its sign, not read as plain zero.
    EXPECT_TRUE(std::signbit(*read_decimal("-0")));
}

// The optional out flag is set true only for well-formed numbers outside the double range, whether
// too large or too small; malformed or ordinary texts set it false.
TEST(DecimalText, SaysWhenANumberIsOnlyBeyondWhatADoubleHolds) {
    const std::pair<const char*, bool> cases[] = {
        {"1e400", true},  {"1.7976931348623159e308", true},
        {"2e-324", true}, {"1e-99999999999999999999", true},
        {"12a", false},   {"1e", false},
        {"", false},      {"0.25", false},
    };
    for (auto [text, beyond] : cases) {
        // The flag starts opposite to the expected answer, so the check only passes if
        // `read_decimal` writes it.
        bool said = !beyond;
        read_decimal(text, &said);
        EXPECT_EQ(said, beyond) << text;
    }
}

TEST(DecimalText, ALongNumberStillRoundsOnItsLastDigit) {
    // Halfway between 1 and the next double, written out in full.
    const std::string tie = "1.00000000000000011102230246251565404236316680908203125";
    EXPECT_EQ(bits_of(read_decimal(tie)), bits_of(1.0)) << "a tie rounds to even";
    // A 1 after a thousand zeros puts the value just above the tie, so it must round up to the
    // next double.
    EXPECT_EQ(bits_of(read_decimal(tie + std::string(1000, '0') + "1")), bits_of(std::nextafter(1.0, 2.0)))
        << "a digit far beyond the tie rounds up";
    // A thousand 1s is about 1.1e999, beyond any double, so the result is nothing.
    EXPECT_EQ(bits_of(read_decimal(std::string(1000, '1'))), bits_of(std::nullopt))
        << "a thousand digits is too large";
    // 300 ones scaled by 1e-290 leave ten digits before the point, about 1.1111111111e9, rounded
    // on all 300 digits.
    EXPECT_EQ(bits_of(read_decimal(std::string(300, '1') + "e-290")), bits_of(1.1111111111111112e9));
}

// `general_decimal(value, digits)` must match `%g` at that precision: trailing zeros go, and the
// exponent form is used below 1e-4 or at and above 10^digits.
TEST(DecimalText, WritesLikePrintfsGeneralFormat) {
    const struct {
        double value;
        int digits;
        const char* text;
    } cases[] = {
        {81.234567, 7, "81.23457"},
        {80, 7, "80"},
        {-0.5, 7, "-0.5"},
        {0.1f, 7, "0.1"},
        {0.35f, 7, "0.35"},
        {1234567, 7, "1234567"},
        {12345675, 7, "1.234568e+07"}, // a tie, odd digit up
        {12345665, 7, "1.234566e+07"}, // a tie, even digit stays
        {9999999.5, 7, "1e+07"},
        {0.0001, 7, "0.0001"},
        {0.00001, 7, "1e-05"},
        {1e38f, 7, "1e+38"},
        {1.401298464324817e-45, 7, "1.401298e-45"},
        {0.0, 7, "0"},
        {-0.0, 7, "-0"},
        {4.9406564584124654e-324, 17, "4.9406564584124654e-324"},
        {DBL_MAX, 17, "1.7976931348623157e+308"},
        {1e100, 3, "1e+100"},
        {std::numeric_limits<double>::infinity(), 7, "inf"},
        {-std::numeric_limits<double>::infinity(), 7, "-inf"},
        {std::numeric_limits<double>::quiet_NaN(), 7, "nan"},
    };
    // Each case checks the written text exactly, including "inf", "-inf", "nan" and "-0".
    for (const auto& c : cases)
        EXPECT_EQ(general_decimal(c.value, c.digits), c.text) << c.text;
}

#if defined(__cpp_lib_to_chars)
// Where the standard library has floating-point to_chars and from_chars, ours
// must agree with them bit for bit: the desktop's files were written by them.
TEST(DecimalText, AgreesWithTheStandardLibraryOnRandomFloatsAndNumbers) {
    // A fixed seed makes every run test the same values, so a failure repeats.
    std::mt19937_64 gen(22);
    for (int i = 0; i < 100000; ++i) {
        // Even iterations use raw bit patterns, which include NaNs, infinities and subnormals; odd
        // ones use a number with two decimals scaled by 2^0 to 2^-7.
        auto f = std::bit_cast<float>(static_cast<std::uint32_t>(gen()));
        if (i % 2)
            f = static_cast<float>(
                std::ldexp(static_cast<double>(gen() % 100000000) / 100, -static_cast<int>(gen() % 8)));
        char buf[64];
        // `to_chars` in general format with 7 digits gives the reference text.
        const auto end = std::to_chars(buf, buf + sizeof buf, f, std::chars_format::general, 7).ptr;
        ASSERT_EQ(general_decimal(f, 7), std::string(buf, end)) << std::bit_cast<std::uint32_t>(f);
    }
    for (int i = 0; i < 50000; ++i) {
        // Near-halfway texts: a double's neighbourhood written with many digits.
        const auto d = std::bit_cast<double>(gen());
        if (!std::isfinite(d))
            continue;
        char text[64];
        std::snprintf(text, sizeof text, "%.*e", static_cast<int>(gen() % 25), d);
        double want = 0;
        const auto [end, ec] = std::from_chars(text, text + std::strlen(text), want);
        // Where `from_chars` reports an error, `read_decimal` must return nothing.
        const std::string expected = ec == std::errc() ? bits_of(want) : bits_of(std::nullopt);
        ASSERT_EQ(bits_of(read_decimal(text)), expected) << text;
    }
    for (int i = 0; i < 20000; ++i) {
        // Exact ties between two neighbouring doubles, and a hair either side.
        const double d = std::ldexp(static_cast<double>(gen() >> 11), static_cast<int>(gen() % 120) - 113);
        const long double mid = (static_cast<long double>(d) + std::nextafter(d, 2 * d + 1)) / 2;
        char text[160];
        std::snprintf(text, sizeof text, "%.100Le", mid);
        std::string tie = text;
        // Each tie is read once as written and once with a 1 appended to its digits, which moves
        // it just beyond the halfway point.
        for (const std::string& t : {tie, tie.substr(0, tie.find('e')) + "1" + tie.substr(tie.find('e'))}) {
            double want = 0;
            std::from_chars(t.data(), t.data() + t.size(), want);
            ASSERT_EQ(bits_of(read_decimal(t)), bits_of(want)) << t;
        }
    }
}
#endif
