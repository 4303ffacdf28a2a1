#pragma once
// Fits a line of text into a number of terminal cells, touching only the part
// that shows: a display of a million digits costs no more than one of ten.
// Text is measured as the terminal shows it (TextWidth): a Chinese or Japanese
// character takes two cells and is never cut in half, a combining accent stays
// with its letter, and where the locale is not UTF-8 each character counts as
// its ASCII stand-in.

#include <cstddef>
#include <string>
#include <string_view>

namespace bexaro::hosts::terminal {

struct FittedText {
    std::string utf8;  // what to draw, in the locale's character set
    int columns = 0;   // the cells it takes
    bool operator==(const FittedText&) const = default;
};

// The cells the text needs, counting no further than limit.
int TextColumns(std::u16string_view text, int limit);

// The end of the text in at most `columns` cells; a cut text starts with "…"
// ("..." in ASCII).
FittedText FitTail(std::u16string_view text, int columns);
// The start of the text in at most `columns` cells; a cut text ends with "…".
FittedText FitHead(std::u16string_view text, int columns);

// A character as the user sees one: a code point with the marks drawn on it.
// Where the one after (or before) the one at `index` starts, in UTF-16 code units.
std::size_t NextCharacter(std::u16string_view text, std::size_t index);
std::size_t PreviousCharacter(std::u16string_view text, std::size_t index);

// Where the text starts once its first `columns` cells are passed over, at the
// start of a character; `skipped` is the cells passed over, one more than asked
// when a double-width character straddles the point.
std::size_t SkipColumns(std::u16string_view text, int columns, int& skipped);
// Where the characters from `start` on that fit in `columns` cells end.
std::size_t HeadWithin(std::u16string_view text, std::size_t start, int columns);

}  // namespace bexaro::hosts::terminal
