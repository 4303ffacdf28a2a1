// The writers of unsigned numbers every formatter shares: decimal, and every base 2^n. Each
// works out the length first, then fills the digits from the right, so nothing is reversed.
// Digits are ASCII, so one writer serves UTF-16 text for the page and bytes for the output of a
// program.
#pragma once

#include <array>
#include <bit>
#include <concepts>
#include <cstddef>
#include <cstdint>

namespace bexaro::core::digits {

using DigitSet = std::array<char, 16>;

inline constexpr DigitSet kLower = {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
inline constexpr DigitSet kUpper = {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'};

// "00" to "99", so decimal output needs one division per two digits.
inline constexpr std::array<char, 200> kPairs = [] {
    std::array<char, 200> pairs{};
    for (std::size_t i = 0; i < 100; ++i) {
        pairs[2 * i] = static_cast<char>('0' + i / 10);
        pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

// What the writers write: UTF-16 code units or bytes.
template <typename Char>
concept DigitCharacter = std::same_as<Char, char16_t> || std::same_as<Char, char>;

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
template <std::unsigned_integral Unsigned, DigitCharacter Char>
constexpr Char* WriteDecimal(Unsigned value, Char* out) noexcept {
    Char* const end = out + DecimalLength(value);
    Char* cursor = end;
    while (value >= 100) {
        const auto pair = static_cast<std::size_t>(value % 100) * 2;
        value /= 100;
        *--cursor = static_cast<Char>(kPairs[pair + 1]);
        *--cursor = static_cast<Char>(kPairs[pair]);
    }
    if (value >= 10) {
        *--cursor = static_cast<Char>(kPairs[static_cast<std::size_t>(value) * 2 + 1]);
        *--cursor = static_cast<Char>(kPairs[static_cast<std::size_t>(value) * 2]);
    } else {
        *--cursor = static_cast<Char>('0' + value);
    }
    return end;
}

// The room WriteDecimalUnbranched needs at out, whatever the value.
inline constexpr std::size_t kUnbranchedDecimalRoom = 10;

namespace detail {

inline constexpr std::array<uint32_t, 10> kPowersOfTen = {1,       10,        100,        1'000,       10'000,
                                                          100'000, 1'000'000, 10'000'000, 100'000'000, 1'000'000'000};

// How many decimal digits value has, without a branch: floor(log10) from the bit width, as
// 1233 / 4096 is just above log10(2), then corrected, as a number below the power its width
// suggests has a digit less. Zero has one digit; setting the low bit changes no length, as no
// power of ten past 1 is odd.
constexpr unsigned DecimalLengthUnbranched(uint32_t value) noexcept {
    const uint32_t odd = value | 1u;
    const unsigned estimate = (static_cast<unsigned>(std::bit_width(odd)) * 1233u) >> 12;
    return estimate + (odd >= kPowersOfTen[estimate] ? 1u : 0u);
}

// The eight digits of a value below 10^8, leading zeros included, one in each byte from the low
// byte up: split in halves of four digits, then two, then one, each lane at once by a
// multiplication that divides every lane (x * 10486 >> 20 is x / 100 below 10^4, x * 103 >> 10
// is x / 10 below 100).
constexpr uint64_t EightDecimalDigits(uint32_t value) noexcept {
    const uint64_t fours = (value / 10'000) | (uint64_t{value % 10'000} << 32);
    const uint64_t hundreds = ((fours * 10'486) >> 20) & 0x0000'007F'0000'007F;
    const uint64_t twos = hundreds | ((fours - hundreds * 100) << 16);
    const uint64_t tens = ((twos * 103) >> 10) & 0x000F'000F'000F'000F;
    return tens | ((twos - tens * 10) << 8);
}

}  // namespace detail

// WriteDecimal's digits for a value below 2^32. Below 10^8 there is no branch that depends on the
// value: a loop that stops at the value's length mispredicts its end at almost every number of
// varied lengths, which costs more than the digits. All eight digits are worked out at once, and
// the length says how many leading zeros to shift out. kUnbranchedDecimalRoom characters may be
// written at out, the number's first.
template <DigitCharacter Char>
constexpr Char* WriteDecimalUnbranched(uint32_t value, Char* out) noexcept {
    if (value >= 100'000'000) return WriteDecimal(value, out);
    const unsigned length = detail::DecimalLengthUnbranched(value);
    const uint64_t text = (detail::EightDecimalDigits(value) + 0x3030'3030'3030'3030) >> (8 * (8 - length));
    for (unsigned i = 0; i < 8; ++i) out[i] = static_cast<Char>((text >> (8 * i)) & 0xFF);
    return out + length;
}

// Base 2^bitsPerDigit: 1 for binary, 3 for octal, 4 for hexadecimal. Zero still takes one digit.
template <std::unsigned_integral Unsigned, DigitCharacter Char>
constexpr Char* WritePowerOfTwo(Unsigned value, unsigned bitsPerDigit, const DigitSet& digitSet, Char* out) noexcept {
    const auto width = static_cast<unsigned>(std::bit_width(static_cast<Unsigned>(value | 1u)));
    Char* const end = out + (width + bitsPerDigit - 1) / bitsPerDigit;
    const Unsigned digitMask = static_cast<Unsigned>((Unsigned{1} << bitsPerDigit) - 1);
    Char* cursor = end;
    do {
        *--cursor = static_cast<Char>(digitSet[static_cast<std::size_t>(value & digitMask)]);
        value = static_cast<Unsigned>(value >> bitsPerDigit);
    } while (cursor != out);
    return end;
}

}  // namespace bexaro::core::digits
