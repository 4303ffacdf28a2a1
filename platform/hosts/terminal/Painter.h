#pragma once
// Draws laid-out elements on the curses standard screen: buttons as boxes with
// their captions (dim when disabled, reversed while pressed), boxed text showing
// the end that fits, bare text, the status and help lines, and the message for a
// terminal too small. Knows nothing of layout, input or the calculator.

#include "platform/hosts/terminal/GridLayout.h"

#include <curses.h>

#include <string_view>

namespace platform {
class Button;
}

namespace platform::hosts {

// The attributes of each part, in colour where the terminal has it.
struct Palette {
    chtype key = A_NORMAL;
    chtype disabledKey = A_DIM;
    chtype pressedKey = A_REVERSE;
    chtype display = A_BOLD;
    chtype text = A_NORMAL;
    chtype status = A_BOLD;
    chtype help = A_DIM;
};

// Sets up the colour pairs it uses; call once the screen is up.
Palette MakePalette();

void PaintElement(const PlacedElement& placed, const Button* pressed, const Palette& palette);
// A whole row, cut to the screen's width.
void PaintLine(int row, std::u16string_view text, chtype attributes);
void PaintTooSmall(CellSize need, CellSize have, const Palette& palette);

}  // namespace platform::hosts
