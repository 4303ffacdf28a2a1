/*
 * Each frame goes from the element tree through measuring and layout to painting, and the placed
 * rectangles are kept, so that hits on a cell are looked up in the frame the user saw. Changes
 * meet in one shared flag: the handlers hung on the elements raise it, as do the view's own
 * setters, and Draw returns at once while it is down. Scroll positions live beside the elements,
 * in lists keyed by element address that the constructor fills once. Elements are watched from
 * that moment, so the tree should be complete by then.
 */
#include "hosts/terminal/TerminalView.h"

#include "hosts/terminal/TerminalLook.h"
#include "hosts/terminal/TerminalSession.h"
#include "platform/ShownText.h"

#include <algorithm>
#include <limits>

namespace bexaro::hosts::terminal {

using namespace platform;
namespace {

// A lower bound: the highlight ends at the first Tick after this time and leaves the screen at the
// Draw that follows.
constexpr auto highlightTime = std::chrono::milliseconds(150);

using Scrolls = std::vector<std::pair<const ListView*, std::shared_ptr<ListScroll>>>;
using TextScrolls = std::vector<std::pair<const TextBlock*, std::shared_ptr<TextScroll>>>;

// A new text starts where its reader starts: at its first line, or at its
// last where it is aligned to the right, as a number's end is.
void Restart(const TextBlock& text, TextScroll& scroll) {
    if (text.TextAlignment() == TextAlignment::Right) {
        scroll.ToEnd();
    } else {
        scroll.ToStart();
    }
}

// Visits a parent before its children, so the front entry of either list is the page's first of
// its kind. The handlers capture shared pointers and never the view, since they can run after it
// is gone.
void Subscribe(FrameworkElement& element, const std::shared_ptr<bool>& dirty, Scrolls& scrolls, TextScrolls& texts) {
    // The static_cast below relies on Wraps being true for nothing but a TextBlock.
    if (Wraps(element)) {
        const auto& text = static_cast<const TextBlock&>(element);
        auto scroll = std::make_shared<TextScroll>();
        Restart(text, *scroll);
        texts.emplace_back(&text, scroll);
        element.PropertyChanged([dirty, scroll](FrameworkElement& changed, Property property) {
            *dirty = true;
            // Only new text sends the reader back; a change of any other property redraws and
            // keeps the place.
            if (property == Property::Text) Restart(static_cast<const TextBlock&>(changed), *scroll);
        });
    } else if (const auto* list = dynamic_cast<const ListView*>(&element)) {
        auto scroll = std::make_shared<ListScroll>();
        // The handler hears only of later changes, so the items already there are counted here.
        scroll->Count(list->Items().size());
        scrolls.emplace_back(list, scroll);
        // Each item that comes or goes raises its own change: the scroll follows them one by one.
        element.PropertyChanged([dirty, scroll](FrameworkElement& changed, Property property) {
            *dirty = true;
            if (property == Property::Items) scroll->Count(static_cast<const ListView&>(changed).Items().size());
        });
    } else {
        element.PropertyChanged([dirty](FrameworkElement&, Property) { *dirty = true; });
    }
    for (const auto& child : element.Children()) Subscribe(*child, dirty, scrolls, texts);
}

// Entries on one row, cut at the screen's edge where they do not fit.
String OneRow(const std::vector<String>& entries) {
    String row;
    for (const String& entry : entries) {
        if (!row.empty()) row += u' ';
        row += entry;
    }
    return row;
}

}  // namespace

// Members are initialised in the order the header declares them, and that order matters: look_
// reads page_, and measure_ reads both. The parameter has been moved from by then, hence page_
// throughout.
TerminalView::TerminalView(std::shared_ptr<Page> page, HelpEntries help)
    : page_(std::move(page)), palette_(MakePalette()), look_(ChooseKeyLook(*page_)),
      measure_(MeasureFor(look_, ChooseWordWidth(*page_, look_))), help_(std::move(help)) {
    Subscribe(*page_, dirty_, scrolls_, texts_);
    // A bare pointer, valid because page_ is declared before palette_ and so outlives it.
    palette_.numbers.page = page_.get();
}

void TerminalView::GroupDigits(bool group) {
    if (palette_.numbers.groupDigits == group) return;
    palette_.numbers.groupDigits = group;
    *dirty_ = true;
}

void TerminalView::Draw() {
    // The flag goes down before the painting, so a change raised while the frame is drawn brings
    // another frame instead of being lost.
    if (!*dirty_) return;
    *dirty_ = false;
    werase(stdscr);
    const CellSize have{COLS, LINES};
    CellSize need = MinimumSize(*page_, measure_);
    // The footer is no part of the page's layout: its rows are added to the need here and taken
    // off the height given to LayOut.
    need.height += footerRows;
    // Emptied even when the page does not fit, so that a click on the request to enlarge finds no
    // button or item from an earlier frame.
    placed_.clear();
    pageShown_ = have.width >= need.width && have.height >= need.height;
    if (!pageShown_) {
        PaintTooSmall(need, have, palette_);
    } else {
        // A text that wraps asks for as many rows as its lines, drawn as the painter draws them.
        const NumberLook& numbers = palette_.numbers;
        const WishLeaf wish = [&numbers](const FrameworkElement& element, int width) {
            if (!Wraps(element)) return 0;
            const auto& text = static_cast<const TextBlock&>(element);
            String translated;
            return WrappedRows(text, numbers.ShownWrapped(text, ShownText(text, translated)), width);
        };
        placed_ = LayOut(page_, {0, 0, have.width, have.height - footerRows}, measure_, wish);
        for (const auto& placed : placed_) {
            if (TextScroll* text = TextScrollOf(placed.element.get())) {
                PaintWrappedText(static_cast<const TextBlock&>(*placed.element), placed.rect, *text, palette_);
                continue;
            }
            ListScroll* scroll = ScrollOf(placed.element.get());
            // The rows a list gets are settled by this frame's layout, so its scroll must hear of
            // them before the list is painted.
            if (scroll) scroll->Visible(placed.rect.height);
            PaintElement(placed, pressed_.get(), scroll, look_, palette_);
        }
        // Compact keys stand close: the markup's gaps between groups (the
        // nibbles of the bits, the kinds of modes) are drawn so as to be seen.
        if (look_ == KeyLook::Compact) {
            for (const CellRect& gutter : Gutters(placed_, measure_)) PaintGutter(gutter, palette_);
        }
        if (prompt_) {
            DrawPrompt(have);
        } else {
            // On the upper row a status comes before the chosen item's keys, and those before the
            // general help; the lower row keeps its help in each case.
            const HelpLines help = FitHelp(help_, have.width);
            if (status_.empty() && !scrolls_.empty() && scrolls_.front().second->Chosen()) {
                // The keys that work on the chosen item, where the page's keys were told.
                PaintLine(have.height - 2, OneRow(help_.chosen), palette_.help);
            } else if (status_.empty()) {
                PaintLine(have.height - 2, help.upper, palette_.help);
            } else {
                PaintLine(have.height - 2, status_, palette_.status);
            }
            PaintLine(have.height - 1, help.lower, palette_.help);
        }
    }
    // The cursor shows only where the user types.
    curs_set(pageShown_ && prompt_ ? 1 : 0);
    // Comes after all painting, which moves the curses cursor: wrefresh leaves the terminal's
    // cursor where the window's was last put.
    if (pageShown_ && prompt_) move(have.height - 1, cursor_);
    wrefresh(stdscr);
    // These bytes bypass curses, so they wait until the refresh is out, and are cleared so as to
    // be sent once.
    if (!raw_.empty()) {
        TerminalSession::WriteRaw(raw_);
        raw_.clear();
    }
}

void TerminalView::DrawPrompt(CellSize have) {
    const PromptRows rows = prompt_->Rows(have.width);
    if (!rows.note.empty()) {
        PaintLine(have.height - 2, rows.note, palette_.status);
    } else if (!status_.empty()) {
        PaintLine(have.height - 2, status_, palette_.status);
    } else {
        PaintLine(have.height - 2, prompt_->Hint(), palette_.help);
    }
    PaintPrompt(have.height - 1, rows, palette_);
    // A caret just past a full row stays on screen: at width 80, column 80 becomes 79. Draw moves
    // the cursor there once everything is painted.
    cursor_ = std::min(rows.cursor, have.width - 1);
}

void TerminalView::Invalidate() { *dirty_ = true; }

std::shared_ptr<Button> TerminalView::ButtonAt(int column, int row) const {
    // Searched backwards, so that of overlapping buttons the one painted last wins. Other elements
    // are passed over, but a button that takes no hits ends the search, and nothing beneath it is
    // pressed.
    for (auto placed = placed_.rbegin(); placed != placed_.rend(); ++placed) {
        if (!placed->rect.Contains(column, row)) continue;
        if (auto button = std::dynamic_pointer_cast<Button>(placed->element)) {
            return button->IsHitTestVisible() ? button : nullptr;
        }
    }
    return nullptr;
}

std::optional<TerminalView::ListItem> TerminalView::ItemAt(int column, int row) const {
    for (const auto& placed : placed_) {
        if (!placed.rect.Contains(column, row)) continue;
        auto list = std::dynamic_pointer_cast<ListView>(placed.element);
        const ListScroll* scroll = ScrollOf(list.get());
        if (!list || !scroll) continue;
        // Rows count from the list's own top: with the list at y 3, a click on screen row 5 asks
        // for its row 2.
        const std::optional<std::size_t> index = scroll->ItemAtRow(row - placed.rect.y);
        if (index && *index < list->Items().size()) return ListItem{std::move(list), *index};
    }
    return std::nullopt;
}

// At most one of the loops runs: -2 skips the first and pages up twice.
void TerminalView::ScrollPages(long pages) {
    if (scrolls_.empty()) return;
    ListScroll& scroll = *scrolls_.front().second;
    for (; pages > 0; --pages) scroll.PageDown();
    for (; pages < 0; ++pages) scroll.PageUp();
    *dirty_ = true;
}

// True means that something scrollable lies under the cell, even if it is at its end already and
// does not move.
bool TerminalView::ScrollAt(int column, int row, long lines) {
    for (const auto& placed : placed_) {
        if (!placed.rect.Contains(column, row)) continue;
        if (ListScroll* scroll = ScrollOf(placed.element.get())) {
            scroll->ScrollBy(lines);
            *dirty_ = true;
            return true;
        }
        if (TextScroll* text = TextScrollOf(placed.element.get())) {
            // A notch scrolls a text of two rows by two lines, not three: no line goes by unseen.
            const long rows = std::max(text->Rows(), 1);
            // With two rows, 3 becomes 2 and -3 becomes -2; the minimum of 1 lets a text with no
            // rows reported still move by a line.
            text->ScrollBy(std::clamp(lines, -rows, rows));
            *dirty_ = true;
            return true;
        }
    }
    return false;
}

void TerminalView::ScrollText(long lines) {
    if (texts_.empty()) return;
    texts_.front().second->ScrollBy(lines);
    *dirty_ = true;
}

void TerminalView::Choose(ChoiceMove move) {
    if (scrolls_.empty()) return;
    ListScroll& scroll = *scrolls_.front().second;
    // Must be read before MoveChoice(0), which makes a choice where there was none. With item 5 on
    // the top row and nothing chosen, Down chooses 5, and only the next Down goes on to 6.
    const bool entering = !scroll.Chosen();
    scroll.MoveChoice(0);
    switch (move) {
    case ChoiceMove::Up:
        if (!entering) scroll.MoveChoice(-1);
        break;
    case ChoiceMove::Down:
        if (!entering) scroll.MoveChoice(1);
        break;
    // The extremes of long mean as far as the list goes; MoveChoice has to stop at the ends
    // without overflowing.
    case ChoiceMove::First: scroll.MoveChoice(std::numeric_limits<long>::min()); break;
    case ChoiceMove::Last: scroll.MoveChoice(std::numeric_limits<long>::max()); break;
    }
    *dirty_ = true;
}

// Unlike Choose, this never enters the list: with no item chosen it does nothing.
void TerminalView::ChooseByPages(int pages) {
    if (scrolls_.empty() || !scrolls_.front().second->Chosen()) return;
    scrolls_.front().second->MoveChoiceByPage(pages);
    *dirty_ = true;
}

std::optional<TerminalView::ListItem> TerminalView::Chosen() const {
    if (scrolls_.empty()) return std::nullopt;
    const auto& [list, scroll] = scrolls_.front();
    const std::optional<std::size_t> index = scroll->Chosen();
    if (!index || *index >= list->Items().size()) return std::nullopt;
    // The scroll list holds only a bare pointer, so the shared one is taken from the last frame's
    // elements; while the page is not shown there is no chosen item to act on.
    for (const auto& placed : placed_) {
        if (placed.element.get() != list) continue;
        if (auto shown = std::dynamic_pointer_cast<ListView>(placed.element)) return ListItem{std::move(shown), *index};
    }
    return std::nullopt;
}

void TerminalView::Unchoose() {
    if (scrolls_.empty() || !scrolls_.front().second->Chosen()) return;
    scrolls_.front().second->Unchoose();
    *dirty_ = true;
}

// Compares addresses without following them, so nullptr, as ItemAt passes for an element that is
// no list, simply finds nothing.
ListScroll* TerminalView::ScrollOf(const FrameworkElement* list) const {
    for (const auto& [shown, scroll] : scrolls_) {
        if (shown == list) return scroll.get();
    }
    return nullptr;
}

TextScroll* TerminalView::TextScrollOf(const FrameworkElement* text) const {
    for (const auto& [shown, scroll] : texts_) {
        if (shown == text) return scroll.get();
    }
    return nullptr;
}

// A second press replaces the first and starts the time anew, so one key at most is highlighted.
void TerminalView::ShowPressed(std::shared_ptr<Button> button) {
    pressed_ = std::move(button);
    pressedUntil_ = Clock::now() + highlightTime;
    *dirty_ = true;
}

void TerminalView::Tick() {
    if (pressed_ && Clock::now() >= pressedUntil_) {
        pressed_.reset();
        *dirty_ = true;
    }
}

// An empty text gives the row back to the help.
void TerminalView::Status(String text) {
    status_ = std::move(text);
    *dirty_ = true;
}

void TerminalView::Prompt(const EntryPrompt* prompt) {
    prompt_ = prompt;
    *dirty_ = true;
}

// Appends, so bytes queued between two frames go out together in order. The flag is needed even if
// nothing on the page changed, as Draw would otherwise return before writing them.
void TerminalView::QueueRaw(std::string bytes) {
    raw_ += bytes;
    *dirty_ = true;
}

}  // namespace bexaro::hosts::terminal
