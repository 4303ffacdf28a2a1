#include "hosts/terminal/TextFit.h"

#include "platform/String.h"

namespace bexaro::hosts::terminal {

using namespace platform;
namespace {

constexpr std::string_view ellipsis = "…";

// Where the last `count` code points of the text start, and how many there were.
std::size_t TailStart(std::u16string_view text, int count, int& found) {
    std::size_t start = text.size();
    found = 0;
    while (start > 0 && found < count) {
        --start;
        if (start > 0 && IsLowSurrogate(text[start]) && IsHighSurrogate(text[start - 1])) --start;
        ++found;
    }
    return start;
}

// Where the first `count` code points of the text end, and how many there were.
std::size_t HeadEnd(std::u16string_view text, int count, int& found) {
    std::size_t end = 0;
    found = 0;
    while (end < text.size() && found < count) {
        if (IsHighSurrogate(text[end]) && end + 1 < text.size() && IsLowSurrogate(text[end + 1])) ++end;
        ++end;
        ++found;
    }
    return end;
}

}  // namespace

int TextColumns(std::u16string_view text, int limit) {
    int found = 0;
    HeadEnd(text, limit, found);
    return found;
}

FittedText FitTail(std::u16string_view text, int columns) {
    if (columns <= 0) return {};
    int found = 0;
    std::size_t start = TailStart(text, columns, found);
    if (start == 0) return {ToUtf8(text), found};
    start = TailStart(text, columns - 1, found);
    return {std::string(ellipsis) + ToUtf8(text.substr(start)), found + 1};
}

FittedText FitHead(std::u16string_view text, int columns) {
    if (columns <= 0) return {};
    int found = 0;
    std::size_t end = HeadEnd(text, columns, found);
    if (end == text.size()) return {ToUtf8(text), found};
    end = HeadEnd(text, columns - 1, found);
    return {ToUtf8(text.substr(0, end)) + std::string(ellipsis), found + 1};
}

FittedText AsciiStandIns(const FittedText& text) {
    FittedText ascii{{}, text.columns};
    const String wide = FromUtf8(text.utf8);
    for (std::size_t i = 0; i < wide.size(); ++i) {
        const char16_t c = wide[i];
        if (c < 0x80) {
            ascii.utf8 += static_cast<char>(c);
            continue;
        }
        switch (c) {
        case u'\u2212': ascii.utf8 += '-'; break;
        case u'\u00D7': ascii.utf8 += '*'; break;
        case u'\u00F7': ascii.utf8 += '/'; break;
        case u'\u2026': ascii.utf8 += '~'; break;
        case u'\u2191': ascii.utf8 += '^'; break;
        case u'\u2193': ascii.utf8 += 'v'; break;
        default:
            // One cell for the pair as for any character.
            if (IsHighSurrogate(c) && i + 1 < wide.size() && IsLowSurrogate(wide[i + 1])) ++i;
            ascii.utf8 += '?';
            break;
        }
    }
    return ascii;
}

}  // namespace bexaro::hosts::terminal
