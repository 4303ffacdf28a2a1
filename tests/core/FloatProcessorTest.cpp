// Single and double against this processor's SSE and FMA instructions in every rounding mode it
// has: the same pattern and the same five flags for random operands of every kind. Each
// instruction runs in one asm block that sets MXCSR (all exceptions masked, no flush to zero), so
// that neither operand order nor the mode is left to the compiler. BEXARO_FLOAT_OPERANDS sets
// how many operands each operation and mode gets (100,000 by default).
#include "FloatOperandGenerator.h"

#include "core/FloatOperations.h"
#include "core/FloatText.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace bexaro::core {
namespace {

// Runs the same operands through the engine and through single x86 instructions and compares
// result bits and exception flags. For each Case the parameterized test picks the operand format,
// then feeds every triple of edge values and after them random operands to Engine and to
// RunOnProcessor or RunConversion. ControlWord translates the rounding mode on the way into MXCSR,
// and EngineFlags translates the status on the way out. Both sides end in a pattern widened to 64
// bits, so one comparison serves every format.
struct Machine {
    uint64_t bits;
    FloatFlags flags;
};

// MXCSR's flags (invalid, denormal, divide by zero, overflow, underflow, precision) as the engine's.
FloatFlags EngineFlags(unsigned csr) {
    // The denormal bit, value 2, has no counterpart among these flags and is dropped. The mask and
    // rounding bits are ignored too: a status of 0x1FA0 holds the masks and the precision bit and
    // gives FlagInexact alone.
    FloatFlags flags = 0;
    flags |= (csr & 1) != 0 ? FlagInvalid : 0;
    flags |= (csr & 4) != 0 ? FlagDivideByZero : 0;
    flags |= (csr & 8) != 0 ? FlagOverflow : 0;
    flags |= (csr & 16) != 0 ? FlagUnderflow : 0;
    flags |= (csr & 32) != 0 ? FlagInexact : 0;
    return flags;
}

// The rounding field sits in bits 13 and 14, so TowardZero gives 0x1F80 | 0x6000 = 0x7F80. The
// default branch also catches NearestAway, which the processor lacks and MachineModes therefore
// leaves out.
unsigned ControlWord(RoundingMode mode) {
    unsigned rounding = 0;
    switch (mode) {
    case RoundingMode::Downward: rounding = 1; break;
    case RoundingMode::Upward: rounding = 2; break;
    case RoundingMode::TowardZero: rounding = 3; break;
    default: break;
    }
    return 0x1F80 | rounding << 13;
}

// The control word loaded here has its flag bits clear, so the status read afterwards shows only
// what the one instruction raised. The caller's MXCSR is saved first and restored last, after the
// status is stored; otherwise later code would run with the tested rounding mode.
#define BEXARO_MXCSR_BEGIN "stmxcsr %[saved]\n\tldmxcsr %[control]\n\t"
#define BEXARO_MXCSR_END "\n\tstmxcsr %[status]\n\tldmxcsr %[saved]"

// The numeric values go into the generator's seed, so reordering the operations changes which
// random operands each one gets.
enum class Operation { Add, Subtract, Multiply, Divide, SquareRoot, Rint, FusedMultiplyAdd, Narrow, Widen };

// Pattern must be the unsigned integer as wide as Value. The cast to it keeps the low 32 bits for
// float, and the result is zero-extended again on return.
template <typename Value, typename Pattern>
Machine RunOnProcessor(Operation operation, RoundingMode mode, uint64_t a, uint64_t b, uint64_t c) {
    constexpr bool single = sizeof(Value) == 4;
    Value x = std::bit_cast<Value>(static_cast<Pattern>(a));
    const Value y = std::bit_cast<Value>(static_cast<Pattern>(b));
    Value z = std::bit_cast<Value>(static_cast<Pattern>(c));
    const unsigned control = ControlWord(mode);
    unsigned saved = 0;
    unsigned status = 0;
// One set of constraints serves all the instructions: x and z are read and written in registers, y
// is only read. In this assembler syntax the destination comes last, so the result lands in x,
// except for the fused operation. The block is volatile because its effect on MXCSR is invisible
// to the compiler.
#define BEXARO_RUN(instruction)                                                         \
    asm volatile(BEXARO_MXCSR_BEGIN instruction BEXARO_MXCSR_END                        \
                 : [x] "+x"(x), [z] "+x"(z), [saved] "=m"(saved), [status] "=m"(status) \
                 : [y] "x"(y), [control] "m"(control))
    switch (operation) {
    case Operation::Add:
        if constexpr (single) {
            BEXARO_RUN("addss %[y], %[x]");
        } else {
            BEXARO_RUN("addsd %[y], %[x]");
        }
        break;
    case Operation::Subtract:
        // The destination is also the left operand, so this computes x - y, and the division below
        // x / y. The order matters for the commutative operations too, since it decides which of
        // two NaNs is passed on.
        if constexpr (single) {
            BEXARO_RUN("subss %[y], %[x]");
        } else {
            BEXARO_RUN("subsd %[y], %[x]");
        }
        break;
    case Operation::Multiply:
        if constexpr (single) {
            BEXARO_RUN("mulss %[y], %[x]");
        } else {
            BEXARO_RUN("mulsd %[y], %[x]");
        }
        break;
    case Operation::Divide:
        if constexpr (single) {
            BEXARO_RUN("divss %[y], %[x]");
        } else {
            BEXARO_RUN("divsd %[y], %[x]");
        }
        break;
    case Operation::SquareRoot:
        if constexpr (single) {
            BEXARO_RUN("sqrtss %[x], %[x]");
        } else {
            BEXARO_RUN("sqrtsd %[x], %[x]");
        }
        break;
    case Operation::Rint:
        if constexpr (single) {
            // Immediate 4 takes the rounding mode from MXCSR instead of from the instruction. Its
            // bit 3 stays clear, so a changed value raises the precision flag and inexact can be
            // compared. This form needs SSE4.1.
            BEXARO_RUN("roundss $4, %[x], %[x]");
        } else {
            BEXARO_RUN("roundsd $4, %[x], %[x]");
        }
        break;
    case Operation::FusedMultiplyAdd:  // z = x × y + z, operands in that order
        if constexpr (single) {
            BEXARO_RUN("vfmadd231ss %[y], %[x], %[z]");
        } else {
            BEXARO_RUN("vfmadd231sd %[y], %[x], %[z]");
        }
        // The fused instruction overwrites its addend, so the result is moved to x, which the
        // common return reads.
        x = z;
        break;
    // Narrow and Widen have operands and results of different types and go to RunConversion
    // instead.
    default: break;
    }
#undef BEXARO_RUN
    return {static_cast<uint64_t>(std::bit_cast<Pattern>(x)), EngineFlags(status)};
}

// Source and result differ in width, so each direction has its own block with a separate output
// register. For widening only the low 32 bits of a are used.
Machine RunConversion(bool narrow, RoundingMode mode, uint64_t a) {
    const unsigned control = ControlWord(mode);
    unsigned saved = 0;
    unsigned status = 0;
    if (narrow) {
        const double x = std::bit_cast<double>(a);
        float y = 0;
        asm volatile(BEXARO_MXCSR_BEGIN "cvtsd2ss %[x], %[y]" BEXARO_MXCSR_END
                     : [y] "=x"(y), [saved] "=m"(saved), [status] "=m"(status)
                     : [x] "x"(x), [control] "m"(control));
        return {std::bit_cast<uint32_t>(y), EngineFlags(status)};
    }
    const float x = std::bit_cast<float>(static_cast<uint32_t>(a));
    double y = 0;
    asm volatile(BEXARO_MXCSR_BEGIN "cvtss2sd %[x], %[y]" BEXARO_MXCSR_END
                 : [y] "=x"(y), [saved] "=m"(saved), [status] "=m"(status)
                 : [x] "x"(x), [control] "m"(control));
    return {std::bit_cast<uint64_t>(y), EngineFlags(status)};
}

// Operations with one operand ignore b and c. For the two conversions the formats are fixed by the
// operation and the format argument is not used.
FloatResult Engine(FloatFormat format, Operation operation, RoundingMode mode, uint64_t a, uint64_t b, uint64_t c) {
    switch (operation) {
    case Operation::Add: return Add(format, mode, a, b);
    case Operation::Subtract: return Subtract(format, mode, a, b);
    case Operation::Multiply: return Multiply(format, mode, a, b);
    case Operation::Divide: return Divide(format, mode, a, b);
    case Operation::SquareRoot: return SquareRoot(format, mode, a);
    case Operation::Rint: return RoundToIntegral(format, mode, a);
    case Operation::FusedMultiplyAdd: return FusedMultiplyAdd(format, mode, a, b, c);
    case Operation::Narrow: return Convert(Double, Single, mode, a);
    case Operation::Widen: return Convert(Single, Double, mode, a);
    }
    return {};
}

long OperandCount() {
    const char* count = std::getenv("BEXARO_FLOAT_OPERANDS");
    // Text that atol cannot read counts as 0, which leaves just the crossed edge values.
    return count != nullptr ? std::atol(count) : 100'000;
}

constexpr RoundingMode MachineModes[] = {RoundingMode::NearestEven, RoundingMode::TowardZero, RoundingMode::Upward,
                                         RoundingMode::Downward};

// The name labels both the generated test and its failure messages. For the two conversions single
// is not consulted, as the operation already fixes the operand format.
struct Case {
    const char* name;
    Operation operation;
    bool single;
};

// Zeros, subnormals, the ends of the normal range, infinities and NaNs of both signs.
std::vector<uint64_t> EdgeValues(FloatFormat format) {
    // The exponent field equal to the bias with an empty fraction is 1.0, in single 0x3F800000,
    // and setting the top fraction bit makes it 1.5. One below infinity is the greatest finite
    // value. The last two magnitudes are a quiet and a signaling NaN, with payloads that show
    // which operand's NaN came through.
    const uint64_t one = uint64_t(format.Bias()) << format.fractionBits;
    const uint64_t infinity = uint64_t{format.MaxExponentField()} << format.fractionBits;
    std::vector<uint64_t> values;
    for (uint64_t magnitude :
         {uint64_t{0}, uint64_t{1}, format.FractionMask(), format.FractionMask() + 1, one, one | format.QuietBit(),
          infinity - 1, infinity, infinity | format.QuietBit() | 5, infinity | 3}) {
        values.push_back(magnitude);
        values.push_back(magnitude | format.SignBit());
    }
    return values;
}

class FloatProcessorTest : public testing::TestWithParam<Case> {};

TEST_P(FloatProcessorTest, SamePatternAndFlagsAsTheProcessor) {
    const Case& test = GetParam();
    const bool conversion = test.operation == Operation::Narrow || test.operation == Operation::Widen;
    const FloatFormat format =
        conversion ? (test.operation == Operation::Narrow ? Double : Single) : (test.single ? Single : Double);
    const long count = OperandCount();
    const std::vector<uint64_t> edges = EdgeValues(format);
    for (RoundingMode mode : MachineModes) {
        // The factor 8 keeps the seeds of different operations and modes apart as long as the
        // mode's numeric value stays below 8.
        FloatOperandGenerator generator(format,
                                        24 + static_cast<uint64_t>(mode) + 8 * static_cast<uint64_t>(test.operation));
        int failures = 0;
        // Ten magnitudes with two signs make 20 edge values, hence 8000 triples before the random
        // operands begin.
        const auto edgeCases = static_cast<long>(edges.size() * edges.size() * edges.size());
        for (long i = 0; i < edgeCases + count && failures < 10; ++i) {
            const auto edge = static_cast<size_t>(i);
            const bool crossed = i < edgeCases;
            // The index is read as three digits in base 20. For i = 4321 they are 1, 16 and 10, so
            // a is -0, b the positive quiet NaN and c 1.5.
            const uint64_t a = crossed ? edges[edge % edges.size()] : generator.Next();
            const uint64_t b = crossed ? edges[edge / edges.size() % edges.size()] : generator.NextNear(a);
            // The addend is drawn near a and near b in turn. The draws happen even for operations
            // that ignore b and c, so every round advances the generator in the same manner.
            const uint64_t c =
                crossed ? edges[edge / edges.size() / edges.size()] : generator.NextNear(i % 2 == 0 ? a : b);
            const FloatResult mine = Engine(format, test.operation, mode, a, b, c);
            Machine machine{};
            if (conversion) {
                machine = RunConversion(test.operation == Operation::Narrow, mode, a);
            } else if (test.single) {
                machine = RunOnProcessor<float, uint32_t>(test.operation, mode, a, b, c);
            } else {
                machine = RunOnProcessor<double, uint64_t>(test.operation, mode, a, b, c);
            }
            if (mine.bits != machine.bits || mine.flags != machine.flags) {
                ++failures;
                // The results are printed as plain hexadecimal because a conversion's result is
                // not in the operand's format.
                ADD_FAILURE() << test.name << " in " << RoundingModeToken(mode) << " of " << BitsText(format, a) << " "
                              << BitsText(format, b) << " " << BitsText(format, c) << ": engine " << std::hex
                              << mine.bits << " flags " << int{mine.flags} << ", processor " << machine.bits
                              << " flags " << int{machine.flags};
            }
        }
    }
}

// The instruction names become test name suffixes, so they must be unique and made of characters
// GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(
    Operations, FloatProcessorTest,
    testing::Values(Case{"addss", Operation::Add, true}, Case{"addsd", Operation::Add, false},
                    Case{"subss", Operation::Subtract, true}, Case{"subsd", Operation::Subtract, false},
                    Case{"mulss", Operation::Multiply, true}, Case{"mulsd", Operation::Multiply, false},
                    Case{"divss", Operation::Divide, true}, Case{"divsd", Operation::Divide, false},
                    Case{"sqrtss", Operation::SquareRoot, true}, Case{"sqrtsd", Operation::SquareRoot, false},
                    Case{"roundss", Operation::Rint, true}, Case{"roundsd", Operation::Rint, false},
                    Case{"vfmadd231ss", Operation::FusedMultiplyAdd, true},
                    Case{"vfmadd231sd", Operation::FusedMultiplyAdd, false}, Case{"cvtsd2ss", Operation::Narrow, false},
                    Case{"cvtss2sd", Operation::Widen, true}),
    [](const testing::TestParamInfo<Case>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace bexaro::core
