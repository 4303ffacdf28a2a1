#pragma once
// Draws laid-out elements on the curses standard screen: buttons as boxes with
// their captions or, compact, as bare captions (dim when disabled, reversed
// while pressed or checked), indicators as labels that light up, lists as one
// item a row from where they are scrolled to, marking how many items are hidden
// above and below and which one the keyboard has chosen, boxed text showing the end that fits, bare text, text
// that wraps over its rows and scrolls, number boxes,
// the status and help lines, the prompt, and the message for a terminal too small; in ASCII where the
// locale cannot show UTF-8, text and box lines alike. Knows nothing of layout, input or the calculator.

#include "hosts/terminal/EntryPrompt.h"
#include "hosts/terminal/GridLayout.h"
#include "hosts/terminal/ListScroll.h"
#include "hosts/terminal/TerminalLook.h"
#include "hosts/terminal/TextWrap.h"

#include <curses.h>

#include <array>
#include <string_view>

namespace bexaro::platform {
class Button;
class FrameworkElement;
class ListView;
class Page;
class TextBlock;
}  // namespace bexaro::platform

namespace bexaro::hosts::terminal {

// How texts that may hold numbers are drawn: with their digits grouped, by the
// radix their element (or list item) says, while the user wants it.
struct NumberLook {
    const platform::Page* page = nullptr;  // whose labels may name a text's radix
    bool groupDigits = false;
    // The element's text as shown (ShownText.h), grouped as the radix says if
    // that fits `width` cells; else digits in fours grouped in eights (64 bits
    // in bytes); else as it is.
    platform::String Shown(const platform::FrameworkElement& element, std::u16string_view text, int width) const;
    platform::String ShownItem(const platform::ListView& list, std::size_t index, int width) const;
    // A text that wraps, grouped as its radix says at any length: the lines
    // break between the groups.
    platform::String ShownWrapped(const platform::FrameworkElement& element, std::u16string_view text) const;
};

// The attributes of each part, in colour where the terminal has it and the user
// does not decline it (NO_COLOR), and the characters the terminal can show.
struct Palette {
    chtype key = A_NORMAL;
    chtype disabledKey = A_DIM;
    chtype pressedKey = A_REVERSE;
    chtype display = A_BOLD;
    chtype text = A_NORMAL;
    chtype status = A_BOLD;
    chtype help = A_DIM;
    // The list item the keyboard is on.
    chtype chosenItem = A_REVERSE;
    // A key's accent, by Accent: none, then each kind in its own colour; or,
    // without colour, underlined, bold and plain, the first two kinds with
    // their captions between marks, so that the kinds stay apart in plain
    // text too.
    std::array<chtype, 4> accents{A_NORMAL, A_UNDERLINE, A_BOLD, A_NORMAL};
    bool accentMarks = true;
    bool asciiOnly = false;  // the locale's character set is not UTF-8
    NumberLook numbers;
};

// Sets up the colour pairs it uses; call once the screen is up and the locale set.
Palette MakePalette();

// A list shows from where its scroll stands; without one, from its first item.
void PaintElement(const PlacedElement& placed, const platform::Button* pressed, const ListScroll* scroll, KeyLook look,
                  const Palette& palette);
// A text that wraps, over as many of its rows as it has lines (up to
// mostWrappedLines), from the line its scroll stands on, each line placed as
// its alignment says, with the marks of lines hidden above and below.
void PaintWrappedText(const platform::TextBlock& text, const CellRect& rect, TextScroll& scroll,
                      const Palette& palette);
// A thin line down the middle of a gap between groups of keys.
void PaintGutter(const CellRect& rect, const Palette& palette);
// A whole row, cut to the screen's width.
void PaintLine(int row, std::u16string_view text, chtype attributes);
// The prompt's label and line on a row; the caret is the caller's to place.
void PaintPrompt(int row, const PromptRows& rows, const Palette& palette);
void PaintTooSmall(CellSize need, CellSize have, const Palette& palette);

}  // namespace bexaro::hosts::terminal
