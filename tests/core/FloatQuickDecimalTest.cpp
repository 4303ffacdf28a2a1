// The quick decimal reader against ReadFloat: the same pattern and flags in every format and mode
// for the texts it takes (ties, exact values, the ends of the range, the table's edges, long
// mantissas with zeros to drop) and for random ones; what it leaves to ReadFloat; and the quick
// rounding to double against Round.
#include "core/FloatQuickDecimal.h"
#include "core/FloatReader.h"
#include "core/FloatRounding.h"
#include "core/FloatText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>

namespace bexaro::core {
namespace {

// Sends a text down two paths, ReadQuickDecimal followed by Round on one side and ReadFloat on the
// other, and compares patterns and flags across eight formats and five modes. The fixed list
// demands that its texts be taken, while the random test counts the taken ones and sets a floor,
// so agreement cannot be reached by refusing work. Further tests pin down where the reader stops
// or declines, and compare RoundToNormalDouble with Round on values built directly. The generators
// have constant seeds, so a failure repeats on the next run.
constexpr FloatFormat kFormats[] = {Double, Single, Half, BFloat16, E4M3, E5M2, FloatFormat{11, 40}, FloatFormat{2, 1}};
constexpr RoundingMode kModes[] = {RoundingMode::NearestEven, RoundingMode::NearestAway, RoundingMode::TowardZero,
                                   RoundingMode::Upward, RoundingMode::Downward};

// Whether the quick reader took the whole text; if so, it must round as ReadFloat reads.
bool ExpectSameAsReadFloat(const std::string& text) {
    std::size_t end = 0;
    const std::optional<ExactValue> value = ReadQuickDecimal(text, 0, end);
    // A prefix does not count: from "1.5.3" the reader takes 1.5 and stops at 3, which is not the
    // text ReadFloat would be given. Returning false is no failure here; the caller decides
    // whether refusal matters.
    if (!value || end != text.size()) return false;
    for (const FloatFormat format : kFormats) {
        for (const RoundingMode mode : kModes) {
            const FloatResult quick = Round(format, mode, *value);
            const FloatReading reading = ReadFloat(text, format, mode);
            EXPECT_EQ(reading.error, FloatReadError::None) << text;
            EXPECT_EQ(BitsText(format, quick.bits), BitsText(format, reading.result.bits))
                << text << " in " << FloatFormatToken(format) << " " << RoundingModeToken(mode);
            EXPECT_EQ(int{quick.flags}, int{reading.result.flags})
                << text << " in " << FloatFormatToken(format) << " " << RoundingModeToken(mode);
        }
    }
    return true;
}

TEST(FloatQuickDecimalTest, ReadsAsReadFloatDoes) {
    // 9007199254740993 is 2^53 + 1, a tie in double between 2^53 and 2^53 + 2;
    // 7450580596923828125e-27 is 5^27 / 10^27, exactly 2^-27. Long runs of zeros before or after
    // the digits must not make the reader refuse a text.
    const char* const texts[] = {
        "0",
        "0.0",
        "000.000e99",
        ".5",
        "5.",
        "0.5",
        "2.25",
        "1.125e-3",
        "0.1",
        "0.3",
        "1e22",
        "1e23",
        "9007199254740993",
        "9007199254740992",
        "9007199254740995",
        "9999999999999999999",
        "999999999999999999.9",
        "4.9e-324",
        "2.4703282292062327e-324",
        "2.4703282292062328e-324",
        "5e-324",
        "1.7976931348623157e308",
        "1.7976931348623158e308",
        "1.7976931348623159e308",
        "2.2250738585072014e-308",
        "2.2250738585072011e-308",
        "1e-342",
        "9999999999999999999e-342",
        "1e308",
        "65504",
        "65520",
        "448",
        "464",
        "480",
        "3.4028235e38",
        "3.4028236e38",
        "1.4e-45",
        "7e-46",
        "1e27",
        "1e28",
        "1e55",
        "1e56",
        "7450580596923828125e-27",
        "1490116119384765625e-27",
        "2.98023223876953125E-8",
        "1E+5",
        "1e-0",
        "0000000000000000000000001.5",
        "1.00000000000000000000000000",
        "100000000000000000000000000",
        "0.000000000000000000000000123",
        "123456789.0000000000000000e-5",
        "1e0000000000000000003",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(ExpectSameAsReadFloat(text));
    }
}

TEST(FloatQuickDecimalTest, RandomTextsReadAsReadFloatDoes) {
    std::mt19937_64 random(20261101);
    const auto below = [&](unsigned bound) { return static_cast<unsigned>(random() % bound); };
    int taken = 0;
    for (int i = 0; i < 20'000; ++i) {
        std::string text;
        const unsigned digits = 1 + below(20);
        for (unsigned d = 0; d < digits; ++d) text += static_cast<char>('0' + (d == 0 ? 1 + below(9) : below(10)));
        if (below(4) == 0) text.append(below(6), '0');
        if (below(2) == 0) {
            // The point may land at either end, giving ".12" or "12."; there is at least one
            // digit, so a lone "." cannot arise.
            const std::size_t at = below(static_cast<unsigned>(text.size()) + 1);
            text = text.substr(0, at) + "." + text.substr(at);
        }
        if (below(3) != 0) {
            // About half the exponents lie in -30..30, the rest in -360..340, which runs past both
            // ends of what the reader takes: 1e-343 and 1e309 are left to ReadFloat in the next
            // test.
            const int exponent = below(2) == 0 ? static_cast<int>(below(61)) - 30 : static_cast<int>(below(701)) - 360;
            text += below(2) == 0 ? 'e' : 'E';
            text += std::to_string(exponent);
        }
        SCOPED_TRACE(text);
        taken += ExpectSameAsReadFloat(text) ? 1 : 0;
    }
    EXPECT_GT(taken, 15'000);
}

TEST(FloatQuickDecimalTest, WhereANumberStopsAndWhatItLeaves) {
    const struct {
        const char* text;
        std::optional<std::size_t> end;  // nothing: left to ReadFloat
    } rows[] = {
        {"1.5+2", 3},
        {"2e5*3", 3},
        {"2e-5)", 4},
        {"1.5.3", 3},
        {"1_000", 1},
        {"1e5e3", 3},
        {"0x10", 1},
        {"1e", {}},
        {"1e+", {}},
        {"1e-x", {}},
        {".", {}},
        {".e5", {}},
        {"e5", {}},
        {"1e309", {}},
        {"1e-343", {}},
        {"12345678901234567891", {}},
        {"1e12345678901234567890", {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        std::size_t end = 0;
        const std::optional<ExactValue> value = ReadQuickDecimal(row.text, 0, end);
        EXPECT_EQ(value.has_value(), row.end.has_value());
        if (value && row.end) {
            EXPECT_EQ(end, *row.end);
        }
    }
    std::size_t end = 0;
    // The end is an index into the whole text, not a length: 31.25 fills places 4 to 8, so it is
    // 9.
    EXPECT_TRUE(ReadQuickDecimal("2 + 31.25", 4, end));
    EXPECT_EQ(end, 9u);
}

TEST(FloatQuickDecimalTest, QuickDoubleRoundingAgreesWithRound) {
    std::mt19937_64 random(7);
    int answered = 0;
    for (int i = 0; i < 200'000; ++i) {
        ExactValue value{(random() & 1) != 0, 0, static_cast<int>(random() % 2300) - 1200, (random() & 1) != 0};
        switch (random() % 3) {
        case 0: value.significand = random() | uint64_t{1} << 63; break;
        case 1: value.significand = (UInt128{random() >> (random() % 64)} << 64) | random(); break;
        default:  // Ties and near-ties at double's precision.
            // Fifty-three bits with the top one set, then eleven more holding 1024 or 1023 of
            // 2048: exactly half a unit in the last place, or just under. A sticky bit on top of
            // 1024 turns the tie into slightly more than half.
            value.significand = ((random() >> 11 | uint64_t{1} << 52) << 11) | ((uint64_t{1} << 10) - (random() % 2));
            break;
        }
        // Sticky stays only beside a significand of at least 64 bits, where the lost part lies
        // well below the 53 bits double keeps.
        if (value.significand >> 64 == 0 && (value.significand >> 63 == 0)) value.sticky = false;
        const std::optional<FloatResult> quick = RoundToNormalDouble(value);
        if (!quick) continue;
        ++answered;
        const FloatResult rounded = Round(Double, RoundingMode::NearestEven, value);
        ASSERT_EQ(BitsText(Double, quick->bits), BitsText(Double, rounded.bits)) << i;
        ASSERT_EQ(int{quick->flags}, int{rounded.flags}) << i;
    }
    EXPECT_GT(answered, 100'000);
    // Zero has no leading bit to normalize. The value is significand × 2^exponent, so the two
    // checks after this one subtract 63 to cancel the 2^63 in the significand.
    EXPECT_FALSE(RoundToNormalDouble({false, 0, 0}));
    EXPECT_FALSE(RoundToNormalDouble({false, uint64_t{1} << 63, 1024 - 63}));   // 2^1024 overflows
    EXPECT_FALSE(RoundToNormalDouble({false, uint64_t{1} << 63, -1023 - 63}));  // below the normal range
}

}  // namespace
}  // namespace bexaro::core
