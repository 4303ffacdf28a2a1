#include "hosts/eval/JsonText.h"

namespace bexaro::hosts::eval {
namespace {

// The length of the well-formed UTF-8 character that starts at position, or 0. Only the shortest
// form of a scalar value counts: the range of the first continuation byte rules out overlong
// forms, surrogates and code points past U+10FFFF.
std::size_t Utf8CharacterLength(std::string_view text, std::size_t position) {
    const auto lead = static_cast<unsigned char>(text[position]);
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (text.size() - position < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[position + i]);
        if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF)) return 0;
    }
    return length;
}

}  // namespace

std::size_t AppendJsonEscaped(std::string& out, std::string_view text, std::size_t stopBefore) {
    static constexpr char hex[] = "0123456789abcdef";
    const auto standsForItself = [](unsigned char byte) {
        return byte >= 0x20 && byte < 0x80 && byte != '"' && byte != '\\';
    };
    std::size_t i = 0;
    while (i < stopBefore) {
        // Most text needs no escape: it goes in a run at a time.
        std::size_t runEnd = i;
        while (runEnd < stopBefore && standsForItself(static_cast<unsigned char>(text[runEnd]))) ++runEnd;
        out.append(text.data() + i, runEnd - i);
        i = runEnd;
        if (i == stopBefore) break;
        const auto byte = static_cast<unsigned char>(text[i]);
        switch (byte) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (byte < 0x20) {
                out += "\\u00";
                out += hex[byte >> 4];
                out += hex[byte & 15];
                break;
            }
            if (const std::size_t length = Utf8CharacterLength(text, i); length != 0) {
                out.append(text.substr(i, length));
                i += length;
            } else {
                out += "\xEF\xBF\xBD";  // U+FFFD
                ++i;
            }
            continue;
        }
        ++i;
    }
    return i;
}

}  // namespace bexaro::hosts::eval
