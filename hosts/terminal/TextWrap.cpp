#include "hosts/terminal/TextWrap.h"

#include "hosts/terminal/TextWidth.h"

#include <algorithm>
#include <limits>
#include <string>

namespace bexaro::hosts::terminal {
namespace {

constexpr char32_t upArrow = U'\u2191';
constexpr char32_t downArrow = U'\u2193';
// Between the lines and the marks, so that an arrow does not read as part of the value.
constexpr int markGap = 1;

int CharacterColumns(std::u16string_view text, std::size_t start, std::size_t end) {
    return TextColumns(text.substr(start, end - start), std::numeric_limits<int>::max());
}

// The line that starts at `start`, and where the one after it starts. A line
// takes at least one character, so that a character wider than the line still
// goes somewhere and the wrapping ends.
WrappedLine LineFrom(std::u16string_view text, std::size_t start, int width, std::size_t& next) {
    int used = 0;
    std::size_t index = start;
    std::size_t lastSpace = std::u16string_view::npos;
    while (index < text.size()) {
        const std::size_t after = NextCharacter(text, index);
        const int columns = CharacterColumns(text, index, after);
        if (used + columns > width) break;
        if (text[index] == u' ') lastSpace = index;
        used += columns;
        index = after;
    }
    if (index == text.size()) {
        next = index;
        return {start, index};
    }
    if (text[index] == u' ') {
        next = index + 1;
        return {start, index};
    }
    if (lastSpace != std::u16string_view::npos && lastSpace > start) {
        next = lastSpace + 1;
        return {start, lastSpace};
    }
    if (index == start) index = NextCharacter(text, index);
    next = index;
    return {start, index};
}

FittedText Glyph(char32_t codePoint) {
    FittedText glyph;
    AppendGlyph(codePoint, glyph.utf8);
    glyph.columns = GlyphColumns(codePoint);
    return glyph;
}

FittedText Joined(const FittedText& left, const FittedText& right) {
    return {left.utf8 + right.utf8, left.columns + right.columns};
}

FittedText Blank(int columns) { return {std::string(static_cast<std::size_t>(std::max(columns, 0)), ' '), columns}; }

// Each row's mark: the up arrow on the top row while lines are hidden above,
// the down arrow on the bottom row while lines are hidden below; a single row
// has both places, side by side.
std::vector<FittedText> Marks(const TextScroll& scroll, int rows) {
    const FittedText up = Glyph(upArrow), down = Glyph(downArrow);
    std::vector<FittedText> marks(static_cast<std::size_t>(rows));
    if (rows == 1) {
        marks.front() = Joined(scroll.Above() ? up : Blank(up.columns), scroll.Below() ? down : Blank(down.columns));
        return marks;
    }
    if (scroll.Above()) marks.front() = up;
    if (scroll.Below()) marks.back() = down;
    return marks;
}

int MarkColumns(int rows) {
    const int arrow = std::max(Glyph(upArrow).columns, Glyph(downArrow).columns);
    return markGap + (rows == 1 ? Glyph(upArrow).columns + Glyph(downArrow).columns : arrow);
}

}  // namespace

std::vector<WrappedLine> WrapLines(std::u16string_view text, int width) {
    std::vector<WrappedLine> lines;
    std::size_t start = 0;
    do {
        lines.push_back(LineFrom(text, start, width, start));
    } while (start < text.size());
    return lines;
}

int WrappedLineCount(std::u16string_view text, int width, int limit) {
    int count = 0;
    std::size_t start = 0;
    do {
        LineFrom(text, start, width, start);
        ++count;
    } while (start < text.size() && count < limit);
    return count;
}

long TextScroll::MaxFirst() const { return std::max(static_cast<long>(lines_) - rows_, 0L); }

void TextScroll::ScrollBy(long lines) {
    // Saturating, so that a scroll to either end by a huge count cannot overflow.
    const long maxFirst = MaxFirst();
    first_ = std::min(first_, maxFirst);
    if (lines > 0) {
        first_ += std::min(lines, maxFirst - first_);
    } else {
        first_ = lines < -first_ ? 0 : first_ + lines;
    }
}

void TextScroll::Shown(std::size_t lines, int rows) {
    lines_ = lines;
    rows_ = std::max(rows, 0);
    first_ = std::clamp(first_, 0L, MaxFirst());
}

WrappedView ViewWrapped(std::u16string_view text, int width, int rows, TextScroll& scroll) {
    WrappedView view;
    if (width <= 0 || rows <= 0) {
        scroll.Shown(0, 0);
        return view;
    }
    view.textColumns = width;
    std::vector<WrappedLine> lines;
    if (WrappedLineCount(text, width, rows + 1) <= rows) {
        lines = WrapLines(text, width);
    } else {
        view.textColumns = std::max(width - MarkColumns(rows), 1);
        lines = WrapLines(text, view.textColumns);
    }
    scroll.Shown(lines.size(), rows);
    const std::size_t first = scroll.First();
    const std::size_t last = std::min(lines.size(), first + static_cast<std::size_t>(rows));
    for (std::size_t i = first; i < last; ++i) {
        view.rows.push_back(FitHead(text.substr(lines[i].start, lines[i].end - lines[i].start), view.textColumns));
    }
    if (lines.size() > static_cast<std::size_t>(rows)) view.marks = Marks(scroll, rows);
    return view;
}

}  // namespace bexaro::hosts::terminal
