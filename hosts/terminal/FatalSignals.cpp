#include "hosts/terminal/FatalSignals.h"

#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <iterator>

namespace bexaro::hosts::terminal {
namespace {

// Every signal whose default action ends the process, but SIGINT, SIGTERM and
// SIGHUP, which the session turns into a tidy end.
constexpr int fatalSignals[] = {SIGQUIT,   SIGILL,  SIGTRAP, SIGABRT, SIGBUS,   SIGFPE,  SIGSEGV,
                                SIGSYS,    SIGXCPU, SIGXFSZ, SIGPIPE, SIGALRM,  SIGUSR1, SIGUSR2,
                                SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,  SIGSTKFLT};
constexpr std::size_t signalCount = std::size(fatalSignals);

// Signals of a crash: an earlier handler of these (a sanitizer's) is there to
// report it, so it runs after the terminal is back. Another signal with a
// handler of its own is left alone: the program uses it for something else.
bool IsCrash(int signal) {
    switch (signal) {
    case SIGILL:
    case SIGTRAP:
    case SIGABRT:
    case SIGBUS:
    case SIGFPE:
    case SIGSEGV:
    case SIGSYS: return true;
    default: return false;
    }
}

// Raised by the faulting instruction itself: once the handler returns, the
// instruction runs again and faults again, now for the earlier handler, which
// then sees the real fault.
bool IsFault(int signal) { return signal == SIGSEGV || signal == SIGBUS || signal == SIGFPE || signal == SIGILL; }

struct sigaction previous[signalCount];
bool installed[signalCount];

// Written before the descriptor that arms them, read only by the handler.
char restoreBytes[512];
std::size_t restoreLength = 0;
struct termios restoreModes;
volatile std::sig_atomic_t terminalDescriptor = -1;
volatile std::sig_atomic_t heldDescriptor = -1;
volatile std::sig_atomic_t originalDescriptor = -1;

void WriteAll(int descriptor, const char* bytes, std::size_t size) {
    while (size > 0) {
        const ssize_t written = write(descriptor, bytes, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
}

void RestoreTerminal() {
    const int terminal = terminalDescriptor;
    if (terminal < 0) return;
    terminalDescriptor = -1;
    WriteAll(terminal, restoreBytes, restoreLength);
    tcsetattr(terminal, TCSANOW, &restoreModes);
}

void ReleaseHeldErrors() {
    const int held = heldDescriptor;
    const int original = originalDescriptor;
    if (held < 0 || original < 0) return;
    heldDescriptor = -1;
    originalDescriptor = -1;
    if (lseek(held, 0, SEEK_SET) == 0) {
        char buffer[4096];
        for (ssize_t size; (size = read(held, buffer, sizeof buffer)) > 0;) {
            WriteAll(original, buffer, static_cast<std::size_t>(size));
        }
    }
    dup2(original, STDERR_FILENO);
}

extern "C" void OnFatalSignal(int signal, siginfo_t* info, void*) {
    const int savedErrno = errno;
    // The terminal first, so that the errors land on the shell's screen.
    RestoreTerminal();
    ReleaseHeldErrors();
    const auto* found = std::find(std::begin(fatalSignals), std::end(fatalSignals), signal);
    if (found != std::end(fatalSignals)) sigaction(signal, &previous[found - fatalSignals], nullptr);
    // A signal sent by a process (si_code <= 0), or one no instruction will
    // raise again, is raised anew; it is blocked until this handler returns.
    if (!IsFault(signal) || info == nullptr || info->si_code <= 0) std::raise(signal);
    errno = savedErrno;
}

}  // namespace

FatalSignals::FatalSignals() {
    for (std::size_t i = 0; i < signalCount; ++i) {
        const int signal = fatalSignals[i];
        if (sigaction(signal, nullptr, &previous[i]) != 0) continue;
        const bool byDefault = (previous[i].sa_flags & SA_SIGINFO) == 0 && previous[i].sa_handler == SIG_DFL;
        const bool ignored = (previous[i].sa_flags & SA_SIGINFO) == 0 && previous[i].sa_handler == SIG_IGN;
        // Ignored by whoever started the program (nohup, a shell's background
        // job): it stays ignored.
        if (ignored || (!byDefault && !IsCrash(signal))) continue;
        struct sigaction action {};
        action.sa_sigaction = OnFatalSignal;
        action.sa_flags = SA_SIGINFO | SA_ONSTACK;
        sigfillset(&action.sa_mask);
        installed[i] = sigaction(signal, &action, nullptr) == 0;
    }
}

FatalSignals::~FatalSignals() {
    for (std::size_t i = 0; i < signalCount; ++i) {
        if (installed[i]) sigaction(fatalSignals[i], &previous[i], nullptr);
        installed[i] = false;
    }
}

void FatalSignals::ArmTerminal(int terminal, std::string_view bytes, const termios& modes) {
    terminalDescriptor = -1;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    restoreLength = bytes.size() <= sizeof restoreBytes ? bytes.size() : 0;
    std::copy_n(bytes.data(), restoreLength, restoreBytes);
    restoreModes = modes;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    terminalDescriptor = terminal;
}

void FatalSignals::DisarmTerminal() { terminalDescriptor = -1; }

void FatalSignals::HoldErrors(int held, int original) {
    heldDescriptor = -1;
    originalDescriptor = original;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    heldDescriptor = held;
}

void FatalSignals::ReleaseErrors() {
    heldDescriptor = -1;
    originalDescriptor = -1;
}

}  // namespace bexaro::hosts::terminal
