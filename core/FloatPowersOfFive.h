// The powers of five from 5^−342 to 5^324 as 128-bit significands with their binary exponents, so
// that a decimal of up to 19 digits can be scaled by its power of ten with two multiplications
// instead of big integers, and a double's shortest digits found without them: 5^q lies in [high·2^64 + low, high·2^64 +
// low + 1) × 2^exponent, the significand's top bit set, exact for 0 ≤ q ≤ 55 and truncated for the others. Computed at
// compile time; knows nothing of reading.
#pragma once

#include <array>
#include <cstdint>

namespace bexaro::core {

struct PowerOfFive {
    uint64_t high;
    uint64_t low;
    int exponent;
};

inline constexpr int kLeastPowerOfFive = -342;
inline constexpr int kGreatestPowerOfFive = 324;  // 10^324 scales the least subnormal double.

// 5^q for q up to 27, the last power that fits in 63 bits: a 64-bit integer times one of them
// fits in 127.
inline constexpr int kGreatestSmallPowerOfFive = 27;
inline constexpr std::array<uint64_t, kGreatestSmallPowerOfFive + 1> kSmallPowersOfFive = [] {
    std::array<uint64_t, kGreatestSmallPowerOfFive + 1> powers{};
    uint64_t power = 1;
    for (uint64_t& entry : powers) {
        entry = power;
        power *= 5;
    }
    return powers;
}();

// q from kLeastPowerOfFive to kGreatestPowerOfFive.
const PowerOfFive& PowerOfFiveAt(int q);

}  // namespace bexaro::core
