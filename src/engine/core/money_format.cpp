// money_format.cpp: money as text.
#include "core/money_format.h"

#include <cmath>
#include <cstdio>

namespace tb {

namespace {
long long hundredths(Single v) {
    return std::llround(static_cast<double>(v) * 100.0);
}

std::string with_point(long long cents) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%lld.%02lld", cents / 100, cents % 100);
    return buf;
}
} // namespace

std::string fixed(Single v) {
    const long long c = hundredths(v);
    return (c < 0 ? "-" : "") + with_point(c < 0 ? -c : c);
}

std::string currency(Single v) {
    const long long c = hundredths(v);
    std::string digits = std::to_string((c < 0 ? -c : c) / 100);
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(static_cast<std::size_t>(i), ",");
    char tail[8];
    std::snprintf(tail, sizeof tail, ".%02lld", (c < 0 ? -c : c) % 100);
    return std::string(c < 0 ? "-" : "") + "\xC2\xA3" + digits + tail;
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
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7G", static_cast<double>(v));
    std::string s = buf;
    return s == "-0" ? "0" : s;
}

} // namespace tb
