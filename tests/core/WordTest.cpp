// Checks the word's bit arithmetic: masks, the sign bit, reading as signed, and changing the
// word size, at every size.
#include "core/Word.h"

#include "support/WordNames.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>

namespace bexaro::core {
namespace {

using namespace bexaro::core::word_names;

constexpr Signedness kSigned = Signedness::Signed;
constexpr Signedness kUnsigned = Signedness::Unsigned;
constexpr uint64_t kAllOnes = std::numeric_limits<uint64_t>::max();
constexpr WordSize kW1 = *WordSizeOfBits(1);
constexpr WordSize kW12 = *WordSizeOfBits(12);
constexpr WordSize kW63 = *WordSizeOfBits(63);

// The basics are constexpr, so the page can build tables from them at compile time.
static_assert(Bits(kW8) == 8 && Bits(kW16) == 16 && Bits(kW32) == 32 && Bits(kW64) == 64);
static_assert(RadixValue(Radix::Hexadecimal) == 16 && RadixValue(Radix::Decimal) == 10 &&
              RadixValue(Radix::Octal) == 8 && RadixValue(Radix::Binary) == 2);
static_assert(Resize(0xFFFF, kW16, kW32, kSigned) == 0xFFFF'FFFF);

TEST(Word, EveryWholeNumberOfBitsFromOneToSixtyFourIsAWordSize) {
    for (unsigned bits = 0; bits <= 70; ++bits) {
        SCOPED_TRACE(testing::Message() << bits << " bits");
        const std::optional<WordSize> size = WordSizeOfBits(bits);
        ASSERT_EQ(size.has_value(), bits >= 1 && bits <= 64);
        if (size) {
            EXPECT_EQ(Bits(*size), bits);
            EXPECT_EQ(HasWholeBytes(*size), bits % 8 == 0);
        }
    }
    EXPECT_EQ(WordSizeOfBits(8), WordSize::Bits8);
    EXPECT_EQ(WordSizeOfBits(64), WordSize::Bits64);
    EXPECT_EQ(WordSizeOfBits(256 + 8), std::nullopt);  // Not cut to a byte on the way.
}

struct MaskCase {
    WordSize size;
    uint64_t mask;
    uint64_t signMask;
    int64_t min;
    int64_t max;
};

TEST(Word, MasksAndSignedLimitsAtEverySize) {
    const MaskCase cases[] = {
        {kW8, 0xFF, 0x80, -128, 127},
        {kW12, 0xFFF, 0x800, -2048, 2047},
        {kW16, 0xFFFF, 0x8000, -32768, 32767},
        {kW32, 0xFFFF'FFFF, 0x8000'0000, INT32_MIN, INT32_MAX},
        {kW63, kAllOnes >> 1, 0x4000'0000'0000'0000, INT64_MIN / 2, INT64_MAX / 2},
        {kW64, kAllOnes, 0x8000'0000'0000'0000, INT64_MIN, INT64_MAX},
    };
    for (const MaskCase& c : cases) {
        SCOPED_TRACE(testing::Message() << Bits(c.size) << " bits");
        EXPECT_EQ(WordMask(c.size), c.mask);
        EXPECT_EQ(SignMask(c.size), c.signMask);
        EXPECT_EQ(AsSigned(SignedMinPattern(c.size), c.size), c.min);
        EXPECT_EQ(AsSigned(SignedMaxPattern(c.size), c.size), c.max);
        EXPECT_EQ(AsSigned(c.mask, c.size), -1);
        EXPECT_EQ(AsSigned(0, c.size), 0);
        EXPECT_EQ(AsSigned(1, c.size), 1);
        EXPECT_TRUE(SignBit(c.signMask, c.size));
        EXPECT_TRUE(SignBit(c.mask, c.size));
        EXPECT_FALSE(SignBit(c.signMask >> 1, c.size));
        EXPECT_FALSE(SignBit(c.mask >> 1, c.size));
    }
}

TEST(Word, OneBitHoldsZeroAndMinusOneWhenSigned) {
    EXPECT_EQ(WordMask(kW1), 1u);
    EXPECT_EQ(SignMask(kW1), 1u);
    EXPECT_EQ(AsSigned(1, kW1), -1);
    EXPECT_EQ(AsSigned(0, kW1), 0);
    EXPECT_EQ(AsSigned(0b10, kW1), 0);
    EXPECT_EQ(SignedMinPattern(kW1), 1u);
    EXPECT_EQ(SignedMaxPattern(kW1), 0u);
    EXPECT_TRUE(SignBit(1, kW1));
}

TEST(Word, SignBitAndSignedReadingLookOnlyAtTheWord) {
    // A bit above the word says nothing about the sign.
    EXPECT_FALSE(SignBit(0x100, kW8));
    EXPECT_EQ(AsSigned(0x17F, kW8), 127);
    EXPECT_EQ(AsSigned(0x1'0000'8000, kW16), -32768);
    EXPECT_EQ(AsSigned(0xFFFF'FFFF'0000'0001, kW32), 1);
}

struct ResizeCase {
    uint64_t pattern;
    WordSize from;
    WordSize to;
    Signedness signedness;
    uint64_t expected;
};

TEST(Word, ResizeNarrowsToTheLowBitsAndWidensKeepingTheValue) {
    const ResizeCase cases[] = {
        // Narrowing keeps the low bits whatever the signedness.
        {0x1234, kW16, kW8, kSigned, 0x34},
        {0x1234, kW16, kW8, kUnsigned, 0x34},
        {0x80, kW16, kW8, kSigned, 0x80},
        {0xFFFF'FFFF'8765'4321, kW64, kW32, kSigned, 0x8765'4321},
        {0xFFFF'FFFF'8765'4321, kW64, kW16, kUnsigned, 0x4321},
        {kAllOnes, kW64, kW8, kSigned, 0xFF},
        // Widening a negative word sign-extends in signed mode, zero-extends in unsigned mode.
        {0xFF, kW8, kW16, kSigned, 0xFFFF},
        {0xFF, kW8, kW16, kUnsigned, 0xFF},
        {0x80, kW8, kW64, kSigned, 0xFFFF'FFFF'FFFF'FF80},
        {0x80, kW8, kW64, kUnsigned, 0x80},
        {0x8000'0000, kW32, kW64, kSigned, 0xFFFF'FFFF'8000'0000},
        {0x8000'0000, kW32, kW64, kUnsigned, 0x8000'0000},
        // Positive words widen unchanged in both modes.
        {0x7F, kW8, kW64, kSigned, 0x7F},
        {0x7FFF, kW16, kW32, kSigned, 0x7FFF},
        {0, kW8, kW64, kSigned, 0},
        // The same size changes nothing but clearing bits above the word.
        {0xABCD, kW16, kW16, kSigned, 0xABCD},
        {0x1'ABCD, kW16, kW16, kUnsigned, 0xABCD},
        {kAllOnes, kW64, kW64, kSigned, kAllOnes},
        // One bit holds 0 and -1; widening -1 fills the word in signed mode.
        {0x1, kW1, kW8, kSigned, 0xFF},
        {0x1, kW1, kW64, kSigned, kAllOnes},
        {0x1, kW1, kW8, kUnsigned, 0x1},
        {0xFE, kW8, kW1, kSigned, 0},
        {0x800, kW12, kW16, kSigned, 0xF800},
        {0x800, kW12, kW16, kUnsigned, 0x800},
        {0xABCD, kW16, kW12, kSigned, 0xBCD},
    };
    for (const ResizeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << "0x" << c.pattern << std::dec << " from " << Bits(c.from)
                                        << " to " << Bits(c.to) << (c.signedness == kSigned ? " signed" : " unsigned"));
        EXPECT_EQ(Resize(c.pattern, c.from, c.to, c.signedness), c.expected);
    }
}

TEST(Word, NarrowingThenWideningFollowsThePageExamples) {
    // FFFF at 16 bits, then 8, then 32: signed keeps -1, unsigned keeps 255.
    const uint64_t signedEight = Resize(0xFFFF, kW16, kW8, kSigned);
    EXPECT_EQ(Resize(signedEight, kW8, kW32, kSigned), 0xFFFF'FFFF);
    const uint64_t unsignedEight = Resize(0xFFFF, kW16, kW8, kUnsigned);
    EXPECT_EQ(Resize(unsignedEight, kW8, kW32, kUnsigned), 0xFF);
}

// A narrower word changes the value when the number no longer fits it in the
// signedness; the same number in fewer bits, or a wider word, does not.
TEST(Word, ResizeChangesTheValueOnlyWhenTheNumberDoesNotFit) {
    struct Case {
        uint64_t pattern;
        WordSize from;
        WordSize to;
        Signedness signedness;
        bool changes;
    };
    const Case cases[] = {
        {0x12C, kW16, kW8, kSigned, true},    // 300
        {0xFFFF, kW16, kW8, kSigned, false},  // -1
        {0xFF80, kW16, kW8, kSigned, false},  // -128
        {0xFF7F, kW16, kW8, kSigned, true},   // -129
        {0x00FF, kW16, kW8, kSigned, true},   // 255 would read -1
        {0x00FF, kW16, kW8, kUnsigned, false},
        {0xFFFF, kW16, kW8, kUnsigned, true},
        {0x80, kW8, kW64, kSigned, false},  // widening keeps the value
        {0xFF, kW8, kW16, kUnsigned, false},
        {~uint64_t{0}, kW64, kW32, kSigned, false},
        {uint64_t{1} << 63, kW64, kW32, kUnsigned, true},
        {0x7F, kW8, kW8, kSigned, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.pattern << " from " << Bits(c.from) << " to " << Bits(c.to));
        EXPECT_EQ(ResizeChangesValue(c.pattern, c.from, c.to, c.signedness), c.changes);
    }
}

}  // namespace
}  // namespace bexaro::core
