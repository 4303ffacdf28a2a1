#pragma once
// Fits a line of text into a number of terminal cells, touching only the part
// that shows: a display of a million digits costs no more than one of ten.
// Counts a cell per code point, which holds for the page's digits and captions;
// it knows nothing of double-width scripts.

#include <string>
#include <string_view>

namespace bexaro::hosts::terminal {

struct FittedText {
    std::string utf8;  // what to draw
    int columns = 0;   // the cells it takes
    bool operator==(const FittedText&) const = default;
};

// The cells the text needs, counting no further than limit.
int TextColumns(std::u16string_view text, int limit);

// The end of the text in at most `columns` cells; a cut text starts with "…".
FittedText FitTail(std::u16string_view text, int columns);
// The start of the text in at most `columns` cells; a cut text ends with "…".
FittedText FitHead(std::u16string_view text, int columns);

// For a terminal whose character set is not UTF-8: the fitted text in ASCII,
// cell for cell. The signs the keys show (− × ÷) become - * /, the cut mark …
// becomes ~, the arrows ↑ ↓ of a list's more-marks ^ v, and any other character ?.
FittedText AsciiStandIns(const FittedText& text);

}  // namespace bexaro::hosts::terminal
