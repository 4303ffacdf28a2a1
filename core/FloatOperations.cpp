// The operations: special operands first (NaNs, infinities, zeros), then the exact result of the
// finite ones, rounded once by Round.
#include "core/FloatOperations.h"

#include "core/FloatRounding.h"

#include <cmath>
#include <initializer_list>
#include <optional>
#include <utility>

namespace bexaro::core {
namespace {

// A finite-only layout's NaN already has its whole fraction set, so nothing changes there.
// Elsewhere, setting the top fraction bit keeps the sign and the other payload bits.
uint64_t Quiet(FloatFormat format, uint64_t bits) { return format.finiteOnly ? bits : bits | format.QuietBit(); }

// The first NaN operand made quiet, invalid when any operand is signaling; nothing without NaNs.
std::optional<FloatResult> PropagateNaN(FloatFormat format, std::initializer_list<uint64_t> operands) {
    std::optional<FloatResult> result;
    FloatFlags flags = 0;
    // The loop goes on after the first NaN because a later signaling operand still has to raise
    // the flag: a quiet a with a signaling b gives a's bits and FlagInvalid.
    for (uint64_t operand : operands) {
        const FloatClass kind = Classify(format, operand);
        if (kind == FloatClass::SignalingNaN) {
            flags = FlagInvalid;
        }
        if (!result && (kind == FloatClass::QuietNaN || kind == FloatClass::SignalingNaN)) {
            result = FloatResult{Quiet(format, operand)};
        }
    }
    if (result) {
        result->flags = flags;
    }
    return result;
}

FloatResult Invalid(FloatFormat format) { return {DefaultNaN(format), FlagInvalid}; }

uint64_t Zero(FloatFormat format, bool negative) { return negative ? format.SignBit() : 0; }

bool IsNegative(FloatFormat format, uint64_t bits) { return (bits & format.SignBit()) != 0; }

// The exact sum of two finite non-zero values with significands of at most 106 bits. When their
// alignment would take more than 127 bits, the smaller one's lowest bits are jammed into one
// sticky last bit; that only happens when it is below 2^−19 of the larger, so at most one
// leading bit cancels and the sum keeps well over two bits below any format's precision.
ExactValue Sum(ExactValue x, ExactValue y, RoundingMode mode) {
    // Magnitudes are ordered by the position of the top set bit, since exponents alone mislead
    // when the significands differ in length. After the swap, x's top bit is at least as high as
    // y's.
    int leadingX = x.exponent + BitLength(x.significand) - 1;
    int leadingY = y.exponent + BitLength(y.significand) - 1;
    if (leadingX < leadingY) {
        std::swap(x, y);
        std::swap(leadingX, leadingY);
    }
    int base = std::min(x.exponent, y.exponent);
    // Up to a distance of 126 each term has at most 127 bits, so their sum fits in 128. Beyond
    // that, base moves up to put x's top bit at 125; with at most 106 significant bits, x is still
    // shifted left by at least 20 and loses nothing.
    if (leadingX - base > 126) {
        base = leadingX - 125;
    }
    const UInt128 bigger = x.significand << (x.exponent - base);
    UInt128 smaller = 0;
    if (y.exponent >= base) {
        smaller = y.significand << (y.exponent - base);
    } else {
        const int shift = base - y.exponent;
        // The shift >= 128 test must come first, because shifting a 128-bit integer that far is
        // undefined. A y shifted out entirely leaves just the sticky 1, as y is non-zero.
        const bool lost = shift >= 128 || (y.significand & ((UInt128{1} << shift) - 1)) != 0;
        smaller = (shift >= 128 ? 0 : y.significand >> shift) | (lost ? 1 : 0);
    }
    if (x.negative == y.negative) {
        return {x.negative, bigger + smaller, base};
    }
    if (bigger == smaller) {
        return {mode == RoundingMode::Downward, 0, base};
    }
    // Equal top bits do not settle which term is larger: 1 + (−1.5) skips this return and takes
    // y's sign from the last one.
    if (bigger > smaller) {
        return {x.negative, bigger - smaller, base};
    }
    return {y.negative, smaller - bigger, base};
}

// The sum when a zero is involved: an exact zero sum takes the sign both operands share, or else
// is −0 only when rounding down.
std::optional<uint64_t> SumWithZero(FloatFormat format, RoundingMode mode, uint64_t a, uint64_t b) {
    const bool zeroA = Classify(format, a) == FloatClass::Zero;
    const bool zeroB = Classify(format, b) == FloatClass::Zero;
    if (zeroA && zeroB) {
        const bool negativeA = IsNegative(format, a);
        const bool negativeB = IsNegative(format, b);
        return Zero(format, negativeA == negativeB ? negativeA : mode == RoundingMode::Downward);
    }
    // The other operand is already a pattern of this format, so it is returned as it is, without
    // rounding or flags.
    if (zeroA) {
        return b;
    }
    if (zeroB) {
        return a;
    }
    return std::nullopt;
}

// Nothing is rounded here: two significands of at most 53 bits multiply to at most 106, the bound
// Sum relies on. Both operands must be finite and non-zero.
ExactValue Product(FloatFormat format, uint64_t a, uint64_t b) {
    const ExactValue x = Unpack(format, a);
    const ExactValue y = Unpack(format, b);
    return {x.negative != y.negative, x.significand * y.significand, x.exponent + y.exponent};
}

// The integer square root of a radicand below 2^116, from an estimate corrected exactly.
UInt128 IntegerSquareRoot(UInt128 radicand) {
    // Converting to long double and taking the root can both round, so the estimate may miss on
    // either side; the two loops step it to the largest root whose square does not exceed the
    // radicand. Roots stay near 2^58 at most, so the squares cannot overflow.
    auto root = static_cast<UInt128>(std::sqrt(static_cast<long double>(radicand)));
    while (root * root > radicand) {
        --root;
    }
    while ((root + 1) * (root + 1) <= radicand) {
        ++root;
    }
    return root;
}

}  // namespace

FloatResult Add(FloatFormat format, RoundingMode mode, uint64_t a, uint64_t b) {
    if (auto nan = PropagateNaN(format, {a, b})) {
        return *nan;
    }
    const bool infiniteA = Classify(format, a) == FloatClass::Infinity;
    const bool infiniteB = Classify(format, b) == FloatClass::Infinity;
    if (infiniteA && infiniteB && IsNegative(format, a) != IsNegative(format, b)) {
        return Invalid(format);
    }
    if (infiniteA || infiniteB) {
        // If both are infinite their signs agree by now, so a's pattern serves for both.
        return {infiniteA ? a : b};
    }
    if (auto zeroSum = SumWithZero(format, mode, a, b)) {
        return {*zeroSum};
    }
    return Round(format, mode, Sum(Unpack(format, a), Unpack(format, b), mode));
}

FloatResult Subtract(FloatFormat format, RoundingMode mode, uint64_t a, uint64_t b) {
    // NaNs are handled before the negation; otherwise a NaN in b would come back with its sign
    // flipped.
    if (auto nan = PropagateNaN(format, {a, b})) {
        return *nan;
    }
    return Add(format, mode, a, Negate(format, b));
}

FloatResult Multiply(FloatFormat format, RoundingMode mode, uint64_t a, uint64_t b) {
    if (auto nan = PropagateNaN(format, {a, b})) {
        return *nan;
    }
    const FloatClass kindA = Classify(format, a);
    const FloatClass kindB = Classify(format, b);
    const bool negative = IsNegative(format, a) != IsNegative(format, b);
    if (kindA == FloatClass::Infinity || kindB == FloatClass::Infinity) {
        // Zero times infinity has to be caught before the infinite result below, which would
        // otherwise hide it.
        if (kindA == FloatClass::Zero || kindB == FloatClass::Zero) {
            return Invalid(format);
        }
        return {Infinity(format, negative)};
    }
    if (kindA == FloatClass::Zero || kindB == FloatClass::Zero) {
        return {Zero(format, negative)};
    }
    return Round(format, mode, Product(format, a, b));
}

FloatResult Divide(FloatFormat format, RoundingMode mode, uint64_t a, uint64_t b) {
    if (auto nan = PropagateNaN(format, {a, b})) {
        return *nan;
    }
    const FloatClass kindA = Classify(format, a);
    const FloatClass kindB = Classify(format, b);
    const bool negative = IsNegative(format, a) != IsNegative(format, b);
    // Infinite dividends are settled before zero divisors, so ∞ / 0 gives an infinity without
    // FlagDivideByZero; the flag is kept for a finite non-zero a.
    if (kindA == FloatClass::Infinity) {
        return kindB == FloatClass::Infinity ? Invalid(format) : FloatResult{Infinity(format, negative)};
    }
    if (kindB == FloatClass::Infinity) {
        return {Zero(format, negative)};
    }
    if (kindB == FloatClass::Zero) {
        return kindA == FloatClass::Zero ? Invalid(format) : FloatResult{Infinity(format, negative), FlagDivideByZero};
    }
    if (kindA == FloatClass::Zero) {
        return {Zero(format, negative)};
    }
    ExactValue x = Unpack(format, a);
    ExactValue y = Unpack(format, b);
    // Both significands to 64 bits, so that the quotient has 64 or 65.
    const int shiftX = 64 - BitLength(x.significand);
    const int shiftY = 64 - BitLength(y.significand);
    const UInt128 dividend = (x.significand << shiftX) << 64;
    const UInt128 divisor = y.significand << shiftY;
    // For significands 1 and 3 with exponents 0, the shifts are 63 and 62, the quotient is 2^65 /
    // 3 cut to 64 bits, and the exponent is 0 − 63 − 64 − 0 + 62 = −65, which gives 1/3. The
    // cut-off remainder survives only as sticky.
    const UInt128 quotient = dividend / divisor;
    const bool sticky = quotient * divisor != dividend;
    return Round(format, mode, {negative, quotient, x.exponent - shiftX - 64 - y.exponent + shiftY, sticky});
}

FloatResult FusedMultiplyAdd(FloatFormat format, RoundingMode mode, uint64_t a, uint64_t b, uint64_t c) {
    // This precedes the ∞ × 0 test, so a quiet NaN in c is returned without FlagInvalid even when
    // the product is invalid.
    if (auto nan = PropagateNaN(format, {a, b, c})) {
        return *nan;
    }
    const FloatClass kindA = Classify(format, a);
    const FloatClass kindB = Classify(format, b);
    const FloatClass kindC = Classify(format, c);
    const bool negative = IsNegative(format, a) != IsNegative(format, b);
    const bool infiniteProduct = kindA == FloatClass::Infinity || kindB == FloatClass::Infinity;
    const bool zeroProduct = kindA == FloatClass::Zero || kindB == FloatClass::Zero;
    if (infiniteProduct && zeroProduct) {
        return Invalid(format);
    }
    if (infiniteProduct) {
        if (kindC == FloatClass::Infinity && IsNegative(format, c) != negative) {
            return Invalid(format);
        }
        return {Infinity(format, negative)};
    }
    if (kindC == FloatClass::Infinity) {
        return {c};
    }
    if (zeroProduct) {
        // The dereference relies on the first argument being a zero, for which SumWithZero always
        // has a result.
        return {*SumWithZero(format, mode, Zero(format, negative), c)};
    }
    const ExactValue product = Product(format, a, b);
    // Sum needs non-zero terms, and adding a zero leaves the non-zero product unchanged, so the
    // product goes straight to rounding.
    if (kindC == FloatClass::Zero) {
        return Round(format, mode, product);
    }
    return Round(format, mode, Sum(product, Unpack(format, c), mode));
}

FloatResult SquareRoot(FloatFormat format, RoundingMode mode, uint64_t a) {
    if (auto nan = PropagateNaN(format, {a})) {
        return *nan;
    }
    const FloatClass kind = Classify(format, a);
    // Zeros return before the sign test, so the root of −0 is −0 and not invalid. The sign test in
    // turn precedes the infinity test, which makes −∞ invalid.
    if (kind == FloatClass::Zero) {
        return {a};
    }
    if (IsNegative(format, a)) {
        return Invalid(format);
    }
    if (kind == FloatClass::Infinity) {
        return {a};
    }
    const ExactValue x = Unpack(format, a);
    // A radicand of 112 or 113 bits with an even exponent gives a root of 56 or 57 bits.
    int shift = 112 - BitLength(x.significand);
    // Halving the exponent needs it even. For significand 1 and exponent 0, shift goes from 111 to
    // 112, the radicand is 2^112, the root 2^56 and the exponent −56, which gives 1.
    if (((x.exponent - shift) & 1) != 0) {
        ++shift;
    }
    const UInt128 radicand = x.significand << shift;
    const UInt128 root = IntegerSquareRoot(radicand);
    return Round(format, mode, {false, root, (x.exponent - shift) / 2, root * root != radicand});
}

FloatResult RoundToIntegral(FloatFormat format, RoundingMode mode, uint64_t a) {
    if (auto nan = PropagateNaN(format, {a})) {
        return *nan;
    }
    const FloatClass kind = Classify(format, a);
    if (kind == FloatClass::Zero || kind == FloatClass::Infinity) {
        return {a};
    }
    const ExactValue x = Unpack(format, a);
    // With a non-negative exponent the value is a whole number already.
    if (x.exponent >= 0) {
        return {a};
    }
    const RoundedMultiple integral = RoundToQuantum(x, 0, mode);
    // The integer can exceed the format's range: e2m5 ends at 3.9375, which rounds to 4 in the
    // nearest modes. The operand's sign is passed on even when the multiple is 0.
    FloatResult result = Round(format, mode, {x.negative, integral.multiple, 0});
    // Round receives an exact integer and cannot know about the fraction dropped before it, so
    // that loss is added to its flags here.
    if (integral.inexact) {
        result.flags |= FlagInexact;
    }
    return result;
}

FloatResult NextUp(FloatFormat format, uint64_t a) {
    if (auto nan = PropagateNaN(format, {a})) {
        return *nan;
    }
    switch (Classify(format, a)) {
    // Both zeros step to pattern 1, the smallest positive subnormal. Adding 1 to the pattern of −0
    // would give a negative number instead.
    case FloatClass::Zero: return {1};
    case FloatClass::Infinity: return {IsNegative(format, a) ? a - 1 : a};
    // Patterns of one sign are ordered by magnitude, so a step is one unit, even across exponents.
    // In f16, 0x7BFF steps to the infinity 0x7C00, and 0x8001 steps to −0; E4M3's largest value
    // steps to its NaN.
    default: return {IsNegative(format, a) ? a - 1 : a + 1};
    }
}

FloatResult NextDown(FloatFormat format, uint64_t a) {
    if (auto nan = PropagateNaN(format, {a})) {
        return *nan;
    }
    // Mirrors NextUp through the sign: +0 becomes −0, steps to 1, and is negated to the smallest
    // negative subnormal.
    const FloatResult up = NextUp(format, Negate(format, a));
    return {Negate(format, up.bits), up.flags};
}

uint64_t Negate(FloatFormat format, uint64_t a) { return a ^ format.SignBit(); }

uint64_t Absolute(FloatFormat format, uint64_t a) { return a & ~format.SignBit(); }

FloatResult Convert(FloatFormat from, FloatFormat to, RoundingMode mode, uint64_t a) {
    const bool negative = IsNegative(from, a);
    switch (Classify(from, a)) {
    case FloatClass::QuietNaN:
    case FloatClass::SignalingNaN: {
        const FloatFlags flags = Classify(from, a) == FloatClass::SignalingNaN ? FlagInvalid : 0;
        // A finite-only target has one NaN per sign, so only the sign of the source can be kept.
        if (to.finiteOnly) {
            return {Infinity(to, negative), flags};
        }
        const uint64_t fraction = a & from.FractionMask();
        // The payload stays aligned at its top bit, and low bits drop out when narrowing. The f32
        // NaN 0x7FA00000 has fraction 0x200000, which becomes 0x100 in f16; with the quiet bit
        // 0x200 the result is 0x7F00. That bit also keeps the fraction non-zero when the shift
        // drops everything, so the result cannot turn into an infinity.
        const uint64_t kept = to.fractionBits >= from.fractionBits ? fraction << (to.fractionBits - from.fractionBits)
                                                                   : fraction >> (from.fractionBits - to.fractionBits);
        const uint64_t exponent = uint64_t{to.MaxExponentField()} << to.fractionBits;
        return {(negative ? to.SignBit() : 0) | exponent | kept | to.QuietBit(), flags};
    }
    // A finite-only target has no infinity, so the result is its NaN of the same sign, with
    // FlagInvalid.
    case FloatClass::Infinity: return {Infinity(to, negative), to.finiteOnly ? FloatFlags{FlagInvalid} : FloatFlags{0}};
    case FloatClass::Zero: return {Zero(to, negative)};
    default: return Round(to, mode, Unpack(from, a));
    }
}

}  // namespace bexaro::core
