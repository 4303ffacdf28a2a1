// Kept apart because <term.h> defines many short macros that would clash with
// ordinary code.

#include "hosts/terminal/TerminalModes.h"

#include <curses.h>
#include <term.h>

namespace bexaro::hosts::terminal {
namespace {

// A capability of the terminal's description, or nothing if it has none.
std::string_view Capability(const char* name) {
    const char* value = tigetstr(name);
    if (value == nullptr || value == reinterpret_cast<char*>(-1)) return {};
    return value;
}

// Padding ("$<5>") asks for a delay that only tputs knows how to make; written
// raw it would show.
std::string WithoutPadding(std::string_view sequence) {
    std::string bytes;
    for (std::size_t i = 0; i < sequence.size(); ++i) {
        if (sequence.compare(i, 2, "$<") == 0) {
            const std::size_t end = sequence.find('>', i);
            if (end != std::string_view::npos) {
                i = end;
                continue;
            }
        }
        bytes += sequence[i];
    }
    return bytes;
}

}  // namespace

std::string ModesOffSequence() {
    // CAN ends an escape sequence that curses may have been halfway through writing.
    std::string bytes = "\x18";
    bytes += bracketedPasteOff;
    if (!Capability("kmous").empty()) {
        // Curses switches mouse reports on with the XM capability where the
        // terminal has one, else with xterm's usual mode 1000.
        const std::string_view mouse = Capability("XM");
        const char* off = mouse.empty() ? nullptr : tiparm(mouse.data(), 0);
        bytes += off ? WithoutPadding(off) : "\x1b[?1000l";
    }
    for (const char* name : {"sgr0", "cnorm", "rmkx", "rmcup"}) bytes += WithoutPadding(Capability(name));
    return bytes;
}

}  // namespace bexaro::hosts::terminal
