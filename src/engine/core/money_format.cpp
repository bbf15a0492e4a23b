// money_format.cpp: money as text.
#include "core/money_format.h"

#include "core/concat.h"
#include "core/decimal_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tb {

namespace {
// An amount as pounds and pence, rounded half away from zero. Every finite
// Single is an amount a state file can hold: beyond 2^24 a Single is a whole
// number, so the large ones are written out digit for digit with no pence,
// and no count of pence can overflow.
struct Amount {
    bool negative = false;
    std::string pounds = "0";
    int pence = 0;
};

Amount amount(Single v) {
    Amount a;
    if (std::isnan(v))
        return a;
    if (std::isinf(v)) {
        a.negative = v < 0;
        a.pounds = "\xE2\x88\x9E"; // the infinity sign: no file gives it, but nothing breaks on it
        return a;
    }
    const double magnitude = std::fabs(static_cast<double>(v));
    constexpr double whole_pounds_from = 1e13;
    if (magnitude >= whole_pounds_from) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.0f", magnitude);
        a.pounds = buf;
        a.negative = v < 0;
        return a;
    }
    const long long cents = std::llround(magnitude * 100.0);
    a.pounds = std::to_string(cents / 100);
    a.pence = static_cast<int>(cents % 100);
    a.negative = v < 0 && cents != 0;
    return a;
}

std::string pence_after(char point, int pence) {
    char tail[8];
    std::snprintf(tail, sizeof tail, "%c%02d", point, pence);
    return tail;
}
} // namespace

std::string fixed(Single v, char point) {
    const Amount a = amount(v);
    return concat({a.negative ? "-" : "", a.pounds, pence_after(point, a.pence)});
}

std::string currency(Single v, char point) {
    const Amount a = amount(v);
    std::string digits = a.pounds;
    if (digits.find_first_not_of("0123456789") == std::string::npos)
        for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3)
            digits.insert(static_cast<std::size_t>(i), 1, point == ',' ? '.' : ',');
    return concat({a.negative ? "-" : "", "\xC2\xA3", digits, pence_after(point, a.pence)});
}

Integer whole_score(Single v) {
    const double r = std::nearbyint(static_cast<double>(v));
    if (r > 32767)
        return 32767;
    if (r < -32768)
        return -32768;
    return static_cast<Integer>(r);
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
