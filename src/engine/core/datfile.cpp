// datfile.cpp: writing and reading the state files' delimited text.
#include "core/datfile.h"

#include "core/concat.h"
#include "core/decimal_text.h"
#include "core/money_format.h"
#include "core/text_codec.h"

#include <cfloat>
#include <charconv>
#include <cmath>

namespace tb {

void DatWriter::single(Single v) {
    out_ += single_plain_text(v) + "\r\n";
}

void DatWriter::integer(Integer v) {
    out_ += std::to_string(v) + "\r\n";
}

void DatWriter::text(const std::string& utf8) {
    out_ += concat({"\"", utf8_to_cp1252(storable_name(utf8)), "\"\r\n"});
}

std::string quoted_for_message(const std::string& cp1252) {
    constexpr std::size_t longest = 40;
    std::string shown = cp1252.size() > longest ? cp1252.substr(0, longest) : cp1252;
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = '?';
    shown = cp1252_to_utf8(shown);
    if (cp1252.size() > longest)
        shown += "...";
    return concat({"\"", shown, "\""});
}

bool DatReader::fail(std::string what) {
    if (shared_line_ && shared_line_ < value_line_)
        error_ = {shared_line_, concat({"this line holds more than one value (a decimal comma?), and line ",
                                        std::to_string(value_line_), " then reads wrong: ", what})};
    else
        error_ = {value_line_, std::move(what)};
    return false;
}

bool DatReader::finish() {
    const std::size_t rest = in_.find_first_not_of(" \t\r\n", pos_);
    if (rest == std::string::npos)
        return true;
    for (std::size_t i = pos_; i < rest; ++i)
        line_ += in_[i] == '\n';
    value_line_ = line_;
    return fail("there is more in the file after its last value");
}

// The next field: blanks before it skipped, a quoted string up to its closing
// quote, a number up to the next comma, blank or line end, and unquoted text
// up to the next comma or line end, without its closing blanks. The
// separator after it (a comma or a line end) is consumed.
std::optional<std::string> DatReader::field(bool& quoted, bool is_text) {
    auto at_end = [&] { return pos_ >= in_.size(); };
    auto skip_blanks = [&] {
        while (!at_end() && (in_[pos_] == ' ' || in_[pos_] == '\t'))
            ++pos_;
    };
    skip_blanks();
    value_line_ = line_;
    if (at_end()) {
        fail("the file ends before this value");
        return std::nullopt;
    }
    std::string value;
    quoted = in_[pos_] == '"';
    if (quoted) {
        const std::size_t close = in_.find('"', pos_ + 1);
        if (close == std::string::npos) {
            fail("a quoted text has no closing quote");
            return std::nullopt;
        }
        value = in_.substr(pos_ + 1, close - pos_ - 1);
        for (char c : value)
            line_ += c == '\n';
        pos_ = close + 1;
    } else {
        const auto ends_value = [&](char c) {
            return c == ',' || c == '\r' || c == '\n' || (!is_text && (c == ' ' || c == '\t'));
        };
        while (!at_end() && !ends_value(in_[pos_]))
            value += in_[pos_++];
        while (!value.empty() && (value.back() == ' ' || value.back() == '\t'))
            value.pop_back();
    }
    skip_blanks();
    if (at_end())
        return value;
    if (in_[pos_] == ',') {
        ++pos_;
        if (!shared_line_)
            shared_line_ = line_;
    } else if (in_[pos_] == '\r' || in_[pos_] == '\n') {
        if (in_[pos_] == '\r' && pos_ + 1 < in_.size() && in_[pos_ + 1] == '\n')
            ++pos_;
        ++pos_;
        ++line_;
    } else {
        fail("unexpected text after the value");
        return std::nullopt;
    }
    return value;
}

namespace {

enum class Number { ok, not_a_number, too_small, too_large };

// Whether a number too far from 1 to be held is tiny or huge: the power of
// ten of its first significant digit, with the exponent.
Number out_of_range(const std::string& s) {
    const std::size_t e = s.find_first_of("eE");
    const std::string mantissa = s.substr(0, e);
    long long power = 0;
    if (e != std::string::npos) {
        const std::string exponent = s.substr(e + 1);
        const bool negative = !exponent.empty() && exponent[0] == '-';
        const char* first =
            exponent.data() + (!exponent.empty() && (exponent[0] == '-' || exponent[0] == '+'));
        long long x = 0;
        const auto [end, ec] = std::from_chars(first, exponent.data() + exponent.size(), x);
        // An exponent beyond any sum below says it all by its sign.
        x = ec == std::errc::result_out_of_range ? 1'000'000'000'000LL : x;
        power = negative ? -x : x;
    }
    const std::size_t point = mantissa.find('.');
    const std::size_t whole = point == std::string::npos ? mantissa.size() : point;
    const std::size_t first = mantissa.find_first_of("123456789");
    if (first == std::string::npos)
        return Number::too_small;
    power +=
        first < whole ? static_cast<long long>(whole - first) - 1 : -static_cast<long long>(first - whole);
    return power < 0 ? Number::too_small : Number::too_large;
}

// A number as the files write it: optional sign, digits with or without a
// leading zero before the point, an optional exponent. Nothing else.
Number parse_number(const std::string& s, double& v) {
    if (s.empty() || s.find_first_not_of("0123456789+-.eE") != std::string::npos)
        return Number::not_a_number;
    // Our own reader takes a point whatever the user's locale says; it takes
    // no plus sign of its own.
    const std::size_t first = s[0] == '+' && s.size() > 1 && s[1] != '-' ? 1 : 0;
    bool beyond_double = false;
    const auto n = read_decimal(std::string_view(s).substr(first), &beyond_double);
    if (beyond_double)
        return out_of_range(s);
    if (!n)
        return Number::not_a_number;
    v = *n;
    return Number::ok;
}

// Why a number cannot be read, quoting the file's own text.
std::string unreadable(const std::string& text, Number why, const char* too_large) {
    const std::string quoted = quoted_for_message(text);
    switch (why) {
    case Number::too_small:
        return quoted + " is a number too small to keep";
    case Number::too_large:
        return quoted + " " + too_large;
    default:
        return quoted + " is not a number";
    }
}

} // namespace

bool DatReader::single(Single& v) {
    bool quoted = false;
    auto f = field(quoted);
    if (!f)
        return false;
    double n = 0;
    const Number read = quoted ? Number::not_a_number : parse_number(*f, n);
    constexpr const char* too_large = "is too large for this value";
    if (read != Number::ok)
        return fail(unreadable(*f, read, too_large));
    if (std::fabs(n) > FLT_MAX)
        return fail(quoted_for_message(*f) + " " + too_large);
    v = static_cast<Single>(n);
    return true;
}

bool DatReader::integer(Integer& v) {
    bool quoted = false;
    auto f = field(quoted);
    if (!f)
        return false;
    double n = 0;
    const Number read = quoted ? Number::not_a_number : parse_number(*f, n);
    constexpr const char* outside = "is outside the whole numbers -32768 to 32767";
    if (read != Number::ok)
        return fail(unreadable(*f, read, outside));
    // A fractional value rounds half to even, as a whole-number variable takes it.
    const double r = std::nearbyint(n);
    if (r < -32768 || r > 32767)
        return fail(quoted_for_message(*f) + " " + outside);
    v = static_cast<Integer>(r);
    return true;
}

bool DatReader::text(std::string& utf8) {
    bool quoted = false;
    auto f = field(quoted, true);
    if (!f)
        return false;
    utf8 = cp1252_to_utf8(*f);
    return true;
}

} // namespace tb
