#pragma once
// What the expression fuzzers check of a text, and the UTF-16 form they give it. Left out of the
// coverage the fuzzer steers by: these branches are the fuzzer's own, and counting them would keep
// inputs for exercising a check instead of the program (a longer error message, a text with more
// characters), while every comparison in them went through the fuzzer's hooks. What they call of
// the program (which characters are invisible) is counted as ever.

#include "core/ExpressionErrorText.h"
#include "core/Utf8.h"

#include <cstddef>
#include <string>
#include <string_view>

#define BEXARO_UNCOVERED __attribute__((no_sanitize("coverage")))

namespace bexaro::fuzz {

// The character at position of text that may not be valid UTF-8, and how many bytes it takes: a
// well-formed sequence its scalar value, anything else U+FFFD for one byte. Written out here rather
// than asked of the program's reader, which these checks are to hold to account.
struct Character {
    char32_t code;
    std::size_t length;
};
BEXARO_UNCOVERED inline Character CharacterAt(std::string_view text, std::size_t position) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[position + i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return {lead, 1};
    const Character bad{core::kReplacementCharacter, 1};
    std::size_t length = 0;
    unsigned char low = 0x80;   // The first continuation byte's range rules out overlong forms,
    unsigned char high = 0xBF;  // surrogates and code points past U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return bad;
    }
    if (text.size() - position < length) return bad;
    char32_t code = lead & (0x7Fu >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if (byte(i) < (i == 1 ? low : 0x80) || byte(i) > (i == 1 ? high : 0xBF)) return bad;
        code = (code << 6) | (byte(i) & 0x3Fu);
    }
    return {code, length};
}

// Valid UTF-8 with no control character, so that a host can print it as one line.
BEXARO_UNCOVERED inline bool PrintableLine(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto [c, length] = CharacterAt(text, i);
        if (c < 0x20 || (c >= 0x7F && c <= 0x9F) || core::IsInvisibleCharacter(c)) return false;
        // U+FFFD is printable when it was written, not when it stands for a bad byte.
        if (c == core::kReplacementCharacter && text.substr(i, 3) != "\xEF\xBF\xBD") return false;
        i += length;
    }
    return true;
}

// Whether column is within text or just after it, counting a bad byte as one character. A
// character takes at most 4 bytes, so a column within the first quarter needs no counting.
BEXARO_UNCOVERED inline bool ColumnWithin(std::size_t column, std::string_view text) {
    if (column <= (text.size() + 3) / 4 + 1) return true;
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++count) i += CharacterAt(text, i).length;
    return column <= count + 1;
}

// text in UTF-16, a bad byte as U+FFFD.
BEXARO_UNCOVERED inline std::u16string ToUtf16(std::string_view text) {
    std::u16string wide;
    for (std::size_t i = 0; i < text.size();) {
        const auto [c, length] = CharacterAt(text, i);
        i += length;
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
