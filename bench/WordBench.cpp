// Measures each word operation, flags included, through Apply against the same operation written
// by hand as a plain uint64_t expression inline in the loop: the floor, which we aim to stay
// within twice of.
//
// Fairness: both sides get the same operands, visited in the same order, and the word size and
// signedness as run-time values, as the page has them; both are inlined into the loop and may
// hoist the mask out of it. "Apply" knows the operation at compile time, like the hand-written
// code; "Apply_dynamic" gets it at run time, like the page's pending operation, and so adds the
// dispatch, about a nanosecond, which dominates the one-instruction bitwise operations. Shift
// counts are spread over 0 to W + 1 so that every branch of the shift rules is taken.
#include "core/WordOperations.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

namespace bexaro::core {
namespace {

__extension__ using Wide = __int128;
__extension__ using UnsignedWide = unsigned __int128;

constexpr std::size_t kOperandCount = 1024;  // A power of two, so a mask wraps the index.
constexpr std::size_t kIndexMask = kOperandCount - 1;

struct Operands {
    uint64_t a;
    uint64_t b;
};

bool IsShift(BinaryOperation operation) {
    switch (operation) {
    case BinaryOperation::ShiftLeft:
    case BinaryOperation::ShiftRight:
    case BinaryOperation::ShiftArithmeticRight:
    case BinaryOperation::RotateLeft:
    case BinaryOperation::RotateRight: return true;
    default: return false;
    }
}

std::vector<Operands> MakeOperands(BinaryOperation operation, unsigned bits) {
    std::mt19937_64 random(20240611);
    const uint64_t mask = ~uint64_t{0} >> (64 - bits);
    std::vector<Operands> operands;
    operands.reserve(kOperandCount);
    for (std::size_t i = 0; i < kOperandCount; ++i) {
        // Random magnitudes as well as random bits, so that products fit the word about half the time.
        const uint64_t a = (random() >> (random() % 64)) & mask;
        uint64_t b = (random() >> (random() % 64)) & mask;
        if (IsShift(operation)) b = random() % (bits + 2);
        if (b == 0 && (operation == BinaryOperation::Divide || operation == BinaryOperation::Modulo)) {
            b = 1;
        }
        operands.push_back({a, b});
    }
    return operands;
}

WordSize SizeOf(int64_t bits) { return static_cast<WordSize>(bits); }

// The floor: each operation with its flags as one would write it inline for a fixed operation.
template <BinaryOperation Operation>
inline WordResult ByHand(uint64_t a, uint64_t b, unsigned bits, bool isSigned) {
    const uint64_t mask = ~uint64_t{0} >> (64 - bits);
    const uint64_t sign = uint64_t{1} << (bits - 1);
    const auto asSigned = [&](uint64_t x) { return static_cast<int64_t>((x & sign) != 0 ? x | ~mask : x); };
    if constexpr (Operation == BinaryOperation::Add) {
        const uint64_t r = (a + b) & mask;
        const bool c = r < a;
        return {r, c, isSigned ? (((a ^ r) & (b ^ r) & sign) != 0) : c};
    } else if constexpr (Operation == BinaryOperation::Subtract) {
        const uint64_t r = (a - b) & mask;
        const bool c = a < b;
        return {r, c, isSigned ? (((a ^ b) & (a ^ r) & sign) != 0) : c};
    } else if constexpr (Operation == BinaryOperation::Multiply) {
        const UnsignedWide product = static_cast<UnsignedWide>(a) * b;
        const bool c = product > mask;
        const Wide signedProduct = static_cast<Wide>(asSigned(a)) * asSigned(b);
        const bool v =
            isSigned ? signedProduct < -static_cast<Wide>(sign) || signedProduct >= static_cast<Wide>(sign) : c;
        return {static_cast<uint64_t>(product) & mask, c, v};
    } else if constexpr (Operation == BinaryOperation::Divide) {
        if (!isSigned) return {a / b, false, false};
        if (b == mask) return {(0 - a) & mask, false, a == sign};
        return {static_cast<uint64_t>(asSigned(a) / asSigned(b)) & mask, false, false};
    } else if constexpr (Operation == BinaryOperation::Modulo) {
        if (!isSigned) return {a % b, false, false};
        if (b == mask) return {0, false, false};
        return {static_cast<uint64_t>(asSigned(a) % asSigned(b)) & mask, false, false};
    } else if constexpr (Operation == BinaryOperation::And) {
        return {a & b, false, false};
    } else if constexpr (Operation == BinaryOperation::Or) {
        return {a | b, false, false};
    } else if constexpr (Operation == BinaryOperation::Xor) {
        return {a ^ b, false, false};
    } else if constexpr (Operation == BinaryOperation::Nand) {
        return {~(a & b) & mask, false, false};
    } else if constexpr (Operation == BinaryOperation::Nor) {
        return {~(a | b) & mask, false, false};
    } else if constexpr (Operation == BinaryOperation::ShiftLeft) {
        if (b == 0 || b > bits) return {b == 0 ? a : 0, false, false};
        return {b == bits ? 0 : (a << b) & mask, ((a >> (bits - b)) & 1) != 0, false};
    } else if constexpr (Operation == BinaryOperation::ShiftRight) {
        if (b == 0 || b > bits) return {b == 0 ? a : 0, false, false};
        return {b == bits ? 0 : a >> b, ((a >> (b - 1)) & 1) != 0, false};
    } else if constexpr (Operation == BinaryOperation::ShiftArithmeticRight) {
        if (b == 0) return {a, false, false};
        const bool negative = (a & sign) != 0;
        if (b >= bits) return {negative ? mask : 0, negative, false};
        return {static_cast<uint64_t>(asSigned(a) >> b) & mask, ((a >> (b - 1)) & 1) != 0, false};
    } else if constexpr (Operation == BinaryOperation::RotateLeft) {
        const uint64_t n = b % bits;
        if (n == 0) return {a, false, false};
        const uint64_t r = ((a << n) | (a >> (bits - n))) & mask;
        return {r, (r & 1) != 0, false};
    } else {
        static_assert(Operation == BinaryOperation::RotateRight);
        const uint64_t n = b % bits;
        if (n == 0) return {a, false, false};
        const uint64_t r = ((a >> n) | (a << (bits - n))) & mask;
        return {r, (r & sign) != 0, false};
    }
}

// DynamicOperation false: the operation is known where Apply is called, as when a key handler
// calls Apply(BinaryOperation::Add, ...). True: it is a run-time value, as the page's pending
// operation is, and Apply pays for the dispatch as well.
template <BinaryOperation Operation, bool DynamicOperation>
void BenchApply(benchmark::State& state) {
    const unsigned bits = static_cast<unsigned>(state.range(0));
    const std::vector<Operands> operands = MakeOperands(Operation, bits);
    BinaryOperation operation = Operation;
    WordSize size = SizeOf(state.range(0));
    Signedness signedness = Signedness::Signed;
    // The word is a run-time value, as it is on the page.
    benchmark::DoNotOptimize(size);
    benchmark::DoNotOptimize(signedness);
    if constexpr (DynamicOperation) benchmark::DoNotOptimize(operation);
    std::size_t index = 0;
    for (auto _ : state) {
        const Operands& o = operands[index++ & kIndexMask];
        std::optional<WordResult> result = Apply(DynamicOperation ? operation : Operation, o.a, o.b, size, signedness);
        benchmark::DoNotOptimize(result);
    }
}

template <BinaryOperation Operation>
void BenchByHand(benchmark::State& state) {
    unsigned bits = static_cast<unsigned>(state.range(0));
    const std::vector<Operands> operands = MakeOperands(Operation, bits);
    bool isSigned = true;
    benchmark::DoNotOptimize(bits);
    benchmark::DoNotOptimize(isSigned);
    std::size_t index = 0;
    for (auto _ : state) {
        const Operands& o = operands[index++ & kIndexMask];
        WordResult result = ByHand<Operation>(o.a, o.b, bits, isSigned);
        benchmark::DoNotOptimize(result);
    }
}

template <UnaryOperation Operation>
inline WordResult UnaryByHand(uint64_t x, bool carryIn, unsigned bits, bool isSigned) {
    const uint64_t mask = ~uint64_t{0} >> (64 - bits);
    const uint64_t sign = uint64_t{1} << (bits - 1);
    if constexpr (Operation == UnaryOperation::Not) {
        return {~x & mask, false, false};
    } else if constexpr (Operation == UnaryOperation::Negate) {
        return {(0 - x) & mask, x != 0, isSigned ? x == sign : x != 0};
    } else if constexpr (Operation == UnaryOperation::RotateLeftThroughCarry) {
        return {((x << 1) | uint64_t{carryIn}) & mask, (x & sign) != 0, false};
    } else {
        static_assert(Operation == UnaryOperation::RotateRightThroughCarry);
        return {(x >> 1) | (uint64_t{carryIn} << (bits - 1)), (x & 1) != 0, false};
    }
}

std::vector<uint64_t> MakeValues(unsigned bits) {
    std::mt19937_64 random(20240612);
    std::vector<uint64_t> values(kOperandCount);
    for (uint64_t& value : values) value = random() & (~uint64_t{0} >> (64 - bits));
    return values;
}

template <UnaryOperation Operation, bool DynamicOperation>
void BenchUnaryApply(benchmark::State& state) {
    const std::vector<uint64_t> values = MakeValues(static_cast<unsigned>(state.range(0)));
    UnaryOperation operation = Operation;
    WordSize size = SizeOf(state.range(0));
    Signedness signedness = Signedness::Signed;
    benchmark::DoNotOptimize(size);
    benchmark::DoNotOptimize(signedness);
    if constexpr (DynamicOperation) benchmark::DoNotOptimize(operation);
    std::size_t index = 0;
    for (auto _ : state) {
        const uint64_t x = values[index++ & kIndexMask];
        WordResult result = Apply(DynamicOperation ? operation : Operation, x, (x & 2) != 0, size, signedness);
        benchmark::DoNotOptimize(result);
    }
}

template <UnaryOperation Operation>
void BenchUnaryByHand(benchmark::State& state) {
    unsigned bits = static_cast<unsigned>(state.range(0));
    const std::vector<uint64_t> values = MakeValues(bits);
    bool isSigned = true;
    benchmark::DoNotOptimize(bits);
    benchmark::DoNotOptimize(isSigned);
    std::size_t index = 0;
    for (auto _ : state) {
        const uint64_t x = values[index++ & kIndexMask];
        WordResult result = UnaryByHand<Operation>(x, (x & 2) != 0, bits, isSigned);
        benchmark::DoNotOptimize(result);
    }
}

#define BEXARO_WORD_BENCH(operation, name)                                                                           \
    BENCHMARK_TEMPLATE(BenchApply, BinaryOperation::operation, false)->Name(name "/Apply")->Arg(32)->Arg(64);        \
    BENCHMARK_TEMPLATE(BenchApply, BinaryOperation::operation, true)->Name(name "/Apply_dynamic")->Arg(32)->Arg(64); \
    BENCHMARK_TEMPLATE(BenchByHand, BinaryOperation::operation)->Name(name "/by_hand")->Arg(32)->Arg(64)

BEXARO_WORD_BENCH(Add, "Add");
BEXARO_WORD_BENCH(Subtract, "Subtract");
BEXARO_WORD_BENCH(Multiply, "Multiply");
BEXARO_WORD_BENCH(Divide, "Divide");
BEXARO_WORD_BENCH(Modulo, "Modulo");
BEXARO_WORD_BENCH(And, "And");
BEXARO_WORD_BENCH(Or, "Or");
BEXARO_WORD_BENCH(Xor, "Xor");
BEXARO_WORD_BENCH(Nand, "Nand");
BEXARO_WORD_BENCH(Nor, "Nor");
BEXARO_WORD_BENCH(ShiftLeft, "ShiftLeft");
BEXARO_WORD_BENCH(ShiftRight, "ShiftRight");
BEXARO_WORD_BENCH(ShiftArithmeticRight, "ShiftArithmeticRight");
BEXARO_WORD_BENCH(RotateLeft, "RotateLeft");
BEXARO_WORD_BENCH(RotateRight, "RotateRight");

#define BEXARO_UNARY_BENCH(operation, name)                                                                       \
    BENCHMARK_TEMPLATE(BenchUnaryApply, UnaryOperation::operation, false)->Name(name "/Apply")->Arg(32)->Arg(64); \
    BENCHMARK_TEMPLATE(BenchUnaryApply, UnaryOperation::operation, true)                                          \
        ->Name(name "/Apply_dynamic")                                                                             \
        ->Arg(32)                                                                                                 \
        ->Arg(64);                                                                                                \
    BENCHMARK_TEMPLATE(BenchUnaryByHand, UnaryOperation::operation)->Name(name "/by_hand")->Arg(32)->Arg(64)

BEXARO_UNARY_BENCH(Not, "Not");
BEXARO_UNARY_BENCH(Negate, "Negate");
BEXARO_UNARY_BENCH(RotateLeftThroughCarry, "RotateLeftThroughCarry");
BEXARO_UNARY_BENCH(RotateRightThroughCarry, "RotateRightThroughCarry");

}  // namespace
}  // namespace bexaro::core
