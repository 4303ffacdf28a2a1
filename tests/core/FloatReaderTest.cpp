// The reader's grammar: what reads as what, what is not a number, and where the length stops.
#include "core/FloatReader.h"
#include "core/FloatText.h"

#include <gmp.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace bexaro::core {
namespace {

// Feeds literal texts to ReadFloat and checks the resulting bits, the error and, where rounding
// matters, the flags. Tables cover accepted and refused spellings in single precision; the later
// tests use double for the length limit and for texts whose last digits decide the rounding. GMP
// builds one of those long texts exactly, so the expected bits do not depend on another decimal
// conversion.
constexpr RoundingMode Rne = RoundingMode::NearestEven;

TEST(FloatReaderTest, NumbersReadAsTheirValue) {
    // After 0x an e is a digit, so 0x1e5 is 485, while the exponent after p is decimal: 0x1p1_0 is
    // 2^10. Exponents too large for 32 bits must end in infinity or zero rather than wrap around,
    // and a zero stays zero whatever its exponent.
    const struct {
        const char* text;
        uint64_t bits;  // single precision
    } rows[] = {
        {"1", 0x3F800000},
        {"1.5", 0x3FC00000},
        {".5", 0x3F000000},
        {"5.", 0x40A00000},
        {"1e3", 0x447A0000},
        {"1E+3", 0x447A0000},
        {"2.5e-3", 0x3B23D70A},
        {"0x1.8p3", 0x41400000},
        {"0x.8p1", 0x3F800000},
        {"0x10", 0x41800000},
        {"0X1P-1", 0x3F000000},
        {"0x1.", 0x3F800000},
        {"0x1e5", 0x43F28000},
        {"1_000", 0x447A0000},
        {"1'000.000'5", 0x447A0008},
        {"1e1_0", 0x501502F9},
        {"0x1_0", 0x41800000},
        {"0x1p1_0", 0x44800000},
        {"inf", 0x7F800000},
        {"Infinity", 0x7F800000},
        {"NaN", 0x7FC00000},
        {"SNAN", 0x7F800001},
        {"0", 0x00000000},
        {"0.000e99999", 0x00000000},
        {"1e99999999999", 0x7F800000},
        {"1e-99999999999", 0x00000000},
        {"0x1p-99999999", 0x00000000},
        {"000000000000000000000000000001.5", 0x3FC00000},
        {"340282356779733661637539395458142568448", 0x7F800000},  // the halfway point to 2^128 overflows
        {"340282356779733661637539395458142568447", 0x7F7FFFFF},
    };
    for (const auto& row : rows) {
        const FloatReading reading = ReadFloat(row.text, Single, Rne);
        EXPECT_EQ(reading.error, FloatReadError::None) << row.text;
        EXPECT_EQ(BitsText(Single, reading.result.bits), BitsText(Single, row.bits)) << row.text;
    }
}

TEST(FloatReaderTest, WhatIsNotANumber) {
    // A separator counts only between two digits, an exponent mark needs digits after it, and a
    // point needs a digit on at least one side. Signs are refused here because ReadFloat is called
    // without the argument that permits them.
    for (const char* text : {"",      ".",    "e5",     "1e",        "1e+",  "1e-",   "0x",   "0x.",     "0xp1", "0x1p",
                             "1.2.3", "1..2", "_1",     "1_",        "1__2", "1_.5",  "1._5", "0x_1",    "0x1_", "1e_5",
                             "1e-_5", "1e5_", "0x1p_1", "+1",        "-1",   " 1",    "1 ",   "infinit", "nanx", "in",
                             "0b1",   "1f",   "1e5.5",  "0x1.8p3.5", "--1",  "1'''2", "inf_", "0x1.8P",  "١"}) {
        EXPECT_EQ(ReadFloat(text, Single, Rne).error, FloatReadError::NotANumber) << text;
    }
}

// One sign is accepted and reaches zero and NaN as well, so -0x0p+0 gives the pattern 0x80000000.
// A second sign, or a sign with nothing after it, is still no number.
TEST(FloatReaderTest, ASignOnlyWhereAllowed) {
    EXPECT_EQ(ReadFloat("-1", Single, Rne, true).result.bits, 0xBF800000u);
    EXPECT_EQ(ReadFloat("+1", Single, Rne, true).result.bits, 0x3F800000u);
    EXPECT_EQ(ReadFloat("-inf", Single, Rne, true).result.bits, 0xFF800000u);
    EXPECT_EQ(ReadFloat("-nan", Single, Rne, true).result.bits, 0xFFC00000u);
    EXPECT_EQ(ReadFloat("-0x0p+0", Single, Rne, true).result.bits, 0x80000000u);
    EXPECT_EQ(ReadFloat("--1", Single, Rne, true).error, FloatReadError::NotANumber);
    EXPECT_EQ(ReadFloat("-", Single, Rne, true).error, FloatReadError::NotANumber);
}

TEST(FloatReaderTest, TooLongStopsAt1100Characters) {
    // Two characters, 1097 zeros and the final 1 make exactly 1100. The value, 10^-1098, is far
    // below the least subnormal, yet that is not a reading error.
    const std::string longest = "0." + std::string(1097, '0') + "1";
    EXPECT_EQ(longest.size(), 1100u);
    EXPECT_EQ(ReadFloat(longest, Double, Rne).error, FloatReadError::None);
    EXPECT_EQ(ReadFloat(longest + "1", Double, Rne).error, FloatReadError::TooLong);
    // The length is judged before the grammar: 1101 letters give TooLong, not NotANumber.
    EXPECT_EQ(ReadFloat(std::string(1101, 'x'), Double, Rne).error, FloatReadError::TooLong);
}

// The exact text of (2^52 − 2 + ¾)·2^−1074, just above the midpoint between the two greatest
// subnormals, must round up.
TEST(FloatReaderTest, LongSubnormalTextsRoundCorrectly) {
    mpz_t number;
    mpz_init_set_ui(number, 1);
    mpz_mul_2exp(number, number, 54);
    mpz_sub_ui(number, number, 5);  // (2^52 − 2 + ¾) × 4
    mpz_t five;
    mpz_init(five);
    mpz_ui_pow_ui(five, 5, 1076);
    mpz_mul(number, number, five);  // times 2^−1076 = 5^1076 / 10^1076
    // mpz_sizeinbase may exceed the true digit count by one, and mpz_get_str adds a terminating
    // null. The string is made large enough for both and then cut at the first null.
    std::string digits(mpz_sizeinbase(number, 10) + 1, '\0');
    mpz_get_str(digits.data(), 10, number);
    digits.resize(digits.find('\0'));
    mpz_clear(number);
    mpz_clear(five);
    // The zeros bring the digits to 1076 decimal places. With 769 digits that is 307 zeros and
    // 1078 characters, so the cut to 1100 below removes nothing.
    const std::string text = "0." + std::string(1076 - digits.size(), '0') + digits;
    for (const auto& [mode, bits] :
         {std::pair{Rne, 0x000FFFFFFFFFFFFFu}, std::pair{RoundingMode::TowardZero, 0x000FFFFFFFFFFFFEu},
          std::pair{RoundingMode::Upward, 0x000FFFFFFFFFFFFFu}}) {
        const FloatReading reading = ReadFloat(text.substr(0, 1100), Double, mode);
        EXPECT_EQ(reading.error, FloatReadError::None);
        EXPECT_EQ(BitsText(Double, reading.result.bits), BitsText(Double, bits)) << RoundingModeToken(mode);
        // The result is subnormal and not exact in each of the three modes, so both flags are due
        // even where the value is rounded up.
        EXPECT_EQ(reading.result.flags, FlagInexact | FlagUnderflow);
    }
    // The same value written with an exponent, 775 characters long.
    const std::string scientific =
        digits.substr(0, 1) + "." + digits.substr(1) + "e-" + std::to_string(1076 - digits.size() + 1);
    EXPECT_EQ(scientific.size(), 775u);
    EXPECT_EQ(ReadFloat(scientific, Double, Rne).result.bits, 0x000FFFFFFFFFFFFFu);
}

TEST(FloatReaderTest, ExactZerosRaiseNothingAndLongZerosStillRound) {
    // Comparing the whole result shows that an exact zero raises neither inexact nor underflow.
    EXPECT_EQ(ReadFloat("0.0000", Double, Rne).result, (FloatResult{0}));
    EXPECT_EQ(ReadFloat("0x0.0p-5", Double, Rne).result, (FloatResult{0}));
    // A long run of digits past the 19th still decides a tie.
    EXPECT_EQ(ReadFloat("9007199254740993", Double, Rne).result, (FloatResult{0x4340000000000000, FlagInexact}));
    // 9007199254740993 is 2^53 + 1, halfway between two doubles, and alone goes to the even 2^53.
    // The distant 1 lifts it above the tie, so it must round to 2^53 + 2. The hexadecimal text
    // below repeats the case.
    EXPECT_EQ(ReadFloat("9007199254740993.00000000000000000000001", Double, Rne).result,
              (FloatResult{0x4340000000000001, FlagInexact}));
    EXPECT_EQ(ReadFloat("0x20000000000001.00000000000000000001", Double, Rne).result,
              (FloatResult{0x4340000000000001, FlagInexact}));
}

}  // namespace
}  // namespace bexaro::core
