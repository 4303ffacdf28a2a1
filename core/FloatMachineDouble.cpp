// Each operation asks the machine for the rounded result, then proves its flags from the operands'
// bits: a sum's rounding error exactly by TwoSum, a product's or a quotient's exactness from the
// significands. Operands in the top binade, infinities and NaNs, a zero divisor and results below
// 2^−969 (where a result may be tiny, or a machine may flush it) go to the engine.
#include "core/FloatMachineDouble.h"

#include "core/FloatPowersOfFive.h"
#include "core/FloatRounding.h"

#include <array>
#include <bit>
#include <cfloat>
#include <limits>

namespace bexaro::core {
namespace {

// A double that is binary64 and evaluated as such, not in a wider format (x87).
constexpr bool kMachineDoubles = std::numeric_limits<double>::is_iec559 && FLT_EVAL_METHOD == 0;

constexpr unsigned ExponentField(uint64_t bits) { return static_cast<unsigned>(bits >> 52) & 0x7FF; }

// Below the top binade (2^1023 and more), so that neither a sum nor TwoSum's steps overflow.
constexpr bool BelowTopBinade(uint64_t bits) { return ExponentField(bits) < 0x7FE; }

constexpr bool IsFinite(uint64_t bits) { return ExponentField(bits) != 0x7FF; }

constexpr bool IsZero(uint64_t bits) { return (bits << 1) == 0; }

// The least exponent field of a result whose flags are proved here: 2^−969 and above is far from
// tiny, and the error of a product there is itself a double.
constexpr unsigned kLeastField = 54;

constexpr FloatFlags kOverflow = FlagOverflow | FlagInexact;

// The significand with its hidden bit: a finite non-zero operand's integer value times a power of two.
constexpr uint64_t Significand(uint64_t bits) {
    const uint64_t fraction = bits & ((uint64_t{1} << 52) - 1);
    return ExponentField(bits) != 0 ? fraction | uint64_t{1} << 52 : fraction;
}

constexpr uint64_t OddSignificand(uint64_t bits) {
    const uint64_t significand = Significand(bits);
    return significand >> std::countr_zero(significand);
}

std::optional<FloatResult> Sum(uint64_t a, uint64_t b) {
    if (!kMachineDoubles || !BelowTopBinade(a) || !BelowTopBinade(b)) return std::nullopt;
    const auto x = std::bit_cast<double>(a);
    const auto y = std::bit_cast<double>(b);
    const double sum = x + y;
    // TwoSum: what the rounding lost, exactly, for any two doubles whose sum does not overflow.
    const double back = sum - x;
    const double error = (x - (sum - back)) + (y - back);
    // A sum below the normal range is exact, so neither underflow nor an inexact tiny result arises.
    return FloatResult{std::bit_cast<uint64_t>(sum), error != 0 ? FlagInexact : FloatFlags{0}};
}

// The powers of ten that a double holds exactly (and 5^22 < 2^53 with them).
constexpr int kExactDecimalScale = 22;
constexpr std::array<double, kExactDecimalScale + 1> kExactPowersOfTen = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

}  // namespace

std::optional<FloatResult> MachineDecimal(uint64_t significand, int scale) {
    if (!kMachineDoubles || significand == 0 || significand >> 53 != 0 || scale < -kExactDecimalScale ||
        scale > kExactDecimalScale) {
        return std::nullopt;
    }
    const auto value = static_cast<double>(significand);
    const auto index = static_cast<std::size_t>(scale < 0 ? -scale : scale);
    if (scale < 0) {
        // s / 10^n = (s / 5^n)·2^−n: exact when 5^n divides s, as the quotient is then an integer
        // below 2^53 and the result far above the subnormals.
        const double quotient = value / kExactPowersOfTen[index];
        const bool exact = significand % kSmallPowersOfFive[index] == 0;
        return FloatResult{std::bit_cast<uint64_t>(quotient), exact ? FloatFlags{0} : FlagInexact};
    }
    // s·10^n = s·5^n·2^n: exact when s·5^n has at most 53 significant bits.
    const double product = value * kExactPowersOfTen[index];
    const UInt128 odd = UInt128{significand} * kSmallPowersOfFive[index];
    const auto low = static_cast<uint64_t>(odd);
    const auto high = static_cast<uint64_t>(odd >> 64);
    const int width = high != 0 ? 128 - std::countl_zero(high) : 64 - std::countl_zero(low);
    const int zeros = std::countr_zero(low);  // low is not zero: s and 5^n are odd times 2^k, k < 53.
    const bool exact = width - zeros <= 53;
    return FloatResult{std::bit_cast<uint64_t>(product), exact ? FloatFlags{0} : FlagInexact};
}

std::optional<FloatResult> MachineAdd(uint64_t a, uint64_t b) { return Sum(a, b); }

std::optional<FloatResult> MachineSubtract(uint64_t a, uint64_t b) {
    // x − y is x + (−y) in every case, zeros' signs included.
    return Sum(a, b ^ uint64_t{1} << 63);
}

std::optional<FloatResult> MachineMultiply(uint64_t a, uint64_t b) {
    if (!kMachineDoubles || !IsFinite(a) || !IsFinite(b)) return std::nullopt;
    const auto product = std::bit_cast<uint64_t>(std::bit_cast<double>(a) * std::bit_cast<double>(b));
    if (!IsFinite(product)) return FloatResult{product, kOverflow};
    if (IsZero(a) || IsZero(b)) return FloatResult{product};
    if (ExponentField(product) < kLeastField) return std::nullopt;
    // Exact when the product of the significands, without their trailing zeros, fits in 53 bits.
    const UInt128 significands = UInt128{OddSignificand(a)} * OddSignificand(b);
    return FloatResult{product, (significands >> 53) != 0 ? FlagInexact : FloatFlags{0}};
}

std::optional<FloatResult> MachineDivide(uint64_t a, uint64_t b) {
    if (!kMachineDoubles || !IsFinite(a) || !IsFinite(b) || IsZero(b)) return std::nullopt;
    const auto quotient = std::bit_cast<uint64_t>(std::bit_cast<double>(a) / std::bit_cast<double>(b));
    if (!IsFinite(quotient)) return FloatResult{quotient, kOverflow};
    if (IsZero(a)) return FloatResult{quotient};
    if (ExponentField(quotient) < kLeastField) return std::nullopt;
    // Exact when the divisor's odd part divides the dividend's significand: otherwise the quotient
    // is no binary fraction at all.
    const uint64_t divisor = OddSignificand(b);
    return FloatResult{quotient, Significand(a) % divisor != 0 ? FlagInexact : FloatFlags{0}};
}

}  // namespace bexaro::core
