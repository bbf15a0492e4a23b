// pence.cpp: amounts to and from the Singles of the state files.
#include "core/pence.h"

#include <cmath>

namespace tb {

// Halves round away from zero; the limit is checked before the cast, so 1e30 pounds reads as
// largest_amount.
Pence pence_of_single(Single v) {
    if (std::isnan(v))
        return Pence{};
    const double pence = std::round(static_cast<double>(v) * 100);
    const auto limit = static_cast<double>(largest_amount.count());
    if (pence >= limit)
        return largest_amount;
    if (pence <= -limit)
        return -largest_amount;
    return Pence{static_cast<std::int64_t>(pence)};
}

std::int64_t whole_pounds_to_even(Pence p) {
    std::int64_t whole = p.count() / 100;
    std::int64_t rest = p.count() % 100;
    // -12.50 floors to -13 with rest 50; -13 is odd, so the half rounds to -12.
    if (rest < 0) {
        --whole;
        rest += 100;
    }
    if (rest > 50 || (rest == 50 && whole % 2 != 0))
        ++whole;
    return whole;
}

} // namespace tb
