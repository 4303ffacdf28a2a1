/*
 * Cuts UTF-16 text to a budget of terminal cells, walking it in whole characters. CodePointAt and
 * CodePointBefore step over surrogate pairs, NextCharacter and PreviousCharacter keep zero-width
 * code points with the one before them, and TailWithin and HeadWithin add up such groups until the
 * next would not fit. FitTail and FitHead measure the uncut text first, and only when it is too
 * wide measure again with the cut mark's cells taken off. Indices are UTF-16 code units, and no
 * state is kept between calls.
 */
#include "hosts/terminal/TextFit.h"

#include "hosts/terminal/TextWidth.h"
#include "platform/String.h"

namespace bexaro::hosts::terminal {

using namespace platform;
namespace {

constexpr char32_t ellipsis = U'\u2026';

// The code point at `index` and where the next one starts.
char32_t CodePointAt(std::u16string_view text, std::size_t index, std::size_t& next) {
    // `index` must be below the text's size. A surrogate without its partner comes back as it
    // stands, one unit long, so a walk over malformed text still moves forward.
    const char16_t c = text[index];
    if (IsHighSurrogate(c) && index + 1 < text.size() && IsLowSurrogate(text[index + 1])) {
        next = index + 2;
        // For D83D DE00: 0x3D << 10 is 0xF400, and 0x10000 + 0xF400 + 0x200 gives U+1F600.
        return 0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) +
               (static_cast<char32_t>(text[index + 1]) - 0xDC00);
    }
    next = index + 1;
    return c;
}

// Where the code point that ends at `index` starts.
std::size_t CodePointBefore(std::u16string_view text, std::size_t index) {
    // `index` must be at least 1, since the subtraction would wrap at 0.
    if (index >= 2 && IsLowSurrogate(text[index - 1]) && IsHighSurrogate(text[index - 2])) return index - 2;
    return index - 1;
}

int Columns(std::u16string_view text, std::size_t start, std::size_t end) {
    int columns = 0;
    for (std::size_t next = start; start < end; start = next) columns += GlyphColumns(CodePointAt(text, start, next));
    return columns;
}

std::string Shown(std::u16string_view text, std::size_t start, std::size_t end) {
    std::string bytes;
    for (std::size_t next = start; start < end; start = next) AppendGlyph(CodePointAt(text, start, next), bytes);
    return bytes;
}

// The mark of a cut text, in no more than `columns` cells: "…", or in ASCII
// "...", as many of its dots as fit.
FittedText CutMark(int columns) {
    FittedText mark;
    AppendGlyph(ellipsis, mark.utf8);
    mark.columns = GlyphColumns(ellipsis);
    // Keeps the mark within the budget, so the callers' `columns - mark.columns` cannot fall below
    // 0.
    if (mark.columns > columns) mark = {std::string(static_cast<std::size_t>(columns), '.'), columns};
    return mark;
}

// Where the characters that end at `end` and fit in `columns` cells start, and the cells they take.
std::size_t TailWithin(std::u16string_view text, std::size_t end, int columns, int& used) {
    used = 0;
    while (end > 0) {
        const std::size_t start = PreviousCharacter(text, end);
        const int width = Columns(text, start, end);
        // Checked before adding, so `used` stays within `columns`: two double-width characters in
        // 3 cells give one character and 2 cells.
        if (used + width > columns) break;
        used += width;
        end = start;
    }
    return end;
}

std::size_t HeadWithin(std::u16string_view text, std::size_t start, int columns, int& used) {
    used = 0;
    while (start < text.size()) {
        const std::size_t next = NextCharacter(text, start);
        const int width = Columns(text, start, next);
        if (used + width > columns) break;
        used += width;
        start = next;
    }
    return start;
}

}  // namespace

std::size_t NextCharacter(std::u16string_view text, std::size_t index) {
    if (index >= text.size()) return text.size();
    // The first code point is passed whatever its width, so the index moves on even when the text
    // starts with a combining mark.
    CodePointAt(text, index, index);
    for (std::size_t next = index; index < text.size(); index = next) {
        if (GlyphColumns(CodePointAt(text, index, next)) != 0) break;
    }
    return index;
}

std::size_t PreviousCharacter(std::u16string_view text, std::size_t index) {
    std::size_t next = 0;
    while (index > 0) {
        index = CodePointBefore(text, index);
        // Zero-width marks are walked over until the code point that carries them; marks with
        // nothing before them end at 0.
        if (GlyphColumns(CodePointAt(text, index, next)) != 0) break;
    }
    return index;
}

std::size_t SkipColumns(std::u16string_view text, int columns, int& skipped) {
    std::size_t index = 0;
    skipped = 0;
    while (index < text.size() && skipped < columns) {
        const std::size_t next = NextCharacter(text, index);
        skipped += Columns(text, index, next);
        index = next;
    }
    return index;
}

std::size_t HeadWithin(std::u16string_view text, std::size_t start, int columns) {
    int used = 0;
    return HeadWithin(text, start, columns, used);
}

// The walk stops at the limit, however long the text. With limit 5, three double-width characters
// use 4 cells but count as 5.
int TextColumns(std::u16string_view text, int limit) {
    int used = 0;
    const std::size_t end = HeadWithin(text, 0, limit, used);
    // A double-width character that would cross the limit still counts to it.
    return end < text.size() ? limit : used;
}

FittedText FitTail(std::u16string_view text, int columns) {
    if (columns <= 0) return {};
    int used = 0;
    std::size_t start = TailWithin(text, text.size(), columns, used);
    if (start == 0) return {Shown(text, 0, text.size()), used};
    FittedText fitted = CutMark(columns);
    // The mark's cells come off first: "1234567" in 5 cells with a one-cell mark leaves 4, giving
    // "…4567".
    start = TailWithin(text, text.size(), columns - fitted.columns, used);
    fitted.utf8 += Shown(text, start, text.size());
    fitted.columns += used;
    return fitted;
}

FittedText FitHead(std::u16string_view text, int columns) {
    if (columns <= 0) return {};
    int used = 0;
    std::size_t end = HeadWithin(text, 0, columns, used);
    if (end == text.size()) return {Shown(text, 0, end), used};
    const FittedText mark = CutMark(columns);
    end = HeadWithin(text, 0, columns - mark.columns, used);
    return {Shown(text, 0, end) + mark.utf8, used + mark.columns};
}

}  // namespace bexaro::hosts::terminal
