#pragma once
// How the terminal shows each kind of leaf element, as far as layout needs to
// know. A page that fits a common terminal with its keys as boxes gets boxes:
// a button is a box around its caption, large text sits in a box, other text is
// a bare line. A page too rich for that gets compact keys, one row high, as
// wide as their captions. A list takes what its column gives it. Drawing itself
// is the painter's job.

#include "hosts/terminal/GridLayout.h"

namespace bexaro::platform {
class TextBlock;
}

namespace bexaro::hosts::terminal {

// Text at least this large (in points) is drawn in a box, like a display.
constexpr double boxedFontSize = 20;

// The size every page should fit, status and help lines included.
constexpr CellSize commonTerminal{80, 24};
// The status line and the help line under the page.
constexpr int footerRows = 2;

enum class KeyLook { Boxed, Compact };

bool IsBoxed(const platform::TextBlock& text);

// The cells a leaf needs. A boxed text asks for little width: it shows the end
// of its text in whatever width it gets.
CellSize MeasureLeafForTerminal(const platform::FrameworkElement& element);
// The same with keys one row high and as wide as their captions.
CellSize MeasureLeafCompact(const platform::FrameworkElement& element);

MeasureLeaf MeasureFor(KeyLook look);

// Boxed keys when the page fits the common terminal with them, else compact
// keys: the choice is the page's, not the screen's, so that a page looks the
// same at every size.
KeyLook ChooseKeyLook(const platform::FrameworkElement& page);

}  // namespace bexaro::hosts::terminal
