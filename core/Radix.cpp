// Formats and parses 32-bit values as decimal, hexadecimal and binary UTF-16 text.
#include "core/Radix.h"

#include "core/DigitReader.h"
#include "core/DigitWriters.h"

#include <array>
#include <limits>
#include <optional>

namespace bexaro::core {
namespace {

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// As C isspace in the C locale.
constexpr bool IsSpace(char16_t c) noexcept { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

// Steps over leading white space and one sign; reports whether the sign was a minus.
const char16_t* SkipSpaceAndSign(const char16_t* cursor, const char16_t* end, bool& negative) noexcept {
    while (cursor != end && IsSpace(*cursor)) ++cursor;
    negative = false;
    if (cursor != end && (*cursor == u'+' || *cursor == u'-')) {
        negative = *cursor == u'-';
        ++cursor;
    }
    return cursor;
}

int32_t ApplySign(uint32_t bits, bool negative) noexcept { return static_cast<int32_t>(negative ? 0u - bits : bits); }

// The value modulo 2^32 of the digits of base after the white space and sign.
int32_t ParseWrapping(std::u16string_view text, unsigned base) noexcept {
    const char16_t* const end = text.data() + text.size();
    bool negative = false;
    const char16_t* cursor = SkipSpaceAndSign(text.data(), end, negative);
    // Unsigned wrap-around keeps exactly the value modulo 2^32, however long the run.
    uint32_t value = 0;
    for (; cursor != end; ++cursor) {
        const std::optional<unsigned> digit = DigitValue(*cursor, base);
        if (!digit) break;
        value = value * base + *digit;
    }
    return ApplySign(value, negative);
}

}  // namespace

char16_t* FormatDecimalTo(int32_t value, char16_t* out) noexcept {
    uint32_t magnitude = static_cast<uint32_t>(value);
    if (value < 0) {
        *out++ = u'-';
        magnitude = 0u - magnitude;
    }
    return digits::WriteDecimal(magnitude, out);
}

char16_t* FormatHexadecimalTo(int32_t value, char16_t* out) noexcept {
    return digits::WritePowerOfTwo(static_cast<uint32_t>(value), 4, digits::kLower, out);
}

char16_t* FormatBinaryTo(int32_t value, char16_t* out) noexcept {
    return digits::WritePowerOfTwo(static_cast<uint32_t>(value), 1, digits::kLower, out);
}

char16_t* FormatTo(int32_t value, NumberBase base, char16_t* out) noexcept {
    switch (base) {
    case NumberBase::Decimal: return FormatDecimalTo(value, out);
    case NumberBase::Hexadecimal: return FormatHexadecimalTo(value, out);
    case NumberBase::Binary: return FormatBinaryTo(value, out);
    case NumberBase::Octal: return digits::WritePowerOfTwo(static_cast<uint32_t>(value), 3, digits::kLower, out);
    }
    // Only a value cast in from outside the enum gets here.
    return FormatDecimalTo(value, out);
}

std::u16string FormatDecimal(int32_t value) {
    std::array<char16_t, kMaxDecimalLength> buffer;
    return {buffer.data(), FormatDecimalTo(value, buffer.data())};
}

std::u16string FormatHexadecimal(int32_t value) {
    std::array<char16_t, kMaxHexadecimalLength> buffer;
    return {buffer.data(), FormatHexadecimalTo(value, buffer.data())};
}

std::u16string ToBinaryString(int32_t value) {
    std::array<char16_t, kMaxBinaryLength> buffer;
    return {buffer.data(), FormatBinaryTo(value, buffer.data())};
}

std::u16string Format(int32_t value, NumberBase base) {
    std::array<char16_t, kMaxFormattedLength> buffer;
    return {buffer.data(), FormatTo(value, base, buffer.data())};
}

int32_t ParseDecimal(std::u16string_view text) noexcept { return ParseWrapping(text, 10); }

int32_t ParseHexadecimal(std::u16string_view text) noexcept {
    const char16_t* const end = text.data() + text.size();
    bool negative = false;
    const char16_t* cursor = SkipSpaceAndSign(text.data(), end, negative);
    if (end - cursor >= 2 && cursor[0] == u'0' && (cursor[1] == u'x' || cursor[1] == u'X')) {
        cursor += 2;
    }
    // Shifting out the high digits leaves the last eight.
    uint32_t value = 0;
    for (; cursor != end; ++cursor) {
        const std::optional<unsigned> digit = DigitValue(*cursor, 16);
        if (!digit) break;
        value = (value << 4) | *digit;
    }
    return ApplySign(value, negative);
}

int32_t ParseBinary(std::u16string_view text) noexcept {
    const char16_t* const end = text.data() + text.size();
    bool negative = false;
    const char16_t* cursor = SkipSpaceAndSign(text.data(), end, negative);
    // Leading zeros do not count toward the 32-digit limit.
    while (cursor != end && *cursor == u'0') ++cursor;
    uint32_t value = 0;
    std::size_t width = 0;
    for (; cursor != end; ++cursor, ++width) {
        const std::optional<unsigned> digit = DigitValue(*cursor, 2);
        if (!digit) break;
        value = (value << 1) | *digit;
    }
    const bool tooWide = width > 32;
    if (!negative) {
        return tooWide ? kMax : static_cast<int32_t>(value);
    }
    if (tooWide || value > 0x8000'0000u) {
        return kMin;
    }
    return ApplySign(value, true);
}

int32_t ParseOctal(std::u16string_view text) noexcept { return ParseWrapping(text, 8); }

int32_t Parse(std::u16string_view text, NumberBase base) noexcept {
    switch (base) {
    case NumberBase::Decimal: return ParseDecimal(text);
    case NumberBase::Hexadecimal: return ParseHexadecimal(text);
    case NumberBase::Binary: return ParseBinary(text);
    case NumberBase::Octal: return ParseOctal(text);
    }
    // Only a value cast in from outside the enum gets here.
    return ParseDecimal(text);
}

}  // namespace bexaro::core
