// Every pattern of the 16- and 8-bit formats: its texts read back as itself (the value text being
// the shortest and nearest that does), and each unary operation and conversion agrees with a
// second way of computing it, through double (exact for these formats) or by the order of values.
#include "FloatOperandGenerator.h"
#include "FloatReference.h"

#include "core/FloatOperations.h"
#include "core/FloatReader.h"
#include "core/FloatText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace bexaro::core {
namespace {

// Walks through every bit pattern of the small floating-point layouts and checks texts, square
// roots, rounding to an integer, neighbours and conversions against a second computation. Rounded
// builds decimal candidates for the text test, and AsDouble gives values that can be ordered and
// compared. The unary and conversion tests carry the operand to double, finish from there and
// merge the flags of the steps on the way. Single and double have too many patterns to walk, so
// the last two tests draw operands from a generator with a fixed seed. Each pattern or operand
// loop stops once ten failures are counted.
constexpr RoundingMode Rne = RoundingMode::NearestEven;
constexpr RoundingMode AllModes[] = {RoundingMode::NearestEven, RoundingMode::NearestAway, RoundingMode::TowardZero,
                                     RoundingMode::Upward, RoundingMode::Downward};
// With two custom layouts: a bias of 1 (the greatest value no integer) and a one-bit fraction.
constexpr FloatFormat SmallFormats[] = {Half, BFloat16, E5M2, E4M3, FloatFormat{2, 5}, FloatFormat{6, 1}};

// 65536 patterns for a 16-bit layout, 256 for an 8-bit one. The width must stay below 64, because
// shifting a 64-bit one by 64 is undefined, so this does not serve Double.
uint64_t Count(FloatFormat format) { return uint64_t{1} << format.Width(); }

// Widening a small format loses nothing, so the mode passed to Convert cannot change the value. A
// NaN stays a NaN and compares unequal even to itself, so callers set NaNs aside before they
// compare or sort.
double AsDouble(FloatFormat format, uint64_t bits) {
    return std::bit_cast<double>(Convert(format, Double, Rne, bits).bits);
}

// The last argument lets the text start with a sign, which negative patterns need. Only the bits
// are compared, since a shortened decimal need not be exact and may raise flags.
bool ReadsBackAs(const std::string& text, FloatFormat format, uint64_t bits) {
    return ReadFloat(text, format, Rne, true).result.bits == bits;
}

// value ± a unit in the last of `digits` significant digits, as text (digits ≤ 17).
std::string Rounded(double value, int digits, int step) {
    // For 0.333251953125 with four digits and step 1, to_chars writes 3.333e-01, the mantissa
    // without its point is 3333, the exponent becomes -1 - 3 = -4, and the result is 3334e-4.
    char buffer[64];
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, digits - 1).ptr;
    std::string text(buffer, end);
    const size_t e = text.find('e');
    std::string mantissa = text.substr(0, e);
    mantissa.erase(std::remove(mantissa.begin(), mantissa.end(), '.'), mantissa.end());
    const int exponent = std::stoi(text.substr(e + 1)) - (digits - 1);
    // A negative value keeps its minus sign in the mantissa, so step 1 turns -3333 into -3332: the
    // step moves up in value, not in magnitude. Seventeen digits still fit in 64 bits.
    const int64_t moved = std::stoll(mantissa) + step;
    return std::to_string(moved) + "e" + std::to_string(exponent);
}

TEST(FloatExhaustiveTest, TextsReadBackAndTheValueTextIsShortestAndNearest) {
    for (FloatFormat format : SmallFormats) {
        int failures = 0;
        for (uint64_t bits = 0; bits < Count(format) && failures < 10; ++bits) {
            if (IsNaN(format, bits)) {
                continue;
            }
            // Three texts are checked: the value text has to come back only under nearest-even,
            // the exact text and the hexadecimal one under each mode.
            const std::string value = ValueText(format, bits);
            const std::string exact = ExactText(format, bits);
            const std::string hex = HexFloatText(format, bits);
            bool good = ReadsBackAs(value, format, bits) && ReadsBackAs(hex, format, bits);
            // Comparing the whole FloatResult with FloatResult{bits} also demands that no flag is
            // raised. A text that is exact leaves nothing to round, so the mode must make no
            // difference.
            for (RoundingMode mode : AllModes) {
                good = good && ReadFloat(exact, format, mode, true).result == FloatResult{bits} &&
                       ReadFloat(hex, format, mode, true).result == FloatResult{bits};
            }
            // Zeros and infinities have no digits that could be shortened, so only nonzero finite
            // patterns go on.
            const FloatClass kind = Classify(format, bits);
            if (kind == FloatClass::Normal || kind == FloatClass::Subnormal) {
                const DecimalDigits shortest = ShortestDigits(format, bits);
                const auto digits = static_cast<int>(shortest.digits.size());
                const double number = AsDouble(format, bits);
                // If a decimal with one digit fewer read back, the nearest such decimal or one of
                // its two neighbours would, so trying these three settles it. Still shorter
                // decimals are included, being the same numbers with trailing zeros. A single
                // digit cannot be shortened.
                for (int step = -1; step <= 1 && digits > 1; ++step) {
                    good = good && !ReadsBackAs(Rounded(number, digits - 1, step), format, bits);
                }
                const std::string nearest = Rounded(number, digits, 0);
                // The nearest decimal of this length may read back as another pattern: at a power
                // of two the values below lie closer together than those above, so a decimal
                // further off on the upper side can be the one that fits. Where the nearest does
                // read back, the value text must be that same number. Comparing through stod
                // ignores differences in notation.
                if (ReadsBackAs(nearest, format, bits)) {
                    good = good &&
                           ReadFloat(nearest, format, Rne, true).result.bits ==
                               ReadFloat(value, format, Rne, true).result.bits &&
                           std::stod(nearest) == std::stod(value);
                }
            }
            if (!good) {
                ++failures;
                ADD_FAILURE() << FloatFormatToken(format) << " " << BitsText(format, bits) << ": " << value << " "
                              << exact << " " << hex;
            }
        }
    }
}

// Going through double rounds twice, yet the result is the same as rounding once. For the root
// this holds because the 53 bits of a double exceed twice the 11 significant bits of Half, the
// most precise format here, plus two.
TEST(FloatExhaustiveTest, UnaryOperationsAgreeWithDouble) {
    for (FloatFormat format : SmallFormats) {
        for (RoundingMode mode : AllModes) {
            int failures = 0;
            for (uint64_t bits = 0; bits < Count(format) && failures < 10; ++bits) {
                const FloatResult wide = Convert(format, Double, mode, bits);
                for (char operation : {'s', 'r'}) {
                    const FloatResult mine =
                        operation == 's' ? SquareRoot(format, mode, bits) : RoundToIntegral(format, mode, bits);
                    // In the layout with a bias of 1 the greatest finite value is 3.9375. Upward
                    // it rounds to 4 in double, which only the narrowing that follows finds to be
                    // out of range.
                    const FloatResult inDouble = operation == 's' ? SquareRoot(Double, mode, wide.bits)
                                                                  : RoundToIntegral(Double, mode, wide.bits);
                    FloatResult expected = Convert(Double, format, mode, inDouble.bits);
                    // Each step reports only its own flags. Rounding 2.5 to 2 is inexact in
                    // double, but narrowing 2 is exact, so without the merge the inexact flag
                    // would be lost. Likewise a signaling NaN raises invalid while it is being
                    // widened.
                    expected.flags |= wide.flags | inDouble.flags;
                    if (mine != expected) {
                        ++failures;
                        ADD_FAILURE() << FloatFormatToken(format) << " " << RoundingModeToken(mode) << " " << operation
                                      << " " << BitsText(format, bits) << ": " << BitsText(format, mine.bits) << "/"
                                      << int{mine.flags} << " not " << BitsText(format, expected.bits) << "/"
                                      << int{expected.flags};
                    }
                }
            }
        }
    }
}

// The expected neighbours come from a sorted list of values, without any arithmetic on patterns.
// NaNs stay out of the list, since they would break the ordering that sort and the searches rely
// on.
TEST(FloatExhaustiveTest, NeighboursFollowTheOrderOfValues) {
    for (FloatFormat format : SmallFormats) {
        // Every value but +0 in increasing order, with what stands for the infinities at the ends.
        std::vector<std::pair<double, uint64_t>> order;
        for (uint64_t bits = 0; bits < Count(format); ++bits) {
            const FloatClass kind = Classify(format, bits);
            // Of the two zeros only the negative one is listed, as both compare equal as doubles
            // and would otherwise count as two steps. Going up from the least negative value must
            // therefore give -0.
            if (kind == FloatClass::Normal || kind == FloatClass::Subnormal || kind == FloatClass::Infinity ||
                bits == format.SignBit()) {
                order.emplace_back(AsDouble(format, bits), bits);
            }
        }
        if (format.finiteOnly) {
            // Both entries lie beyond every finite value of these formats, so the searches from
            // the greatest and the least finite value find a neighbour instead of running off the
            // list.
            order.emplace_back(1e300, Infinity(format, false));
            order.emplace_back(-1e300, Infinity(format, true));
        }
        std::sort(order.begin(), order.end());
        int failures = 0;
        for (uint64_t bits = 0; bits < Count(format) && failures < 10; ++bits) {
            // The starting expectation is that of a NaN: the same pattern with the quiet bit set,
            // and invalid only if it was signaling. Finite-only formats return their NaN untouched
            // and without flags.
            FloatResult expectedUp{bits | format.QuietBit(),
                                   Classify(format, bits) == FloatClass::SignalingNaN ? FlagInvalid : FloatFlags{0}};
            FloatResult expectedDown = expectedUp;
            if (format.finiteOnly && IsNaN(format, bits)) {
                expectedUp = expectedDown = {bits};
            } else if (!IsNaN(format, bits)) {
                const double value = AsDouble(format, bits);
                const bool infinite = Classify(format, bits) == FloatClass::Infinity;
                // Pairs compare by value first and pattern second. The greatest pattern places the
                // search after all entries of equal value, and pattern 0 further down places it
                // before them, so either zero skips the -0 entry.
                auto above = std::upper_bound(order.begin(), order.end(), std::make_pair(value, ~uint64_t{0}));
                // Positive infinity stays where it is. The test comes first because above is then
                // the end of the list and must not be dereferenced; negative infinity is guarded
                // in the same way before std::prev.
                expectedUp = {infinite && value > 0 ? bits : above->second};
                auto below = std::lower_bound(order.begin(), order.end(), std::make_pair(value, uint64_t{0}));
                const uint64_t down = infinite && value < 0 ? bits : std::prev(below)->second;
                // Going down from the least positive value reaches the -0 entry, but the expected
                // result there is +0.
                expectedDown = {down == format.SignBit() ? 0 : down};
            }
            const FloatResult up = NextUp(format, bits);
            const FloatResult down = NextDown(format, bits);
            // The sign operations are checked on every pattern, NaNs included: they may touch
            // nothing but the sign bit.
            if (up != expectedUp || down != expectedDown || Negate(format, Negate(format, bits)) != bits ||
                Absolute(format, bits) != (bits & ~format.SignBit())) {
                ++failures;
                ADD_FAILURE() << FloatFormatToken(format) << " " << BitsText(format, bits) << ": up "
                              << BitsText(format, up.bits) << " not " << BitsText(format, expectedUp.bits) << ", down "
                              << BitsText(format, down.bits) << " not " << BitsText(format, expectedDown.bits);
            }
        }
    }
}

TEST(FloatExhaustiveTest, ConversionsBetweenFormatsAgreeWithTheWayThroughDouble) {
    for (FloatFormat from : SmallFormats) {
        for (FloatFormat to : {Half, BFloat16, E5M2, E4M3, Single, Double}) {
            for (RoundingMode mode : AllModes) {
                int failures = 0;
                for (uint64_t bits = 0; bits < Count(from) && failures < 10; ++bits) {
                    const FloatResult wide = Convert(from, Double, mode, bits);
                    // Only this step can round, because the widening before it was exact, so the
                    // detour must match the direct conversion in bits and flags under each mode.
                    FloatResult expected = Convert(Double, to, mode, wide.bits);
                    expected.flags |= wide.flags;
                    const FloatResult direct = Convert(from, to, mode, bits);
                    // Widening is exact: the same value, or the NaN with the same sign.
                    const bool widenedExactly = from.fractionBits > to.fractionBits ||
                                                from.exponentBits > to.exponentBits || IsNaN(from, bits) ||
                                                AsDouble(to, direct.bits) == AsDouble(from, bits) ||
                                                (to.finiteOnly && Classify(from, bits) == FloatClass::Infinity);
                    if (direct != expected || !widenedExactly) {
                        ++failures;
                        ADD_FAILURE() << FloatFormatToken(from) << " to " << FloatFormatToken(to) << " "
                                      << RoundingModeToken(mode) << " " << BitsText(from, bits) << ": "
                                      << BitsText(to, direct.bits) << "/" << int{direct.flags} << " not "
                                      << BitsText(to, expected.bits) << "/" << int{expected.flags};
                    }
                }
            }
        }
    }
}

TEST(FloatExhaustiveTest, SingleAndDoubleNarrowToTheSmallFormatsAsTheModelRounds) {
    for (FloatFormat from : {Single, Double}) {
        for (FloatFormat to : SmallFormats) {
            FloatOperandGenerator generator(from, 3);
            int failures = 0;
            for (int i = 0; i < 3000 && failures < 10; ++i) {
                // Values in and around the small format's range.
                uint64_t bits = generator.Next();
                // The unbiased exponent cycles from -(bias + 12) to bias + 11 of the small format.
                // For Half, with bias 15, that is -27 to 26, from below the least subnormal 2^-24
                // to well past overflow. The clamp keeps the field under all ones, so no infinity
                // or NaN arises.
                const int exponent =
                    std::clamp(static_cast<int>(i % (2 * (to.Bias() + 12))) - to.Bias() - 12 + from.Bias(), 0,
                               static_cast<int>(from.MaxExponentField()) - 1);
                // Sign and fraction stay random while the chosen exponent replaces the
                // generator's. If the field was clamped to 0 and the fraction is empty, the
                // operand is a zero and is passed over.
                bits = (bits & (from.SignBit() | from.FractionMask())) | uint64_t(exponent) << from.fractionBits;
                if (Classify(from, bits) == FloatClass::Zero) {
                    continue;
                }
                for (RoundingMode mode : AllModes) {
                    const FloatResult expected = reference::Round(to, mode, reference::ValueOf(from, bits));
                    const FloatResult actual = Convert(from, to, mode, bits);
                    if (actual != expected) {
                        ++failures;
                        ADD_FAILURE() << FloatFormatToken(from) << " to " << FloatFormatToken(to) << " "
                                      << RoundingModeToken(mode) << " " << BitsText(from, bits) << ": "
                                      << BitsText(to, actual.bits) << "/" << int{actual.flags} << " not "
                                      << BitsText(to, expected.bits) << "/" << int{expected.flags};
                    }
                }
            }
        }
    }
}

TEST(FloatExhaustiveTest, SingleAndDoubleShortestDigitsAgreeWithTheSlowSearch) {
    for (FloatFormat format : {Single, Double}) {
        FloatOperandGenerator generator(format, 11);
        int failures = 0;
        // The generator also yields zeros, infinities and NaNs, which have no shortest digits, so
        // fewer than 20000 operands are actually compared.
        for (int i = 0; i < 20000 && failures < 10; ++i) {
            const uint64_t bits = generator.Next();
            const FloatClass kind = Classify(format, bits);
            if (kind != FloatClass::Normal && kind != FloatClass::Subnormal) {
                continue;
            }
            const DecimalDigits fast = ShortestDigits(format, bits);
            const DecimalDigits slow = ShortestDigitsSlowly(format, bits);
            // Digits and exponent must both agree, as the same digits with another exponent are a
            // different number.
            if (fast.digits != slow.digits || fast.exponent != slow.exponent) {
                ++failures;
                ADD_FAILURE() << FloatFormatToken(format) << " " << BitsText(format, bits) << ": " << fast.digits << "e"
                              << fast.exponent << " and " << slow.digits << "e" << slow.exponent;
            }
        }
    }
}

}  // namespace
}  // namespace bexaro::core
