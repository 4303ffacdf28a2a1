// The programmer page's keys by their tokens (the key's automation id in the page's markup, the
// word of a key script): the operations, looked up in core/Operators.h, and the bases, whose
// tokens the trace and the saved state use too.
#pragma once

#include "core/Operators.h"
#include "core/WordOperations.h"

#include <optional>
#include <string_view>

namespace bexaro::core {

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
    for (const Operator& op : kOperators) {
        if (op.role == OperatorRole::Operation && op.level != 0 && op.key == token) return op.binary;
    }
    return std::nullopt;
}

constexpr std::optional<UnaryOperation> UnaryOperationOf(std::u16string_view token) noexcept {
    for (const Operator& op : kOperators) {
        if (op.unaryKey && op.key == token) return op.unary;
    }
    return std::nullopt;
}

}  // namespace bexaro::core
