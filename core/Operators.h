// Every operator of the programmer page, declared once: the key token that presses it, the symbol
// the history and the expression line show, how typed expressions spell it and how tightly it
// binds there. The page's keys, the history's symbols, the expression reader's byte table and
// keyword look-up are all derived from this table when compiling, so an operator added here is
// known everywhere at once. What each operation computes is core/WordOperations.h.
#pragma once

#include "core/WordOperations.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace bexaro::core {

// What an operator is in an expression, besides a binary or a prefix operation.
enum class OperatorRole : uint8_t {
    Operation,         // A binary operation, a prefix operation or both (`-`).
    Function,          // A function of one parenthesised argument.
    Ans,               // The value before the expression.
    ShiftBySignedness  // `>>`: SAR on signed words and SHR on unsigned ones, as in C.
};

// The operations of an operand's position: unary plus does nothing.
enum class PrefixOperation : uint8_t { None, Plus, Negate, Not };

// Binding levels of the binary operators in expressions, loosest first; 0 for no binary operator.
inline constexpr uint8_t kOrLevel = 1;
inline constexpr uint8_t kXorLevel = 2;
inline constexpr uint8_t kAndLevel = 3;
inline constexpr uint8_t kShiftLevel = 4;
inline constexpr uint8_t kAddLevel = 5;
inline constexpr uint8_t kMultiplyLevel = 6;

struct Operator {
    OperatorRole role = OperatorRole::Operation;
    // Shown in the history and the expression line, and read in expressions in either case.
    // Empty for an operator that only a key or only a name reaches.
    std::u16string_view symbol;
    // The key's token (its automation id, a key script's word); empty for no key.
    std::u16string_view key;
    // The further spellings that expressions read: ASCII symbols or names; empty for none.
    std::u16string_view spelling;
    std::u16string_view otherSpelling;
    uint8_t level = 0;  // A binary operator's level, or 0.
    BinaryOperation binary = BinaryOperation::Add;
    PrefixOperation prefix = PrefixOperation::None;
    UnaryOperation unary = UnaryOperation::Not;  // Keys only: what a unary key does.
    bool unaryKey = false;
    WordFunction function = WordFunction::PopCount;
};

namespace detail {

constexpr Operator Binary(BinaryOperation operation, std::u16string_view symbol, std::u16string_view key,
                          std::u16string_view spelling, uint8_t level,
                          PrefixOperation prefix = PrefixOperation::None) noexcept {
    return {OperatorRole::Operation, symbol, key, spelling, u"", level, operation, prefix, UnaryOperation::Not, false,
            WordFunction::PopCount};
}

constexpr Operator Unary(UnaryOperation operation, std::u16string_view key, std::u16string_view spelling,
                         std::u16string_view otherSpelling, PrefixOperation prefix) noexcept {
    return {OperatorRole::Operation, u"",    key,       spelling, otherSpelling,         0,
            BinaryOperation::Add,    prefix, operation, true,     WordFunction::PopCount};
}

constexpr Operator Named(OperatorRole role, std::u16string_view spelling, uint8_t level = 0,
                         WordFunction function = WordFunction::PopCount) noexcept {
    return {role,  u"",     u"", spelling, u"", level, BinaryOperation::Add, PrefixOperation::None, UnaryOperation::Not,
            false, function};
}

}  // namespace detail

// The binary operations come first, in their enumeration's order, so that a symbol is found by
// index; the history's symbols (−, ×, ÷) read back in expressions as they are shown.
inline constexpr auto kOperators = [] {
    using namespace detail;
    using B = BinaryOperation;
    using P = PrefixOperation;
    return std::array{
        Binary(B::Add, u"+", u"+", u"", kAddLevel, P::Plus),
        Binary(B::Subtract, u"\u2212", u"-", u"-", kAddLevel, P::Negate),
        Binary(B::Multiply, u"\u00D7", u"*", u"*", kMultiplyLevel),
        Binary(B::Divide, u"\u00F7", u"/", u"/", kMultiplyLevel),
        Binary(B::Modulo, u"MOD", u"mod", u"%", kMultiplyLevel),
        Binary(B::And, u"AND", u"and", u"&", kAndLevel),
        Binary(B::Or, u"OR", u"or", u"|", kOrLevel),
        Binary(B::Xor, u"XOR", u"xor", u"^", kXorLevel),
        Binary(B::Nand, u"NAND", u"nand", u"", kAndLevel),
        Binary(B::Nor, u"NOR", u"nor", u"", kOrLevel),
        Binary(B::ShiftLeft, u"SHL", u"shl", u"<<", kShiftLevel),
        Binary(B::ShiftRight, u"SHR", u"shr", u">>>", kShiftLevel),
        Binary(B::ShiftArithmeticRight, u"SAR", u"sar", u"", kShiftLevel),
        Binary(B::RotateLeft, u"ROL", u"rol", u"", kShiftLevel),
        Binary(B::RotateRight, u"ROR", u"ror", u"", kShiftLevel),
        Named(OperatorRole::ShiftBySignedness, u">>", kShiftLevel),
        Unary(UnaryOperation::Not, u"not", u"not", u"~", P::Not),
        Unary(UnaryOperation::Negate, u"neg", u"neg", u"", P::Negate),
        Unary(UnaryOperation::RotateLeftThroughCarry, u"rcl", u"", u"", P::None),
        Unary(UnaryOperation::RotateRightThroughCarry, u"rcr", u"", u"", P::None),
        Named(OperatorRole::Function, u"popcount", 0, WordFunction::PopCount),
        Named(OperatorRole::Function, u"clz", 0, WordFunction::CountLeadingZeros),
        Named(OperatorRole::Function, u"ctz", 0, WordFunction::CountTrailingZeros),
        Named(OperatorRole::Function, u"bswap", 0, WordFunction::ByteSwap),
        Named(OperatorRole::Function, u"bitrev", 0, WordFunction::BitReverse),
        Named(OperatorRole::Ans, u"ans"),
    };
}();

namespace detail {

constexpr bool BinaryOperationsInEnumOrder() noexcept {
    constexpr std::size_t count = static_cast<std::size_t>(BinaryOperation::RotateRight) + 1;
    for (std::size_t i = 0; i < count; ++i) {
        const Operator& op = kOperators[i];
        if (op.role != OperatorRole::Operation || op.level == 0 || static_cast<std::size_t>(op.binary) != i) {
            return false;
        }
    }
    return true;
}
static_assert(BinaryOperationsInEnumOrder());

}  // namespace detail

}  // namespace bexaro::core
