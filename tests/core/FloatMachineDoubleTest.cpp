// The machine's double arithmetic against the engine's: wherever it answers, the same bits and the
// same flags, on operands that reach ties, exact results, cancellation, the ends of the range
// and the special values; and it answers for the common finite cases.
#include "core/FloatMachineDouble.h"
#include "core/FloatOperations.h"
#include "core/FloatReader.h"
#include "core/FloatText.h"

#include "FloatOperandGenerator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>

namespace bexaro::core {
namespace {

constexpr RoundingMode Rne = RoundingMode::NearestEven;

struct Operation {
    const char* name;
    std::function<std::optional<FloatResult>(uint64_t, uint64_t)> machine;
    std::function<FloatResult(uint64_t, uint64_t)> engine;
};

const Operation kOperations[] = {
    {"add", MachineAdd, [](uint64_t a, uint64_t b) { return Add(Double, Rne, a, b); }},
    {"subtract", MachineSubtract, [](uint64_t a, uint64_t b) { return Subtract(Double, Rne, a, b); }},
    {"multiply", MachineMultiply, [](uint64_t a, uint64_t b) { return Multiply(Double, Rne, a, b); }},
    {"divide", MachineDivide, [](uint64_t a, uint64_t b) { return Divide(Double, Rne, a, b); }},
};

void ExpectSame(const Operation& operation, uint64_t a, uint64_t b, int& answered) {
    const std::optional<FloatResult> machine = operation.machine(a, b);
    if (!machine) return;
    ++answered;
    const FloatResult engine = operation.engine(a, b);
    EXPECT_EQ(BitsText(Double, machine->bits), BitsText(Double, engine.bits))
        << operation.name << " " << BitsText(Double, a) << " " << BitsText(Double, b);
    EXPECT_EQ(int{machine->flags}, int{engine.flags})
        << operation.name << " " << BitsText(Double, a) << " " << BitsText(Double, b);
}

TEST(FloatMachineDoubleTest, AgreesWithTheEngineWhereverItAnswers) {
    for (const Operation& operation : kOperations) {
        SCOPED_TRACE(operation.name);
        FloatOperandGenerator operands(Double, 20261101);
        int answered = 0;
        for (int i = 0; i < 400'000; ++i) {
            const uint64_t a = operands.Next();
            ExpectSame(operation, a, operands.NextNear(a), answered);
            ExpectSame(operation, a, operands.Next(), answered);
        }
        // The generator leans to the hard cases, but a good share of its pairs are plain ones.
        EXPECT_GT(answered, 100'000);
    }
}

TEST(FloatMachineDoubleTest, EdgesOfTheCasesItTakes) {
    const uint64_t max = 0x7FEFFFFFFFFFFFFF;
    const uint64_t leastNormal = 0x0010000000000000;
    const uint64_t one = 0x3FF0000000000000;
    const uint64_t half = 0x3FE0000000000000;
    const uint64_t justBelowTwo = 0x3FFFFFFFFFFFFFFF;
    const uint64_t two = 0x4000000000000000;
    const uint64_t big = 0x7FDFFFFFFFFFFFFF;  // the greatest below the top binade
    const uint64_t minusZero = uint64_t{1} << 63;
    const uint64_t cases[][2] = {
        {big, big},                                // a sum into the top binade, and a product that overflows
        {big, 0xFFDFFFFFFFFFFFFF},                 // an exact zero sum: +0
        {minusZero, minusZero},                    // (−0) + (−0) = −0
        {0, minusZero},                            // +0 + −0 = +0
        {one, 0x3CA0000000000000},                 // 1 + 2^−53: a tie, to even
        {one, 0x3CA0000000000001},                 // just above the tie
        {justBelowTwo, justBelowTwo},              // a product that rounds up to 4
        {leastNormal, half},                       // a product that would be tiny
        {0x2000000000000000, 0x2000000000000000},  // 2^−511 squared: 2^−1022, the least normal
        {0x2000000000000001, 0x1FFFFFFFFFFFFFFF},  // a product near the least normal
        {0x2350000000000000, 0x2350000000000000},  // a product just above where it takes over
        {max, two},                                // overflow
        {max, half},
        {one, 0x4008000000000000},                 // 1 / 3: inexact
        {0x4008000000000000, 0x4008000000000000},  // 3 / 3: exact
        {0x4022000000000000, 0x4008000000000000},  // 9 / 3: exact
        {one, 0},                                  // a zero divisor is the engine's
        {0, one},
        {minusZero, one},
        {0x7FF0000000000000, one},  // an infinity is the engine's
        {0x7FF8000000000001, one},  // and a NaN
        {1, one},                   // a subnormal operand
        {1, 1},
        {0x000FFFFFFFFFFFFF, 1},
    };
    for (const Operation& operation : kOperations) {
        SCOPED_TRACE(operation.name);
        int answered = 0;
        for (const auto& pair : cases) {
            ExpectSame(operation, pair[0], pair[1], answered);
            ExpectSame(operation, pair[1], pair[0], answered);
            ExpectSame(operation, pair[0] ^ minusZero, pair[1], answered);
        }
    }
}

TEST(FloatMachineDoubleTest, LeavesTheSpecialCasesToTheEngine) {
    const uint64_t one = 0x3FF0000000000000;
    const uint64_t infinity = 0x7FF0000000000000;
    const uint64_t nan = 0x7FF8000000000000;
    for (const Operation& operation : kOperations) {
        SCOPED_TRACE(operation.name);
        EXPECT_FALSE(operation.machine(infinity, one));
        EXPECT_FALSE(operation.machine(one, nan));
    }
    EXPECT_FALSE(MachineDivide(one, 0));
    EXPECT_FALSE(MachineMultiply(0x0010000000000000, 0x3FE0000000000000));  // tiny
    EXPECT_FALSE(MachineAdd(0x7FE0000000000000, one));                      // the top binade
    EXPECT_TRUE(MachineAdd(one, one));
    EXPECT_TRUE(MachineMultiply(0x7FE0000000000000, 0x4000000000000000));  // an overflow it proves
}

}  // namespace
}  // namespace bexaro::core

namespace bexaro::core {
namespace {

// significand × 10^scale read by the machine against the engine's reader, on significands of
// every length, exact ones (multiples of powers of five, products at 53 bits and one past) and
// the ends of what it takes.
void ExpectSameReading(uint64_t significand, int scale) {
    const std::optional<FloatResult> machine = MachineDecimal(significand, scale);
    ASSERT_TRUE(machine) << significand << "e" << scale;
    const std::string text = std::to_string(significand) + "e" + std::to_string(scale);
    const FloatResult engine = ReadFloat(text, Double, Rne).result;
    EXPECT_EQ(BitsText(Double, machine->bits), BitsText(Double, engine.bits)) << text;
    EXPECT_EQ(int{machine->flags}, int{engine.flags}) << text;
}

TEST(FloatMachineDoubleTest, DecimalsAgreeWithTheReader) {
    std::mt19937_64 random(20270105);
    for (int scale = -22; scale <= 22; ++scale) {
        SCOPED_TRACE(scale);
        uint64_t power = 1;
        for (int i = 0; i < (scale < 0 ? -scale : scale); ++i) power *= 5;
        for (int i = 0; i < 2'000; ++i) {
            const uint64_t significand = (random() >> (random() % 64)) & ((uint64_t{1} << 53) - 1);
            if (significand != 0) ExpectSameReading(significand, scale);
            // Multiples of 5^n are exact quotients; below 2^53 / 5^n, exact products.
            const uint64_t multiple = power * (1 + random() % ((uint64_t{1} << 53) / power));
            if (multiple >> 53 == 0) ExpectSameReading(multiple, scale);
        }
        for (const uint64_t significand : {uint64_t{1}, uint64_t{7}, (uint64_t{1} << 53) - 1, uint64_t{1} << 52,
                                           ((uint64_t{1} << 53) - 1) / power, ((uint64_t{1} << 53) - 1) / power + 1}) {
            if (significand != 0 && significand >> 53 == 0) ExpectSameReading(significand, scale);
        }
    }
}

TEST(FloatMachineDoubleTest, DecimalsOutsideItsRangeGoToTheEngine) {
    EXPECT_FALSE(MachineDecimal(0, 0));
    EXPECT_FALSE(MachineDecimal(uint64_t{1} << 53, 0));
    EXPECT_FALSE(MachineDecimal(1, 23));
    EXPECT_FALSE(MachineDecimal(1, -23));
    EXPECT_TRUE(MachineDecimal((uint64_t{1} << 53) - 1, 22));
}

}  // namespace
}  // namespace bexaro::core
