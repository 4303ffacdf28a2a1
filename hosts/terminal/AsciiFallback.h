#pragma once
// What the terminal draws in place of a character it cannot show, where the
// locale's character set is not UTF-8: ASCII that reads the same (⌫ as BS, × as *,
// a box's corner as +, an accented letter as its letter). The one table of such
// stand-ins; measuring and fitting text is TextWidth's and TextFit's job.

#include <string_view>

namespace bexaro::hosts::terminal {

// The ASCII the code point is drawn as: itself when it is printable ASCII, a
// space for a control character, nothing for a mark that only adorns the
// character before it, and "#" for a character the table does not know, so that
// no character ever turns into the "?" of a terminal that gave up.
std::string_view AsciiFallback(char32_t codePoint);

}  // namespace bexaro::hosts::terminal
