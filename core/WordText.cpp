// Writes W-bit words as text in the four bases.
#include "core/WordText.h"

#include "core/DigitWriters.h"

#include <array>
#include <string>

namespace bexaro::core {

namespace {

// Shared by both FormatWordTo overloads, so the UTF-16 and byte texts cannot drift apart.
template <digits::DigitCharacter Char>
Char* WriteWord(uint64_t pattern, WordSize size, Signedness signedness, Radix radix, Char* out) noexcept {
    // Must come first: bits above W would print as extra digits, so 0x1FF at 8 bits has to become
    // 0xFF.
    pattern &= WordMask(size);
    // The second argument is the bits per digit; these bases ignore signedness, and only decimal
    // goes on to the sign handling below.
    switch (radix) {
    case Radix::Hexadecimal: return digits::WritePowerOfTwo(pattern, 4, digits::kUpper, out);
    case Radix::Octal: return digits::WritePowerOfTwo(pattern, 3, digits::kUpper, out);
    case Radix::Binary: return digits::WritePowerOfTwo(pattern, 1, digits::kUpper, out);
    case Radix::Decimal: break;
    }
    uint64_t magnitude = pattern;
    // Signed 0xFF at 8 bits extends to all ones, and 0 minus that is 1, giving "-1".
    if (signedness == Signedness::Signed && SignBit(pattern, size)) {
        *out++ = static_cast<Char>('-');
        // The magnitude of a negative word, computed in uint64_t so that 64-bit MIN gives 2^63.
        magnitude = 0 - SignExtend(pattern, size);
    }
    // out has room for kMaxWordTextLength characters, well past what the unbranched writer needs.
    static_assert(digits::kUnbranchedDecimalRoom + 1 <= kMaxWordTextLength);
    // Chosen by magnitude, not word size: a 64-bit word holding 5 comes here too. The + 1 asserted
    // above covers the minus sign.
    if (magnitude <= UINT32_MAX) return digits::WriteDecimalUnbranched(static_cast<uint32_t>(magnitude), out);
    return digits::WriteDecimal(magnitude, out);
}

}  // namespace

char16_t* FormatWordTo(uint64_t pattern, WordSize size, Signedness signedness, Radix radix, char16_t* out) noexcept {
    return WriteWord(pattern, size, signedness, radix, out);
}

char* FormatWordTo(uint64_t pattern, WordSize size, Signedness signedness, Radix radix, char* out) noexcept {
    return WriteWord(pattern, size, signedness, radix, out);
}

std::u16string FormatWord(uint64_t pattern, WordSize size, Signedness signedness, Radix radix) {
    std::array<char16_t, kMaxWordTextLength> buffer;
    // The text is unterminated, so the returned end pointer sets the length; the rest of the
    // buffer stays uninitialised and unread.
    return {buffer.data(), FormatWordTo(pattern, size, signedness, radix, buffer.data())};
}

std::u16string FormatAllBases(uint64_t pattern, WordSize size, Signedness signedness) {
    const auto text = [&](Radix radix) { return FormatWord(pattern, size, signedness, radix); };
    // Signed 0xFF at 8 bits gives 0xFF, -1, 0o377 and 0b11111111, with no newline after the last.
    return u"0x" + text(Radix::Hexadecimal) + u"\n" + text(Radix::Decimal) + u"\n0o" + text(Radix::Octal) + u"\n0b" +
           text(Radix::Binary);
}

// The expression fuzzer matches error messages against this exact text.
std::string TooBigForWord(WordSize size) {
    const unsigned bits = Bits(size);
    return "too big for " + std::to_string(bits) + (bits == 1 ? " bit" : " bits");
}

}  // namespace bexaro::core
