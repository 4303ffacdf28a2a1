// The engine's rounding against an exact rational model: every pair of 8-bit operands through
// + − × ÷ in all five modes, random single and double operands in ties-away (the mode the
// processor lacks) including fma, and random decimal and hex texts read in every mode.
#include "FloatOperandGenerator.h"
#include "FloatReference.h"

#include "core/FloatOperations.h"
#include "core/FloatReader.h"
#include "core/FloatText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <random>
#include <string>

namespace bexaro::core {
namespace {

using reference::Rational;

constexpr RoundingMode AllModes[] = {RoundingMode::NearestEven, RoundingMode::NearestAway, RoundingMode::TowardZero,
                                     RoundingMode::Upward, RoundingMode::Downward};

// The model has no value for infinities and NaNs, so the pair and triple checks skip operands that
// fail this test.
bool IsFinite(FloatFormat format, uint64_t bits) {
    const FloatClass kind = Classify(format, bits);
    return kind == FloatClass::Zero || kind == FloatClass::Subnormal || kind == FloatClass::Normal;
}

// The expected result of a binary operation on finite operands.
FloatResult Expected(FloatFormat format, RoundingMode mode, char operation, uint64_t a, uint64_t b) {
    const Rational x = reference::ValueOf(format, a);
    const Rational y = reference::ValueOf(format, b);
    // The signs come from the bits because ValueOf turns −0 into plain zero, and the sign of a
    // zero operand still decides the sign of a zero result or of an infinite quotient.
    const bool negativeA = (a & format.SignBit()) != 0;
    const bool negativeB = (b & format.SignBit()) != 0;
    Rational exact;
    switch (operation) {
    case '+': mpq_add(exact.get(), x.get(), y.get()); break;
    case '-': mpq_sub(exact.get(), x.get(), y.get()); break;
    case '*': mpq_mul(exact.get(), x.get(), y.get()); break;
    default:
        // GMP aborts on division by zero, so these cases are settled before mpq_div. 0 ÷ 0 is an
        // invalid operation, and any other finite number over zero is an exact infinity whose sign
        // is negative when the operand signs differ.
        if (mpq_sgn(y.get()) == 0) {
            if (mpq_sgn(x.get()) == 0) {
                return {DefaultNaN(format), FlagInvalid};
            }
            return {Infinity(format, negativeA != negativeB), FlagDivideByZero};
        }
        mpq_div(exact.get(), x.get(), y.get());
    }
    // A non-zero result carries its own sign, so Round can finish it. Only exact zeros go on,
    // since Round would make each of them +0.
    if (mpq_sgn(exact.get()) != 0) {
        return reference::Round(format, mode, exact);
    }
    if (operation == '*' || operation == '/') {
        return {negativeA != negativeB ? format.SignBit() : 0};
    }
    // a − b is treated as a + (−b), so the right operand's sign is flipped.
    const bool negativeRight = operation == '-' ? !negativeB : negativeB;
    const bool bothZero = mpq_sgn(x.get()) == 0;  // an exact zero sum of zeros, or of opposites
    // Two zeros of one sign keep it: (−0) − (+0) becomes (−0) + (−0) and gives −0. Other exact
    // cancellations, such as 5 − 5, give +0, except in the downward mode, where they give −0.
    const bool negative = bothZero && negativeA == negativeRight ? negativeA : mode == RoundingMode::Downward;
    return {negative ? format.SignBit() : 0};
}

// Sends each character to the same operation as Expected does, with division as the default in
// both, so the two results can be compared.
FloatResult Engine(FloatFormat format, RoundingMode mode, char operation, uint64_t a, uint64_t b) {
    switch (operation) {
    case '+': return Add(format, mode, a, b);
    case '-': return Subtract(format, mode, a, b);
    case '*': return Multiply(format, mode, a, b);
    default: return Divide(format, mode, a, b);
    }
}

// The formats must be 8 bits wide, because both loops run over the 256 patterns of a byte. Each
// format takes 5 modes × 4 operations × 65,536 pairs, or 1,310,720 pairs before the non-finite
// ones are skipped.
void CheckEveryPair(std::initializer_list<FloatFormat> formats) {
    for (FloatFormat format : formats) {
        for (RoundingMode mode : AllModes) {
            for (char operation : {'+', '-', '*', '/'}) {
                // The count starts again for each operation and mode, so one broken operation
                // stops after ten reports without hiding failures in the others.
                int failures = 0;
                for (uint64_t a = 0; a < 256 && failures < 10; ++a) {
                    for (uint64_t b = 0; b < 256 && failures < 10; ++b) {
                        if (!IsFinite(format, a) || !IsFinite(format, b)) {
                            continue;
                        }
                        const FloatResult expected = Expected(format, mode, operation, a, b);
                        const FloatResult actual = Engine(format, mode, operation, a, b);
                        if (actual != expected) {
                            ++failures;
                            ADD_FAILURE()
                                << FloatFormatToken(format) << " " << RoundingModeToken(mode) << " "
                                << BitsText(format, a) << " " << operation << " " << BitsText(format, b) << ": engine "
                                << BitsText(format, actual.bits) << "/" << int{actual.flags} << ", model "
                                << BitsText(format, expected.bits) << "/" << int{expected.flags};
                        }
                    }
                }
            }
        }
    }
}

TEST(FloatReferenceTest, EveryPairOfEightBitOperandsInEveryMode) { CheckEveryPair({E5M2, E4M3}); }

// A bias of 1, whose greatest value is no integer, and a one-bit fraction.
TEST(FloatReferenceTest, EveryPairOfCustomEightBitOperandsInEveryMode) {
    // The fields are exponent bits, then fraction bits; with the sign both formats fill 8 bits, as
    // CheckEveryPair needs. With {2, 5} the greatest normal value below the all-ones exponent is
    // 1.96875 × 2 = 3.9375.
    CheckEveryPair({FloatFormat{2, 5}, FloatFormat{6, 1}});
}

TEST(FloatReferenceTest, SingleAndDoubleTiesAwayAndFusedMultiplyAdd) {
    for (FloatFormat format : {Single, Double}) {
        for (RoundingMode mode : AllModes) {
            // The seed is fixed, so a failure comes back on the next run, and differs by mode, so
            // each mode is given its own generator state.
            FloatOperandGenerator generator(format, 7 + static_cast<uint64_t>(mode));
            int failures = 0;
            // These formats are too wide for the table, so each lookup in the model bisects the
            // patterns: 31 steps for single and 63 for double, each with exact arithmetic.
            for (int i = 0; i < 3000 && failures < 10; ++i) {
                const uint64_t a = generator.Next();
                const uint64_t b = generator.NextNear(a);
                const uint64_t c = generator.NextNear(b);
                if (!IsFinite(format, a) || !IsFinite(format, b) || !IsFinite(format, c)) {
                    continue;
                }
                // Here 'f' stands for the fused a × b + c; the other four operations use only a
                // and b. The failure limit is checked between triples, so a triple once begun is
                // tried with all five.
                for (char operation : {'+', '-', '*', '/', 'f'}) {
                    FloatResult expected;
                    FloatResult actual;
                    if (operation == 'f') {
                        Rational exact;
                        // Product and sum are both exact, and only Round rounds. That single
                        // rounding is what sets a fused operation apart from a multiplication
                        // followed by an addition.
                        mpq_mul(exact.get(), reference::ValueOf(format, a).get(), reference::ValueOf(format, b).get());
                        mpq_add(exact.get(), exact.get(), reference::ValueOf(format, c).get());
                        // The sign of an exact zero depends on the operands and the mode, which
                        // Round is not given, so such triples are left out.
                        if (mpq_sgn(exact.get()) == 0) {
                            continue;
                        }
                        expected = reference::Round(format, mode, exact);
                        actual = FusedMultiplyAdd(format, mode, a, b, c);
                    } else {
                        expected = Expected(format, mode, operation, a, b);
                        actual = Engine(format, mode, operation, a, b);
                    }
                    if (actual != expected) {
                        ++failures;
                        ADD_FAILURE() << FloatFormatToken(format) << " " << RoundingModeToken(mode) << " " << operation
                                      << " " << BitsText(format, a) << " " << BitsText(format, b) << " "
                                      << BitsText(format, c) << ": engine " << BitsText(format, actual.bits) << "/"
                                      << int{actual.flags} << ", model " << BitsText(format, expected.bits) << "/"
                                      << int{expected.flags};
                    }
                }
            }
        }
    }
}

// A random decimal text near the range of the format, and its exact value.
std::string RandomDecimal(std::mt19937_64& random, int exponentRange, Rational& value) {
    // One draw in four allows up to 60 digits and the rest up to 20, so many texts hold more
    // digits than the format can keep.
    const int digitCount = 1 + static_cast<int>(random() % (random() % 4 == 0 ? 60 : 20));
    std::string digits;
    for (int i = 0; i < digitCount; ++i) {
        digits += static_cast<char>('0' + random() % 10);
    }
    if (random() % 3 == 0) {  // a run of nines or zeros makes values close to ties
        digits += std::string(random() % 25, random() % 2 == 0 ? '9' : '0');
        digits += static_cast<char>('0' + random() % 10);
    }
    // The exponent lies from −exponentRange to exponentRange − 1 and applies to the digits read as
    // one integer, before the point is placed.
    const int exponent = static_cast<int>(random() % static_cast<uint64_t>(2 * exponentRange)) - exponentRange;
    mpq_set_ui(value.get(), 0, 1);
    // The base is given as 10 so that leading zeros are plain digits and do not select octal.
    mpz_set_str(mpq_numref(value.get()), digits.c_str(), 10);
    mpz_t power;
    mpz_init(power);
    mpz_ui_pow_ui(power, 10, static_cast<unsigned long>(exponent < 0 ? -exponent : exponent));
    if (exponent < 0) {
        mpz_set(mpq_denref(value.get()), power);
    } else {
        mpz_mul(mpq_numref(value.get()), mpq_numref(value.get()), power);
    }
    mpz_clear(power);
    // GMP's rational functions need lowest terms with a positive denominator, and the parts were
    // set by hand: digits 50 with exponent −3 make 50/1000, which becomes 1/20.
    mpq_canonicalize(value.get());
    // Moving the point changes the text but not the value, because the written exponent makes up
    // for it. Digits 1234 with exponent −2 and the point after the first digit give 1.234e1, still
    // 12.34. The point may also come first or last, as in .1234e2 and 1234.e-2.
    const size_t point = random() % (digits.size() + 1);
    return digits.substr(0, point) + "." + digits.substr(point) + "e" +
           std::to_string(exponent + static_cast<int>(digits.size() - point));
}

TEST(FloatReferenceTest, DecimalTextsReadAsTheirRoundedValue) {
    std::mt19937_64 random(99);
    for (FloatFormat format : {Double, Single, Half, E4M3, FloatFormat{11, 40}}) {
        // The ranges pass both ends of each format, so overflow and underflow occur as well as
        // ordinary rounding: double ends near 1.8e308 and 4.9e−324, and single near 3.4e38 and
        // 1.4e−45. The format with 11 exponent bits spans about the same range as double.
        const int range = format == Double || format.exponentBits == 11 ? 330 : (format == Single ? 48 : 9);
        int failures = 0;
        for (int i = 0; i < 4000 && failures < 10; ++i) {
            Rational value;
            const std::string text = RandomDecimal(random, range, value);
            for (RoundingMode mode : AllModes) {
                const FloatResult expected =
                    mpq_sgn(value.get()) == 0 ? FloatResult{0} : reference::Round(format, mode, value);
                // The text must read without an error even when its value overflows or rounds to
                // zero; those outcomes belong in the result and its flags. No text has a minus
                // sign, so a zero is expected as +0.
                const FloatReading reading = ReadFloat(text, format, mode);
                if (reading.error != FloatReadError::None || reading.result != expected) {
                    ++failures;
                    ADD_FAILURE() << FloatFormatToken(format) << " " << RoundingModeToken(mode) << " " << text
                                  << ": engine " << BitsText(format, reading.result.bits) << "/"
                                  << int{reading.result.flags} << ", model " << BitsText(format, expected.bits) << "/"
                                  << int{expected.flags};
                }
            }
        }
    }
}

TEST(FloatReferenceTest, HexTextsReadAsTheirRoundedValue) {
    std::mt19937_64 random(5);
    for (FloatFormat format : {Double, Single, Half, E5M2}) {
        int failures = 0;
        for (int i = 0; i < 4000 && failures < 10; ++i) {
            // Up to 30 hex digits make 120 bits, well past the 53 of double, so long texts have to
            // be rounded.
            const int digitCount = 1 + static_cast<int>(random() % 30);
            std::string digits;
            for (int d = 0; d < digitCount; ++d) {
                digits += "0123456789abcdef"[random() % 16];
            }
            // The range is wider than the format in both directions. For double it is 2 × (1023 +
            // 52) + 20 = 2170, while finite non-zero values lie between 2^−1074 and 2^1024.
            const int range = 2 * (format.Bias() + static_cast<int>(format.fractionBits)) + 20;
            const int exponent = static_cast<int>(random() % static_cast<uint64_t>(2 * range)) - range;
            Rational value;
            mpz_set_str(mpq_numref(value.get()), digits.c_str(), 16);
            mpz_set_ui(mpq_denref(value.get()), 1);
            // The digits stand after the point, so the integer they spell is scaled down by 4 bits
            // a digit: 0x.8p1 is 8 × 2^(1 − 4) = 1.
            mpq_mul(value.get(), value.get(), reference::PowerOfTwo(exponent - 4 * digitCount).get());
            const std::string text = "0x." + digits + "p" + std::to_string(exponent);
            for (RoundingMode mode : AllModes) {
                const FloatResult expected =
                    mpq_sgn(value.get()) == 0 ? FloatResult{0} : reference::Round(format, mode, value);
                const FloatReading reading = ReadFloat(text, format, mode);
                if (reading.result != expected) {
                    ++failures;
                    ADD_FAILURE() << FloatFormatToken(format) << " " << RoundingModeToken(mode) << " " << text;
                }
            }
        }
    }
}

}  // namespace
}  // namespace bexaro::core
