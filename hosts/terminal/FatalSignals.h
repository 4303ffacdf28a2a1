#pragma once
// Puts the terminal back when a signal ends the program while the UI owns it (a
// crash, an abort, SIGQUIT...), then lets the signal take its course as if it had
// not been caught: the handler that was there before (a sanitizer's), or the
// default action. A signal handler may do little more than write(2) and
// tcsetattr(3), so what to write and which modes to set are given beforehand.
// Errors held back while curses owns the screen are written out there too.
// Knows nothing of curses; SIGINT, SIGTERM and SIGHUP are the session's.

#include <string_view>

struct termios;

namespace bexaro::hosts::terminal {

class FatalSignals {
public:
    // Installs the handlers; the destructor puts the earlier ones back.
    FatalSignals();
    ~FatalSignals();
    FatalSignals(const FatalSignals&) = delete;
    FatalSignals& operator=(const FatalSignals&) = delete;

    // While armed, a fatal signal writes `bytes` to `terminal` and sets its modes
    // back to `modes`. Bytes that do not fit in a few hundred are not written at
    // all, as a sequence cut short would do worse than none.
    static void ArmTerminal(int terminal, std::string_view bytes, const termios& modes);
    static void DisarmTerminal();

    // While held, a fatal signal copies the file `held` (stderr meanwhile) to
    // `original`, and points stderr at `original` again for what follows (a
    // sanitizer's report, say).
    static void HoldErrors(int held, int original);
    static void ReleaseErrors();
};

}  // namespace bexaro::hosts::terminal
