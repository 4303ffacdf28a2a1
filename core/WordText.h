// The text of a W-bit word in each base, and the arithmetic of typing a digit into an entry.
// Holds no state; the buffer writer and AppendDigit neither allocate nor throw.
#pragma once

#include "core/DigitReader.h"
#include "core/Word.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace bexaro::core {

// The longest text FormatWordTo writes: 64 binary digits ("-9223372036854775808" is only 20).
inline constexpr std::size_t kMaxWordTextLength = 64;

// Hex, oct and bin show the pattern as an unsigned number: upper-case digits, no prefix, no
// sign, no leading zeros, zero is "0". Dec reads the pattern as two's complement in Signed mode
// and as unsigned otherwise, with a leading "-" for negatives. Never grouped. Only the low W bits
// of the pattern are read.
std::u16string FormatWord(uint64_t pattern, WordSize size, Signedness signedness, Radix radix);

// The value in all four bases, one a line, as the programmer page copies it: "0x" hex, dec,
// "0o" oct, "0b" bin. ReadPaste reads it back as the value.
std::u16string FormatAllBases(uint64_t pattern, WordSize size, Signedness signedness);

// Writes the same text at out, unterminated, and returns one past its last character; out must
// have room for kMaxWordTextLength characters. In UTF-16, or in ASCII bytes for output that
// leaves the program.
char16_t* FormatWordTo(uint64_t pattern, WordSize size, Signedness signedness, Radix radix, char16_t* out) noexcept;
char* FormatWordTo(uint64_t pattern, WordSize size, Signedness signedness, Radix radix, char* out) noexcept;

// The largest value an entry may reach by typing digits: below 2^W in hex, oct and bin; in dec at
// most 2^(W-1) - 1 in Signed mode (negatives come from other keys) and 2^W - 1 in Unsigned mode.
constexpr uint64_t EntryLimit(Radix radix, WordSize size, Signedness signedness) noexcept {
    const bool signedDecimal = radix == Radix::Decimal && signedness == Signedness::Signed;
    return signedDecimal ? SignedMaxPattern(size) : WordMask(size);
}

// Typing a digit: entry × base + digit, or std::nullopt when that would pass EntryLimit or the
// digit is not one of the base. entry is the non-negative value typed so far. In words narrower
// than a digit of the base (hex at 3 bits, signed dec at 1 bit) a digit alone can pass the limit.
constexpr std::optional<uint64_t> AppendDigit(uint64_t entry, unsigned digit, Radix radix, WordSize size,
                                              Signedness signedness) noexcept {
    const unsigned base = RadixValue(radix);
    if (digit >= base) return std::nullopt;
    return AppendDigitWithin(entry, digit, base, EntryLimit(radix, size, signedness));
}

// Why a number of W bits cannot be what was read: "too big for 8 bits", "too big for 1 bit".
std::string TooBigForWord(WordSize size);

// Erasing the last digit typed.
constexpr uint64_t RemoveDigit(uint64_t entry, Radix radix) noexcept { return entry / RadixValue(radix); }

}  // namespace bexaro::core
