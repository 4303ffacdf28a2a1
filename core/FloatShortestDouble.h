// The shortest decimal of a normal double without big integers or text: the digits that read back
// as the same double, of several the nearest to it, of two equally near the even one. For
// streams of results, where the machine's conversion through text costs several times more.
#pragma once

#include <cstdint>

namespace bexaro::core {

// significand × 10^exponent, the significand without trailing zeros.
struct ShortestDecimal {
    uint64_t significand;
    int exponent;
};

// bits: a normal double (the sign is ignored). Subnormals, zeros, infinities and NaNs are the
// caller's to take elsewhere.
ShortestDecimal ShortestNormalDouble(uint64_t bits);

}  // namespace bexaro::core
