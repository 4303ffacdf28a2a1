#pragma once
// Where a list that holds more items than its rows stands: which item shows on
// its top row, how many are hidden above and below, which item a row shows, and
// which item the keyboard has chosen, if any. Items come in on top (the newest
// first), so a view scrolled down stays on the items it showed while new ones
// arrive, and a choice stays on its item. Plain arithmetic: knows nothing of curses.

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

    // The item the keyboard is on; none until a move chooses one, and none once
    // its item has left the list.
    std::optional<std::size_t> Chosen() const { return chosen_; }
    // Moves the choice by `items`, down (to older items) when positive, within
    // the list, and scrolls so that it shows. Where nothing was chosen, the item
    // on the top row is chosen first. Nothing happens to an empty list.
    void MoveChoice(long items);
    // Down or up by a page of rows, as paging scrolls.
    void MoveChoiceByPage(int pages);
    void Unchoose() { chosen_.reset(); }

private:
    std::size_t MaxOffset() const;
    void Clamp();
    // Scrolls as little as it takes to bring the chosen item into the rows.
    void Reveal();

    std::size_t count_ = 0;
    std::size_t visible_ = 0;
    std::size_t offset_ = 0;
    std::optional<std::size_t> chosen_;
};

}  // namespace bexaro::hosts::terminal
