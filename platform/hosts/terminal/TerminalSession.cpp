#include "platform/hosts/terminal/TerminalSession.h"

#include "platform/Exceptions.h"

#include <curses.h>
#include <unistd.h>

#include <cstdio>

namespace platform::hosts {
namespace {

volatile std::sig_atomic_t caughtSignal = 0;

extern "C" void OnEndSignal(int signal) { caughtSignal = signal; }

constexpr int endSignals[] = {SIGINT, SIGTERM, SIGHUP};
// Long enough to tell a lone Escape from a function key's sequence on a local terminal.
constexpr int escapeDelayMs = 25;
// How long a read waits before the loop checks its signal flag and timers.
constexpr int readTimeoutMs = 50;

}  // namespace

TerminalSession::TerminalSession() {
    caughtSignal = 0;
    // Installed before curses starts, so that curses leaves them alone; without
    // SA_RESTART a signal cuts the wait for a key short.
    for (std::size_t i = 0; i < std::size(endSignals); ++i) {
        struct sigaction action {};
        action.sa_handler = OnEndSignal;
        sigemptyset(&action.sa_mask);
        saved_[i].signal = endSignals[i];
        sigaction(endSignals[i], &action, &saved_[i].action);
    }
    set_escdelay(escapeDelayMs);
    screen_ = newterm(nullptr, stdout, stdin);
    if (!screen_) {
        for (const auto& saved : saved_) sigaction(saved.signal, &saved.action, nullptr);
        throw PlatformException(u"cannot start the terminal UI: curses could not set up the terminal");
    }
    raw();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    wtimeout(stdscr, readTimeoutMs);
    curs_set(0);
    mousemask(BUTTON1_PRESSED | BUTTON1_RELEASED | BUTTON1_CLICKED, nullptr);
    mouseinterval(0);
}

TerminalSession::~TerminalSession() {
    endwin();
    delscreen(screen_);
    for (const auto& saved : saved_) sigaction(saved.signal, &saved.action, nullptr);
}

int TerminalSession::CaughtSignal() { return caughtSignal; }

void TerminalSession::Suspend() {
    endwin();
    struct sigaction stop {};
    struct sigaction previous {};
    stop.sa_handler = SIG_DFL;
    sigemptyset(&stop.sa_mask);
    sigaction(SIGTSTP, &stop, &previous);
    std::raise(SIGTSTP);
    sigaction(SIGTSTP, &previous, nullptr);
    // The terminal may have been used for anything meanwhile: draw it all again.
    clearok(curscr, TRUE);
}

void TerminalSession::WriteRaw(std::string_view bytes) {
    std::fflush(stdout);
    while (!bytes.empty()) {
        const ssize_t written = write(STDOUT_FILENO, bytes.data(), bytes.size());
        if (written <= 0) return;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

}  // namespace platform::hosts
