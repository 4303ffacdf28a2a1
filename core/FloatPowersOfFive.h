// The powers of five from 5^−342 to 5^324 as 128-bit significands with their binary exponents, so
// that a decimal of up to 19 digits can be scaled by its power of ten with two multiplications
// instead of big integers, and a double's shortest digits found without them: 5^q lies in [high·2^64 + low, high·2^64 +
// low + 1) × 2^exponent, the significand's top bit set, exact for 0 ≤ q ≤ 55 and truncated for the others. Computed at
// compile time; knows nothing of reading.
#pragma once

#include <cstdint>

namespace bexaro::core {

struct PowerOfFive {
    uint64_t high;
    uint64_t low;
    int exponent;
};

inline constexpr int kLeastPowerOfFive = -342;
inline constexpr int kGreatestPowerOfFive = 324;  // 10^324 scales the least subnormal double.

// q from kLeastPowerOfFive to kGreatestPowerOfFive.
const PowerOfFive& PowerOfFiveAt(int q);

}  // namespace bexaro::core
