#pragma once
// What assistive technology (AT-SPI on Linux, through Qt's bridge) learns from
// the host's own widgets, beyond what Qt tells of plain ones: the display
// offers its whole text through the text interface, an indicator says whether
// it is on as a read-only checked state, and pressing or toggling a key is a
// click that the page hears.

namespace bexaro::hosts::window {

// Registers the interfaces with Qt; later calls do nothing. Call it before
// assistive technology first asks about a display or an indicator.
void InstallAccessibleWidgets();

}  // namespace bexaro::hosts::window
