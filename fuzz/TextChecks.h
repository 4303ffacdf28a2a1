#pragma once
// What the expression fuzzers check of a text, and the UTF-16 form they give it. Left out of the
// coverage the fuzzer steers by: these branches are the fuzzer's own, and counting them would keep
// inputs for exercising a check instead of the program (a longer error message, a text with more
// characters), while every comparison in them went through the fuzzer's hooks. What they call of
// the program (the UTF-8 reader and writer) is counted as ever.

#include "core/ExpressionErrorText.h"
#include "core/Utf8.h"

#include <cstddef>
#include <string>
#include <string_view>

#define BEXARO_UNCOVERED __attribute__((no_sanitize("coverage")))

namespace bexaro::fuzz {

// How long the character at position is in text: its sequence's length, or 1 for a bad byte.
BEXARO_UNCOVERED inline std::size_t CharacterLength(std::string_view text, std::size_t position, char32_t c) {
    std::string encoded;  // Never longer than 4 bytes: no allocation.
    core::AppendUtf8(encoded, c);
    return text.substr(position, encoded.size()) == encoded ? encoded.size() : 1;
}

// Valid UTF-8 with no control character, so that a host can print it as one line.
BEXARO_UNCOVERED inline bool PrintableLine(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const char32_t c = core::Utf8CharacterAt(text, i);
        if (c < 0x20 || (c >= 0x7F && c <= 0x9F) || core::IsInvisibleCharacter(c)) return false;
        if (c == core::kReplacementCharacter && text.substr(i, 3) != "\xEF\xBF\xBD") return false;
        std::string encoded;
        core::AppendUtf8(encoded, c);
        if (text.substr(i, encoded.size()) != encoded) return false;
        i += encoded.size();
    }
    return true;
}

// Whether column is within text or just after it, counting a bad byte as one character. A
// character takes at most 4 bytes, so a column within the first quarter needs no counting.
BEXARO_UNCOVERED inline bool ColumnWithin(std::size_t column, std::string_view text) {
    if (column <= (text.size() + 3) / 4 + 1) return true;
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++count) i += CharacterLength(text, i, core::Utf8CharacterAt(text, i));
    return column <= count + 1;
}

// text in UTF-16, a bad byte as U+FFFD.
BEXARO_UNCOVERED inline std::u16string ToUtf16(std::string_view text) {
    std::u16string wide;
    for (std::size_t i = 0; i < text.size();) {
        const char32_t c = core::Utf8CharacterAt(text, i);
        i += CharacterLength(text, i, c);
        if (c >= 0x10000) {
            wide += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            wide += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            wide += static_cast<char16_t>(c);
        }
    }
    return wide;
}

}  // namespace bexaro::fuzz
