#include "platform/hosts/terminal/TerminalSession.h"

#include "platform/Exceptions.h"

#include <curses.h>
#include <langinfo.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <string_view>

namespace platform::hosts {
namespace {

volatile std::sig_atomic_t caughtSignal = 0;

extern "C" void OnEndSignal(int signal) { caughtSignal = signal; }

constexpr int endSignals[] = {SIGINT, SIGTERM, SIGHUP};
// Long enough to tell a lone Escape from a function key's sequence on a local terminal.
constexpr int escapeDelayMs = 25;
// How long a read waits before the loop checks its signal flag and timers.
constexpr int readTimeoutMs = 50;

// Where held errors go if the program aborts while curses owns the screen, so
// that a sanitizer's report or an assertion is not lost with the held file.
volatile std::sig_atomic_t heldDescriptor = -1;
volatile std::sig_atomic_t originalDescriptor = -1;

extern "C" void OnAbort(int signal) {
    if (heldDescriptor >= 0 && originalDescriptor >= 0 && lseek(heldDescriptor, 0, SEEK_SET) == 0) {
        char buffer[4096];
        for (ssize_t size; (size = read(heldDescriptor, buffer, sizeof buffer)) > 0;) {
            if (write(originalDescriptor, buffer, static_cast<std::size_t>(size)) < 0) break;
        }
    }
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

}  // namespace

TerminalSession::HeldErrors::HeldErrors() {
    std::fflush(stderr);
    held_ = std::tmpfile();
    if (held_) original_ = dup(STDERR_FILENO);
    if (original_ < 0 || dup2(fileno(held_), STDERR_FILENO) < 0) {
        if (original_ >= 0) close(original_);
        if (held_) std::fclose(held_);
        held_ = nullptr;
        original_ = -1;
        return;
    }
    heldDescriptor = fileno(held_);
    originalDescriptor = original_;
    previousAbort_ = std::signal(SIGABRT, OnAbort);
}

TerminalSession::HeldErrors::~HeldErrors() {
    if (!held_) return;
    std::signal(SIGABRT, previousAbort_);
    heldDescriptor = -1;
    originalDescriptor = -1;
    std::fflush(stderr);
    dup2(original_, STDERR_FILENO);
    close(original_);
    std::rewind(held_);
    char buffer[4096];
    for (std::size_t size; (size = std::fread(buffer, 1, sizeof buffer, held_)) > 0;) {
        if (write(STDERR_FILENO, buffer, size) < 0) break;
    }
    std::fclose(held_);
}

TerminalSession::TerminalSession() {
    caughtSignal = 0;
    // Captions such as "−" and "×" are UTF-8; curses draws them only in a UTF-8
    // locale, so fall back to one when the environment names none.
    std::setlocale(LC_CTYPE, "");
    if (std::string_view(nl_langinfo(CODESET)) != "UTF-8") std::setlocale(LC_CTYPE, "C.UTF-8");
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
