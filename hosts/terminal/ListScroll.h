#pragma once
// Where a list that holds more items than its rows stands: which item shows on
// its top row, how many are hidden above and below, and which item a row shows.
// Items come in on top (the newest first), so a view scrolled down stays on the
// items it showed while new ones arrive. Plain arithmetic: knows nothing of curses.

#include <cstddef>
#include <optional>

namespace bexaro::hosts::terminal {

class ListScroll {
public:
    // The list's item count after one change: one more means one item came in
    // on top, fewer means items left from the end.
    void Count(std::size_t count);
    // The rows the list is drawn in.
    void Visible(int rows);

    // Positive lines scroll down, to older items; the offset stays in range.
    void ScrollBy(long lines);
    // By the visible height, less nothing: a page of rows.
    void PageDown() { ScrollBy(static_cast<long>(visible_)); }
    void PageUp() { ScrollBy(-static_cast<long>(visible_)); }

    // The item on the top row.
    std::size_t Offset() const { return offset_; }
    std::size_t Above() const { return offset_; }
    std::size_t Below() const;
    // The item a row shows, counting rows from the list's top, or none past the last item.
    std::optional<std::size_t> ItemAtRow(int row) const;

private:
    std::size_t MaxOffset() const;
    void Clamp();

    std::size_t count_ = 0;
    std::size_t visible_ = 0;
    std::size_t offset_ = 0;
};

}  // namespace bexaro::hosts::terminal
