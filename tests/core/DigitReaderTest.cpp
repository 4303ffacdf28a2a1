// Checks which characters are digits of which base, and that a number built digit by digit stops
// exactly at its limit, however close the limit is to 2^64 and however small it is.
#include "core/DigitReader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

namespace bexaro::core {
namespace {

constexpr uint64_t kMax = std::numeric_limits<uint64_t>::max();

static_assert(DigitValue(U'7') == 7u && DigitValue(U'c') == 12u && DigitValue(U'C') == 12u);
static_assert(!DigitValue(U'g').has_value() && !DigitValue(U'8', 8).has_value());

TEST(DigitReader, DigitsAreZeroToNineAndAToFInEitherCase) {
    for (char32_t c = 0; c < 0x3000; ++c) {
        std::optional<unsigned> want;
        if (c >= U'0' && c <= U'9') want = static_cast<unsigned>(c - U'0');
        if (c >= U'a' && c <= U'f') want = static_cast<unsigned>(c - U'a') + 10;
        if (c >= U'A' && c <= U'F') want = static_cast<unsigned>(c - U'A') + 10;
        ASSERT_EQ(DigitValue(c), want) << "U+" << std::hex << static_cast<uint32_t>(c);
    }
    // Look-alikes far from ASCII, whose low bits match a digit's.
    for (const char32_t c : {U'\uFF10', U'\uFF21', U'\U00010041', U'\U00010061', char32_t{0x110030}}) {
        EXPECT_EQ(DigitValue(c), std::nullopt) << "U+" << std::hex << static_cast<uint32_t>(c);
    }
}

TEST(DigitReader, ADigitBelongsToABaseWhenItIsBelowTheBase) {
    const struct {
        char32_t c;
        unsigned base;
        std::optional<unsigned> want;
    } cases[] = {
        {U'1', 2, 1},
        {U'2', 2, std::nullopt},
        {U'7', 8, 7},
        {U'8', 8, std::nullopt},
        {U'9', 10, 9},
        {U'a', 10, std::nullopt},
        {U'f', 16, 15},
        {U'F', 16, 15},
        {U'g', 16, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<char>(c.c) << " in base " << c.base);
        EXPECT_EQ(DigitValue(c.c, c.base), c.want);
    }
}

struct AppendCase {
    uint64_t value;
    unsigned digit;
    unsigned base;
    uint64_t limit;
    std::optional<uint64_t> want;
};

TEST(DigitReader, AppendingADigitStopsAtTheLimitWithoutWrapping) {
    const AppendCase cases[] = {
        {12, 7, 10, 127, 127},
        {12, 8, 10, 127, std::nullopt},
        {13, 0, 10, 127, std::nullopt},
        {1844674407370955161, 5, 10, kMax, kMax},
        {1844674407370955161, 6, 10, kMax, std::nullopt},
        {1844674407370955162, 0, 10, kMax, std::nullopt},  // Would wrap to 4.
        {0x0FFF'FFFF'FFFF'FFFF, 0xF, 16, kMax, kMax},
        {0x1000'0000'0000'0000, 0, 16, kMax, std::nullopt},  // Would wrap to 0.
        // A limit below the digit itself: one bit, or three bits in hex.
        {0, 1, 10, 1, 1},
        {0, 2, 10, 1, std::nullopt},
        {0, 1, 10, 0, std::nullopt},
        {0, 0, 10, 0, 0},
        {0, 9, 16, 7, std::nullopt},
    };
    for (const AppendCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " then " << c.digit << " in base " << c.base << " up to "
                                        << c.limit);
        EXPECT_EQ(AppendDigitWithin(c.value, c.digit, c.base, c.limit), c.want);
    }
}

uint64_t Read(DigitAccumulator accumulator, std::string_view digits, unsigned base, bool& tooBig) {
    for (const char c : digits) accumulator.Append(*DigitValue(static_cast<char32_t>(c), base));
    tooBig = accumulator.TooBig();
    return accumulator.Value();
}

TEST(DigitReader, TheAccumulatorRemembersPassingItsLimitAndStopsGrowing) {
    bool tooBig = false;
    EXPECT_EQ(Read(DigitAccumulator(10, 255), "255", 10, tooBig), 255u);
    EXPECT_FALSE(tooBig);
    EXPECT_EQ(Read(DigitAccumulator(10, 255), "256", 10, tooBig), 25u);
    EXPECT_TRUE(tooBig);
    // Digits after the limit, even zeros that would bring a wrapped value back in range, change nothing.
    EXPECT_EQ(Read(DigitAccumulator(16, kMax), "10000000000000000", 16, tooBig), 0x1000'0000'0000'0000u);
    EXPECT_TRUE(tooBig);
    EXPECT_EQ(Read(DigitAccumulator(2, 1), "0001", 2, tooBig), 1u);
    EXPECT_FALSE(tooBig);
    EXPECT_EQ(Read(DigitAccumulator(2, 1), "10", 2, tooBig), 1u);
    EXPECT_TRUE(tooBig);
}

}  // namespace
}  // namespace bexaro::core
