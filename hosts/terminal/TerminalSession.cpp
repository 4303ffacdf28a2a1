#include "hosts/terminal/TerminalSession.h"

#include "hosts/terminal/BracketedPaste.h"
#include "hosts/terminal/TerminalModes.h"
#include "platform/Exceptions.h"
#include "platform/Translation.h"

#include <curses.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <string>
#include <string_view>

namespace bexaro::hosts::terminal {

using namespace platform;
namespace {

volatile std::sig_atomic_t caughtSignal = 0;

extern "C" void OnEndSignal(int signal) { caughtSignal = signal; }

constexpr int endSignals[] = {SIGINT, SIGTERM, SIGHUP};
// Long enough to tell a lone Escape from a function key's sequence on a local terminal.
constexpr int escapeDelayMs = 25;
// When poll(2) says that input is waiting and curses reads none, the read met
// the end of input or failed. A signal may cut one read short, so the terminal
// counts as gone only after this many in a row.
constexpr int emptyReadsWhenGone = 3;

static_assert(pasteStartKey > KEY_MAX && pasteEndKey > KEY_MAX, "the paste marks need key codes of their own");

// A key curses holds, or can read at once.
bool TakeKey(TerminalKey& key) {
    wtimeout(stdscr, 0);
    wint_t code = 0;
    const int status = wget_wch(stdscr, &code);
    if (status == ERR) return false;
    key = {status == KEY_CODE_YES, static_cast<std::uint32_t>(code)};
    return true;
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
    FatalSignals::HoldErrors(fileno(held_), original_);
}

TerminalSession::HeldErrors::~HeldErrors() {
    if (!held_) return;
    FatalSignals::ReleaseErrors();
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
    // The locale says which characters the terminal can show and how many cells
    // each takes (TextWidth); the painter draws ASCII where it cannot show UTF-8.
    std::setlocale(LC_CTYPE, "");
    // Installed before curses starts, so that curses leaves them alone; without
    // SA_RESTART a signal cuts the wait for a key short.
    for (std::size_t i = 0; i < std::size(endSignals); ++i) {
        struct sigaction action {};
        action.sa_handler = OnEndSignal;
        sigemptyset(&action.sa_mask);
        saved_[i].signal = endSignals[i];
        sigaction(endSignals[i], &action, &saved_[i].action);
    }
    // The modes curses will go back to, as it reads them too.
    haveShellModes_ = tcgetattr(STDOUT_FILENO, &shellModes_) == 0;
    set_escdelay(escapeDelayMs);
    screen_ = newterm(nullptr, stdout, stdin);
    if (!screen_) {
        for (const auto& saved : saved_) sigaction(saved.signal, &saved.action, nullptr);
        throw PlatformException(FromUtf8(Tr("cannot start the terminal UI: curses could not set up the terminal")));
    }
    raw();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    curs_set(0);
    // The wheel reaches curses as presses of buttons 4 (up) and 5 (down).
    mousemask(BUTTON1_PRESSED | BUTTON1_RELEASED | BUTTON1_CLICKED | BUTTON4_PRESSED | BUTTON5_PRESSED, nullptr);
    mouseinterval(0);
    define_key(std::string(pasteStartMark).c_str(), static_cast<int>(pasteStartKey));
    define_key(std::string(pasteEndMark).c_str(), static_cast<int>(pasteEndKey));
    WriteRaw(bracketedPasteOn);
    modesOff_ = ModesOffSequence();
    ArmFatalSignals();
}

TerminalSession::~TerminalSession() {
    WriteRaw(bracketedPasteOff);
    endwin();
    FatalSignals::DisarmTerminal();
    delscreen(screen_);
    for (const auto& saved : saved_) sigaction(saved.signal, &saved.action, nullptr);
}

void TerminalSession::ArmFatalSignals() const {
    if (haveShellModes_) FatalSignals::ArmTerminal(STDOUT_FILENO, modesOff_, shellModes_);
}

int TerminalSession::CaughtSignal() { return caughtSignal; }

ReadStatus TerminalSession::Read(int timeoutMs, TerminalKey& key) {
    if (TakeKey(key)) {
        emptyReads_ = 0;
        return ReadStatus::Key;
    }
    // Curses' own wait cannot tell a timeout from the end of input (both are
    // ERR), so the wait is done here.
    pollfd input{STDIN_FILENO, POLLIN, 0};
    const int ready = poll(&input, 1, timeoutMs);
    if (ready < 0) return errno == EINTR || errno == EAGAIN ? ReadStatus::None : ReadStatus::Gone;
    if (ready == 0) {
        emptyReads_ = 0;
        return ReadStatus::None;
    }
    if ((input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) return ReadStatus::Gone;
    if (TakeKey(key)) {
        emptyReads_ = 0;
        return ReadStatus::Key;
    }
    return ++emptyReads_ >= emptyReadsWhenGone ? ReadStatus::Gone : ReadStatus::None;
}

void TerminalSession::Suspend() {
    WriteRaw(bracketedPasteOff);
    endwin();
    FatalSignals::DisarmTerminal();
    struct sigaction stop {};
    struct sigaction previous {};
    stop.sa_handler = SIG_DFL;
    sigemptyset(&stop.sa_mask);
    sigaction(SIGTSTP, &stop, &previous);
    std::raise(SIGTSTP);
    sigaction(SIGTSTP, &previous, nullptr);
    ArmFatalSignals();
    WriteRaw(bracketedPasteOn);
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

}  // namespace bexaro::hosts::terminal
