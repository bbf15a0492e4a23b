// decimal_text.cpp: reading and writing decimal numbers by exact arithmetic.
#include "core/decimal_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace tb {

namespace {

// An unsigned whole number of any size, 32 bits a word, least significant first.
class Big {
  public:
    // Splits v into 32-bit words, lowest first; zero leaves no words, so zero() only has to check
    // for emptiness.
    explicit Big(std::uint64_t v = 0) {
        while (v) {
            w_.push_back(static_cast<std::uint32_t>(v));
            v >>= 32;
        }
    }
    bool zero() const { return w_.empty(); }
    // Counts the whole words below the top one, then the top word's significant bits: a value of 5
    // has 3 bits, and 2^32 has 33.
    int bits() const {
        if (w_.empty())
            return 0;
        int n = static_cast<int>(w_.size() - 1) * 32;
        for (std::uint32_t top = w_.back(); top; top >>= 1)
            ++n;
        return n;
    }
    // Joins at most the two lowest words, so the result is exact only while the value fits in 64
    // bits.
    std::uint64_t low64() const {
        std::uint64_t v = 0;
        for (std::size_t i = std::min<std::size_t>(w_.size(), 2); i-- > 0;)
            v = (v << 32) | w_[i];
        return v;
    }
    // Sets the value to value * m + a. Each 64-bit product plus carry fits, because (2^32-1)^2 +
    // 2^32-1 < 2^64. On an empty value, a alone becomes the single word.
    void mul_add(std::uint32_t m, std::uint32_t a = 0) {
        std::uint64_t carry = a;
        for (auto& d : w_) {
            const std::uint64_t t = static_cast<std::uint64_t>(d) * m + carry;
            d = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
        if (carry)
            w_.push_back(static_cast<std::uint32_t>(carry));
        trim();
    }
    // 10^9 is the largest power of ten that fits a 32-bit multiplier, so nine decimal places are
    // applied per step and the rest one at a time.
    void mul_pow10(int n) {
        for (; n >= 9; n -= 9)
            mul_add(1000000000u);
        for (; n > 0; --n)
            mul_add(10);
    }
    // Shifts left by n bits: n/32 zero words in front, then each word moved by the remaining bits
    // with its top bits carried into the next word. A shift of exactly 32 would be undefined in
    // C++, so the carry is forced to zero when rest is 0.
    Big shifted(int n) const {
        Big r;
        if (w_.empty())
            return r;
        const int words = n / 32;
        const int rest = n % 32;
        r.w_.assign(static_cast<std::size_t>(words), 0);
        std::uint32_t carry = 0;
        for (std::uint32_t d : w_) {
            r.w_.push_back((d << rest) | carry);
            carry = rest ? d >> (32 - rest) : 0;
        }
        if (carry)
            r.w_.push_back(carry);
        return r;
    }
    // Ordering by word count first is valid only because trim() keeps no zero word at the top.
    friend int compare(const Big& a, const Big& b) {
        if (a.w_.size() != b.w_.size())
            return a.w_.size() < b.w_.size() ? -1 : 1;
        for (std::size_t i = a.w_.size(); i-- > 0;)
            if (a.w_[i] != b.w_[i])
                return a.w_[i] < b.w_[i] ? -1 : 1;
        return 0;
    }
    // *this -= b, for b no larger than *this.
    void subtract(const Big& b) {
        // borrow is 0 or 1; a negative difference is wrapped back into 32 bits by adding 2^32.
        std::int64_t borrow = 0;
        for (std::size_t i = 0; i < w_.size(); ++i) {
            std::int64_t t = static_cast<std::int64_t>(w_[i]) - borrow - (i < b.w_.size() ? b.w_[i] : 0);
            borrow = t < 0;
            w_[i] = static_cast<std::uint32_t>(t + (borrow << 32));
        }
        trim();
    }

  private:
    // No leading zero words are kept, which keeps bits(), zero() and compare() correct.
    void trim() {
        while (!w_.empty() && w_.back() == 0)
            w_.pop_back();
    }
    std::vector<std::uint32_t> w_;
};

// More significant digits than this never change how a double rounds
// (767 suffice); the ones beyond are kept only as "something non-zero".
constexpr std::size_t digits_kept = 800;

// Beyond these the value is surely infinite or surely rounds to zero, and the
// numbers stay small.
constexpr int highest_decade = 309;
constexpr int lowest_decade = -325;
constexpr int lowest_exponent = -1074; // of the smallest subnormal double

struct Decimal {
    bool negative = false;
    std::string digits;     // significant digits, no leading zero
    long long exponent = 0; // value = digits * 10^exponent
};

std::optional<Decimal> split(std::string_view s) {
    Decimal d;
    std::size_t i = 0;
    if (i < s.size() && s[i] == '-') {
        d.negative = true;
        ++i;
    }
    const auto is_digit = [](char c) { return c >= '0' && c <= '9'; };
    bool any_digit = false;
    bool dropped_non_zero = false;
    long long shift = 0; // digits before the point that were not kept
    // Leading zeros are not stored, but after the point they still move the exponent. For "0.05",
    // digits is "5" and shift is -2. Past digits_kept, a dropped digit before the point multiplies
    // the value by ten (shift +1), and one after the point changes nothing.
    auto take = [&](char c, bool after_point) {
        any_digit = true;
        if (d.digits.empty() && c == '0') {
            shift -= after_point;
            return;
        }
        if (d.digits.size() < digits_kept) {
            d.digits += c;
            shift -= after_point;
        } else {
            dropped_non_zero |= c != '0';
            shift += !after_point;
        }
    };
    for (; i < s.size() && is_digit(s[i]); ++i)
        take(s[i], false);
    if (i < s.size() && s[i] == '.')
        for (++i; i < s.size() && is_digit(s[i]); ++i)
            take(s[i], true);
    if (!any_digit)
        return std::nullopt;
    long long exponent = 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        bool minus = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            minus = s[i++] == '-';
        if (i == s.size() || !is_digit(s[i]))
            return std::nullopt;
        for (; i < s.size() && is_digit(s[i]); ++i)
            exponent = std::min(exponent * 10 + (s[i] - '0'), 1000000000LL);
        if (minus)
            exponent = -exponent;
    }
    if (i != s.size())
        return std::nullopt;
    // A trailing '1' one place lower marks the dropped non-zero digits, so a value just above a
    // rounding tie does not round as an exact tie.
    if (dropped_non_zero) {
        d.digits += '1';
        --shift;
    }
    d.exponent = exponent + shift;
    return d;
}

} // namespace

std::optional<double> read_decimal(std::string_view text, bool* beyond_double) {
    if (beyond_double)
        *beyond_double = false;
    const auto beyond = [&] {
        if (beyond_double)
            *beyond_double = true;
        return std::nullopt;
    };
    const auto d = split(text);
    if (!d)
        return std::nullopt;
    const double sign = d->negative ? -1.0 : 1.0;
    if (d->digits.empty())
        return sign * 0.0;
    // decade is the power of ten of the first digit: "12345" with exponent 0 gives 4, and "5e-3"
    // gives -3.
    const long long decade = d->exponent + static_cast<long long>(d->digits.size()) - 1;
    if (decade > highest_decade || decade < lowest_decade)
        return beyond();

    // value = a / b exactly.
    Big a;
    // Builds the integer from the digits nine at a time: a = a * 10^n + chunk. "1234567890" takes
    // chunk 123456789, then a * 10 + 0.
    for (std::size_t i = 0; i < d->digits.size(); i += 9) {
        const std::size_t n = std::min<std::size_t>(9, d->digits.size() - i);
        std::uint32_t chunk = 0;
        std::uint32_t scale = 1;
        for (std::size_t j = 0; j < n; ++j) {
            chunk = chunk * 10 + static_cast<std::uint32_t>(d->digits[i + j] - '0');
            scale *= 10;
        }
        a.mul_add(scale, chunk);
    }
    Big b(1);
    // The decade bounds and the 801-digit limit keep the exponent small enough for an int.
    const int e10 = static_cast<int>(d->exponent);
    if (e10 > 0)
        a.mul_pow10(e10);
    else
        b.mul_pow10(-e10);

    // A quotient q = a / (b * 2^k) of 53 bits, or fewer among the subnormals,
    // and the remainder that rounds it.
    int k = std::max(a.bits() - b.bits() - 53, lowest_exponent);
    // Long division yields up to 55 quotient bits. When the quotient reaches 2^53, k is raised by
    // one and the division repeats, so q ends up with at most 53 bits. The lowest_exponent floor
    // leaves fewer bits among the subnormals.
    for (;;) {
        const Big num = k < 0 ? a.shifted(-k) : a;
        const Big den = k > 0 ? b.shifted(k) : b;
        Big rem = num;
        std::uint64_t q = 0;
        for (int bit = 54; bit >= 0; --bit) {
            const Big part = den.shifted(bit);
            if (compare(rem, part) >= 0) {
                rem.subtract(part);
                q |= std::uint64_t{1} << bit;
            }
        }
        if (q >> 53) {
            ++k;
            continue;
        }
        // Compares twice the remainder with the divisor. Above half rounds up; exactly half rounds
        // up only when q is odd, which gives ties to even.
        const int half = compare(rem.shifted(1), den);
        if (half > 0 || (half == 0 && (q & 1)))
            ++q;
        // A quotient that rounds to 0 means the value cannot be told from zero.
        if (q == 0)
            return beyond();
        // Rounding up can carry q to 2^53, which a double still holds exactly. ldexp then gives
        // infinity only when the value is beyond the largest double.
        const double v = std::ldexp(static_cast<double>(q), k);
        if (std::isinf(v))
            return beyond();
        return sign * v;
    }
}

std::string general_decimal(double v, int significant) {
    significant = std::clamp(significant, 1, 17);
    if (std::isnan(v))
        return std::signbit(v) ? "-nan" : "nan";
    std::string out = std::signbit(v) ? "-" : "";
    if (std::isinf(v))
        return out + "inf";
    v = std::fabs(v);

    // The exact decimal digits of v, and where its point stands.
    std::string digits;
    long long decade = 0; // v = 0.digits * 10^(decade + 1)
    if (v == 0) {
        digits = "0";
    } else {
        int e2 = 0;
        // frexp gives a fraction in [0.5, 1), and times 2^53 that is an exact integer. For v =
        // 0.5, mant is 2^52 and e2 becomes -53.
        const double frac = std::frexp(v, &e2);
        const auto mant = static_cast<std::uint64_t>(std::ldexp(frac, 53));
        e2 -= 53; // v = mant * 2^e2
        // Little-endian base 10^9 limbs of mant * 2^e2 (or mant * 5^-e2 over 10^-e2).
        std::vector<std::uint32_t> limbs{static_cast<std::uint32_t>(mant % 1000000000u),
                                         static_cast<std::uint32_t>(mant / 1000000000u % 1000000000u),
                                         static_cast<std::uint32_t>(mant / 1000000000u / 1000000000u)};
        // For a negative e2, the mantissa is multiplied by 5^-e2 instead of being divided by
        // 2^-e2, so the digits stay whole. For 0.5, 2^52 * 5^53 = 5 * 10^52.
        const std::uint32_t factor = e2 >= 0 ? 2 : 5;
        for (int n = std::abs(e2); n > 0; --n) {
            std::uint64_t carry = 0;
            for (auto& limb : limbs) {
                const std::uint64_t t = static_cast<std::uint64_t>(limb) * factor + carry;
                limb = static_cast<std::uint32_t>(t % 1000000000u);
                carry = t / 1000000000u;
            }
            if (carry)
                limbs.push_back(static_cast<std::uint32_t>(carry));
        }
        while (limbs.size() > 1 && limbs.back() == 0)
            limbs.pop_back();
        // The top limb is written as it is, and each lower limb is padded to nine digits.
        digits = std::to_string(limbs.back());
        for (std::size_t i = limbs.size() - 1; i-- > 0;) {
            const std::string part = std::to_string(limbs[i]);
            digits += std::string(9 - part.size(), '0') + part;
        }
        // For 0.5 this gives 53 digits, so decade = 52 - 53 = -1, that is 5 * 10^-1.
        decade = static_cast<long long>(digits.size()) - 1 + std::min(e2, 0);
    }

    // Round to the significant digits, ties to even.
    if (digits.size() > static_cast<std::size_t>(significant)) {
        const std::size_t cut = static_cast<std::size_t>(significant);
        const char next = digits[cut];
        const bool beyond = digits.find_first_not_of('0', cut + 1) != std::string::npos;
        // "125" to two digits: the next digit is 5, nothing follows, and the kept 2 is even, so it
        // stays "12". "135" becomes "14".
        const bool up = next > '5' || (next == '5' && (beyond || (digits[cut - 1] - '0') % 2 == 1));
        digits.resize(cut);
        if (up) {
            std::size_t i = cut;
            // A run of 9s carries left. "999" to two digits turns to "00", then to "10" with
            // decade raised by one.
            while (i > 0 && digits[i - 1] == '9')
                digits[--i] = '0';
            if (i == 0) {
                digits.insert(digits.begin(), '1');
                digits.pop_back();
                ++decade;
            } else {
                ++digits[i - 1];
            }
        }
    }
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    // Exponent form matches %g. 1234567 at three digits has digits "123" and decade 6, which is 3
    // or more, so it is written "1.23e+06".
    if (decade < -4 || decade >= significant) {
        out += digits[0];
        if (digits.size() > 1)
            out += "." + digits.substr(1);
        const std::string e = std::to_string(std::llabs(decade));
        out += decade < 0 ? "e-" : "e+";
        // The exponent has at least two digits, as in "e+06".
        out += (e.size() < 2 ? "0" : "") + e;
    } else if (decade < 0) {
        // 0.00123 has decade -3, so two zeros follow the point: "0.00123".
        out += "0." + std::string(static_cast<std::size_t>(-decade - 1), '0') + digits;
    } else {
        // Trailing zeros trimmed earlier are restored up to the point. 1200 has digits "12" and
        // decade 3, which gives four whole digits: "1200".
        const auto whole = static_cast<std::size_t>(decade + 1);
        if (digits.size() <= whole)
            out += digits + std::string(whole - digits.size(), '0');
        else
            out += digits.substr(0, whole) + "." + digits.substr(whole);
    }
    return out;
}

} // namespace tb
