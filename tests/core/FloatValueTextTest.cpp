// The value text written into a buffer against ValueText, for random patterns of every kind in
// the machine's formats and in others, and for the notation's edges: the last positional
// exponents and the first with an exponent, padding zeros, one digit and seventeen.
#include "core/FloatReader.h"
#include "core/FloatText.h"
#include "core/FloatValueText.h"

#include "FloatOperandGenerator.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace bexaro::core {
namespace {

void ExpectSameText(FloatFormat format, uint64_t bits) {
    char buffer[kMaxValueTextLength + 8];
    const std::size_t size = WriteValueText(format, bits, buffer);
    EXPECT_EQ(std::string_view(buffer, size), ValueText(format, bits))
        << FloatFormatToken(format) << " " << BitsText(format, bits);
}

TEST(FloatValueTextTest, WritesWhatValueTextGives) {
    for (const FloatFormat format : {Double, Single, Half, E4M3, FloatFormat{11, 51}}) {
        FloatOperandGenerator operands(format, 99);
        for (int i = 0; i < 100'000; ++i) ExpectSameText(format, operands.Next());
    }
}

TEST(FloatValueTextTest, TheNotationsEdges) {
    const char* const texts[] = {
        "1e-5",
        "1.5e-5",
        "9.999999999999999e-6",
        "1e-6",
        "0.000123456789012345",
        "1e15",
        "1.5e15",
        "999999999999999.9",
        "1e16",
        "1.2345678901234567e16",
        "123",
        "100",
        "120000",
        "1e21",
        "5e-324",
        "1.7976931348623157e308",
        "2.2250738585072014e-308",
        "0.1",
        "0.30000000000000004",
        "-2.5",
        "-1e-300",
    };
    for (const char* text : texts) {
        for (const FloatFormat format : {Double, Single}) {
            ExpectSameText(format, ReadFloat(text, format, RoundingMode::NearestEven, true).result.bits);
        }
    }
    // The longest texts: a sign, seventeen digits and "0.0000" or an exponent of three digits.
    for (const char* text : {"-0.000012345678901234567", "-1.2345678901234567e-300"}) {
        char buffer[kMaxValueTextLength + 8];
        const uint64_t bits = ReadFloat(text, Double, RoundingMode::NearestEven, true).result.bits;
        EXPECT_EQ(WriteValueText(Double, bits, buffer), kMaxValueTextLength) << text;
    }
}

}  // namespace
}  // namespace bexaro::core
