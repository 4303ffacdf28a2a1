// The float engine on the worked examples a user meets first: each row is a step (a reading, an
// operation or a conversion) with the pattern, flags and value text it must give, and the texts
// of a few values in every notation.
#include "core/FloatOperations.h"
#include "core/FloatReader.h"
#include "core/FloatText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace bexaro::core {
namespace {

// Feeds readings, arithmetic, roundings and conversions to the float engine and compares bit
// patterns, flags and printed texts with literal tables. A Step row goes through Apply, which
// turns its operands into patterns with Operand and picks the engine function by the row's
// operation character; the result is then printed back with ValueText. The other tests call the
// engine directly for conversions, texts, fields and tokens. Patterns travel as uint64_t with the
// format beside them, so a pattern means nothing without its format.
constexpr RoundingMode Rne = RoundingMode::NearestEven;
constexpr FloatFlags None = 0;
constexpr FloatFlags Inexact = FlagInexact;
constexpr FloatFlags OverflowInexact = FlagOverflow | FlagInexact;

// "bits:HEX" is a pattern, anything else a text read in the row's format and mode.
uint64_t Operand(FloatFormat format, RoundingMode mode, const std::string& text) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test
    // that does not scan the rest.
    if (text.rfind("bits:", 0) == 0) {
        return std::stoull(text.substr(5), nullptr, 16);
    }
    const FloatReading reading = ReadFloat(text, format, mode, true);
    // EXPECT and not ASSERT, because the fatal form can be used only in functions that return
    // void. After a failed reading the row goes on with whatever bits came back.
    EXPECT_EQ(reading.error, FloatReadError::None) << text;
    // Only the bits are passed on. The inexact flag raised by reading 0.1 is dropped here, so the
    // flags of a step are those of its operation alone.
    return reading.result.bits;
}

// One row of the step table. The same mode serves for reading the operands and for the operation,
// and b is an empty string when the operation takes one operand.
struct Step {
    const char* format;
    RoundingMode mode;
    char operation;  // + - * / on a and b; s sqrt, r rint, u nextup, d nextdown, = a alone
    const char* a;
    const char* b;
    uint64_t bits;
    FloatFlags flags;
    const char* value;
};

// Hides gtest-free dispatch behind one call: the table names an operation by a character, and the
// order of the checks below decides which operands are read.
FloatResult Apply(const Step& step) {
    const FloatFormat format = *ParseFloatFormat(step.format);
    const uint64_t a = Operand(format, step.mode, step.a);
    if (step.operation == '=') {
        // A text is read a second time, because Operand has dropped the flags and they are what
        // such a row checks. A pattern involves no reading, so it becomes a result with the
        // default flags. The first letter is enough to tell them apart, as no text in the table
        // starts with b.
        return step.a[0] == 'b' ? FloatResult{a} : ReadFloat(step.a, format, step.mode, true).result;
    }
    // Operations on one operand return before b is read, since their rows leave it empty. NextUp
    // and NextDown take no rounding mode: the neighbour of a value does not depend on one.
    switch (step.operation) {
    case 's': return SquareRoot(format, step.mode, a);
    case 'r': return RoundToIntegral(format, step.mode, a);
    case 'u': return NextUp(format, a);
    case 'd': return NextDown(format, a);
    default: break;
    }
    const uint64_t b = Operand(format, step.mode, step.b);
    // Division is the default, so a new operation character needs its own case here or above, or
    // its rows would divide.
    switch (step.operation) {
    case '+': return Add(format, step.mode, a, b);
    case '-': return Subtract(format, step.mode, a, b);
    case '*': return Multiply(format, step.mode, a, b);
    default: return Divide(format, step.mode, a, b);
    }
}

TEST(FloatExamplesTest, StepsGiveTheirPatternFlagsAndValue) {
    // The rows at the top of a range turn on the midpoint to the next step. In f16 that step after
    // 65504 is 65536 with the midpoint 65520: adding 8 stays below it, while adding 16 hits it and
    // the tie goes to the even side, infinity. In e4m3 the midpoint after 448 is 464, and there
    // the even side is 448 itself. Adding 32 passes it and gives NaN, as the format has no
    // infinity.
    const Step steps[] = {
        {"f32", Rne, '=', "0.1", "", 0x3DCCCCCD, Inexact, "0.1"},
        {"bf16", Rne, '=', "3.14159", "", 0x4049, Inexact, "3.14"},
        {"f64", Rne, '+', "0.1", "0.2", 0x3FD3333333333334, Inexact, "0.30000000000000004"},
        {"f16", Rne, '+', "65504", "8", 0x7BFF, Inexact, "65500"},
        {"f16", RoundingMode::Upward, '+', "65504", "8", 0x7C00, OverflowInexact, "inf"},
        {"f16", Rne, '+', "65504", "16", 0x7C00, OverflowInexact, "inf"},
        {"f32", Rne, '/', "1", "0", 0x7F800000, FlagDivideByZero, "inf"},
        {"f32", Rne, '/', "0", "0", 0xFFC00000, FlagInvalid, "-nan"},
        {"f32", Rne, 's', "-1", "", 0xFFC00000, FlagInvalid, "-nan"},
        {"e4m3", Rne, '+', "448", "32", 0x7F, OverflowInexact, "nan"},
        {"e4m3", RoundingMode::TowardZero, '+', "448", "32", 0x7E, OverflowInexact, "450"},
        {"e4m3", Rne, '+', "448", "16", 0x7E, Inexact, "450"},
        {"f32", Rne, '=', "bits:00000001", "", 0x00000001, None, "1e-45"},
        {"f32", Rne, '+', "bits:7F800001", "1", 0x7FC00001, FlagInvalid, "nan"},
        {"f32", Rne, '-', "1", "1", 0x00000000, None, "0"},
        {"f32", RoundingMode::Downward, '-', "1", "1", 0x80000000, None, "-0"},
        {"f64", Rne, '*', "1e308", "10", 0x7FF0000000000000, OverflowInexact, "inf"},
        {"f32", Rne, 'r', "2.5", "", 0x40000000, Inexact, "2"},
        {"f32", RoundingMode::NearestAway, 'r', "2.5", "", 0x40400000, Inexact, "3"},
        {"f32", Rne, 'r', "-0.4", "", 0x80000000, Inexact, "-0"},
        {"f32", Rne, 'u', "0", "", 0x00000001, None, "1e-45"},
        {"f32", Rne, '=', "1.5e3", "", 0x44BB8000, None, "1500"},
        {"f32", RoundingMode::Downward, '=', "-0.1", "", 0xBDCCCCCD, Inexact, "-0.1"},
        {"f32", Rne, '=', "-0", "", 0x80000000, None, "-0"},
        // nextup and nextdown at the ends of the range and around zero
        {"f32", Rne, 'u', "-0", "", 0x00000001, None, "1e-45"},
        {"f32", Rne, 'u', "bits:80000001", "", 0x80000000, None, "-0"},
        {"f32", Rne, 'u', "bits:7F7FFFFF", "", 0x7F800000, None, "inf"},
        {"f32", Rne, 'u', "-inf", "", 0xFF7FFFFF, None, "-3.4028235e+38"},
        {"f32", Rne, 'd', "0", "", 0x80000001, None, "-1e-45"},
        {"f32", Rne, 'u', "bits:7F800001", "", 0x7FC00001, FlagInvalid, "nan"},
        {"e4m3", Rne, 'u', "448", "", 0x7F, None, "nan"},
        // rint into a format whose greatest value is no integer
        {"e2m5", Rne, 'r', "3.9", "", 0x60, OverflowInexact, "inf"},
        // readings of the words
        {"f32", Rne, '=', "nan", "", 0x7FC00000, None, "nan"},
        {"f32", Rne, '=', "snan", "", 0x7F800001, None, "snan"},
        {"e5m1", Rne, '=', "snan", "", 0x3F, None, "nan"},
        {"e4m3", Rne, '=', "inf", "", 0x7F, FlagInvalid, "nan"},
        {"e4m3", Rne, '=', "-snan", "", 0xFF, None, "-nan"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.format) + " " + step.a + " " + step.operation + " " + step.b);
        const FloatFormat format = *ParseFloatFormat(step.format);
        const FloatResult result = Apply(step);
        // Patterns are compared, not values, so that 0 and -0 are told apart and a NaN, which
        // equals nothing as a number, can be checked down to its payload.
        EXPECT_EQ(result.bits, step.bits);
        EXPECT_EQ(result.flags, step.flags);
        // Prints the pattern the engine returned in the row's format. The text is the short one:
        // 65504 in f16 appears as 65500.
        EXPECT_EQ(ValueText(format, result.bits), step.value);
    }
}

TEST(FloatExamplesTest, ConversionsKeepNaNPayloadsAndRound) {
    const FloatFormat f64 = Double;
    EXPECT_EQ(Convert(f64, Single, Rne, ReadFloat("0.1", f64, Rne).result.bits), (FloatResult{0x3DCCCCCD, Inexact}));
    // The payload moves to the top of the wider fraction: the three bits 111 become 700000 of 23
    // bits, which with the exponent gives 7FF00000. The NaN is already quiet, so no flag is
    // raised.
    EXPECT_EQ(Convert(E4M3, Single, Rne, 0x7F), (FloatResult{0x7FF00000, None}));
    // The payload bit is among the 13 low bits that half has no room for and is lost. The quiet
    // bit is set, giving 7E00, and the signaling input raises the invalid flag.
    EXPECT_EQ(Convert(Single, Half, Rne, 0x7F800001), (FloatResult{0x7E00, FlagInvalid}));
    // With no infinity in the target, minus infinity becomes a NaN that keeps the sign and raises
    // invalid, unlike the quiet NaN in the next row.
    EXPECT_EQ(Convert(Single, E4M3, Rne, 0xFF800000), (FloatResult{0xFF, FlagInvalid}));
    EXPECT_EQ(Convert(Single, E4M3, Rne, 0x7FC00000), (FloatResult{0x7F, None}));
    EXPECT_EQ(Convert(Single, Double, Rne, 0xFFC00001), (FloatResult{0xFFF8000020000000, None}));
    // f16(0.1) on a single-precision page
    const uint64_t tenth = ReadFloat("0.1", Single, Rne).result.bits;
    // Narrowing to half rounds, and widening back to single is exact, so the text below shows the
    // rounding error of half alone.
    const uint64_t half = Convert(Single, Half, Rne, tenth).bits;
    EXPECT_EQ(ExactText(Single, Convert(Half, Single, Rne, half).bits), "0.0999755859375");
}

// One value with each of its printed forms. A null exact text means that form is not checked for
// the row.
struct Texts {
    const char* format;
    uint64_t bits;
    const char* value;
    const char* exact;
    const char* hexfloat;
    const char* bitsText;
    const char* fraction;
    const char* className;
};

// The hexadecimal forms differ in alignment. For 3DCCCCCD the 23 fraction bits read as a number
// are 4CCCCD, but after the point of a hex float they start at the top of a digit, which shifts
// them by one bit to 99999a. Subnormals keep a leading 0 and the least exponent: pattern 01 in
// e5m2 is a quarter of 2^-14, written 0x0.4p-14.
TEST(FloatExamplesTest, EveryTextOfAValue) {
    const Texts rows[] = {
        {"f32", 0x3DCCCCCD, "0.1", "0.100000001490116119384765625", "0x1.99999ap-4", "3DCCCCCD", "4CCCCD", "normal"},
        {"f32", 0x3727C5AC, "0.00001", "9.99999974737875163555145263671875e-6", "0x1.4f8b58p-17", "3727C5AC", "27C5AC",
         "normal"},
        {"f32", 0x3F800000, "1", "1", "0x1p+0", "3F800000", "000000", "normal"},
        {"f32", 0x00000001, "1e-45",
         "1.40129846432481707092372958328991613128026194187651577175706828388979108268586060148663818836212158203125e-"
         "45",
         "0x0.000002p-126", "00000001", "000001", "subnormal"},
        {"f32", 0x7F7FFFFF, "3.4028235e+38", "3.4028234663852885981170418348451692544e+38", "0x1.fffffep+127",
         "7F7FFFFF", "7FFFFF", "normal"},
        {"f32", 0x42F68000, "123.25", "123.25", "0x1.edp+6", "42F68000", "768000", "normal"},
        {"f32", 0x80000000, "-0", "-0", "-0x0p+0", "80000000", "000000", "zero"},
        {"f32", 0xFF800000, "-inf", "-inf", "-inf", "FF800000", "000000", "infinity"},
        {"f32", 0x7F800001, "snan", "snan", "snan", "7F800001", "000001", "snan"},
        {"f32", 0xFFC00000, "-nan", "-nan", "-nan", "FFC00000", "400000", "nan"},
        {"f64", 0x3FD3333333333334, "0.30000000000000004", "0.3000000000000000444089209850062616169452667236328125",
         "0x1.3333333333334p-2", "3FD3333333333334", "3333333333334", "normal"},
        {"f64", 0x43F0000000000000, "1.8446744073709552e+19", "1.8446744073709551616e+19", "0x1p+64",
         "43F0000000000000", "0000000000000", "normal"},
        {"f64", 0x4341C37937E08000, "1e+16", "1e+16", "0x1.1c37937e08p+53", "4341C37937E08000", "1C37937E08000",
         "normal"},
        {"f64", 0x430C6BF526340000, "1000000000000000", "1000000000000000", "0x1.c6bf52634p+49", "430C6BF526340000",
         "C6BF526340000", "normal"},
        {"f64", 0x00000000000000001, "5e-324", nullptr, "0x0.0000000000001p-1022", "0000000000000001", "0000000000001",
         "subnormal"},
        {"f64", 0x3E8421F5F40D8376, "1.5e-7",
         "1.4999999999999999321221677388293880284209080855362117290496826171875e-7", "0x1.421f5f40d8376p-23",
         "3E8421F5F40D8376", "421F5F40D8376", "normal"},
        {"f16", 0x7BFF, "65500", "65504", "0x1.ffcp+15", "7BFF", "3FF", "normal"},
        {"bf16", 0x4049, "3.14", "3.140625", "0x1.92p+1", "4049", "49", "normal"},
        {"e4m3", 0x7E, "450", "448", "0x1.cp+8", "7E", "6", "normal"},
        {"e4m3", 0x7F, "nan", "nan", "nan", "7F", "7", "nan"},
        {"e5m2", 0x01, "0.00002", "0.0000152587890625", "0x0.4p-14", "01", "1", "subnormal"},
        // a bias of 1 and a 12-bit layout
        {"e2m3", 0x01, "0.1", "0.125", "0x0.2p+0", "01", "1", "subnormal"},
        {"e5m6", 0x3C0, "1", "1", "0x1p+0", "3C0", "00", "normal"},
    };
    for (const Texts& row : rows) {
        SCOPED_TRACE(std::string(row.format) + " " + row.bitsText);
        const FloatFormat format = *ParseFloatFormat(row.format);
        EXPECT_EQ(ValueText(format, row.bits), row.value);
        if (row.exact != nullptr) {
            EXPECT_EQ(ExactText(format, row.bits), row.exact);
        }
        EXPECT_EQ(HexFloatText(format, row.bits), row.hexfloat);
        EXPECT_EQ(BitsText(format, row.bits), row.bitsText);
        EXPECT_EQ(FractionText(format, row.bits), row.fraction);
        EXPECT_EQ(ClassName(Classify(format, row.bits)), row.className);
    }
}

// The pattern is the greatest subnormal double. The length is 767 digits, one point and the five
// characters of the exponent, e-308, which is why the e is expected five places from the end.
// Reading the text back must give the same pattern with no inexact flag, so no digit may be
// ignored.
TEST(FloatExamplesTest, TheLongestExactDoubleHas767Digits) {
    const std::string exact = ExactText(Double, 0x000FFFFFFFFFFFFF);
    EXPECT_EQ(exact.find_first_of("e"), exact.size() - 5);
    EXPECT_EQ(exact.size(), 767 + 1 + 5);
    EXPECT_EQ(ReadFloat(exact, Double, Rne).result, (FloatResult{0x000FFFFFFFFFFFFF, None}));
}

TEST(FloatExamplesTest, FieldsAndUnbiasedExponents) {
    const struct {
        FloatFormat format;
        uint64_t bits;
        bool sign;
        unsigned exponent;
        uint64_t fraction;
        // Empty for zeros, infinities and NaNs, which have no exponent of their own. A subnormal
        // has the least normal one: in single 1 - 127 = -126, although its field holds 0.
        std::optional<int> unbiased;
    } rows[] = {
        {Double, 0x3FD3333333333334, false, 1021, 0x3333333333334, -2},
        {Single, 0x80000001, true, 0, 1, -126},
        {Single, 0xFF800000, true, 255, 0, std::nullopt},
        {Single, 0x00000000, false, 0, 0, std::nullopt},
        {E4M3, 0x7E, false, 15, 6, 8},
        {E4M3, 0xFF, true, 15, 7, std::nullopt},
        {FloatFormat{2, 5}, 0x01, false, 0, 1, 0},
    };
    // In E4M3 the highest exponent field still holds finite values, so 7E gives 15 - 7 = 8, and
    // only the fraction 7 beside it is a NaN.
    for (const auto& row : rows) {
        const FloatFields fields = Fields(row.format, row.bits);
        EXPECT_EQ(fields.sign, row.sign) << row.bits;
        EXPECT_EQ(fields.exponent, row.exponent) << row.bits;
        EXPECT_EQ(fields.fraction, row.fraction) << row.bits;
        EXPECT_EQ(UnbiasedExponent(row.format, row.bits), row.unbiased) << row.bits;
    }
}

// Zeros, infinity and NaN must all yield the single digit 0 rather than an empty string. The two
// shortest-digit functions and the exact one have to agree on this.
TEST(FloatExamplesTest, DigitsOfValuesWithoutDigits) {
    for (uint64_t bits : {0x00000000u, 0x80000000u, 0x7F800000u, 0xFFC00000u}) {
        for (FloatFormat format : {Single, Half}) {
            EXPECT_EQ(ShortestDigits(format, bits).digits, "0");
            EXPECT_EQ(ShortestDigitsSlowly(format, bits).digits, "0");
            EXPECT_EQ(ExactDigits(format, bits).digits, "0");
        }
    }
}

TEST(FloatExamplesTest, FormatsAndModesByToken) {
    EXPECT_EQ(ParseFloatFormat("e5m10"), Half);
    EXPECT_EQ(ParseFloatFormat("e8m7"), BFloat16);
    EXPECT_EQ(ParseFloatFormat("e8m23"), Single);
    EXPECT_EQ(ParseFloatFormat("e11m52"), Double);
    EXPECT_EQ(ParseFloatFormat("e4m3"), E4M3);
    EXPECT_EQ(ParseFloatFormat("e3m4"), (FloatFormat{3, 4}));
    // The refused tokens mark the limits: an exponent of 1 or 12 bits and a fraction of 0 or 53
    // bits fall just outside what is accepted. Capitals, leading zeros, missing widths and
    // trailing characters are refused as well.
    for (const char* unknown : {"F32", "e05m2", "e1m3", "e12m2", "e4m0", "e11m53", "e4m", "em3", "f8", "e4m3x", ""}) {
        EXPECT_FALSE(ParseFloatFormat(unknown)) << unknown;
    }
    // A format with a name of its own prints as that name and not as e11m52, though both spellings
    // parse to it.
    EXPECT_EQ(FloatFormatToken(FloatFormat{11, 52}), "f64");
    EXPECT_EQ(FloatFormatToken(FloatFormat{3, 4}), "e3m4");
    EXPECT_EQ(ParseRoundingMode("rna"), RoundingMode::NearestAway);
    EXPECT_EQ(RoundingModeToken(RoundingMode::Downward), "rdn");
    EXPECT_FALSE(ParseRoundingMode("RNE"));
}

}  // namespace
}  // namespace bexaro::core
