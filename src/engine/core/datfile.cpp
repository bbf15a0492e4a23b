// datfile.cpp: writing and reading the state files' delimited text.
#include "core/datfile.h"

#include "core/concat.h"
#include "core/decimal_text.h"
#include "core/money_format.h"
#include "core/text_codec.h"

#include <cfloat>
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
// A number as the files write it: optional sign, digits with or without a
// leading zero before the point, an optional exponent. Nothing else.
std::optional<double> parse_number(const std::string& s) {
    if (s.empty() || s.find_first_not_of("0123456789+-.eE") != std::string::npos)
        return std::nullopt;
    // The reader takes a point whatever the user's locale says; it takes no
    // plus sign of its own.
    const std::size_t first = s[0] == '+' && s.size() > 1 && s[1] != '-' ? 1 : 0;
    return read_decimal(std::string_view(s).substr(first));
}
} // namespace

bool DatReader::single(Single& v) {
    bool quoted = false;
    auto f = field(quoted);
    if (!f)
        return false;
    auto n = quoted ? std::nullopt : parse_number(*f);
    if (!n)
        return fail(quoted_for_message(*f) + " is not a number");
    if (std::fabs(*n) > FLT_MAX)
        return fail(quoted_for_message(*f) + " is too large for this value");
    v = static_cast<Single>(*n);
    return true;
}

bool DatReader::integer(Integer& v) {
    bool quoted = false;
    auto f = field(quoted);
    if (!f)
        return false;
    auto n = quoted ? std::nullopt : parse_number(*f);
    if (!n)
        return fail(quoted_for_message(*f) + " is not a number");
    // A fractional value rounds half to even, as a whole-number variable takes it.
    const double r = std::nearbyint(*n);
    if (r < -32768 || r > 32767)
        return fail(quoted_for_message(*f) + " is outside the whole numbers -32768 to 32767");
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
