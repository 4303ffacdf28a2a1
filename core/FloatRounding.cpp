// Rounding an exact value to a format: first as if the exponent had no bounds, which decides
// overflow and tininess, then at the format's real quantum when the value is below the normal range.
#include "core/FloatRounding.h"

namespace bexaro::core {
namespace {

// Nearest modes go to infinity on either side. A directed mode does so only when it points away
// from zero for this sign: Upward takes a negative overflow to the largest finite magnitude
// instead.
FloatResult Overflow(FloatFormat format, RoundingMode mode, bool negative) {
    bool toInfinity = true;
    switch (mode) {
    case RoundingMode::NearestEven:
    case RoundingMode::NearestAway: break;
    case RoundingMode::TowardZero: toInfinity = false; break;
    case RoundingMode::Upward: toInfinity = !negative; break;
    case RoundingMode::Downward: toInfinity = negative; break;
    }
    const uint64_t bits = toInfinity ? Infinity(format, negative) : MaxFinite(format, negative);
    return {bits, static_cast<FloatFlags>(FlagOverflow | FlagInexact)};
}

}  // namespace

RoundedMultiple RoundToQuantum(const ExactValue& value, int quantum, RoundingMode mode) {
    const int shift = quantum - value.exponent;
    // The quantum is no coarser than the last bit, so the significand is already a whole multiple
    // and nothing is rounded away.
    if (shift <= 0) {
        return {value.significand << -shift, value.sticky};
    }
    UInt128 kept = 0;
    bool half = false;
    bool rest = value.sticky;
    // Shifting a 128-bit integer by 128 or more is undefined, so those cases stand apart. Above
    // 128 the whole value is less than half a quantum; at exactly 128 the top bit is the half bit.
    if (shift > 128) {
        rest = rest || value.significand != 0;
    } else if (shift == 128) {
        half = (value.significand >> 127) != 0;
        rest = rest || (value.significand << 1) != 0;
    } else {
        kept = value.significand >> shift;
        half = ((value.significand >> (shift - 1)) & 1) != 0;
        const UInt128 below = (UInt128{1} << (shift - 1)) - 1;
        rest = rest || (value.significand & below) != 0;
    }
    const bool inexact = half || rest;
    bool up = false;
    switch (mode) {
    // A tie goes up only when the kept part is odd. With a shift of 2, binary 1010 is 2.5 and
    // gives 2, 1110 is 3.5 and gives 4, and 1011 is 2.75 and gives 3 because `rest` is set.
    case RoundingMode::NearestEven: up = half && (rest || (kept & 1) != 0); break;
    case RoundingMode::NearestAway: up = half; break;
    case RoundingMode::TowardZero: break;
    case RoundingMode::Upward: up = inexact && !value.negative; break;
    case RoundingMode::Downward: up = inexact && value.negative; break;
    }
    return {kept + (up ? 1 : 0), inexact};
}

FloatResult Round(FloatFormat format, RoundingMode mode, const ExactValue& value) {
    const uint64_t sign = value.negative ? format.SignBit() : 0;
    if (value.significand == 0) {
        return {sign, 0};
    }
    const int fractionBits = static_cast<int>(format.fractionBits);
    const int emin = 1 - format.Bias();
    const int leading = value.exponent + BitLength(value.significand) - 1;

    // As if the exponent had no bounds.
    const int freeQuantum = leading - fractionBits;
    const RoundedMultiple free = RoundToQuantum(value, freeQuantum, mode);
    // Measured again after rounding, since a carry out of all ones adds a bit and raises the
    // exponent by one.
    const int freeLeading = freeQuantum + BitLength(free.multiple) - 1;

    // The greatest finite value is maxSignificand × 2^(emax − M).
    const int emax = static_cast<int>(format.MaxExponentField()) - (format.finiteOnly ? 0 : 1) - format.Bias();
    // A finite-only format also uses the top exponent field for finite values, except with a
    // fraction of all ones. For E4M3 this is 16 − 2 = 14, so the maximum is 14 × 2^5 = 448.
    const UInt128 maxSignificand = (UInt128{1} << (fractionBits + 1)) - (format.finiteOnly ? 2 : 1);
    if (freeLeading > emax) {
        return Overflow(format, mode, value.negative);
    }
    if (freeLeading == emax) {
        // Brings the multiple to the quantum of the greatest finite value. A right shift happens
        // only after a carry, when the multiple is a power of two, so it loses nothing.
        const int shift = freeQuantum - (emax - fractionBits);
        const UInt128 scaled = shift >= 0 ? free.multiple << shift : free.multiple >> -shift;
        if (scaled > maxSignificand) {
            return Overflow(format, mode, value.negative);
        }
    }
    const bool tiny = freeLeading < emin;

    const int quantum = freeQuantum < emin - fractionBits ? emin - fractionBits : freeQuantum;
    // Rounds the original value again, not `free`: rounding an already rounded value could turn a
    // near-tie into a tie and give the wrong neighbour.
    const RoundedMultiple result = quantum == freeQuantum ? free : RoundToQuantum(value, quantum, mode);
    FloatFlags flags = 0;
    if (result.inexact) {
        flags |= FlagInexact;
        // Underflow needs both a tiny and an inexact result, so an exact subnormal raises nothing.
        if (tiny) {
            flags |= FlagUnderflow;
        }
    }
    // Here the multiple is at most 2^(M+1), at a quantum of at least emin − M.
    UInt128 significand = result.multiple;
    int exponent = quantum;
    // Only a carry gets here, with the significand exactly 2^(M+1), so the bit shifted out is
    // zero.
    if (BitLength(significand) > fractionBits + 1) {
        significand >>= 1;
        ++exponent;
    }
    uint64_t field = 0;
    // A full significand is normal: it gets a field of at least 1 and loses its implicit leading
    // bit. A subnormal that rounded up to 2^M therefore becomes the smallest normal value; shorter
    // significands keep field 0.
    if (BitLength(significand) == fractionBits + 1) {
        field = static_cast<uint64_t>(exponent + fractionBits - emin + 1);
        significand -= UInt128{1} << fractionBits;
    }
    return {sign | (field << format.fractionBits) | static_cast<uint64_t>(significand), flags};
}

}  // namespace bexaro::core
