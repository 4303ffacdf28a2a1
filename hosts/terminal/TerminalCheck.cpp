// Whether a terminal UI can run here. Kept apart because <term.h> defines many
// short macros that would clash with ordinary code.

#include "hosts/terminal/TerminalHost.h"
#include "platform/Translation.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>

namespace bexaro::hosts::terminal {

using namespace platform;

bool CanOpenTerminal(std::string& whyNot) {
    if (!isatty(STDIN_FILENO)) {
        whyNot = Tr("standard input is not a terminal");
        return false;
    }
    if (!isatty(STDOUT_FILENO)) {
        whyNot = Tr("standard output is not a terminal");
        return false;
    }
    const char* term = std::getenv("TERM");
    if (!term || !*term) {
        whyNot = Tr("TERM is not set");
        return false;
    }
    if (std::string_view(term) == "dumb") {
        whyNot = Tr("TERM=dumb cannot draw a screen");
        return false;
    }
    int error = 0;
    if (setupterm(term, STDOUT_FILENO, &error) != OK) {
        // TRANSLATORS: %1 is the value of TERM, such as xterm-256color.
        whyNot = Format(Tr("the terminal type '%1' (TERM) is unknown here"), {term});
        return false;
    }
    const char* moveCursor = tigetstr("cup");
    const bool canMove = moveCursor != nullptr && moveCursor != reinterpret_cast<char*>(-1);
    del_curterm(cur_term);
    if (!canMove) {
        // TRANSLATORS: %1 is the value of TERM, such as xterm-256color.
        whyNot = Format(Tr("the terminal type '%1' (TERM) cannot move the cursor"), {term});
        return false;
    }
    return true;
}

}  // namespace bexaro::hosts::terminal
