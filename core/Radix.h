// Converts 32-bit values to and from the UTF-16 text shown for them in each number base (the
// basic page's decimal, hexadecimal and binary, and octal for completeness).
// Nothing here keeps state or throws, apart from allocation in the string-returning forms.
#pragma once

#include "core/NumberBase.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace bexaro::core {

// The longest text each writer below can produce, for sizing buffers.
inline constexpr std::size_t kMaxDecimalLength = 11;  // "-2147483648"
inline constexpr std::size_t kMaxHexadecimalLength = 8;
inline constexpr std::size_t kMaxBinaryLength = 32;
inline constexpr std::size_t kMaxFormattedLength = kMaxBinaryLength;

// Buffer writers: put the text at out, unterminated, and return one past its last character.
// They let hot paths format without allocating; the string forms are built on them.
char16_t* FormatDecimalTo(int32_t value, char16_t* out) noexcept;
char16_t* FormatHexadecimalTo(int32_t value, char16_t* out) noexcept;
char16_t* FormatBinaryTo(int32_t value, char16_t* out) noexcept;
char16_t* FormatTo(int32_t value, NumberBase base, char16_t* out) noexcept;

// Signed decimal: "-2147483648" for INT32_MIN, "0" for zero.
std::u16string FormatDecimal(int32_t value);
// The 32 bits as unsigned lower-case hex, without prefix or leading zeros: -1 is "ffffffff".
std::u16string FormatHexadecimal(int32_t value);
// The 32 bits as unsigned binary without leading zeros; negatives take all 32 digits.
std::u16string ToBinaryString(int32_t value);
std::u16string Format(int32_t value, NumberBase base);

// The parsers skip leading white space, take one optional sign and then the longest run of
// digits; anything after the run is ignored and an empty run reads as 0. Any length is
// accepted and the work is linear in it.

// Keeps the value modulo 2^32, read as two's complement.
int32_t ParseDecimal(std::u16string_view text) noexcept;
// Also accepts a 0x or 0X prefix after the sign; keeps the last eight digits.
int32_t ParseHexadecimal(std::u16string_view text) noexcept;
// Up to 32 significant digits give that bit pattern; a wider run gives INT32_MAX.
// After a minus, magnitudes up to 2^31 are negated and larger ones give INT32_MIN.
int32_t ParseBinary(std::u16string_view text) noexcept;
// Keeps the value modulo 2^32, read as two's complement.
int32_t ParseOctal(std::u16string_view text) noexcept;
int32_t Parse(std::u16string_view text, NumberBase base) noexcept;

}  // namespace bexaro::core
