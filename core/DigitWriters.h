// The writers of unsigned numbers every formatter shares: decimal, and every base 2^n. Each
// works out the length first, then fills the digits from the right, so nothing is reversed.
#pragma once

#include <array>
#include <bit>
#include <concepts>
#include <cstddef>

namespace bexaro::core::digits {

using DigitSet = std::array<char16_t, 16>;

inline constexpr DigitSet kLower = {u'0', u'1', u'2', u'3', u'4', u'5', u'6', u'7',
                                    u'8', u'9', u'a', u'b', u'c', u'd', u'e', u'f'};
inline constexpr DigitSet kUpper = {u'0', u'1', u'2', u'3', u'4', u'5', u'6', u'7',
                                    u'8', u'9', u'A', u'B', u'C', u'D', u'E', u'F'};

// "00" to "99", so decimal output needs one division per two digits.
inline constexpr std::array<char16_t, 200> kPairs = [] {
    std::array<char16_t, 200> pairs{};
    for (std::size_t i = 0; i < 100; ++i) {
        pairs[2 * i] = static_cast<char16_t>(u'0' + i / 10);
        pairs[2 * i + 1] = static_cast<char16_t>(u'0' + i % 10);
    }
    return pairs;
}();

template <std::unsigned_integral Unsigned>
constexpr unsigned DecimalLength(Unsigned value) noexcept {
    unsigned length = 1;
    for (;;) {
        if (value < 10) return length;
        if (value < 100) return length + 1;
        if (value < 1000) return length + 2;
        if (value < 10000) return length + 3;
        value /= 10000;
        length += 4;
    }
}

// Templated on the width so that 32-bit values keep 32-bit division.
template <std::unsigned_integral Unsigned>
constexpr char16_t* WriteDecimal(Unsigned value, char16_t* out) noexcept {
    char16_t* const end = out + DecimalLength(value);
    char16_t* cursor = end;
    while (value >= 100) {
        const auto pair = static_cast<std::size_t>(value % 100) * 2;
        value /= 100;
        *--cursor = kPairs[pair + 1];
        *--cursor = kPairs[pair];
    }
    if (value >= 10) {
        *--cursor = kPairs[static_cast<std::size_t>(value) * 2 + 1];
        *--cursor = kPairs[static_cast<std::size_t>(value) * 2];
    } else {
        *--cursor = static_cast<char16_t>(u'0' + value);
    }
    return end;
}

// Base 2^bitsPerDigit: 1 for binary, 3 for octal, 4 for hexadecimal. Zero still takes one digit.
template <std::unsigned_integral Unsigned>
constexpr char16_t* WritePowerOfTwo(Unsigned value, unsigned bitsPerDigit, const DigitSet& digitSet,
                                    char16_t* out) noexcept {
    const auto width = static_cast<unsigned>(std::bit_width(static_cast<Unsigned>(value | 1u)));
    char16_t* const end = out + (width + bitsPerDigit - 1) / bitsPerDigit;
    const Unsigned digitMask = static_cast<Unsigned>((Unsigned{1} << bitsPerDigit) - 1);
    char16_t* cursor = end;
    do {
        *--cursor = digitSet[static_cast<std::size_t>(value & digitMask)];
        value = static_cast<Unsigned>(value >> bitsPerDigit);
    } while (cursor != out);
    return end;
}

}  // namespace bexaro::core::digits
