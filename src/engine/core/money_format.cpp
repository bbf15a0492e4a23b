// money_format.cpp: money as text.
#include "core/money_format.h"

#include "core/concat.h"
#include "core/decimal_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tb {

namespace {
// Held within what the displays can show, so that no amount, however it
// came about, can overflow the count of pence.
long long hundredths(Single v) {
    constexpr double limit = 1e15;
    const double d = static_cast<double>(v) * 100.0;
    if (std::isnan(d))
        return 0;
    return std::llround(std::clamp(d, -limit, limit));
}

std::string with_point(long long cents, char point) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%lld%c%02lld", cents / 100, point, cents % 100);
    return buf;
}
} // namespace

std::string fixed(Single v, char point) {
    const long long c = hundredths(v);
    std::string text = with_point(c < 0 ? -c : c, point);
    if (c < 0)
        text.insert(text.begin(), '-');
    return text;
}

std::string currency(Single v, char point) {
    const long long c = hundredths(v);
    std::string digits = std::to_string((c < 0 ? -c : c) / 100);
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(static_cast<std::size_t>(i), 1, point == ',' ? '.' : ',');
    char tail[8];
    std::snprintf(tail, sizeof tail, "%c%02lld", point, (c < 0 ? -c : c) % 100);
    return concat({c < 0 ? "-" : "", "\xC2\xA3", digits, tail});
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
