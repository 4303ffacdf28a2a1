#pragma once
// How the terminal shows each kind of leaf element, as far as layout needs to
// know. A page that fits a common terminal with its keys as boxes gets boxes:
// a button is a box around its caption, large text sits in a box, other text is
// a bare line, a number box shows its value; a text box takes no room. A page too rich for that gets compact keys, one
// row high, as wide as their captions. A list takes what its column gives it. Words are measured in the user's
// language, unless that would push past the common terminal a page that fits it in its own words: then a
// translation asks for no more cells than the page's word, and the painter cuts it with "…" where it gets fewer.
// Drawing itself is the painter's job.

#include "hosts/terminal/GridLayout.h"

#include <string_view>

namespace bexaro::platform {
class NumberBox;
class TextBlock;
}  // namespace bexaro::platform

namespace bexaro::hosts::terminal {

// Text at least this large (in points) is drawn in a box, like a display.
constexpr double boxedFontSize = 20;

// The size every page should fit, status and help lines included.
constexpr CellSize commonTerminal{80, 24};
// The status line and the help line under the page.
constexpr int footerRows = 2;

enum class KeyLook { Boxed, Compact };

// How many cells a caption or a label asks for in the user's language.
enum class WordWidth {
    AsShown,         // as many as it takes
    NoWiderThanOwn,  // no more than the page's own word: the layout is the one the markup was made for
};

bool IsBoxed(const platform::TextBlock& text);

// A text that wraps takes as many rows as its lines, up to this many, where the
// layout has them to spare; past them it scrolls, so that a value of hundreds
// of digits leaves the rest of the page in place, as in the window.
constexpr int mostWrappedLines = 4;

// Whether the text wraps onto more lines where it is too long for one.
bool Wraps(const platform::FrameworkElement& element);
// The rows a text that wraps would take at `width` cells, box included, as the
// layout asks (GridLayout's WishLeaf); `shown` is its text as drawn.
int WrappedRows(const platform::TextBlock& text, std::u16string_view shown, int width);

// A number box shows its value between brackets, or in a box, as wide as the
// widest value it takes so that the row stays put as the value changes.
int NumberBoxColumns(const platform::NumberBox& box);

// The cells a leaf needs, its words as shown. A boxed text asks for little
// width: it shows the end of its text in whatever width it gets.
CellSize MeasureLeafForTerminal(const platform::FrameworkElement& element);
// The same with keys one row high and as wide as their captions.
CellSize MeasureLeafCompact(const platform::FrameworkElement& element);

MeasureLeaf MeasureFor(KeyLook look, WordWidth words = WordWidth::AsShown);

// Boxed keys when the page fits the common terminal with them, else compact
// keys: the choice is the page's, not the screen's nor the language's, so that
// a page looks the same at every size and in every language.
KeyLook ChooseKeyLook(const platform::FrameworkElement& page);

// Words as shown while the page then fits the common terminal; else no wider
// than the page's own, so that a translation never asks for a larger terminal.
WordWidth ChooseWordWidth(const platform::FrameworkElement& page, KeyLook look);

}  // namespace bexaro::hosts::terminal
