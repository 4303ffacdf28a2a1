#pragma once
// What the terminal shows of the page, frame by frame: the element tree laid out
// to the screen's size and painted, a status line and a help line, or a request
// to enlarge the terminal in place of the page. Redraws only when an element
// changed, the screen did, or a pressed key's highlight runs out. Keeps where
// each list is scrolled to, and which item of the first list the keyboard is on;
// where each text that wraps is scrolled to, back at its start when it changes. The prompt,
// while one is open, takes the bottom rows. Tells what is
// drawn where; turns no input into clicks.

#include "hosts/terminal/EntryPrompt.h"
#include "hosts/terminal/GridLayout.h"
#include "hosts/terminal/KeyHelp.h"
#include "hosts/terminal/KeyMap.h"
#include "hosts/terminal/ListScroll.h"
#include "hosts/terminal/Painter.h"
#include "hosts/terminal/TerminalLook.h"
#include "hosts/terminal/TextWrap.h"
#include "platform/Button.h"
#include "platform/ListView.h"
#include "platform/Page.h"
#include "platform/TextBlock.h"

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace bexaro::hosts::terminal {

class TerminalView {
public:
    // Subscribes to every element's changes; call once the screen is up. The
    // help tells the keys, fitted to the screen's width at each frame.
    TerminalView(std::shared_ptr<platform::Page> page, HelpEntries help);

    void Draw();
    // Everything is drawn again at the next Draw: after a resize or a resume.
    void Invalidate();

    // Whether the last frame showed the page, not the request to enlarge the terminal.
    bool PageShown() const { return pageShown_; }

    const std::shared_ptr<platform::Page>& Shown() const { return page_; }

    // The button drawn at that cell in the last frame, or nullptr; an indicator is no button.
    std::shared_ptr<platform::Button> ButtonAt(int column, int row) const;
    // The list item drawn at that cell in the last frame.
    struct ListItem {
        std::shared_ptr<platform::ListView> list;
        std::size_t index = 0;
    };
    std::optional<ListItem> ItemAt(int column, int row) const;

    // Whether the page has a list to scroll.
    bool HasList() const { return !scrolls_.empty(); }
    // Scrolls the page's first list by `pages` of its visible rows, down when positive.
    void ScrollPages(long pages);
    // Scrolls the list or the text that wraps drawn at that cell in the last
    // frame by `lines` (a text by no more than its rows); false when none is there.
    bool ScrollAt(int column, int row, long lines);

    // Whether the page has a text that wraps.
    bool HasWrappedText() const { return !texts_.empty(); }
    // Scrolls the page's first text that wraps by `lines`, down (to later lines) when positive.
    void ScrollText(long lines);

    // The keyboard among the items of the page's first list: a step up or down
    // first chooses the item on the list's top row, the ends go to either end.
    // The chosen item is drawn marked, and kept in sight.
    void Choose(ChoiceMove move);
    // Down or up by `pages` of the list's rows, while an item is chosen.
    void ChooseByPages(int pages);
    // The chosen item of a list drawn in the last frame, if any.
    std::optional<ListItem> Chosen() const;
    // The keyboard leaves the list: no item is chosen.
    void Unchoose();

    // Highlights the key for a moment.
    void ShowPressed(std::shared_ptr<platform::Button> button);
    // Ends a highlight whose moment has passed.
    void Tick();

    void Status(platform::String text);
    // Whether numbers show their digits grouped.
    void GroupDigits(bool group);
    // The prompt to draw on the bottom rows in place of the help, with the
    // terminal's cursor at its caret, or nullptr; it must outlive its showing.
    // Call Invalidate when it changes.
    void Prompt(const EntryPrompt* prompt);
    // Bytes for the terminal itself, written right after the next frame.
    void QueueRaw(std::string bytes);

private:
    using Clock = std::chrono::steady_clock;

    void DrawPrompt(CellSize have);
    // The scroll of a list of the page, or nullptr.
    ListScroll* ScrollOf(const platform::FrameworkElement* list) const;
    // The scroll of a text of the page that wraps, or nullptr.
    TextScroll* TextScrollOf(const platform::FrameworkElement* text) const;

    std::shared_ptr<platform::Page> page_;
    // Shared with the change handlers, which live as long as the elements, longer than the view.
    std::shared_ptr<bool> dirty_ = std::make_shared<bool>(true);
    Palette palette_;
    KeyLook look_;
    MeasureLeaf measure_;
    HelpEntries help_;
    std::vector<PlacedElement> placed_;
    // Each list's scroll, in document order, kept across frames; its change
    // handler tells it of every item that comes or goes, so it is shared.
    std::vector<std::pair<const platform::ListView*, std::shared_ptr<ListScroll>>> scrolls_;
    // Each text that wraps and where it is scrolled to, in document order; its
    // change handler puts it back at its start, so it is shared.
    std::vector<std::pair<const platform::TextBlock*, std::shared_ptr<TextScroll>>> texts_;
    bool pageShown_ = false;
    std::shared_ptr<platform::Button> pressed_;
    Clock::time_point pressedUntil_;
    platform::String status_;
    const EntryPrompt* prompt_ = nullptr;
    int cursor_ = 0;
    std::string raw_;
};

}  // namespace bexaro::hosts::terminal
