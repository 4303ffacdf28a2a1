// Checks each word operation's result and flags at the edges that matter, at every word size,
// and the pure arithmetic of the programmer page's worked examples.
#include "core/WordOperations.h"

#include "core/WordText.h"

#include "support/WordNames.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace bexaro::core {
namespace {

using namespace bexaro::core::word_names;

// Pins word operations to hand-worked rows, each giving a width, operands and the expected bits,
// with a mode and flags where they apply. Binary rows pass through Check; unary and function rows
// run in loops of their own. Those paths turn the result and the expectation into text with
// Describe before comparing, so a failure shows hexadecimal digits and flags. A few expectations
// are static_asserts, which fail the build and not a test run. The tests share constants and
// helpers but no mutable state, so they can run in any order.
constexpr uint64_t kMin64 = 0x8000'0000'0000'0000;
constexpr uint64_t kMax64 = 0x7FFF'FFFF'FFFF'FFFF;
// The all-ones word, which is -1 in signed rows and 2^64 - 1 in unsigned ones.
constexpr uint64_t kOnes64 = std::numeric_limits<uint64_t>::max();

using Op = BinaryOperation;
using F = WordFunction;

// Sizes without keys of their own: one bit, where the signed values are 0 and -1, and a word
// of one and a half bytes.
constexpr WordSize kW1 = *WordSizeOfBits(1);
// Dereferencing an empty optional is not allowed in a constant expression, so a width that
// WordSizeOfBits refused would stop the build here.
constexpr WordSize kW4 = *WordSizeOfBits(4);
constexpr WordSize kW12 = *WordSizeOfBits(12);

// The operations are constexpr, so a page can fold them at compile time.
static_assert(Apply(Op::Divide, 0x80, 0xFF, kW8, kS) == WordResult{0x80, false, true});
// The bit set at the bottom leaves the word on exactly the 32nd step, so the value is 0 and the
// carry is set. Constant evaluation also rejects undefined behaviour, such as a built-in shift by
// the full width of its type.
static_assert(Apply(Op::ShiftLeft, 1, 32, kW32, kS) == WordResult{0, true, false});
static_assert(!Apply(Op::Modulo, 1, 0, kW64, kU).has_value());

// The flags a case expects, written the way the page shows them.
enum Flags : uint8_t { kNone = 0, kC = 1, kV = 2, kCV = kC | kV };

// Splits the flag bits into the two booleans of WordResult: kCV is 3, so both tests succeed.
constexpr WordResult Result(uint64_t value, Flags flags) { return {value, (flags & kC) != 0, (flags & kV) != 0}; }

// Gives the value in hexadecimal and then one place per flag, with a dash for a clear one: 0x80
// with overflow alone reads "80 -V".
std::string Describe(const WordResult& r) {
    std::ostringstream out;
    out << std::hex << std::uppercase << r.value << (r.carry ? " C" : " -") << (r.overflow ? "V" : "-");
    return out.str();
}

// The fields follow reading order: width, mode, left operand, operation, right operand, then what
// should come out.
struct BinaryCase {
    WordSize size;
    Signedness signedness;
    uint64_t a;
    Op operation;
    uint64_t b;
    // Written as the pattern within the word even in signed rows, so -3 at 8 bits is 0xFD.
    uint64_t value;
    Flags flags;
};

// Runs one row that must have a result; division by zero is therefore tested with direct
// comparisons elsewhere.
void Check(const BinaryCase& c) {
    // The width is printed before std::hex takes effect. The operation number comes after it and
    // so appears in hexadecimal, like the operands.
    SCOPED_TRACE(testing::Message() << Bits(c.size) << (c.signedness == kS ? "-bit signed " : "-bit unsigned ")
                                    << std::hex << std::uppercase << c.a << " #" << static_cast<int>(c.operation) << " "
                                    << c.b);
    const std::optional<WordResult> got = Apply(c.operation, c.a, c.b, c.size, c.signedness);
    // A failed ASSERT returns from Check alone, which avoids dereferencing an empty optional below
    // while the caller's loop goes on to the next row.
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(Describe(*got), Describe(Result(c.value, c.flags)));
}

TEST(WordOperations, AddCarriesPastTheWordAndOverflowsPastItsSignedRange) {
    // The same sum can set different flags by mode. At 8 bits 0xFF + 1 carries in both, but
    // overflows just in unsigned mode, since signed it is -1 + 1 = 0. Conversely 0x7F + 1
    // overflows in signed mode alone, as 128 is past 127 but below 256. 0x80 + 0x80 is -256 signed
    // and 256 unsigned, so it sets both flags.
    const BinaryCase cases[] = {
        {kW8, kS, 2, Op::Add, 3, 5, kNone},
        {kW8, kU, 0xFF, Op::Add, 1, 0, kCV},
        {kW8, kS, 0xFF, Op::Add, 1, 0, kC},
        {kW8, kS, 0x7F, Op::Add, 1, 0x80, kV},
        {kW8, kU, 0x7F, Op::Add, 1, 0x80, kNone},
        {kW8, kS, 0x80, Op::Add, 0x80, 0, kCV},
        {kW8, kS, 0x80, Op::Add, 0x7F, 0xFF, kNone},
        {kW16, kS, 0x7FFF, Op::Add, 1, 0x8000, kV},
        {kW16, kU, 0xFFFF, Op::Add, 0xFFFF, 0xFFFE, kCV},
        {kW32, kS, 0x7FFF'FFFF, Op::Add, 1, 0x8000'0000, kV},
        {kW32, kU, 0xFFFF'FFFF, Op::Add, 1, 0, kCV},
        {kW32, kS, 0x8000'0000, Op::Add, 0xFFFF'FFFF, 0x7FFF'FFFF, kCV},
        {kW64, kU, kOnes64, Op::Add, 1, 0, kCV},
        {kW64, kS, kOnes64, Op::Add, 1, 0, kC},
        {kW64, kS, kMax64, Op::Add, 1, kMin64, kV},
        {kW64, kS, kOnes64, Op::Add, kOnes64, kOnes64 - 1, kC},
        {kW64, kS, kMin64, Op::Add, kMin64, 0, kCV},
        {kW64, kU, kMax64, Op::Add, kMax64, kOnes64 - 1, kNone},
    };
    for (const BinaryCase& c : cases) Check(c);
}

TEST(WordOperations, SubtractBorrowsWhenTheUnsignedRightIsLarger) {
    // The borrow compares patterns and the overflow compares values. For signed 0x7F - 0xFF, 127 <
    // 255 borrows, and 127 - (-1) = 128 does not fit, so both are set. For 0x80 - 1 there is no
    // borrow, but -129 is out of range.
    const BinaryCase cases[] = {
        {kW8, kS, 7, Op::Subtract, 5, 2, kNone},
        {kW8, kU, 0, Op::Subtract, 1, 0xFF, kCV},
        {kW8, kS, 0, Op::Subtract, 1, 0xFF, kC},
        {kW8, kS, 0x80, Op::Subtract, 1, 0x7F, kV},
        {kW8, kS, 0x7F, Op::Subtract, 0xFF, 0x80, kCV},
        {kW8, kU, 0xFF, Op::Subtract, 0xFF, 0, kNone},
        {kW16, kS, 0x8000, Op::Subtract, 1, 0x7FFF, kV},
        {kW32, kU, 0, Op::Subtract, 1, 0xFFFF'FFFF, kCV},
        {kW32, kS, 0, Op::Subtract, 0x8000'0000, 0x8000'0000, kCV},
        {kW64, kS, kMin64, Op::Subtract, 1, kMax64, kV},
        {kW64, kU, 0, Op::Subtract, kOnes64, 1, kCV},
        {kW64, kS, kMax64, Op::Subtract, kOnes64, kMin64, kCV},
        {kW64, kU, 5, Op::Subtract, 3, 2, kNone},
    };
    for (const BinaryCase& c : cases) Check(c);
}

TEST(WordOperations, MultiplyCarriesOnTheUnsignedProductAndOverflowsOnTheSignedOne) {
    // The carry follows the unsigned product even in signed rows: 0xFF × 0xFF is 65025, or 0xFE01,
    // so the low byte 1 comes with a carry although -1 × -1 fits. The signed rows show each flag
    // alone, both together and neither being tied to the other. At 64 bits the upper half of a
    // 128-bit product decides the carry.
    const BinaryCase cases[] = {
        {kW8, kU, 3, Op::Multiply, 5, 15, kNone},
        {kW8, kU, 16, Op::Multiply, 16, 0, kCV},
        {kW8, kS, 16, Op::Multiply, 16, 0, kCV},
        {kW8, kS, 0xFF, Op::Multiply, 0xFF, 1, kC},      // -1 × -1 = 1 fits.
        {kW8, kS, 0x80, Op::Multiply, 0xFF, 0x80, kCV},  // -128 × -1 = 128 does not.
        {kW8, kS, 0xF0, Op::Multiply, 2, 0xE0, kC},      // -16 × 2 = -32 fits.
        {kW8, kU, 0xF0, Op::Multiply, 2, 0xE0, kCV},
        {kW8, kS, 0x40, Op::Multiply, 2, 0x80, kV},  // 128 fits unsigned, not signed.
        {kW16, kS, 0x100, Op::Multiply, 0x80, 0x8000, kV},
        {kW16, kS, 0x100, Op::Multiply, 0xFF80, 0x8000, kC},  // 256 × -128 = -32768 fits.
        {kW32, kU, 0x1'0000, Op::Multiply, 0x1'0000, 0, kCV},
        {kW32, kS, 0xFFFF'FFFF, Op::Multiply, 0x8000'0000, 0x8000'0000, kCV},
        {kW64, kU, 0x1'0000'0000, Op::Multiply, 0x1'0000'0000, 0, kCV},
        {kW64, kU, kOnes64, Op::Multiply, kOnes64, 1, kCV},
        {kW64, kS, kOnes64, Op::Multiply, kOnes64, 1, kC},
        {kW64, kS, 0x4000'0000'0000'0000, Op::Multiply, 2, kMin64, kV},
        {kW64, kU, 0x4000'0000'0000'0000, Op::Multiply, 2, kMin64, kNone},
        {kW64, kS, kMin64, Op::Multiply, kOnes64, kMin64, kCV},
        {kW64, kS, 0xC000'0000'0000'0000, Op::Multiply, 2, kMin64, kC},  // -2^62 × 2 fits.
    };
    for (const BinaryCase& c : cases) Check(c);
}

TEST(WordOperations, DivideTruncatesTowardZeroAndOverflowsOnlyOnMinByMinusOne) {
    // The minimum divided by -1 wraps back to itself with overflow set, and the carry stays clear
    // throughout. At 64 bits a built-in signed division of those operands is undefined in C++, so
    // that row needs handling of its own. Unsigned, the same patterns are ordinary: 128 / 255 = 0.
    const BinaryCase cases[] = {
        {kW8, kS, 0x80, Op::Divide, 0xFF, 0x80, kV},
        {kW8, kU, 0x80, Op::Divide, 0xFF, 0, kNone},
        {kW8, kS, 0xF9, Op::Divide, 2, 0xFD, kNone},  // -7 / 2 = -3
        {kW8, kS, 7, Op::Divide, 0xFE, 0xFD, kNone},  // 7 / -2 = -3
        {kW8, kS, 0xF9, Op::Divide, 0xFE, 3, kNone},  // -7 / -2 = 3
        {kW8, kU, 0xF9, Op::Divide, 2, 0x7C, kNone},  // 249 / 2 = 124
        {kW8, kS, 5, Op::Divide, 0xFF, 0xFB, kNone},  // 5 / -1 = -5
        {kW16, kS, 0x8000, Op::Divide, 0xFFFF, 0x8000, kV},
        {kW32, kS, 0x8000'0000, Op::Divide, 0xFFFF'FFFF, 0x8000'0000, kV},
        {kW32, kU, 0xFFFF'FFFF, Op::Divide, 0xFFFF'FFFF, 1, kNone},
        {kW64, kS, kMin64, Op::Divide, kOnes64, kMin64, kV},
        {kW64, kS, kMin64, Op::Divide, 2, 0xC000'0000'0000'0000, kNone},
        {kW64, kS, kOnes64, Op::Divide, 2, 0, kNone},
        {kW64, kU, kOnes64, Op::Divide, 2, kMax64, kNone},
        {kW64, kU, kMin64, Op::Divide, kOnes64, 0, kNone},
    };
    for (const BinaryCase& c : cases) Check(c);
}

TEST(WordOperations, ModuloTakesTheDividendsSign) {
    // The minimum MOD -1 is 0 without any flag, although the matching division overflows; the
    // built-in signed remainder is undefined there too. Unsigned 0xF9 MOD 0xFE returns the
    // dividend, since 249 is already below 254.
    const BinaryCase cases[] = {
        {kW8, kS, 0xF9, Op::Modulo, 2, 0xFF, kNone},     // -7 MOD 2 = -1
        {kW8, kS, 7, Op::Modulo, 0xFE, 1, kNone},        // 7 MOD -2 = 1
        {kW8, kS, 0xF9, Op::Modulo, 0xFE, 0xFF, kNone},  // -7 MOD -2 = -1
        {kW8, kU, 0xF9, Op::Modulo, 2, 1, kNone},
        {kW8, kU, 0xF9, Op::Modulo, 0xFE, 0xF9, kNone},
        {kW8, kS, 0x80, Op::Modulo, 0xFF, 0, kNone},
        {kW16, kS, 0x8000, Op::Modulo, 0xFFFF, 0, kNone},
        {kW32, kS, 0x8000'0000, Op::Modulo, 3, 0xFFFF'FFFE, kNone},  // -2147483648 MOD 3 = -2
        {kW32, kU, 0x8000'0000, Op::Modulo, 3, 2, kNone},
        {kW64, kS, kMin64, Op::Modulo, kOnes64, 0, kNone},
        {kW64, kU, kOnes64, Op::Modulo, 10, 5, kNone},
        {kW64, kS, kOnes64, Op::Modulo, 10, kOnes64, kNone},
    };
    for (const BinaryCase& c : cases) Check(c);
}

TEST(WordOperations, BitwiseOperationsStayWithinTheWord) {
    // NAND and NOR invert, which would also set bits above a narrow word unless they were cut off.
    // 0xF0 AND 0x3C is 0x30, so NAND gives 0xCF at 8 bits and 0xFFFF'FFCF at 32.
    const BinaryCase cases[] = {
        {kW8, kS, 0xF0, Op::And, 0x3C, 0x30, kNone},         {kW8, kS, 0xF0, Op::Or, 0x3C, 0xFC, kNone},
        {kW8, kS, 0xF0, Op::Xor, 0x3C, 0xCC, kNone},         {kW8, kS, 0xF0, Op::Nand, 0x3C, 0xCF, kNone},
        {kW8, kU, 0xF0, Op::Nor, 0x3C, 0x03, kNone},         {kW16, kU, 0, Op::Nor, 0, 0xFFFF, kNone},
        {kW16, kS, 0xFFFF, Op::Nand, 0xFFFF, 0, kNone},      {kW32, kS, 0xF0, Op::Nand, 0x3C, 0xFFFF'FFCF, kNone},
        {kW32, kU, 0, Op::Nand, 0, 0xFFFF'FFFF, kNone},      {kW64, kS, 0, Op::Nor, 0, kOnes64, kNone},
        {kW64, kS, kOnes64, Op::Xor, kMin64, kMax64, kNone}, {kW64, kU, kOnes64, Op::And, kMin64, kMin64, kNone},
    };
    for (const BinaryCase& c : cases) Check(c);
}

// Shifts and rotates of 1000…0001 and 0100…0001 by the counts where the rules change.
TEST(WordOperations, ShiftsAndRotatesAtEveryEdgeCountAndSize) {
    // The rows are written in terms of the width, so the same table serves each size in kAllSizes.
    // At 8 bits edge is 0x81, positive is 0x41 and top2 is 0xC0.
    for (const WordSize size : kAllSizes) {
        const uint64_t w = Bits(size);
        // Doubles as the largest shift count a word can hold. The rotate rows that use it need W
        // to divide 2^W, which is true of powers of two but not of 12, where 4095 mod 12 is 3.
        const uint64_t mask = WordMask(size);
        const uint64_t min = SignMask(size);
        // With just the two end bits set, a step of one in either direction pushes out a set bit,
        // while a shift by W - 1 ends on a clear one.
        const uint64_t edge = min | 1;             // 1000…0001
        const uint64_t positive = (min >> 1) | 1;  // 0100…0001
        const uint64_t top2 = min | (min >> 1);    // 1100…0000
        // The carry is the last bit to leave. Shifting 0x81 left by 7 last loses bit 1, which is
        // clear; by 8 it loses the set bottom bit; by 9 it loses a zero shifted in earlier. An
        // arithmetic right shift of a negative word goes on carrying, because copies of the sign
        // keep arriving. A rotate by W counts as no rotation, so its carry is clear even though
        // the pattern is unchanged.
        const std::vector<BinaryCase> cases = {
            {size, kS, edge, Op::ShiftLeft, 0, edge, kNone},
            {size, kS, edge, Op::ShiftLeft, 1, 2, kC},
            {size, kS, edge, Op::ShiftLeft, w - 1, min, kNone},
            {size, kS, edge, Op::ShiftLeft, w, 0, kC},
            {size, kS, edge, Op::ShiftLeft, w + 1, 0, kNone},
            {size, kS, edge, Op::ShiftLeft, mask, 0, kNone},
            {size, kS, positive, Op::ShiftLeft, 2, 4, kC},

            {size, kS, edge, Op::ShiftRight, 0, edge, kNone},
            {size, kS, edge, Op::ShiftRight, 1, min >> 1, kC},
            {size, kS, edge, Op::ShiftRight, w - 1, 1, kNone},
            {size, kS, edge, Op::ShiftRight, w, 0, kC},
            {size, kS, edge, Op::ShiftRight, w + 1, 0, kNone},
            {size, kU, edge, Op::ShiftRight, mask, 0, kNone},
            {size, kU, positive, Op::ShiftRight, w - 1, 0, kC},

            {size, kS, edge, Op::ShiftArithmeticRight, 0, edge, kNone},
            {size, kS, edge, Op::ShiftArithmeticRight, 1, top2, kC},
            {size, kS, edge, Op::ShiftArithmeticRight, w - 1, mask, kNone},
            {size, kS, edge, Op::ShiftArithmeticRight, w, mask, kC},
            {size, kS, edge, Op::ShiftArithmeticRight, w + 1, mask, kC},
            {size, kU, edge, Op::ShiftArithmeticRight, mask, mask, kC},
            {size, kS, positive, Op::ShiftArithmeticRight, 1, min >> 2, kC},
            {size, kS, positive, Op::ShiftArithmeticRight, w - 1, 0, kC},
            {size, kS, positive, Op::ShiftArithmeticRight, w, 0, kNone},
            {size, kS, positive, Op::ShiftArithmeticRight, mask, 0, kNone},

            {size, kS, edge, Op::RotateLeft, 0, edge, kNone},
            {size, kS, edge, Op::RotateLeft, 1, 3, kC},
            {size, kS, edge, Op::RotateLeft, w - 1, top2, kNone},
            {size, kS, edge, Op::RotateLeft, w, edge, kNone},
            {size, kS, edge, Op::RotateLeft, w + 1, 3, kC},
            {size, kS, edge, Op::RotateLeft, mask, top2, kNone},  // 2^W - 1 ≡ W - 1 (mod W)
            {size, kU, positive, Op::RotateLeft, w - 1, min | (min >> 2), kNone},

            {size, kS, edge, Op::RotateRight, 0, edge, kNone},
            {size, kS, edge, Op::RotateRight, 1, top2, kC},
            {size, kS, edge, Op::RotateRight, w - 1, 3, kNone},
            {size, kS, edge, Op::RotateRight, w, edge, kNone},
            {size, kS, edge, Op::RotateRight, w + 1, top2, kC},
            {size, kS, edge, Op::RotateRight, mask, 3, kNone},
            {size, kU, positive, Op::RotateRight, 1, min | (min >> 2), kC},
        };
        for (const BinaryCase& c : cases) Check(c);
    }
}

// At one bit the signed word holds 0 and -1, so -1 + -1, -1 × -1 and -1 / -1 all leave its range;
// at 12 bits the word's top is in the middle of a byte.
TEST(WordOperations, WordsOfOneAndTwelveBits) {
    // At one bit the sign bit is also the bottom bit, and 1 stands for -1 in signed rows. At 12
    // bits 0x40 × 0x20 is 2048, one past the signed maximum of 2047, so it overflows without a
    // carry, and a rotate by 13 is a rotate by 1.
    const BinaryCase cases[] = {
        {kW1, kU, 1, Op::Add, 1, 0, kCV},
        {kW1, kS, 1, Op::Add, 1, 0, kCV},
        {kW1, kS, 1, Op::Add, 0, 1, kNone},
        {kW1, kU, 0, Op::Subtract, 1, 1, kCV},
        {kW1, kS, 0, Op::Subtract, 1, 1, kCV},  // 0 - -1 = 1 does not fit.
        {kW1, kS, 1, Op::Subtract, 0, 1, kNone},
        {kW1, kS, 1, Op::Multiply, 1, 1, kV},  // -1 × -1 = 1
        {kW1, kU, 1, Op::Multiply, 1, 1, kNone},
        {kW1, kS, 1, Op::Divide, 1, 1, kV},  // -1 / -1 = 1
        {kW1, kU, 1, Op::Divide, 1, 1, kNone},
        {kW1, kS, 1, Op::Modulo, 1, 0, kNone},
        {kW1, kS, 1, Op::Nand, 1, 0, kNone},
        {kW1, kU, 0, Op::Nor, 0, 1, kNone},
        {kW1, kS, 1, Op::ShiftLeft, 1, 0, kC},
        {kW1, kS, 1, Op::ShiftRight, 1, 0, kC},
        {kW1, kS, 1, Op::ShiftArithmeticRight, 1, 1, kC},
        {kW1, kU, 1, Op::RotateLeft, 1, 1, kNone},  // Every count is 0 modulo 1.
        {kW1, kU, 1, Op::RotateRight, 1, 1, kNone},
        {kW12, kU, 0xFFF, Op::Add, 1, 0, kCV},
        {kW12, kS, 0x7FF, Op::Add, 1, 0x800, kV},
        {kW12, kS, 0x800, Op::Subtract, 1, 0x7FF, kV},
        {kW12, kS, 0x800, Op::Divide, 0xFFF, 0x800, kV},
        {kW12, kS, 0x800, Op::Modulo, 3, 0xFFE, kNone},  // -2048 MOD 3 = -2
        {kW12, kS, 0x40, Op::Multiply, 0x20, 0x800, kV},
        {kW12, kS, 0xFC0, Op::Multiply, 0x20, 0x800, kC},  // -64 × 32 = -2048 fits.
        {kW12, kS, 0xF0, Op::Nand, 0x3C, 0xFCF, kNone},
        {kW12, kS, 0x801, Op::ShiftLeft, 1, 2, kC},
        {kW12, kS, 0x801, Op::ShiftArithmeticRight, 12, 0xFFF, kC},
        {kW12, kS, 0x801, Op::RotateLeft, 13, 3, kC},
        {kW12, kS, 0x801, Op::RotateRight, 1, 0xC00, kC},
    };
    for (const BinaryCase& c : cases) Check(c);
    // Compared directly because Check demands a result.
    EXPECT_EQ(Apply(Op::Divide, 1, 0, kW1, kS), std::nullopt);
    // -(-1) = 1 is outside the one-bit signed range and wraps to the same pattern. The unsigned
    // line after it gets the same flags by another way, as -1 is below zero.
    EXPECT_EQ(Apply(UnaryOperation::Negate, 1, false, kW1, kS), Result(1, kCV));
    EXPECT_EQ(Apply(UnaryOperation::Negate, 1, false, kW1, kU), Result(1, kCV));
    EXPECT_EQ(Apply(UnaryOperation::Not, 1, false, kW1, kS), Result(0, kNone));
    // At one bit a rotate through carry simply swaps the bit with the carry, in either direction,
    // as this line and the next show.
    EXPECT_EQ(Apply(UnaryOperation::RotateLeftThroughCarry, 1, false, kW1, kS), Result(0, kC));
    EXPECT_EQ(Apply(UnaryOperation::RotateRightThroughCarry, 0, true, kW1, kS), Result(1, kNone));
    EXPECT_EQ(Apply(UnaryOperation::Negate, 0x800, false, kW12, kS), Result(0x800, kCV));
}

// There is no mode and no flags field: these functions take no signedness, and the loop expects
// both flags clear.
struct FunctionCase {
    WordSize size;
    F function;
    uint64_t x;
    // A count from 0 to the width for the counting functions, a bit pattern for the reordering
    // ones.
    uint64_t value;
};

TEST(WordOperations, FunctionsCountAndReorderTheBitsOfTheWordAlone) {
    // Counts are relative to the word and not to the 64-bit carrier: 0x10 has 3 leading zeros at 8
    // bits, where a 64-bit count would give 59. A zero word counts its full width from either end.
    // Reversing 0x0F3 at 12 bits turns 0000 1111 0011 into 1100 1111 0000, which is 0xCF0.
    const FunctionCase cases[] = {
        {kW1, F::PopCount, 1, 1},
        {kW1, F::CountLeadingZeros, 0, 1},
        {kW1, F::CountLeadingZeros, 1, 0},
        {kW1, F::CountTrailingZeros, 0, 1},
        {kW1, F::BitReverse, 1, 1},
        {kW8, F::PopCount, 0xF0, 4},
        {kW8, F::CountLeadingZeros, 0, 8},
        {kW8, F::CountLeadingZeros, 0x10, 3},
        {kW8, F::CountTrailingZeros, 0x10, 4},
        {kW8, F::CountTrailingZeros, 0, 8},
        {kW8, F::ByteSwap, 0xAB, 0xAB},
        {kW8, F::BitReverse, 0x01, 0x80},
        {kW12, F::PopCount, 0xFFF, 12},
        {kW12, F::CountLeadingZeros, 0, 12},
        {kW12, F::CountLeadingZeros, 1, 11},
        {kW12, F::CountTrailingZeros, 0x800, 11},
        {kW12, F::ByteSwap, 0xABC, 0xABC},  // Not whole bytes: left as it is.
        {kW12, F::BitReverse, 0x001, 0x800},
        {kW12, F::BitReverse, 0x0F3, 0xCF0},
        {kW16, F::ByteSwap, 0x1234, 0x3412},
        {kW32, F::ByteSwap, 0x1234'5678, 0x7856'3412},
        {kW64, F::PopCount, kOnes64, 64},
        {kW64, F::CountLeadingZeros, 0, 64},
        {kW64, F::CountLeadingZeros, kMin64, 0},
        {kW64, F::CountTrailingZeros, kMin64, 63},
        {kW64, F::CountTrailingZeros, 0, 64},
        {kW64, F::ByteSwap, 0x0123'4567'89AB'CDEF, 0xEFCD'AB89'6745'2301},
        {kW64, F::BitReverse, 1, kMin64},
        {kW64, F::BitReverse, 0x0123'4567'89AB'CDEF, 0xF7B3'D591'E6A2'C480},
        // Bits above the word are not read.
        {kW8, F::PopCount, 0xF00, 0},
        {kW8, F::CountLeadingZeros, 0x100, 8},
    };
    for (const FunctionCase& c : cases) {
        SCOPED_TRACE(testing::Message() << Bits(c.size) << " bits, function #" << static_cast<int>(c.function) << " of "
                                        << std::hex << c.x);
        EXPECT_EQ(Describe(Apply(c.function, c.x, c.size)), Describe(Result(c.value, kNone)));
    }
}

TEST(WordOperations, ReadsOnlyTheLowBitsOfItsOperands) {
    // A shift count of 0x100 at 8 bits is 0, not 256.
    EXPECT_EQ(Apply(Op::ShiftLeft, 0x81, 0x100, kW8, kS), Result(0x81, kNone));
    // At 8 bits the operands shrink to 0xFF and 1, so the sum is 256 and both flags are set.
    // Without the cut it would be 0x300.
    EXPECT_EQ(Apply(Op::Add, 0x1FF, 0x101, kW8, kU), Result(0, kCV));
    // The low byte of 0xF00 is zero, so its complement is 0xFF and the higher bits leave no trace.
    EXPECT_EQ(Apply(UnaryOperation::Not, 0xF00, false, kW8, kU), Result(0xFF, kNone));
}

TEST(WordOperations, DivisionAndModuloByZeroHaveNoResult) {
    for (const WordSize size : kAllSizes) {
        for (const Signedness signedness : {kS, kU}) {
            // Zero is among the dividends, so 0 / 0 has no result either. The spelled-out uint64_t
            // values give the braced list one element type, which the loop needs to deduce it.
            for (const uint64_t a : {uint64_t{0}, uint64_t{7}, WordMask(size), SignMask(size)}) {
                EXPECT_EQ(Apply(Op::Divide, a, 0, size, signedness), std::nullopt);
                EXPECT_EQ(Apply(Op::Modulo, a, 0, size, signedness), std::nullopt);
            }
        }
    }
}

// Adds the incoming carry to the inputs, which the two rotates through carry take in as an extra
// bit.
struct UnaryCase {
    WordSize size;
    Signedness signedness;
    UnaryOperation operation;
    uint64_t x;
    // Some Not and Negate rows set it to true to show that it has no influence on them.
    bool carryIn;
    uint64_t value;
    Flags flags;
};

TEST(WordOperations, UnaryOperationsAtTheEdges) {
    using U = UnaryOperation;
    // Negating zero sets no flag in either mode. A nonzero operand always borrows; in signed rows
    // the minimum alone overflows as well, since 0x81 at 8 bits is -127 and 127 still fits. For
    // the rotates, 0x02 with the carry set becomes 0x04 + 1 = 0x05, and 0x40 to the right becomes
    // 0x20 + 0x80 = 0xA0.
    const UnaryCase cases[] = {
        {kW8, kS, U::Not, 0, false, 0xFF, kNone},
        {kW8, kS, U::Not, 0x0F, true, 0xF0, kNone},
        {kW64, kU, U::Not, kMin64, true, kMax64, kNone},
        {kW8, kS, U::Negate, 0, false, 0, kNone},
        {kW8, kU, U::Negate, 0, true, 0, kNone},
        {kW8, kS, U::Negate, 1, false, 0xFF, kC},
        {kW8, kU, U::Negate, 1, false, 0xFF, kCV},
        {kW8, kS, U::Negate, 0x80, false, 0x80, kCV},
        {kW8, kS, U::Negate, 0x81, false, 0x7F, kC},
        {kW16, kS, U::Negate, 0x8000, false, 0x8000, kCV},
        {kW32, kS, U::Negate, 0xFFFF'FFFF, false, 1, kC},
        {kW64, kS, U::Negate, kMin64, false, kMin64, kCV},
        {kW64, kU, U::Negate, kOnes64, false, 1, kCV},
        {kW8, kS, U::RotateLeftThroughCarry, 0x81, false, 0x02, kC},
        {kW8, kS, U::RotateLeftThroughCarry, 0x02, true, 0x05, kNone},
        {kW8, kU, U::RotateRightThroughCarry, 0x81, false, 0x40, kC},
        {kW8, kU, U::RotateRightThroughCarry, 0x40, true, 0xA0, kNone},
        {kW16, kS, U::RotateLeftThroughCarry, 0x8000, false, 0, kC},
        {kW32, kS, U::RotateRightThroughCarry, 0, true, 0x8000'0000, kNone},
        {kW64, kS, U::RotateLeftThroughCarry, kOnes64, true, kOnes64, kC},
        {kW64, kS, U::RotateRightThroughCarry, 1, true, kMin64, kC},
    };
    for (const UnaryCase& c : cases) {
        SCOPED_TRACE(testing::Message() << Bits(c.size) << " bits, op #" << static_cast<int>(c.operation) << " of "
                                        << std::hex << c.x << ", carry in " << c.carryIn);
        // Both sides go through Describe, so a wrong value and a wrong flag show up in one
        // message.
        EXPECT_EQ(Describe(Apply(c.operation, c.x, c.carryIn, c.size, c.signedness)),
                  Describe(Result(c.value, c.flags)));
    }
}

TEST(WordOperations, SymbolsAsTheHistoryShowsThem) {
    // Subtraction uses the minus sign U+2212, not the ASCII hyphen, and multiplication and
    // division use U+00D7 and U+00F7. The escapes keep these look-alikes distinct in the source.
    const std::pair<Op, std::u16string_view> cases[] = {
        {Op::Add, u"+"},
        {Op::Subtract, u"\u2212"},
        {Op::Multiply, u"\u00D7"},
        {Op::Divide, u"\u00F7"},
        {Op::Modulo, u"MOD"},
        {Op::And, u"AND"},
        {Op::Or, u"OR"},
        {Op::Xor, u"XOR"},
        {Op::Nand, u"NAND"},
        {Op::Nor, u"NOR"},
        {Op::ShiftLeft, u"SHL"},
        {Op::ShiftRight, u"SHR"},
        {Op::ShiftArithmeticRight, u"SAR"},
        {Op::RotateLeft, u"ROL"},
        {Op::RotateRight, u"ROR"},
    };
    for (const auto& [operation, symbol] : cases) {
        // The comparison is of the characters, not of the pointers. On failure the message
        // identifies the operation by number instead of printing UTF-16 text.
        EXPECT_TRUE(Symbol(operation) == symbol) << "operation #" << static_cast<int>(operation);
    }
}

// The page's worked examples, reduced to the operations they end with.
TEST(WordOperations, WorkedExamplesOfTheProgrammerPage) {
    // The first two rows continue one calculation: 5 + 3 gives 8, which is the left operand of the
    // next. At 4 bits 7 + 1 yields the pattern 8, which stands for -8, so it overflows without a
    // carry.
    const BinaryCase cases[] = {
        {kW32, kS, 5, Op::Add, 3, 8, kNone},
        {kW32, kS, 8, Op::Add, 2, 10, kNone},
        {kW32, kS, 5, Op::Multiply, 3, 15, kNone},
        {kW32, kS, 2147483647, Op::Add, 1, 0x8000'0000, kV},
        {kW32, kU, 0, Op::Subtract, 1, 4294967295, kCV},
        {kW8, kS, 0x80, Op::Divide, 0xFF, 0x80, kV},
        {kW8, kS, 0x81, Op::ShiftArithmeticRight, 1, 0xC0, kC},
        {kW8, kS, 0x81, Op::RotateLeft, 1, 3, kC},
        {kW32, kS, 1, Op::ShiftLeft, 32, 0, kC},
        {kW32, kS, 0xF0, Op::Nand, 0x3C, 0xFFFF'FFCF, kNone},
        {kW32, kS, 5, Op::Add, 4, 9, kNone},
        {kW12, kS, 0xFFF, Op::Add, 1, 0, kC},
        {kW4, kS, 7, Op::Add, 1, 0x8, kV},
        {kW1, kU, 1, Op::Add, 1, 0, kCV},
    };
    for (const BinaryCase& c : cases) Check(c);

    // The history shows the results as the display does.
    EXPECT_EQ(FormatWord(Apply(Op::Add, 2147483647, 1, kW32, kS)->value, kW32, kS, Radix::Decimal), u"-2147483648");
    // The mode decides how the same bits are shown: 0 - 1 leaves 0xFFFF'FFFF, which is 4294967295
    // unsigned and would be -1 signed. Reading through the optional is fine here because addition
    // and subtraction have a result for all operands.
    EXPECT_EQ(FormatWord(Apply(Op::Subtract, 0, 1, kW32, kU)->value, kW32, kU, Radix::Decimal), u"4294967295");

    // w8 hex 8 1 rcl rcl: the first rotate carries the top bit out, the second brings it back in.
    const WordResult first = Apply(UnaryOperation::RotateLeftThroughCarry, 0x81, false, kW8, kS);
    // The carry must be handed on by the caller, since Apply receives it as an argument. 0x81
    // first becomes 0x02 with the carry set, and then 0x04 + 1 = 5; passing false here would give
    // 4.
    const WordResult second = Apply(UnaryOperation::RotateLeftThroughCarry, first.value, first.carry, kW8, kS);
    // The carry ends up clear because the top bit of 0x02 was clear.
    EXPECT_EQ(second, Result(5, kNone));

    EXPECT_EQ(Apply(Op::Divide, 7, 0, kW32, kS), std::nullopt);
}

}  // namespace
}  // namespace bexaro::core
