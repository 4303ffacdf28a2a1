#include "hosts/terminal/ListScroll.h"

#include <algorithm>

namespace bexaro::hosts::terminal {

void ListScroll::Count(std::size_t count) {
    // An item in on top pushes the ones shown down a row: the view follows them,
    // unless it showed the top, where the newest item is what the user looks for.
    if (count > count_ && offset_ > 0) offset_ += count - count_;
    // A choice stays on its item: the keyboard must not end up on another entry
    // because a new one came in.
    if (chosen_ && count > count_) *chosen_ += count - count_;
    count_ = count;
    if (chosen_ && *chosen_ >= count_) chosen_.reset();
    Clamp();
}

void ListScroll::Visible(int rows) {
    const auto visible = static_cast<std::size_t>(std::max(rows, 0));
    if (visible == visible_) return;
    visible_ = visible;
    Clamp();
    // Fewer rows than before may have left the chosen item out of sight.
    Reveal();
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

void ListScroll::MoveChoice(long items) {
    if (count_ == 0) return;
    std::size_t chosen = chosen_.value_or(offset_);
    if (chosen_) {
        const std::size_t last = count_ - 1;
        if (items < 0) {
            // Counted as unsigned, so that moving to the very first item cannot overflow.
            const std::size_t up = static_cast<std::size_t>(-(items + 1)) + 1;
            chosen = up >= chosen ? 0 : chosen - up;
        } else {
            const auto down = static_cast<std::size_t>(items);
            chosen = down >= last - chosen ? last : chosen + down;
        }
    }
    chosen_ = std::min(chosen, count_ - 1);
    Reveal();
}

void ListScroll::MoveChoiceByPage(int pages) {
    const long rows = static_cast<long>(std::max<std::size_t>(visible_, 1));
    MoveChoice(rows * pages);
}

void ListScroll::Reveal() {
    if (!chosen_ || visible_ == 0) return;
    if (*chosen_ < offset_) offset_ = *chosen_;
    if (*chosen_ >= offset_ + visible_) offset_ = *chosen_ - visible_ + 1;
    Clamp();
}

std::size_t ListScroll::MaxOffset() const { return count_ > visible_ ? count_ - visible_ : 0; }

void ListScroll::Clamp() { offset_ = std::min(offset_, MaxOffset()); }

}  // namespace bexaro::hosts::terminal
