// Writes W-bit words as text. Each writer first works out the length, then fills the digits from
// the right, so nothing is reversed or copied.
#include "core/WordText.h"

#include "core/DigitTables.h"

#include <array>
#include <bit>

namespace bexaro::core {
namespace {

constexpr const auto& kDigits = digits::kUpper;
constexpr const auto& kDigitPairs = digits::kPairs;

unsigned DecimalLength(uint64_t value) noexcept {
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

char16_t* WriteDecimal(uint64_t value, char16_t* out) noexcept {
    char16_t* const end = out + DecimalLength(value);
    char16_t* cursor = end;
    while (value >= 100) {
        const std::size_t pair = static_cast<std::size_t>(value % 100) * 2;
        value /= 100;
        *--cursor = kDigitPairs[pair + 1];
        *--cursor = kDigitPairs[pair];
    }
    if (value >= 10) {
        *--cursor = kDigitPairs[static_cast<std::size_t>(value) * 2 + 1];
        *--cursor = kDigitPairs[static_cast<std::size_t>(value) * 2];
    } else {
        *--cursor = static_cast<char16_t>(u'0' + value);
    }
    return end;
}

// Base 2^bitsPerDigit: 1 for binary, 3 for octal, 4 for hex. Zero still takes one digit.
char16_t* WritePowerOfTwo(uint64_t value, unsigned bitsPerDigit, char16_t* out) noexcept {
    const unsigned width = 64u - static_cast<unsigned>(std::countl_zero(value | 1u));
    char16_t* const end = out + (width + bitsPerDigit - 1) / bitsPerDigit;
    const uint64_t digitMask = (uint64_t{1} << bitsPerDigit) - 1;
    char16_t* cursor = end;
    do {
        *--cursor = kDigits[static_cast<std::size_t>(value & digitMask)];
        value >>= bitsPerDigit;
    } while (cursor != out);
    return end;
}

}  // namespace

char16_t* FormatWordTo(uint64_t pattern, WordSize size, Signedness signedness, Radix radix, char16_t* out) noexcept {
    pattern &= WordMask(size);
    switch (radix) {
    case Radix::Hexadecimal: return WritePowerOfTwo(pattern, 4, out);
    case Radix::Octal: return WritePowerOfTwo(pattern, 3, out);
    case Radix::Binary: return WritePowerOfTwo(pattern, 1, out);
    case Radix::Decimal: break;
    }
    if (signedness == Signedness::Signed && SignBit(pattern, size)) {
        *out++ = u'-';
        // The magnitude of a negative word, computed in uint64_t so that 64-bit MIN gives 2^63.
        return WriteDecimal(0 - SignExtend(pattern, size), out);
    }
    return WriteDecimal(pattern, out);
}

std::u16string FormatWord(uint64_t pattern, WordSize size, Signedness signedness, Radix radix) {
    std::array<char16_t, kMaxWordTextLength> buffer;
    return {buffer.data(), FormatWordTo(pattern, size, signedness, radix, buffer.data())};
}

}  // namespace bexaro::core
