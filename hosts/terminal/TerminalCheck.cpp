// Whether a terminal UI can run here. Kept apart because <term.h> defines many
// short macros that would clash with ordinary code.

#include "hosts/terminal/TerminalHost.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>

namespace bexaro::hosts::terminal {

using namespace platform;

bool CanOpenTerminal(std::string& whyNot) {
    if (!isatty(STDIN_FILENO)) {
        whyNot = "standard input is not a terminal";
        return false;
    }
    if (!isatty(STDOUT_FILENO)) {
        whyNot = "standard output is not a terminal";
        return false;
    }
    const char* term = std::getenv("TERM");
    if (!term || !*term) {
        whyNot = "TERM is not set";
        return false;
    }
    if (std::string_view(term) == "dumb") {
        whyNot = "TERM=dumb cannot draw a screen";
        return false;
    }
    int error = 0;
    if (setupterm(term, STDOUT_FILENO, &error) != OK) {
        whyNot = "the terminal type '" + std::string(term) + "' (TERM) is unknown here";
        return false;
    }
    const char* moveCursor = tigetstr("cup");
    const bool canMove = moveCursor != nullptr && moveCursor != reinterpret_cast<char*>(-1);
    del_curterm(cur_term);
    if (!canMove) {
        whyNot = "the terminal type '" + std::string(term) + "' (TERM) cannot move the cursor";
        return false;
    }
    return true;
}

}  // namespace bexaro::hosts::terminal
