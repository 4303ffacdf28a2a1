/*
 * Conversions between UTF-16 text and numbers or bytes. Malformed numbers come back as nullopt,
 * while TokenBytes keeps the length and marks foreign characters instead.
 */
#include "page/PageInputs.h"

#include <charconv>
#include <string>

namespace bexaro {

bool IsDecimalNumber(std::u16string_view text) {
    if (text.empty()) return false;
    for (const char16_t c : text) {
        if (c < u'0' || c > u'9') return false;
    }
    return true;
}

std::optional<uint64_t> EntryNumber(std::u16string_view text) {
    if (!IsDecimalNumber(text)) return std::nullopt;
    uint64_t number = 0;
    for (const char16_t c : text) {
        // At or below this limit, one more digit cannot overflow: 1844674407370955160 * 10 + 9
        // still fits. Above it the result saturates.
        if (number > (UINT64_MAX - 9) / 10) return UINT64_MAX;
        number = number * 10 + static_cast<uint64_t>(c - u'0');
    }
    return number;
}

platform::String HexadecimalPattern(uint64_t pattern) {
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, pattern, 16).ptr;
    return platform::String(digits, end);
}

std::optional<uint64_t> PatternOfHexadecimal(std::u16string_view text) {
    if (text.empty() || text.size() > 16) return std::nullopt;
    std::string narrow;
    for (const char16_t c : text) {
        // Without this check the cast could turn U+0141 into 'A'.
        if (c > 0x7F) return std::nullopt;
        narrow += static_cast<char>(c);
    }
    uint64_t pattern = 0;
    const auto [end, error] = std::from_chars(narrow.data(), narrow.data() + narrow.size(), pattern, 16);
    // from_chars stops quietly at the first bad character, so "1G" would read as 1 without the end
    // test.
    if (error != std::errc() || end != narrow.data() + narrow.size()) return std::nullopt;
    return pattern;
}

std::string TokenBytes(std::u16string_view text) {
    std::string bytes;
    for (const char16_t c : text) bytes += c < 0x80 ? static_cast<char>(c) : '\x7F';
    return bytes;
}

}  // namespace bexaro
