#include "hosts/terminal/TerminalView.h"

#include "hosts/terminal/TerminalLook.h"
#include "hosts/terminal/TerminalSession.h"

namespace bexaro::hosts::terminal {

using namespace platform;
namespace {

constexpr auto highlightTime = std::chrono::milliseconds(150);

void Subscribe(FrameworkElement& element, const std::shared_ptr<bool>& dirty) {
    element.PropertyChanged([dirty](FrameworkElement&, Property) { *dirty = true; });
    for (const auto& child : element.Children()) Subscribe(*child, dirty);
}

}  // namespace

TerminalView::TerminalView(std::shared_ptr<Page> page, HelpEntries help)
    : page_(std::move(page)), palette_(MakePalette()), look_(ChooseKeyLook(*page_)), measure_(MeasureFor(look_)),
      help_(std::move(help)) {
    Subscribe(*page_, dirty_);
}

void TerminalView::Draw() {
    if (!*dirty_) return;
    *dirty_ = false;
    werase(stdscr);
    const CellSize have{COLS, LINES};
    CellSize need = MinimumSize(*page_, measure_);
    need.height += footerRows;
    placed_.clear();
    pageShown_ = have.width >= need.width && have.height >= need.height;
    if (!pageShown_) {
        PaintTooSmall(need, have, palette_);
    } else {
        placed_ = LayOut(page_, {0, 0, have.width, have.height - footerRows}, measure_);
        for (const auto& placed : placed_) PaintElement(placed, pressed_.get(), look_, palette_);
        // Compact keys stand close: the markup's gaps between groups (the
        // nibbles of the bits, the kinds of modes) are drawn so as to be seen.
        if (look_ == KeyLook::Compact) {
            for (const CellRect& gutter : Gutters(placed_, measure_)) PaintGutter(gutter, palette_);
        }
        const HelpLines help = FitHelp(help_, have.width);
        if (status_.empty()) {
            PaintLine(have.height - 2, help.upper, palette_.help, palette_);
        } else {
            PaintLine(have.height - 2, status_, palette_.status, palette_);
        }
        PaintLine(have.height - 1, help.lower, palette_.help, palette_);
    }
    wrefresh(stdscr);
    if (!raw_.empty()) {
        TerminalSession::WriteRaw(raw_);
        raw_.clear();
    }
}

void TerminalView::Invalidate() { *dirty_ = true; }

std::shared_ptr<Button> TerminalView::ButtonAt(int column, int row) const {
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
        if (!list) continue;
        const auto index = static_cast<std::size_t>(row - placed.rect.y);
        if (index < list->Items().size()) return ListItem{std::move(list), index};
    }
    return std::nullopt;
}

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

void TerminalView::Status(String text) {
    status_ = std::move(text);
    *dirty_ = true;
}

void TerminalView::QueueRaw(std::string bytes) {
    raw_ += bytes;
    *dirty_ = true;
}

}  // namespace bexaro::hosts::terminal
