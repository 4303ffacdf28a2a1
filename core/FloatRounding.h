// The one place where an exact value becomes a pattern: rounding in a mode, with overflow,
// underflow (tininess after rounding) and inexact. Every operation, conversion and reading of the
// float engine computes its result exactly, or exactly enough (a sticky bit standing for the
// bits it dropped), and hands it here.
#pragma once

#include "core/FloatFormat.h"

#include <bit>
#include <cstdint>

namespace bexaro::core {

__extension__ using UInt128 = unsigned __int128;

// A finite value: (−1)^negative × (significand + a little when sticky) × 2^exponent. When sticky
// is set, the significand must carry at least two bits below the format's precision, so that the
// dropped bits only ever decide a tie or the direction of a directed rounding.
struct ExactValue {
    bool negative;
    UInt128 significand;
    int exponent;
    bool sticky = false;
};

// The value rounded in the mode to a multiple of 2^quantum, as that multiple; the quantum lies at
// least two bits above the significand's last bit whenever the value is sticky.
struct RoundedMultiple {
    UInt128 multiple;
    bool inexact;
};
RoundedMultiple RoundToQuantum(const ExactValue& value, int quantum, RoundingMode mode);

// Rounds a value once to the format in the mode. A zero significand without sticky gives a zero
// of the value's sign and raises nothing.
FloatResult Round(FloatFormat format, RoundingMode mode, const ExactValue& value);

// A finite pattern as an exact value (zeros have significand 0).
constexpr ExactValue Unpack(FloatFormat format, uint64_t bits) {
    const FloatFields fields = Fields(format, bits);
    const int emin = 1 - format.Bias() - static_cast<int>(format.fractionBits);
    if (fields.exponent == 0) {
        return {fields.sign, fields.fraction, emin};
    }
    return {fields.sign, fields.fraction | (uint64_t{1} << format.fractionBits),
            emin + static_cast<int>(fields.exponent) - 1};
}

constexpr int BitLength(UInt128 value) {
    const auto high = static_cast<uint64_t>(value >> 64);
    return high != 0 ? 128 - std::countl_zero(high) : 64 - std::countl_zero(static_cast<uint64_t>(value));
}

}  // namespace bexaro::core
