#include "hosts/terminal/Painter.h"

#include "hosts/terminal/AsciiFallback.h"
#include "hosts/terminal/TerminalLook.h"
#include "hosts/terminal/TextFit.h"
#include "hosts/terminal/TextWidth.h"
#include "platform/Button.h"
#include "platform/DigitGrouping.h"
#include "platform/ListView.h"
#include "platform/Page.h"
#include "platform/ShownText.h"
#include "platform/TextBlock.h"
#include "platform/TextBox.h"
#include "platform/ToggleButton.h"
#include "platform/Translation.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace bexaro::hosts::terminal {

using namespace platform;
namespace {

enum ColourPair : short { keyPair = 1, displayPair, statusPair, firstAccentPair, secondAccentPair, thirdAccentPair };

// Curses keeps attributes as chtype but takes them as int here.
void SetAttributes(chtype attributes) { wattrset(stdscr, static_cast<int>(attributes)); }

chtype Pair(ColourPair pair) { return static_cast<chtype>(COLOR_PAIR(pair)); }

// The text comes fitted, in the locale's character set: ASCII where it is not UTF-8.
void PaintText(int row, int column, const FittedText& text, chtype attributes) {
    SetAttributes(attributes);
    mvaddnstr(row, column, text.utf8.c_str(), static_cast<int>(text.utf8.size()));
}

// A line of a box: curses' own, or where the locale is not UTF-8 the ASCII
// stand-in of the character it draws, so that no terminal shows a stray byte.
chtype BoxLine(chtype line, char32_t character, bool asciiOnly) {
    return asciiOnly ? static_cast<chtype>(AsciiFallback(character).front()) : line;
}

void Fill(const CellRect& rect, chtype attributes) {
    SetAttributes(attributes);
    for (int row = rect.y; row < rect.y + rect.height; ++row) mvhline(row, rect.x, ' ', rect.width);
}

void PaintBox(const CellRect& rect, chtype attributes, bool asciiOnly) {
    if (rect.width < 2 || rect.height < 2) return;
    SetAttributes(attributes);
    const int right = rect.x + rect.width - 1;
    const int bottom = rect.y + rect.height - 1;
    const chtype horizontal = BoxLine(ACS_HLINE, U'\u2500', asciiOnly);
    const chtype vertical = BoxLine(ACS_VLINE, U'\u2502', asciiOnly);
    mvhline(rect.y, rect.x + 1, horizontal, rect.width - 2);
    mvhline(bottom, rect.x + 1, horizontal, rect.width - 2);
    mvvline(rect.y + 1, rect.x, vertical, rect.height - 2);
    mvvline(rect.y + 1, right, vertical, rect.height - 2);
    mvaddch(rect.y, rect.x, BoxLine(ACS_ULCORNER, U'\u250C', asciiOnly));
    mvaddch(rect.y, right, BoxLine(ACS_URCORNER, U'\u2510', asciiOnly));
    mvaddch(bottom, rect.x, BoxLine(ACS_LLCORNER, U'\u2514', asciiOnly));
    mvaddch(bottom, right, BoxLine(ACS_LRCORNER, U'\u2518', asciiOnly));
}

// Text on one row of the space, placed as its alignment says; right-aligned text
// keeps its end, which is what a number's reader needs.
void PaintAligned(const CellRect& space, std::u16string_view text, TextAlignment alignment, chtype attributes) {
    if (space.width <= 0 || space.height <= 0) return;
    const int row = space.y + (space.height - 1) / 2;
    switch (alignment) {
    case TextAlignment::Left: PaintText(row, space.x, FitHead(text, space.width), attributes); break;
    case TextAlignment::Center: {
        const FittedText fitted = FitHead(text, space.width);
        PaintText(row, space.x + (space.width - fitted.columns) / 2, fitted, attributes);
        break;
    }
    case TextAlignment::Right: {
        const FittedText fitted = FitTail(text, space.width);
        PaintText(row, space.x + space.width - fitted.columns, fitted, attributes);
        break;
    }
    }
}

CellRect Inside(const CellRect& rect) { return {rect.x + 1, rect.y + 1, rect.width - 2, rect.height - 2}; }

// A toggle's state shows as reverse video: the chosen mode, a set bit. An
// indicator takes no input: it is a label that lights up (bold, reversed) when
// its flag is raised and stays dim otherwise.
chtype ButtonAttributes(const Button& button, bool pressed, const Palette& palette) {
    const auto* toggle = dynamic_cast<const ToggleButton*>(&button);
    const bool checked = toggle && toggle->IsChecked();
    if (!button.IsHitTestVisible()) return checked ? palette.display | A_REVERSE : palette.disabledKey;
    if (!button.IsEnabled()) return palette.disabledKey;
    if (pressed) return palette.pressedKey;
    const chtype key =
        button.Accent() == Accent::None ? palette.key : palette.accents[static_cast<std::size_t>(button.Accent())];
    return checked ? key | A_REVERSE : key;
}

// "[1]", "(1)": a caption between its accent's marks, where they fit; the
// third kind, the most numerous, goes plain.
String Marked(const Button& button, String caption, int width, const Palette& palette) {
    if (!palette.accentMarks || button.Accent() == Accent::None || button.Accent() == Accent::Third ||
        static_cast<int>(caption.size()) + 2 > width)
        return caption;
    static constexpr std::array<std::u16string_view, 4> marks{u"", u"[]", u"()", u""};
    const std::u16string_view mark = marks[static_cast<std::size_t>(button.Accent())];
    String marked(mark.substr(0, 1));
    marked += caption;
    marked += mark.substr(1);
    return marked;
}

void PaintButton(const Button& button, const CellRect& rect, bool pressed, KeyLook look, const Palette& palette) {
    const chtype attributes = ButtonAttributes(button, pressed, palette);
    const bool filled = (attributes & A_REVERSE) != 0;
    if (look == KeyLook::Compact) {
        // One row: the caption centred in its cell, the whole cell reversed
        // when checked or pressed so that the chosen row stands out.
        const CellRect line{rect.x, rect.y + (rect.height - 1) / 2, rect.width, 1};
        if (filled) Fill(line, attributes);
        PaintAligned(
            line, Marked(button, palette.numbers.Shown(button, ShownContent(button), line.width), line.width, palette),
            TextAlignment::Center, attributes);
        return;
    }
    if (filled) Fill(rect, attributes);
    PaintBox(rect, attributes, palette.asciiOnly);
    const CellRect inside = rect.height >= 3 ? Inside(rect) : rect;
    PaintAligned(
        inside,
        Marked(button, palette.numbers.Shown(button, ShownContent(button), inside.width), inside.width, palette),
        TextAlignment::Center, attributes);
}

// A mark of the items hidden above or below, as wide as the list allows.
String MoreMark(char16_t arrow, std::size_t hidden, int width) {
    String mark(1, arrow);
    mark += u' ';
    mark += FromUtf8(std::to_string(hidden));
    // TRANSLATORS: how many history entries are out of sight above or below: "↑ 3 more".
    const String more = Format(FromUtf8(TrPlural("%1 more", "%1 more", static_cast<unsigned long>(hidden))),
                               {FromUtf8(std::to_string(hidden))});
    const String longMark = String(1, arrow) + u' ' + more;
    return TextColumns(longMark, width + 1) <= width / 2 ? longMark : mark;
}

// One item a row from the scrolled-to one on, each showing its end (a result)
// when cut. Where items are hidden above or below, the top or bottom row ends
// with a mark that says how many; the item on that row gives way to it.
void PaintList(const ListView& list, const CellRect& rect, const ListScroll& scroll, const Palette& palette) {
    if (rect.width <= 0) return;
    const auto& items = list.Items();
    if (items.empty() && rect.height > 0) {
        // TRANSLATORS: what an empty list (the history) shows.
        PaintText(rect.y, rect.x, FitHead(FromUtf8(Tr("(empty)")), rect.width), palette.help);
        return;
    }
    for (int row = 0; row < rect.height; ++row) {
        const std::optional<std::size_t> index = scroll.ItemAtRow(row);
        if (!index || *index >= items.size()) break;
        String mark;
        if (row == 0 && scroll.Above() > 0) mark = MoreMark(u'\u2191', scroll.Above(), rect.width);
        if (row == rect.height - 1 && scroll.Below() > 0) mark = MoreMark(u'\u2193', scroll.Below(), rect.width);
        const int markColumns = mark.empty() ? 0 : std::min(TextColumns(mark, rect.width), rect.width);
        const int itemColumns = markColumns == 0 ? rect.width : std::max(rect.width - markColumns - 1, 0);
        // The chosen item is marked across the item's part of the row, so that it
        // is plain which one Enter takes.
        const bool chosen = scroll.Chosen() == index;
        if (chosen) Fill({rect.x, rect.y + row, itemColumns, 1}, palette.chosenItem);
        PaintText(rect.y + row, rect.x, FitTail(palette.numbers.ShownItem(list, *index, itemColumns), itemColumns),
                  chosen ? palette.chosenItem : palette.text);
        if (markColumns > 0) {
            PaintText(rect.y + row, rect.x + rect.width - markColumns, FitHead(mark, markColumns), palette.help);
        }
    }
}

void PaintTextBlock(const TextBlock& text, const CellRect& rect, const Palette& palette) {
    String translated;
    const std::u16string_view shown = ShownText(text, translated);
    if (!IsBoxed(text)) {
        const CellRect line{rect.x, rect.y, rect.width, 1};
        PaintAligned(line, palette.numbers.Shown(text, shown, line.width), text.TextAlignment(), palette.text);
        return;
    }
    PaintBox(rect, palette.display, palette.asciiOnly);
    PaintAligned(Inside(rect), palette.numbers.Shown(text, shown, Inside(rect).width), text.TextAlignment(),
                 palette.display);
}

// The value, right-aligned so that its digits stay where they are: between
// brackets on one row, or in a box.
void PaintNumberBox(const NumberBox& box, const CellRect& rect, KeyLook look, const Palette& palette) {
    const String value = FromUtf8(std::to_string(box.Value()));
    if (look == KeyLook::Compact || rect.height < 3) {
        const int row = rect.y + (rect.height - 1) / 2;
        if (rect.width < 3) return;
        PaintText(row, rect.x, FitHead(u"[", 1), palette.key);
        PaintAligned({rect.x + 1, row, rect.width - 2, 1}, value, TextAlignment::Right, palette.key);
        PaintText(row, rect.x + rect.width - 1, FitHead(u"]", 1), palette.key);
        return;
    }
    PaintBox(rect, palette.key, palette.asciiOnly);
    PaintAligned(Inside(rect), value, TextAlignment::Right, palette.key);
}

}  // namespace

namespace {

String Grouped(std::u16string_view text, unsigned radix, int width) {
    const unsigned size = DigitGroupSize(radix);
    if (size == 0) return String(text);
    for (const unsigned groups : {size, size == 4 ? 8u : 0u}) {
        if (groups == 0) break;
        String grouped = GroupDigits(text, radix, u' ', groups);
        if (TextColumns(grouped, width + 1) <= width) return grouped;
    }
    return String(text);
}

}  // namespace

String NumberLook::Shown(const FrameworkElement& element, std::u16string_view text, int width) const {
    if (!groupDigits || !page) return String(text);
    return Grouped(text, DigitRadixOf(element, *page), width);
}

String NumberLook::ShownWrapped(const FrameworkElement& element, std::u16string_view text) const {
    if (!groupDigits || !page) return String(text);
    const unsigned radix = DigitRadixOf(element, *page);
    return DigitGroupSize(radix) == 0 ? String(text) : GroupDigits(text, radix, u' ');
}

String NumberLook::ShownItem(const ListView& list, std::size_t index, int width) const {
    const String& item = list.Items()[index];
    return groupDigits ? Grouped(item, list.ItemDigitRadix(index), width) : item;
}

Palette MakePalette() {
    Palette palette;
    palette.asciiOnly = !LocaleIsUtf8();
    // NO_COLOR with any value but none declines colour (no-color.org); bold, dim
    // and reverse still tell the parts apart.
    const char* noColor = std::getenv("NO_COLOR");
    if (!has_colors() || (noColor != nullptr && *noColor != '\0')) return palette;
    start_color();
    use_default_colors();
    init_pair(keyPair, COLOR_CYAN, -1);
    init_pair(displayPair, COLOR_YELLOW, -1);
    init_pair(statusPair, COLOR_GREEN, -1);
    palette.key = Pair(keyPair);
    palette.pressedKey = Pair(keyPair) | A_REVERSE | A_BOLD;
    palette.chosenItem = Pair(keyPair) | A_REVERSE;
    palette.display = Pair(displayPair) | A_BOLD;
    palette.status = Pair(statusPair) | A_BOLD;
    init_pair(firstAccentPair, COLOR_RED, -1);
    init_pair(secondAccentPair, COLOR_GREEN, -1);
    init_pair(thirdAccentPair, COLOR_MAGENTA, -1);
    palette.accents = {palette.key, Pair(firstAccentPair), Pair(secondAccentPair), Pair(thirdAccentPair)};
    palette.accentMarks = false;
    return palette;
}

void PaintElement(const PlacedElement& placed, const Button* pressed, const ListScroll* scroll, KeyLook look,
                  const Palette& palette) {
    if (const auto* button = dynamic_cast<const Button*>(placed.element.get())) {
        PaintButton(*button, placed.rect, button == pressed, look, palette);
    } else if (const auto* list = dynamic_cast<const ListView*>(placed.element.get())) {
        PaintList(*list, placed.rect, scroll ? *scroll : ListScroll{}, palette);
    } else if (const auto* text = dynamic_cast<const TextBlock*>(placed.element.get())) {
        PaintTextBlock(*text, placed.rect, palette);
    } else if (const auto* number = dynamic_cast<const NumberBox*>(placed.element.get())) {
        PaintNumberBox(*number, placed.rect, look, palette);
    }
}

void PaintWrappedText(const TextBlock& text, const CellRect& rect, TextScroll& scroll, const Palette& palette) {
    String translated;
    const String shown = palette.numbers.ShownWrapped(text, ShownText(text, translated));
    const bool boxed = IsBoxed(text);
    if (boxed) PaintBox(rect, palette.display, palette.asciiOnly);
    const CellRect space = boxed ? Inside(rect) : rect;
    const chtype attributes = boxed ? palette.display : palette.text;
    const WrappedView view = ViewWrapped(shown, space.width, std::min(space.height, mostWrappedLines), scroll);
    // In a box, fewer lines than rows stand in its middle, as one line always has.
    const int top = space.y + (boxed ? (space.height - static_cast<int>(view.rows.size())) / 2 : 0);
    for (std::size_t i = 0; i < view.rows.size(); ++i) {
        const int row = top + static_cast<int>(i);
        const FittedText& line = view.rows[i];
        switch (text.TextAlignment()) {
        case TextAlignment::Left: PaintText(row, space.x, line, attributes); break;
        case TextAlignment::Center:
            PaintText(row, space.x + (view.textColumns - line.columns) / 2, line, attributes);
            break;
        case TextAlignment::Right: PaintText(row, space.x + view.textColumns - line.columns, line, attributes); break;
        }
        if (i < view.marks.size() && view.marks[i].columns > 0) {
            const FittedText& mark = view.marks[i];
            PaintText(row, space.x + space.width - mark.columns, mark, palette.help);
        }
    }
}

void PaintGutter(const CellRect& rect, const Palette& palette) {
    if (rect.width <= 0 || rect.height <= 0) return;
    SetAttributes(palette.help);
    mvvline(rect.y, rect.x + (rect.width - 1) / 2, BoxLine(ACS_VLINE, U'\u2502', palette.asciiOnly), rect.height);
}

void PaintLine(int row, std::u16string_view text, chtype attributes) {
    SetAttributes(A_NORMAL);
    move(row, 0);
    clrtoeol();
    PaintText(row, 0, FitHead(text, COLS), attributes);
}

void PaintPrompt(int row, const PromptRows& rows, const Palette& palette) {
    SetAttributes(A_NORMAL);
    move(row, 0);
    clrtoeol();
    const FittedText label = FitHead(rows.label, COLS);
    PaintText(row, 0, label, palette.status);
    PaintText(row, label.columns, FitHead(rows.body, COLS - label.columns),
              rows.placeholder ? palette.help : palette.text);
}

void PaintTooSmall(CellSize need, CellSize have, const Palette& palette) {
    const std::string lines[] = {
        Tr("Enlarge the terminal"),
        // TRANSLATORS: %1 and %2 are the columns and rows the terminal needs.
        Format(Tr("to at least %1x%2"), {std::to_string(need.width), std::to_string(need.height)}),
        // TRANSLATORS: %1 and %2 are the terminal's columns and rows now; q is the key that quits.
        Format(Tr("(now %1x%2, q quits)"), {std::to_string(have.width), std::to_string(have.height)}),
    };
    const int top = (have.height - 3) / 2;
    for (int i = 0; i < 3; ++i) {
        const FittedText line = FitHead(FromUtf8(lines[i]), have.width);
        PaintText(top + i, (have.width - line.columns) / 2, line, i == 0 ? palette.status : palette.text);
    }
}

}  // namespace bexaro::hosts::terminal
