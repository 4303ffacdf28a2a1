#pragma once
// The terminal modes the UI switches on past curses, and the bytes that switch
// off everything it switched on, for a moment when curses can no longer be asked
// (a signal handler's).

#include <string>
#include <string_view>

namespace bexaro::hosts::terminal {

// Bracketed paste: the terminal marks pasted text (ESC [ 200 ~ ... ESC [ 201 ~).
// A terminal that does not know the mode ignores the request.
constexpr std::string_view bracketedPasteOn = "\x1b[?2004h";
constexpr std::string_view bracketedPasteOff = "\x1b[?2004l";
constexpr std::string_view pasteStartMark = "\x1b[200~";
constexpr std::string_view pasteEndMark = "\x1b[201~";

// Leaves the alternate screen and keypad mode, shows the cursor, ends mouse
// reports and bracketed paste, resets attributes: read from the terminal's
// description, so call once curses has set the terminal up.
std::string ModesOffSequence();

}  // namespace bexaro::hosts::terminal
