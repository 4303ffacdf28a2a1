#include "hosts/terminal/ListScroll.h"

#include <algorithm>

namespace bexaro::hosts::terminal {

void ListScroll::Count(std::size_t count) {
    // An item in on top pushes the ones shown down a row: the view follows them,
    // unless it showed the top, where the newest item is what the user looks for.
    if (count > count_ && offset_ > 0) offset_ += count - count_;
    count_ = count;
    Clamp();
}

void ListScroll::Visible(int rows) {
    visible_ = static_cast<std::size_t>(std::max(rows, 0));
    Clamp();
}

void ListScroll::ScrollBy(long lines) {
    if (lines < 0) {
        const auto up = static_cast<std::size_t>(-lines);
        offset_ = up >= offset_ ? 0 : offset_ - up;
    } else {
        offset_ += static_cast<std::size_t>(lines);
    }
    Clamp();
}

std::size_t ListScroll::Below() const {
    const std::size_t shownEnd = offset_ + visible_;
    return count_ > shownEnd ? count_ - shownEnd : 0;
}

std::optional<std::size_t> ListScroll::ItemAtRow(int row) const {
    if (row < 0 || static_cast<std::size_t>(row) >= visible_) return std::nullopt;
    const std::size_t index = offset_ + static_cast<std::size_t>(row);
    if (index >= count_) return std::nullopt;
    return index;
}

std::size_t ListScroll::MaxOffset() const { return count_ > visible_ ? count_ - visible_ : 0; }

void ListScroll::Clamp() { offset_ = std::min(offset_, MaxOffset()); }

}  // namespace bexaro::hosts::terminal
