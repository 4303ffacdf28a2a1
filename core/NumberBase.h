// The number bases a value can be shown and typed in: one enumeration for both pages. The basic
// page knows it as NumberBase and uses three of its bases; the programmer page's words call it
// Radix (core/Word.h) and use all four.
#pragma once

#include <cstdint>

namespace bexaro::core {

enum class NumberBase : uint8_t { Hexadecimal, Decimal, Octal, Binary };

// The base as a number: 16, 10, 8 or 2.
constexpr unsigned RadixValue(NumberBase base) noexcept {
    switch (base) {
    case NumberBase::Hexadecimal: return 16;
    case NumberBase::Decimal: return 10;
    case NumberBase::Octal: return 8;
    case NumberBase::Binary: return 2;
    }
    // Only a value cast in from outside the enum gets here.
    return 10;
}

}  // namespace bexaro::core
