// Encodes and decodes single UTF-8 characters, strictly: only the shortest form of a scalar value
// is a character, as Unicode requires.
#include "core/Utf8.h"

#include <cstdint>

namespace bexaro::core {

void AppendUtf8(std::string& out, char32_t c) {
    const auto unit = [&out](uint32_t bits) { out.push_back(static_cast<char>(bits)); };
    const auto code = static_cast<uint32_t>(c);
    if (code < 0x80) {
        unit(code);
    } else if (code < 0x800) {
        unit(0xC0 | (code >> 6));
        unit(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        unit(0xE0 | (code >> 12));
        unit(0x80 | ((code >> 6) & 0x3F));
        unit(0x80 | (code & 0x3F));
    } else {
        unit(0xF0 | (code >> 18));
        unit(0x80 | ((code >> 12) & 0x3F));
        unit(0x80 | ((code >> 6) & 0x3F));
        unit(0x80 | (code & 0x3F));
    }
}

namespace {

constexpr bool IsHighSurrogate(char16_t c) noexcept { return c >= 0xD800 && c <= 0xDBFF; }
constexpr bool IsLowSurrogate(char16_t c) noexcept { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

bool ToUtf8Within(std::u16string_view text, std::size_t limit, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t code = text[i];
        // Expressions are ASCII but for mistakes: those bytes need no call of their own.
        if (code < 0x80) {
            out += static_cast<char>(code);
            if (out.size() > limit) return false;
            continue;
        }
        if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            code = 0x10000 + ((code - 0xD800) << 10) + (text[i + 1] - 0xDC00u);
            ++i;
        } else if (IsHighSurrogate(text[i]) || IsLowSurrogate(text[i])) {
            code = kReplacementCharacter;
        }
        AppendUtf8(out, code);
        if (out.size() > limit) return false;
    }
    return true;
}

char32_t Utf8CharacterAt(std::string_view text, std::size_t position) noexcept {
    const auto lead = static_cast<unsigned char>(text[position]);
    if (lead < 0x80) return lead;
    std::size_t length = 0;
    char32_t code = 0;
    // The range of the first continuation byte is what rules out overlong forms, surrogates and
    // code points past U+10FFFF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0Fu;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07u;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return kReplacementCharacter;
    }
    if (text.size() - position < length) return kReplacementCharacter;
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[position + i]);
        if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF)) return kReplacementCharacter;
        code = (code << 6) | (next & 0x3Fu);
    }
    return code;
}

}  // namespace bexaro::core
