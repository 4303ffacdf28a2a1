// The programmer page's operations on W-bit words: arithmetic, bitwise, shifts and rotates, each
// with the machine's carry (C) and the overflow (V) that says the exact result does not fit the
// word in the current signedness. Pure functions: no state, no allocation, no undefined behaviour
// for any operand, shift count or word size.
//
// Everything is computed in uint64_t, where wrap-around is defined, and reduced to W bits at the
// end; every shift by a count that could reach 64 is guarded, and the two signed cases that trap
// in hardware (MIN / -1 and MIN % -1) are taken apart first. The operations are constexpr and
// live here rather than in a .cpp so that a call inlines to about what one would write by hand
// (bench/WordBench.cpp keeps that within twice the hand-written cost).
#pragma once

#include "core/Word.h"

#include <bit>
#include <cstdint>
#include <optional>
#include <string_view>

namespace bexaro::core {

enum class BinaryOperation : uint8_t {
    Add,
    Subtract,
    Multiply,
    Divide,
    Modulo,
    And,
    Or,
    Xor,
    Nand,
    Nor,
    ShiftLeft,
    ShiftRight,
    ShiftArithmeticRight,
    RotateLeft,
    RotateRight
};

enum class UnaryOperation : uint8_t { Not, Negate, RotateLeftThroughCarry, RotateRightThroughCarry };

// Functions of one word that count or reorder its bits; they clear both flags.
enum class WordFunction : uint8_t { PopCount, CountLeadingZeros, CountTrailingZeros, ByteSwap, BitReverse };

struct WordResult {
    uint64_t value;
    bool carry;
    bool overflow;

    friend constexpr bool operator==(const WordResult&, const WordResult&) = default;
};

// The operations one by one, for Apply; callers use Apply.
namespace detail {

// What every operation needs to know about the word, worked out once.
struct Word {
    unsigned bits;
    uint64_t mask;
    uint64_t sign;
    bool isSigned;

    constexpr Word(WordSize size, Signedness signedness) noexcept
        : bits(Bits(size)), mask(WordMask(size)), sign(SignMask(size)), isSigned(signedness == Signedness::Signed) {}

    constexpr int64_t Signed(uint64_t pattern) const noexcept {
        return static_cast<int64_t>((pattern & sign) != 0 ? pattern | ~mask : pattern);
    }
    constexpr bool Bit(uint64_t pattern, unsigned index) const noexcept { return ((pattern >> index) & 1u) != 0; }
};

constexpr WordResult Plain(uint64_t value) noexcept { return {value, false, false}; }

constexpr WordResult Add(const Word& w, uint64_t a, uint64_t b) noexcept {
    const uint64_t value = (a + b) & w.mask;
    // Adding b < 2^W wraps exactly when the reduced sum comes out below a.
    const bool carry = value < a;
    // Operands of one sign and a sum of the other.
    const bool signedOverflow = ((a ^ value) & (b ^ value) & w.sign) != 0;
    return {value, carry, w.isSigned ? signedOverflow : carry};
}

constexpr WordResult Subtract(const Word& w, uint64_t a, uint64_t b) noexcept {
    const uint64_t value = (a - b) & w.mask;
    const bool borrow = a < b;
    // Operands of different signs and a difference with the sign of b.
    const bool signedOverflow = ((a ^ b) & (a ^ value) & w.sign) != 0;
    return {value, borrow, w.isSigned ? signedOverflow : borrow};
}

constexpr WordResult Multiply(const Word& w, uint64_t a, uint64_t b) noexcept {
    // Below 64 bits the exact products fit in 64 bits and only the range check can fail; at 64
    // bits the range check is vacuous and the builtins see the overflow.
    uint64_t unsignedProduct = 0;
    const bool carry = __builtin_mul_overflow(a, b, &unsignedProduct) || unsignedProduct > w.mask;
    bool overflow = carry;
    if (w.isSigned) {
        const int64_t limit = static_cast<int64_t>(w.mask >> 1);
        int64_t signedProduct = 0;
        overflow = __builtin_mul_overflow(w.Signed(a), w.Signed(b), &signedProduct) || signedProduct > limit ||
                   signedProduct < -limit - 1;
    }
    return {(a * b) & w.mask, carry, overflow};
}

// Words of up to 32 bits divide in 32 bits: the same quotients, and the processor's 32-bit division
// is several times quicker than its 64-bit one.
constexpr bool FitsThirtyTwoBits(const Word& w) noexcept { return w.bits <= 32; }

constexpr std::optional<WordResult> Divide(const Word& w, uint64_t a, uint64_t b) noexcept {
    if (b == 0) return std::nullopt;
    if (!w.isSigned) {
        if (FitsThirtyTwoBits(w)) return Plain(static_cast<uint32_t>(a) / static_cast<uint32_t>(b));
        return Plain(a / b);
    }
    // Dividing by -1 is negation, which wraps MIN to itself; the division would trap at 64 bits.
    if (b == w.mask) return WordResult{(0 - a) & w.mask, false, a == w.sign};
    if (FitsThirtyTwoBits(w)) {
        const auto quotient = static_cast<int32_t>(w.Signed(a)) / static_cast<int32_t>(w.Signed(b));
        return Plain(static_cast<uint64_t>(static_cast<int64_t>(quotient)) & w.mask);
    }
    return Plain(static_cast<uint64_t>(w.Signed(a) / w.Signed(b)) & w.mask);
}

constexpr std::optional<WordResult> Modulo(const Word& w, uint64_t a, uint64_t b) noexcept {
    if (b == 0) return std::nullopt;
    if (!w.isSigned) {
        if (FitsThirtyTwoBits(w)) return Plain(static_cast<uint32_t>(a) % static_cast<uint32_t>(b));
        return Plain(a % b);
    }
    // Everything divides by -1 exactly; MIN % -1 would trap at 64 bits.
    if (b == w.mask) return Plain(0);
    // C++ truncates toward zero, so the remainder takes the dividend's sign.
    if (FitsThirtyTwoBits(w)) {
        const auto remainder = static_cast<int32_t>(w.Signed(a)) % static_cast<int32_t>(w.Signed(b));
        return Plain(static_cast<uint64_t>(static_cast<int64_t>(remainder)) & w.mask);
    }
    return Plain(static_cast<uint64_t>(w.Signed(a) % w.Signed(b)) & w.mask);
}

// The carry of the shifts is the last bit shifted out, which is bit W - n going left and
// bit n - 1 going right, for counts 1 to W.
constexpr WordResult ShiftLeft(const Word& w, uint64_t a, uint64_t n) noexcept {
    if (n == 0) return Plain(a);
    if (n > w.bits) return Plain(0);
    const unsigned count = static_cast<unsigned>(n);
    const bool carry = w.Bit(a, w.bits - count);
    return {count < w.bits ? (a << count) & w.mask : 0, carry, false};
}

constexpr WordResult ShiftRight(const Word& w, uint64_t a, uint64_t n) noexcept {
    if (n == 0) return Plain(a);
    if (n > w.bits) return Plain(0);
    const unsigned count = static_cast<unsigned>(n);
    const bool carry = w.Bit(a, count - 1);
    return {count < w.bits ? a >> count : 0, carry, false};
}

constexpr WordResult ShiftArithmeticRight(const Word& w, uint64_t a, uint64_t n) noexcept {
    if (n == 0) return Plain(a);
    const bool negative = (a & w.sign) != 0;
    // From W on only copies of the sign bit are left, and the sign bit is the last one out.
    if (n >= w.bits) return WordResult{negative ? w.mask : 0, negative, false};
    const unsigned count = static_cast<unsigned>(n);
    // Right shift of a negative int64_t is arithmetic in C++20.
    return {static_cast<uint64_t>(w.Signed(a) >> count) & w.mask, w.Bit(a, count - 1), false};
}

constexpr WordResult RotateLeft(const Word& w, uint64_t a, uint64_t n) noexcept {
    const unsigned count = static_cast<unsigned>(n % w.bits);
    if (count == 0) return Plain(a);
    const uint64_t value = ((a << count) | (a >> (w.bits - count))) & w.mask;
    return {value, (value & 1u) != 0, false};
}

constexpr WordResult RotateRight(const Word& w, uint64_t a, uint64_t n) noexcept {
    const unsigned count = static_cast<unsigned>(n % w.bits);
    if (count == 0) return Plain(a);
    const uint64_t value = ((a >> count) | (a << (w.bits - count))) & w.mask;
    return {value, (value & w.sign) != 0, false};
}

// All 64 bits in reverse order, by swapping ever smaller halves; GCC has no builtin for it.
constexpr uint64_t ReverseBits(uint64_t x) noexcept {
    x = ((x >> 1) & 0x5555'5555'5555'5555) | ((x & 0x5555'5555'5555'5555) << 1);
    x = ((x >> 2) & 0x3333'3333'3333'3333) | ((x & 0x3333'3333'3333'3333) << 2);
    x = ((x >> 4) & 0x0F0F'0F0F'0F0F'0F0F) | ((x & 0x0F0F'0F0F'0F0F'0F0F) << 4);
    return __builtin_bswap64(x);
}

}  // namespace detail

// a and b are W-bit patterns; only their low W bits are read. The result value is always within
// W bits. For the shifts and rotates the count is b read as unsigned, however large.
// Division and MOD by zero give std::nullopt. Always inlined: in an expression's loop a call per
// operation costs more than most operations.
[[gnu::always_inline]] constexpr std::optional<WordResult> Apply(BinaryOperation operation, uint64_t a, uint64_t b,
                                                                 WordSize size, Signedness signedness) noexcept {
    const detail::Word w(size, signedness);
    a &= w.mask;
    b &= w.mask;
    switch (operation) {
    case BinaryOperation::Add: return detail::Add(w, a, b);
    case BinaryOperation::Subtract: return detail::Subtract(w, a, b);
    case BinaryOperation::Multiply: return detail::Multiply(w, a, b);
    case BinaryOperation::Divide: return detail::Divide(w, a, b);
    case BinaryOperation::Modulo: return detail::Modulo(w, a, b);
    case BinaryOperation::And: return detail::Plain(a & b);
    case BinaryOperation::Or: return detail::Plain(a | b);
    case BinaryOperation::Xor: return detail::Plain(a ^ b);
    case BinaryOperation::Nand: return detail::Plain(~(a & b) & w.mask);
    case BinaryOperation::Nor: return detail::Plain(~(a | b) & w.mask);
    case BinaryOperation::ShiftLeft: return detail::ShiftLeft(w, a, b);
    case BinaryOperation::ShiftRight: return detail::ShiftRight(w, a, b);
    case BinaryOperation::ShiftArithmeticRight: return detail::ShiftArithmeticRight(w, a, b);
    case BinaryOperation::RotateLeft: return detail::RotateLeft(w, a, b);
    case BinaryOperation::RotateRight: return detail::RotateRight(w, a, b);
    }
    // Only a value cast in from outside the enum gets here.
    return detail::Plain(a);
}

// carryIn is the current C flag, which the rotates through the carry shift in.
constexpr WordResult Apply(UnaryOperation operation, uint64_t x, bool carryIn, WordSize size,
                           Signedness signedness) noexcept {
    const detail::Word w(size, signedness);
    x &= w.mask;
    const uint64_t in = carryIn ? 1u : 0u;
    switch (operation) {
    case UnaryOperation::Not: return detail::Plain(~x & w.mask);
    case UnaryOperation::Negate:
        // The machine computes 0 - x, which borrows unless x is 0; only MIN has no signed negation.
        return {(0 - x) & w.mask, x != 0, w.isSigned ? x == w.sign : x != 0};
    case UnaryOperation::RotateLeftThroughCarry: return {((x << 1) | in) & w.mask, (x & w.sign) != 0, false};
    case UnaryOperation::RotateRightThroughCarry: return {(x >> 1) | (in << (w.bits - 1)), (x & 1u) != 0, false};
    }
    // Only a value cast in from outside the enum gets here.
    return detail::Plain(x);
}

// The counts are of the W bits: clz and ctz give W for 0, and every count fits the word since
// W < 2^W. ByteSwap reverses the bytes of a word of whole bytes (HasWholeBytes) and, as nothing
// else would be a byte swap, leaves any other word as it is; callers refuse it there.
constexpr WordResult Apply(WordFunction function, uint64_t x, WordSize size) noexcept {
    const unsigned bits = Bits(size);
    const unsigned unused = 64 - bits;
    x &= WordMask(size);
    switch (function) {
    case WordFunction::PopCount: return detail::Plain(static_cast<uint64_t>(std::popcount(x)));
    case WordFunction::CountLeadingZeros: return detail::Plain(static_cast<uint64_t>(std::countl_zero(x)) - unused);
    case WordFunction::CountTrailingZeros:
        return detail::Plain(x == 0 ? bits : static_cast<uint64_t>(std::countr_zero(x)));
    case WordFunction::ByteSwap: return detail::Plain(HasWholeBytes(size) ? __builtin_bswap64(x) >> unused : x);
    case WordFunction::BitReverse: return detail::Plain(detail::ReverseBits(x) >> unused);
    }
    // Only a value cast in from outside the enum gets here.
    return detail::Plain(x);
}

// The symbol shown in the history and the expression line: "+", "−" (U+2212), "×", "÷", "MOD",
// "AND", "OR", "XOR", "NAND", "NOR", "SHL", "SHR", "SAR", "ROL", "ROR".
std::u16string_view Symbol(BinaryOperation operation) noexcept;

}  // namespace bexaro::core
