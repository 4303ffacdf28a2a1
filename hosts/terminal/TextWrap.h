#pragma once
// Lays a text out over lines of a number of terminal cells, for a text block
// that wraps: breaks go between digit groups, at spaces, where there are any,
// and between two characters where a group is wider than a line, never inside
// a character as the user sees one. Where the lines outnumber the rows there
// are, the rows show some of them, scrolled, with a mark of the lines above and
// below. Measured as TextFit measures; knows nothing of curses or of layout.

#include "hosts/terminal/TextFit.h"

#include <cstddef>
#include <limits>
#include <string_view>
#include <vector>

namespace bexaro::hosts::terminal {

// A line of the text, in UTF-16 code units: the space a line breaks at is on neither side.
struct WrappedLine {
    std::size_t start = 0, end = 0;
    bool operator==(const WrappedLine&) const = default;
};

// The text's lines at `width` cells: an empty text is one empty line.
std::vector<WrappedLine> WrapLines(std::u16string_view text, int width);
// How many lines the text takes at `width` cells, counting no further than limit.
int WrappedLineCount(std::u16string_view text, int width, int limit);

// Which line of a wrapped text shows on its top row. Each view keeps it in
// range for the lines and rows it had, so that a scroll stops at either end.
class TextScroll {
public:
    // Back to the first line, or to the last, for a text that shows its end.
    void ToStart() { first_ = 0; }
    void ToEnd() { first_ = std::numeric_limits<long>::max(); }
    // Positive lines scroll down, to later lines.
    void ScrollBy(long lines);
    // What the last view had room for: keeps the top line in range.
    void Shown(std::size_t lines, int rows);

    std::size_t First() const { return static_cast<std::size_t>(first_); }
    int Rows() const { return rows_; }
    bool Above() const { return first_ > 0; }
    bool Below() const { return first_ + rows_ < static_cast<long>(lines_); }

private:
    long MaxFirst() const;

    long first_ = 0;
    std::size_t lines_ = 0;
    int rows_ = 0;
};

// What the rows of a wrapped text show.
struct WrappedView {
    std::vector<FittedText> rows;  // from the top, each a line
    // The cells the lines may take; the marks, where there are any, take the
    // rest of the width, after a gap.
    int textColumns = 0;
    // On each row, what shows that lines are hidden above (on the top row) or
    // below (on the bottom row); a single row has room for both, side by side.
    // Empty when every line shows.
    std::vector<FittedText> marks;
};

// The text in `rows` rows of `width` cells, from the line the scroll stands
// on: every line where they fit, else lines of the width less the marks'
// column, scrolled.
WrappedView ViewWrapped(std::u16string_view text, int width, int rows, TextScroll& scroll);

}  // namespace bexaro::hosts::terminal
