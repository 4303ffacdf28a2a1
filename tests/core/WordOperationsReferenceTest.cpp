// Compares every word operation with a model that knows nothing of bit tricks: it works on the
// numbers the patterns stand for, in 128-bit integers where nothing wraps, reduces the exact
// result modulo 2^W and takes the flags from their definitions. Shifts, rotates and the functions
// that count or reorder bits go one bit at a time. At 1 to 8 bits every operand, carry-in and mode
// is tried; the wider words get their edge values crossed with each other and a stream of random
// operands.
#include "core/WordOperations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace bexaro::core {
namespace {

// Computes each result twice, once through Apply and once through Model, and reports where the
// value, the carry or the overflow differ. Model turns bit patterns into exact 128-bit numbers,
// works on those, then lets Fits decide overflow and Make bring the number back to W bits. It does
// not mask its operands, so callers must pass patterns that already lie within the word; the tests
// do this by looping up to WordMask, by choosing edge values that fit, or by masking random ones.
// Same compares the two results and words the difference.
__extension__ using Wide = __int128;
__extension__ using UnsignedWide = unsigned __int128;

// C++ cannot list the values of an enumeration, so these tables are kept by hand. A new operation
// has to be added here as well as to Model, or the loops below will not reach it.
constexpr BinaryOperation kBinaryOperations[] = {BinaryOperation::Add,
                                                 BinaryOperation::Subtract,
                                                 BinaryOperation::Multiply,
                                                 BinaryOperation::Divide,
                                                 BinaryOperation::Modulo,
                                                 BinaryOperation::And,
                                                 BinaryOperation::Or,
                                                 BinaryOperation::Xor,
                                                 BinaryOperation::Nand,
                                                 BinaryOperation::Nor,
                                                 BinaryOperation::ShiftLeft,
                                                 BinaryOperation::ShiftRight,
                                                 BinaryOperation::ShiftArithmeticRight,
                                                 BinaryOperation::RotateLeft,
                                                 BinaryOperation::RotateRight};
constexpr UnaryOperation kUnaryOperations[] = {UnaryOperation::Not, UnaryOperation::Negate,
                                               UnaryOperation::RotateLeftThroughCarry,
                                               UnaryOperation::RotateRightThroughCarry};
constexpr WordFunction kFunctions[] = {WordFunction::PopCount, WordFunction::CountLeadingZeros,
                                       WordFunction::CountTrailingZeros, WordFunction::ByteSwap,
                                       WordFunction::BitReverse};

// Dereferences the optional unchecked, so bits must be a width that WordSizeOfBits accepts; the
// tests pass widths from 1 to 64.
WordSize SizeOf(unsigned bits) { return *WordSizeOfBits(bits); }

// Fixed to one width and one signedness at construction and unchanged afterwards. Signedness
// enters through Value and Fits, and so affects overflow, division and modulo, while add, subtract
// and multiply take their carry from the unsigned patterns in both modes.
class Model {
public:
    Model(unsigned bits, bool isSigned) : bits_(bits), isSigned_(isSigned) {}

    // Both operands must be below 2^W. Division and modulo by zero give no result, and so must
    // Apply.
    std::optional<WordResult> Binary(BinaryOperation operation, uint64_t a, uint64_t b) const {
        // Each operand is kept as its pattern (ua, ub) and as the number it stands for (va, vb).
        // At 8 bits 0xFF + 1 carries because 255 + 1 reaches 256, yet in signed mode it does not
        // overflow because -1 + 1 = 0 fits.
        const Wide ua = a;
        const Wide ub = b;
        const Wide va = Value(a);
        const Wide vb = Value(b);
        switch (operation) {
        case BinaryOperation::Add: {
            const bool carry = ua + ub >= Modulus();
            return Make(va + vb, carry, !Fits(va + vb));
        }
        // Carry means borrow here. For signed 0 - 0x80 at 8 bits, 0 < 128 borrows, and 0 - (-128)
        // = 128 does not fit, so both flags are set.
        case BinaryOperation::Subtract: return Make(va - vb, ua < ub, !Fits(va - vb));
        case BinaryOperation::Multiply: {
            // The unsigned product of two 64-bit words needs all 128 bits, so it is kept unsigned.
            const UnsignedWide product = static_cast<UnsignedWide>(a) * b;
            const bool carry = product >= static_cast<UnsignedWide>(Modulus());
            // Two signed 64-bit values multiply to at most 2^126, which Wide can hold. An unsigned
            // product could exceed its range, so va * vb is evaluated in signed mode alone;
            // unsigned overflow is the same condition as the carry.
            const bool overflow = isSigned_ ? !Fits(va * vb) : carry;
            // Reduced here and not in Make, whose signed parameter could not hold the largest
            // unsigned products.
            return WordResult{static_cast<uint64_t>(product % static_cast<UnsignedWide>(Modulus())), carry, overflow};
        }
        case BinaryOperation::Divide:
            if (vb == 0) return std::nullopt;
            // The built-in division truncates toward zero, which is the rule being modelled. The
            // one quotient that does not fit is the signed minimum by -1: -128 / -1 = 128 at 8
            // bits.
            return Make(va / vb, false, !Fits(va / vb));
        case BinaryOperation::Modulo:
            if (vb == 0) return std::nullopt;
            // The remainder takes the sign of the dividend: -7 % 2 is -1, which Make turns into
            // 0xFF at 8 bits.
            return Make(va % vb, false, false);
        case BinaryOperation::And: return Make(ua & ub, false, false);
        case BinaryOperation::Or: return Make(ua | ub, false, false);
        case BinaryOperation::Xor: return Make(ua ^ ub, false, false);
        // Subtracting from the all-ones word flips every bit without leaving the word: at 8 bits
        // 255 - 0x30 = 0xCF.
        case BinaryOperation::Nand: return Make(Modulus() - 1 - (ua & ub), false, false);
        case BinaryOperation::Nor: return Make(Modulus() - 1 - (ua | ub), false, false);
        case BinaryOperation::ShiftLeft:
        case BinaryOperation::ShiftRight:
        case BinaryOperation::ShiftArithmeticRight:
        case BinaryOperation::RotateLeft:
        // The count goes in as the unsigned pattern even in signed mode, so 0xFF at 8 bits means
        // 255 steps, not -1.
        case BinaryOperation::RotateRight: return Shift(operation, ua, b);
        }
        return std::nullopt;
    }

    WordResult Unary(UnaryOperation operation, uint64_t x, bool carryIn) const {
        const Wide ux = x;
        const Wide half = Modulus() / 2;
        switch (operation) {
        case UnaryOperation::Not: return Make(Modulus() - 1 - ux, false, false);
        // Negation is 0 - x, so it borrows for anything but zero. In signed mode just the minimum
        // overflows; in unsigned mode every nonzero x does, since the exact result is below zero.
        case UnaryOperation::Negate: return Make(-Value(x), x != 0, !Fits(-Value(x)));
        // Doubling modulo 2^W drops the top bit and frees the bottom one for the incoming carry.
        // At 8 bits 0x81 with carry clear gives 258 % 256 = 2 and carries the lost bit out.
        case UnaryOperation::RotateLeftThroughCarry: return Make(ux * 2 % Modulus() + carryIn, ux >= half, false);
        // Halving drops the bottom bit into the carry, and the old carry enters at the top, worth
        // half the modulus: 0x40 with carry set becomes 0x20 + 0x80 = 0xA0.
        case UnaryOperation::RotateRightThroughCarry: return Make(ux / 2 + (carryIn ? half : 0), ux % 2 == 1, false);
        }
        return {};
    }

    // The bits one by one from the bottom; a byte swap moves whole bytes and leaves a word of
    // partial bytes as it is.
    WordResult Function(WordFunction function, uint64_t x) const {
        uint64_t result = 0;
        switch (function) {
        case WordFunction::PopCount:
            for (unsigned i = 0; i < bits_; ++i) result += (x >> i) & 1u;
            break;
        // The result is both the count and the bit index. The bound is tested before the shift, so
        // a zero word stops at W instead of shifting by a negative distance.
        case WordFunction::CountLeadingZeros:
            while (result < bits_ && ((x >> (bits_ - 1 - result)) & 1u) == 0) ++result;
            break;
        case WordFunction::CountTrailingZeros:
            while (result < bits_ && ((x >> result) & 1u) == 0) ++result;
            break;
        case WordFunction::ByteSwap:
            if (bits_ % 8 != 0) return {x, false, false};
            for (unsigned byte = 0; byte < bits_ / 8; ++byte) {
                // Byte k moves to the mirrored place, W - 8 - 8k bits up. At 16 bits byte 0 goes
                // up by 8 and byte 1 by 0, so 0x1234 becomes 0x3412.
                result |= ((x >> (8 * byte)) & 0xFFu) << (bits_ - 8 - 8 * byte);
            }
            break;
        case WordFunction::BitReverse:
            // Bit i lands at W - 1 - i, so the mirror is the word's own width: 0x001 becomes 0x800
            // at 12 bits.
            for (unsigned i = 0; i < bits_; ++i) result |= ((x >> i) & 1u) << (bits_ - 1 - i);
            break;
        }
        return {result, false, false};
    }

private:
    // The one must be Wide: at W = 64 the shift would be undefined for a 64-bit type.
    Wide Modulus() const { return Wide{1} << bits_; }
    Wide Value(uint64_t pattern) const {
        const Wide u = pattern;
        // Patterns in the upper half stand for negative numbers in signed mode: 0xF9 at 8 bits is
        // 249 - 256 = -7, and 1 at one bit is 1 - 2 = -1.
        return isSigned_ && u >= Modulus() / 2 ? u - Modulus() : u;
    }
    bool Fits(Wide value) const {
        // The modulus is even, so halving it is exact and the signed range is -128 to 127 at 8
        // bits, against 0 to 255 unsigned.
        return isSigned_ ? value >= -Modulus() / 2 && value < Modulus() / 2 : value >= 0 && value < Modulus();
    }
    WordResult Make(Wide exact, bool carry, bool overflow) const {
        // The first remainder can be negative, hence the added modulus, and the second one brings
        // non-negative values back into range. At 8 bits -3 becomes 253, and 256 becomes 0.
        const Wide reduced = (exact % Modulus() + Modulus()) % Modulus();
        return {static_cast<uint64_t>(reduced), carry, overflow};
    }

    // One bit per step. After W + 1 steps a shift no longer changes anything, so a huge count
    // is cut down to that; a rotate by W is the identity, so its count is taken modulo W.
    WordResult Shift(BinaryOperation operation, Wide a, uint64_t count) const {
        const Wide half = Modulus() / 2;
        const bool rotate = operation == BinaryOperation::RotateLeft || operation == BinaryOperation::RotateRight;
        // A limit of W steps would be too low, because the carry still changes after that:
        // shifting 1 left by 8 at 8 bits carries, but by 9 it does not. A rotate by a multiple of
        // W takes no step at all.
        const uint64_t steps = rotate ? count % bits_ : std::min<uint64_t>(count, bits_ + 2);
        // Holds the last bit pushed out, so with zero steps it stays clear.
        bool carry = false;
        for (uint64_t step = 0; step < steps; ++step) {
            // Both end bits are read before the step changes a, since the cases need them for the
            // carry and for refilling the vacated place.
            const bool top = a >= half;
            const bool bottom = a % 2 == 1;
            switch (operation) {
            case BinaryOperation::ShiftLeft:
                carry = top;
                a = a * 2 % Modulus();
                break;
            case BinaryOperation::ShiftRight:
                carry = bottom;
                a = a / 2;
                break;
            case BinaryOperation::ShiftArithmeticRight:
                carry = bottom;
                // Putting the top bit back keeps the sign: 0x81 at 8 bits becomes 64 + 128 = 0xC0,
                // with the old bottom bit in the carry.
                a = a / 2 + (top ? half : 0);
                break;
            case BinaryOperation::RotateLeft:
                carry = top;
                a = a * 2 % Modulus() + (top ? 1 : 0);
                break;
            case BinaryOperation::RotateRight:
                carry = bottom;
                a = a / 2 + (bottom ? half : 0);
                break;
            default: break;
            }
        }
        return Make(a, carry, false);
    }

    unsigned bits_;
    bool isSigned_;
};

// Two missing results count as equal, so division by zero passes when both sides decline. The text
// is built only on a mismatch and reads like "80 -V" or "no result".
testing::AssertionResult Same(const std::optional<WordResult>& got, const std::optional<WordResult>& want) {
    if (got == want) return testing::AssertionSuccess();
    auto describe = [](const std::optional<WordResult>& r) {
        std::ostringstream out;
        if (!r) return std::string("no result");
        out << std::hex << std::uppercase << r->value << (r->carry ? " C" : " -") << (r->overflow ? "V" : "-");
        return out.str();
    };
    return testing::AssertionFailure() << "got " << describe(got) << ", want " << describe(want);
}

// The spaces belong to the text, because the messages put it directly between the operation number
// and the operand.
const char* Mode(Signedness signedness) { return signedness == Signedness::Signed ? " signed " : " unsigned "; }

// Every word of up to 8 bits is small enough to try every pair of operands: 1 bit, where the
// signed values are 0 and -1, the odd sizes where no byte fits, and the byte itself.
TEST(WordOperationsReference, EveryOperandOfEveryBinaryOperationUpToEightBits) {
    for (unsigned bits = 1; bits <= 8; ++bits) {
        const WordSize size = SizeOf(bits);
        for (const Signedness signedness : {Signedness::Signed, Signedness::Unsigned}) {
            const Model model(bits, signedness == Signedness::Signed);
            for (const BinaryOperation operation : kBinaryOperations) {
                int failures = 0;
                // Both loops test the count, so an operation is dropped after ten mismatches in
                // one mode and the next one starts again from zero.
                for (uint64_t a = 0; a <= WordMask(size) && failures < 10; ++a) {
                    for (uint64_t b = 0; b <= WordMask(size) && failures < 10; ++b) {
                        const testing::AssertionResult same =
                            Same(Apply(operation, a, b, size, signedness), model.Binary(operation, a, b));
                        if (!same) {
                            ++failures;
                            ADD_FAILURE() << bits << " bits, op #" << static_cast<int>(operation) << Mode(signedness)
                                          << a << ", " << b << ": " << same.message();
                        }
                    }
                }
            }
        }
    }
}

TEST(WordOperationsReference, EveryOperandOfEveryUnaryOperationAndFunctionUpToEightBits) {
    for (unsigned bits = 1; bits <= 8; ++bits) {
        const WordSize size = SizeOf(bits);
        for (const Signedness signedness : {Signedness::Signed, Signedness::Unsigned}) {
            const Model model(bits, signedness == Signedness::Signed);
            // The loop ends because the mask is at most 255 here. With a 64-bit mask the condition
            // would hold for every x and the loop would not stop.
            for (uint64_t x = 0; x <= WordMask(size); ++x) {
                for (const UnaryOperation operation : kUnaryOperations) {
                    for (const bool carryIn : {false, true}) {
                        EXPECT_TRUE(
                            Same(Apply(operation, x, carryIn, size, signedness), model.Unary(operation, x, carryIn)))
                            << bits << " bits, op #" << static_cast<int>(operation) << Mode(signedness) << x
                            << ", carry in " << carryIn;
                    }
                }
                for (const WordFunction function : kFunctions) {
                    EXPECT_TRUE(Same(Apply(function, x, size), model.Function(function, x)))
                        << bits << " bits, function #" << static_cast<int>(function) << " of " << x;
                }
            }
        }
    }
}

// Values where some rule of some operation changes: around zero, the signed limits, all ones,
// the word size as a shift count, and two alternating patterns.
std::vector<uint64_t> EdgeValues(WordSize size) {
    const uint64_t w = Bits(size);
    const uint64_t mask = WordMask(size);
    const uint64_t min = SignMask(size);
    // The values must lie within the word, which holds from 9 bits up, where this is used; at 2
    // bits, 2 * w would already be too large. A third of the mask gives alternating bits: 0x5555
    // at 16 bits, and its double 0xAAAA.
    return {0,       1,        2,    3,        w - 1,        w,        w + 1,         2 * w, min - 1, min,
            min + 1, mask - 1, mask, mask / 3, mask / 3 * 2, min >> 1, (min >> 1) | 1};
}

TEST(WordOperationsReference, WiderWordsAtTheEdgesAndAtRandom) {
    // The fixed seed makes a failure repeatable. One generator runs through all widths, so
    // inserting or moving a width changes the operands of those after it.
    std::mt19937_64 random(20240611);
    // The named sizes, and sizes just off them where a mask or a shift by W could slip.
    for (const unsigned bits : {9u, 12u, 16u, 31u, 32u, 33u, 48u, 63u, 64u}) {
        const WordSize size = SizeOf(bits);
        const std::vector<uint64_t> values = EdgeValues(size);
        std::vector<std::pair<uint64_t, uint64_t>> pairs;
        for (const uint64_t a : values) {
            for (const uint64_t b : values) pairs.emplace_back(a, b);
        }
        for (int i = 0; i < 5000; ++i) {
            // Random widths too, so that small and large magnitudes both turn up.
            const uint64_t a = random() >> (random() % 64);
            // Since C++17 the left side of a shift is evaluated first, so which draw is the number
            // and which the distance is settled.
            const uint64_t b = random() >> (random() % 64);
            // Model expects operands within the word, so the random bits above it are cut off
            // here.
            pairs.emplace_back(a & WordMask(size), b & WordMask(size));
        }
        for (const Signedness signedness : {Signedness::Signed, Signedness::Unsigned}) {
            const Model model(Bits(size), signedness == Signedness::Signed);
            for (const BinaryOperation operation : kBinaryOperations) {
                int failures = 0;
                for (const auto& [a, b] : pairs) {
                    const testing::AssertionResult same =
                        Same(Apply(operation, a, b, size, signedness), model.Binary(operation, a, b));
                    // Only mismatches raise the count. Beyond ten they are no longer reported, but
                    // the remaining pairs are still compared.
                    if (!same && ++failures <= 10) {
                        ADD_FAILURE() << bits << " bits, op #" << static_cast<int>(operation) << Mode(signedness)
                                      << std::hex << a << ", " << b << ": " << same.message();
                    }
                }
            }
            for (const UnaryOperation operation : kUnaryOperations) {
                // Only the left half of each pair is used, so each of the 17 edge values comes
                // round 17 times before the random ones.
                for (const auto& pair : pairs) {
                    const uint64_t x = pair.first;
                    for (const bool carryIn : {false, true}) {
                        EXPECT_TRUE(
                            Same(Apply(operation, x, carryIn, size, signedness), model.Unary(operation, x, carryIn)))
                            << bits << " bits, op #" << static_cast<int>(operation) << std::hex << " " << x;
                    }
                }
            }
            for (const WordFunction function : kFunctions) {
                for (const auto& pair : pairs) {
                    EXPECT_TRUE(Same(Apply(function, pair.first, size), model.Function(function, pair.first)))
                        << bits << " bits, function #" << static_cast<int>(function) << std::hex << " " << pair.first;
                }
            }
        }
    }
}

}  // namespace
}  // namespace bexaro::core
