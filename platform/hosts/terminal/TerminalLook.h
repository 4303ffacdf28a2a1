#pragma once
// How the terminal shows each kind of leaf element, as far as layout needs to
// know: a button is a box around its caption, large text sits in a box, other
// text is a bare line. Drawing itself is the painter's job.

#include "platform/hosts/terminal/GridLayout.h"

namespace platform {
class TextBlock;
}

namespace platform::hosts {

// Text at least this large (in points) is drawn in a box, like a display.
constexpr double boxedFontSize = 20;

bool IsBoxed(const TextBlock& text);

// The cells a leaf needs. A boxed text asks for little width: it shows the end
// of its text in whatever width it gets.
CellSize MeasureLeafForTerminal(const FrameworkElement& element);

}  // namespace platform::hosts
