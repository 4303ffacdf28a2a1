#include "hosts/terminal/TextWidth.h"

#include "hosts/terminal/AsciiFallback.h"

#include <langinfo.h>

#include <cwchar>
#include <string_view>

namespace bexaro::hosts::terminal {
namespace {

// The cells the locale gives the character, or -1 where it cannot show it: a
// character it does not know, a control character, or any but ASCII outside UTF-8.
int ShownColumns(char32_t codePoint) {
    if (codePoint >= 0x20 && codePoint < 0x7F) return 1;
    if (!LocaleIsUtf8()) return -1;
    return wcwidth(static_cast<wchar_t>(codePoint));
}

void AppendUtf8(char32_t c, std::string& bytes) {
    const auto byte = [](char32_t bits) { return static_cast<char>(static_cast<unsigned char>(bits)); };
    if (c < 0x80) {
        bytes += byte(c);
    } else if (c < 0x800) {
        bytes += byte(0xC0 | (c >> 6));
        bytes += byte(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        bytes += byte(0xE0 | (c >> 12));
        bytes += byte(0x80 | ((c >> 6) & 0x3F));
        bytes += byte(0x80 | (c & 0x3F));
    } else {
        bytes += byte(0xF0 | (c >> 18));
        bytes += byte(0x80 | ((c >> 12) & 0x3F));
        bytes += byte(0x80 | ((c >> 6) & 0x3F));
        bytes += byte(0x80 | (c & 0x3F));
    }
}

}  // namespace

bool LocaleIsUtf8() { return std::string_view(nl_langinfo(CODESET)) == "UTF-8"; }

int GlyphColumns(char32_t codePoint) {
    const int columns = ShownColumns(codePoint);
    return columns >= 0 ? columns : static_cast<int>(AsciiFallback(codePoint).size());
}

void AppendGlyph(char32_t codePoint, std::string& bytes) {
    if (ShownColumns(codePoint) >= 0) {
        AppendUtf8(codePoint, bytes);
    } else {
        bytes += AsciiFallback(codePoint);
    }
}

}  // namespace bexaro::hosts::terminal
