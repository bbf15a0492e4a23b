// return_figures.cpp: the figures and texts of Return to Player.
#include "windows/return_figures.h"

#include "core/decimal_text.h"
#include "core/money_format.h"
#include "engine.h"

#include <algorithm>
#include <cstdio>
#include <optional>

namespace tb {

namespace {
constexpr std::size_t largest_figures = 64 * 1024;
// Checked as each line starts, blank lines included, so the 1001st line fails even when it is
// empty.
constexpr int most_lines = 1000;

// Strips spaces, tabs and carriage returns from both ends, so "\r\n" line endings read like "\n"
// ones; blanks inside the text are kept.
std::string_view trimmed(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

// A count with its thousands grouped: 1,000,000.
std::string grouped(long long n) {
    std::string digits = std::to_string(n);
    // Commas go in from the right so earlier positions stay valid: for 1234567 the size is 7, a
    // comma goes in at 4 ("1234,567"), then at 1 ("1,234,567"), and i = -2 ends the loop.
    for (auto i = static_cast<long long>(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(static_cast<std::size_t>(i), ",");
    return digits;
}
} // namespace

MeasuredReturn read_measured_return(std::string_view text) {
    MeasuredReturn r;
    // Clears r so no field read before the fault survives; only error is set, and it carries the
    // line counted so far.
    const auto fail = [&r](int line, const std::string& why) {
        r = MeasuredReturn{};
        r.error = "measured return, line " + std::to_string(line) + ": " + why;
        return r;
    };
    if (text.size() > largest_figures)
        return fail(0, "more than " + std::to_string(largest_figures) + " bytes");
    bool have_percent = false, have_games = false;
    int line = 0;
    // The `<=` reads a last line with no closing newline; text ending in "\n" yields one more,
    // empty, line, which still counts towards most_lines.
    for (std::size_t at = 0; at <= text.size();) {
        if (++line > most_lines)
            return fail(line, "more than " + std::to_string(most_lines) + " lines");
        // When no newline is left, find returns npos and min clamps it to the end of the text.
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view l = trimmed(text.substr(at, end - at));
        at = end + 1;
        if (l.empty())
            continue;
        // The separator is a colon followed by a space, so "games:5" fails; a colon at 0 would
        // leave the key empty.
        const std::size_t colon = l.find(": ");
        if (colon == std::string_view::npos || colon == 0)
            return fail(line, "not a \"key: value\" line");
        const std::string_view key = l.substr(0, colon);
        const std::string value(trimmed(l.substr(colon + 2)));
        // Keys other than these two are skipped, and a key given twice keeps its last value.
        if (key == "return_percent") {
            const std::optional<double> p = read_decimal(value);
            if (!p || *p < 0 || *p > 1000)
                return fail(line, "return_percent is not a percentage from 0 to 1000");
            r.percent = *p;
            have_percent = true;
        } else if (key == "games") {
            // Only plain digits, no sign or blanks; capping at 13 digits keeps stoll in range,
            // since 10^12 itself has 13.
            const bool digits =
                !value.empty() && value.size() <= 13 &&
                std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; });
            const long long g = digits ? std::stoll(value) : 0;
            if (g < 1 || g > 1'000'000'000'000LL)
                return fail(line, "games is not a count from 1 to 10^12");
            r.games = g;
            have_games = true;
        }
    }
    if (!have_percent || !have_games)
        return fail(line, "no return_percent or no games");
    return r;
}

// E.g. staked 10000p, paid 7947p gives 79.47; zero or negative staked gives 0 rather than
// dividing.
double return_percent(Pence staked, Pence paid) {
    return staked > Pence{} ? static_cast<double>(paid.count()) / static_cast<double>(staked.count()) * 100
                            : 0;
}

std::string return_percent_text(double percent, char point) {
    char buf[48];
    // Rounds to two places: 79.4712 gives "79.47 %", and with point ',' the replace below gives
    // "79,47 %".
    std::snprintf(buf, sizeof buf, "%.2f %%", percent);
    std::string t = buf;
    std::replace(t.begin(), t.end(), '.', point);
    return t;
}

ReturnFigures return_figures(const Engine& e, const MeasuredReturn& measured) {
    const char point = e.decimal_point;
    const Money::Session& s = e.money.session();
    const MachineState& m = e.m;
    ReturnFigures f;
    if (measured.error.empty()) {
        f.measured = measured.percent;
        f.measured_text = "This build returns " + return_percent_text(measured.percent, point) +
                          " of the stakes, as its simulator measured over " + grouped(measured.games) +
                          " games.";
    } else {
        // The measured bar stays 0 when the figures could not be read.
        f.measured_text = "This build's return is unknown: " + measured.error + ".";
    }
    f.session = return_percent(s.staked, s.paid);
    f.overall = return_percent(m.total_staked, m.total_paid);
    // Only the session text has a wording for nothing staked; the overall text always shows
    // amounts and a percentage, 0.00 % when nothing was staked.
    f.session_text = s.staked > Pence{}
                         ? "Your session: staked " + currency(s.staked, point) + ", paid " +
                               currency(s.paid, point) + ": " + return_percent_text(f.session, point) + "."
                         : std::string("Your session: no paid plays yet.");
    f.overall_text = "This machine overall, since its statistics were last reset: staked " +
                     currency(m.total_staked, point) + ", paid " + currency(m.total_paid, point) + ": " +
                     return_percent_text(f.overall, point) + ".";
    return f;
}

} // namespace tb
