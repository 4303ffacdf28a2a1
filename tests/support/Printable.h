#pragma once
// UTF-16 test text in a form a failure message can show: printable ASCII as it
// is, every other unit as \uXXXX, so that a stray control character or a
// look-alike sign is visible.

#include <string>
#include <string_view>

namespace bexaro::testing {

inline std::string Printable(std::u16string_view text) {
    std::string out = "\"";
    for (const char16_t c : text) {
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            constexpr std::string_view hex = "0123456789abcdef";
            out += "\\u";
            for (int shift = 12; shift >= 0; shift -= 4) {
                out += hex[(static_cast<unsigned>(c) >> shift) & 0xFu];
            }
        }
    }
    return out + "\"";
}

}  // namespace bexaro::testing
