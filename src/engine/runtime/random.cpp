// random.cpp: the seeded generator and the scripted source.
#include "runtime/random.h"

#include <stdexcept>
#include <string>

namespace tb {

namespace {
std::uint64_t splitmix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
std::uint64_t rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}
} // namespace

SeededRandom::SeededRandom(std::uint64_t seed) {
    for (auto& s : s_)
        s = splitmix(seed);
}

std::uint64_t SeededRandom::next() {
    const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    return result;
}

int SeededRandom::draw(int n) {
    // Int(Rnd * n + 1) with Rnd uniform in [0, 1): take 53 random bits as the
    // fraction, exactly as a double would hold them.
    const double rnd = static_cast<double>(next() >> 11) * 0x1.0p-53;
    return static_cast<int>(rnd * n) + 1;
}

int ScriptedRandom::draw(int n) {
    if (draws_.empty())
        throw std::logic_error("scripted draws ran out (asked for 1.." + std::to_string(n) + ")");
    const int d = draws_.front();
    draws_.pop_front();
    if (d < 1 || d > n)
        throw std::logic_error("scripted draw " + std::to_string(d) + " is outside 1.." + std::to_string(n));
    return d;
}

} // namespace tb
