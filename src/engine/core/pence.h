// pence.h: an amount of money, counted in whole pence.
//
// Credit, bank, wins, totals, pools and the cashbox are Pence: sums and
// comparisons are exact, so nothing drifts off the pence however long the
// machine runs. The state files and the payout percentage are the only
// places that see an amount as a 4-byte float, and they convert here.
#pragma once

#include <compare>
#include <cstdint>

namespace tb {

using Single = float;

class Pence {
  public:
    constexpr Pence() = default;
    constexpr explicit Pence(std::int64_t count) : count_(count) {}

    constexpr std::int64_t count() const { return count_; }

    constexpr auto operator<=>(const Pence&) const = default;

    constexpr Pence& operator+=(Pence o) {
        count_ += o.count_;
        return *this;
    }
    constexpr Pence& operator-=(Pence o) {
        count_ -= o.count_;
        return *this;
    }
    friend constexpr Pence operator+(Pence a, Pence b) { return a += b; }
    friend constexpr Pence operator-(Pence a, Pence b) { return a -= b; }
    friend constexpr Pence operator-(Pence a) { return Pence{-a.count_}; }
    friend constexpr Pence operator*(Pence a, std::int64_t n) { return Pence{a.count_ * n}; }
    friend constexpr Pence operator*(std::int64_t n, Pence a) { return Pence{a.count_ * n}; }
    // How many whole `step`s the amount holds (rounded toward zero).
    friend constexpr std::int64_t operator/(Pence a, Pence step) { return a.count_ / step.count_; }
    // The pence above the last whole pound (negative for a negative amount).
    constexpr std::int64_t pence_of_pound() const { return count_ % 100; }

  private:
    std::int64_t count_ = 0;
};

constexpr Pence pounds(std::int64_t whole) {
    return Pence{whole * 100};
}

// An amount written as pounds and pence, worked out while compiling:
// 2.40_gbp, 15_gbp.
inline namespace money_literals {
consteval Pence operator""_gbp(long double v) {
    const long double pence = v * 100;
    return Pence{static_cast<std::int64_t>(pence < 0 ? pence - 0.5L : pence + 0.5L)};
}
consteval Pence operator""_gbp(unsigned long long v) {
    return pounds(static_cast<std::int64_t>(v));
}
} // namespace money_literals

// The Single nearest the amount in pounds: what the state files hold and
// what the payout percentage is computed from. Below about 131,072 pounds
// it is a different Single for every penny.
constexpr Single to_single(Pence p) {
    return static_cast<Single>(static_cast<double>(p.count()) / 100);
}

// The largest amount the machine holds: a file may hold a Single far beyond
// what any play reaches, and it is read as this much.
constexpr Pence largest_amount{std::int64_t{1} << 62};

// An amount read as a Single in pounds: the nearest whole number of pence
// (halves away from zero), held within largest_amount; nothing for a NaN.
Pence pence_of_single(Single v);

// Whole pounds, halves to even (12.50 -> 12, 13.50 -> 14), as the high
// score and the exchange count them.
std::int64_t whole_pounds_to_even(Pence p);

} // namespace tb
