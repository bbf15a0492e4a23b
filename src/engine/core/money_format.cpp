// money_format.cpp: money as text.
#include "core/money_format.h"

#include "core/concat.h"
#include "core/decimal_text.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace tb {

namespace {
// An amount as its sign, its whole pounds and its pence.
struct Amount {
    bool negative = false;
    std::string pounds = "0";
    int pence = 0;
};

Amount amount(Pence v) {
    Amount a;
    const std::int64_t count = v.count();
    a.negative = count < 0;
    // Negated as unsigned, so that even the most negative count has a magnitude.
    const std::uint64_t magnitude =
        a.negative ? 0 - static_cast<std::uint64_t>(count) : static_cast<std::uint64_t>(count);
    a.pounds = std::to_string(magnitude / 100);
    a.pence = static_cast<int>(magnitude % 100);
    return a;
}

std::string pence_after(char point, int pence) {
    char tail[8];
    std::snprintf(tail, sizeof tail, "%c%02d", point, pence);
    return tail;
}

std::string fixed_text(const Amount& a, char point) {
    return concat({a.negative ? "-" : "", a.pounds, pence_after(point, a.pence)});
}

std::string currency_text(const Amount& a, char point) {
    std::string digits = a.pounds;
    if (digits.find_first_not_of("0123456789") == std::string::npos)
        for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3)
            digits.insert(static_cast<std::size_t>(i), 1, point == ',' ? '.' : ',');
    return concat({a.negative ? "-" : "", "\xC2\xA3", digits, pence_after(point, a.pence)});
}
} // namespace

std::string fixed(Pence v, char point) {
    return fixed_text(amount(v), point);
}

std::string currency(Pence v, char point) {
    return currency_text(amount(v), point);
}

Integer whole_score(Pence v) {
    return static_cast<Integer>(std::clamp<std::int64_t>(whole_pounds_to_even(v), -32768, 32767));
}

std::string single_plain_text(Single v) {
    // Written by our own decimal writer, not the C library's, which follows
    // the locale the front end's toolkit sets from the user's settings: the
    // state files always take a point.
    std::string s = general_decimal(static_cast<double>(v), 7);
    for (char& c : s)
        if (c == 'e')
            c = 'E';
    return s == "-0" ? "0" : s;
}

} // namespace tb
