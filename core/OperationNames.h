// Every operation of the programmer page, named once: the token that presses its key (the key's
// automation id in the page's markup, the word of a key script) and the symbol that the history
// and the expression line show; and the bases by the tokens of their keys, which the trace and the
// saved state use too. The page wires its keys from here and the history writes from
// here; what each operation computes, with its carry and overflow, is core/WordOperations.h.
#pragma once

#include "core/WordOperations.h"

#include <optional>
#include <string_view>

namespace bexaro::core {

struct BinaryOperationName {
    BinaryOperation operation;
    std::u16string_view token;
    std::u16string_view symbol;
};

inline constexpr BinaryOperationName binaryOperationNames[] = {
    {BinaryOperation::Add, u"+", u"+"},
    {BinaryOperation::Subtract, u"-", u"\u2212"},
    {BinaryOperation::Multiply, u"*", u"\u00D7"},
    {BinaryOperation::Divide, u"/", u"\u00F7"},
    {BinaryOperation::Modulo, u"mod", u"MOD"},
    {BinaryOperation::And, u"and", u"AND"},
    {BinaryOperation::Or, u"or", u"OR"},
    {BinaryOperation::Xor, u"xor", u"XOR"},
    {BinaryOperation::Nand, u"nand", u"NAND"},
    {BinaryOperation::Nor, u"nor", u"NOR"},
    {BinaryOperation::ShiftLeft, u"shl", u"SHL"},
    {BinaryOperation::ShiftRight, u"shr", u"SHR"},
    {BinaryOperation::ShiftArithmeticRight, u"sar", u"SAR"},
    {BinaryOperation::RotateLeft, u"rol", u"ROL"},
    {BinaryOperation::RotateRight, u"ror", u"ROR"},
};

struct UnaryOperationName {
    UnaryOperation operation;
    std::u16string_view token;
};

inline constexpr UnaryOperationName unaryOperationNames[] = {
    {UnaryOperation::Not, u"not"},
    {UnaryOperation::Negate, u"neg"},
    {UnaryOperation::RotateLeftThroughCarry, u"rcl"},
    {UnaryOperation::RotateRightThroughCarry, u"rcr"},
};

// The table is in the enumeration's order, so that a symbol is found by index.
constexpr bool InEnumOrder() {
    for (std::size_t i = 0; i < std::size(binaryOperationNames); ++i) {
        if (static_cast<std::size_t>(binaryOperationNames[i].operation) != i) return false;
    }
    return true;
}
static_assert(InEnumOrder());

struct RadixName {
    Radix radix;
    std::u16string_view token;
};

inline constexpr RadixName radixNames[] = {
    {Radix::Hexadecimal, u"hex"},
    {Radix::Decimal, u"dec"},
    {Radix::Octal, u"oct"},
    {Radix::Binary, u"bin"},
};

constexpr bool RadixesInEnumOrder() {
    for (std::size_t i = 0; i < std::size(radixNames); ++i) {
        if (static_cast<std::size_t>(radixNames[i].radix) != i) return false;
    }
    return true;
}
static_assert(RadixesInEnumOrder());

constexpr std::u16string_view RadixToken(Radix radix) noexcept {
    const auto index = static_cast<std::size_t>(radix);
    return index < std::size(radixNames) ? radixNames[index].token : u"dec";
}

constexpr std::optional<Radix> RadixOf(std::u16string_view token) noexcept {
    for (const auto& name : radixNames) {
        if (name.token == token) return name.radix;
    }
    return std::nullopt;
}

constexpr std::optional<BinaryOperation> BinaryOperationOf(std::u16string_view token) noexcept {
    for (const auto& name : binaryOperationNames) {
        if (name.token == token) return name.operation;
    }
    return std::nullopt;
}

constexpr std::optional<UnaryOperation> UnaryOperationOf(std::u16string_view token) noexcept {
    for (const auto& name : unaryOperationNames) {
        if (name.token == token) return name.operation;
    }
    return std::nullopt;
}

}  // namespace bexaro::core
