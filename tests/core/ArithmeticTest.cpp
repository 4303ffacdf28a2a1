// Checks that the calculator operations wrap like 32-bit hardware instead of overflowing.
#include "core/Arithmetic.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace bexaro::core {
namespace {

// One table of cases runs through Apply, which picks the function under test, while Symbol makes
// the failing case readable. The cases gather around the two ends of the 32-bit range, where plain
// signed arithmetic would overflow. A second test repeats the critical ones as constant
// expressions, so a mistake there stops the build.
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

enum class Operation { Add, Subtract, Multiply, Divide };

int32_t Apply(Operation operation, int32_t left, int32_t right) {
    switch (operation) {
    case Operation::Add: return WrappingAdd(left, right);
    case Operation::Subtract: return WrappingSubtract(left, right);
    case Operation::Multiply: return WrappingMultiply(left, right);
    case Operation::Divide: return TruncatingDivide(left, right);
    }
    // Reached only by a value outside the enumeration; the switch has no default, so compilers can
    // warn when an enumerator lacks a case.
    return 0;
}

const char* Symbol(Operation operation) {
    switch (operation) {
    case Operation::Add: return "+";
    case Operation::Subtract: return "-";
    case Operation::Multiply: return "*";
    case Operation::Divide: return "/";
    }
    return "?";
}

struct ArithmeticCase {
    int32_t left;
    Operation operation;
    int32_t right;
    int32_t expected;
};

TEST(Arithmetic, WrapsAtTheLimitsAndTruncatesTowardZero) {
    // Products keep their low 32 bits: 46341 squared is 2147488281, just above kMax, and
    // subtracting 2^32 gives -2147479015, while 65536 squared is exactly 2^32 and gives 0.
    // Division drops the fraction, so -7 / 2 is -3, not -4.
    const ArithmeticCase cases[] = {
        {2, Operation::Add, 3, 5},
        {kMax, Operation::Add, 1, kMin},
        {kMin, Operation::Add, -1, kMax},
        {-1, Operation::Add, 1, 0},
        {5, Operation::Subtract, 7, -2},
        {kMin, Operation::Subtract, 1, kMax},
        {kMax, Operation::Subtract, -1, kMin},
        {0, Operation::Subtract, kMin, kMin},
        {-3, Operation::Multiply, 4, -12},
        {65536, Operation::Multiply, 65536, 0},
        {46341, Operation::Multiply, 46341, -2147479015},
        {kMax, Operation::Multiply, 2, -2},
        {kMin, Operation::Multiply, -1, kMin},
        {-1, Operation::Multiply, -1, 1},
        {7, Operation::Divide, 2, 3},
        {-7, Operation::Divide, 2, -3},
        {7, Operation::Divide, -2, -3},
        {-7, Operation::Divide, -2, 3},
        {1, Operation::Divide, 2, 0},
        {0, Operation::Divide, -5, 0},
        {kMax, Operation::Divide, -1, -kMax},
        {kMin, Operation::Divide, 1, kMin},
        {kMin, Operation::Divide, 2, -1073741824},
        {kMin, Operation::Divide, -1, kMin},
        {kMin, Operation::Divide, kMin, 1},
    };
    for (const ArithmeticCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.left << ' ' << Symbol(c.operation) << ' ' << c.right);
        EXPECT_EQ(Apply(c.operation, c.left, c.right), c.expected);
    }
}

TEST(Arithmetic, OverflowingCasesEvaluateAtCompileTime) {
    // A constant expression may not overflow, so this also proves no signed overflow happens.
    static_assert(WrappingAdd(kMax, 1) == kMin);
    static_assert(WrappingSubtract(kMin, 1) == kMax);
    static_assert(WrappingMultiply(kMin, -1) == kMin);
    // The true quotient, 2147483648, is one more than kMax, so it wraps back to kMin.
    static_assert(TruncatingDivide(kMin, -1) == kMin);
}

}  // namespace
}  // namespace bexaro::core
