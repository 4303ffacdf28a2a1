// What a fatal signal does while the UI owns the terminal: the terminal's bytes
// first, the held errors next, then the signal's own course, by the handler that
// was there before or by the default action. Each case dies in a child process.

#include "hosts/terminal/FatalSignals.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace bexaro::hosts::terminal {
namespace {

// Stands for the terminal: stderr, which the death test reads. Setting its
// modes fails harmlessly, as it is no terminal.
void ArmStderrAsTerminal() { FatalSignals::ArmTerminal(STDERR_FILENO, "terminal restored\n", termios{}); }

// No core file from the signals that would dump one.
void NoCoreFile() {
    const rlimit none{0, 0};
    setrlimit(RLIMIT_CORE, &none);
}

bool KilledByAnySignal(int status) { return WIFSIGNALED(status); }

TEST(FatalSignalsDeathTest, TheTerminalIsRestoredThenTheSignalEndsTheProgram) {
    for (const int signal : {SIGQUIT, SIGABRT, SIGUSR1, SIGXCPU}) {
        SCOPED_TRACE(strsignal(signal));
        EXPECT_EXIT(
            {
                NoCoreFile();
                // As the program starts in a terminal; a shell may have started the tests with SIGQUIT ignored.
                std::signal(signal, SIG_DFL);
                FatalSignals handlers;
                ArmStderrAsTerminal();
                std::raise(signal);
            },
            testing::KilledBySignal(signal), "^terminal restored\n$");
    }
}

TEST(FatalSignalsDeathTest, AFaultIsLeftToTheEarlierHandlerWithItsRealAddress) {
    // A store to an address no program maps: a real fault, not a raised signal.
    // A sanitizer's handler reports it after the terminal is back (and aborts).
    EXPECT_EXIT(
        {
            NoCoreFile();
            FatalSignals handlers;
            ArmStderrAsTerminal();
            volatile std::uintptr_t address = 16;
            *reinterpret_cast<volatile int*>(address) = 1;
        },
        KilledByAnySignal, "^terminal restored\n");
}

extern "C" void EarlierAbortHandler(int) {
    constexpr char text[] = "earlier handler\n";
    if (write(STDERR_FILENO, text, sizeof text - 1) < 0) _exit(8);
    _exit(7);
}

TEST(FatalSignalsDeathTest, HeldErrorsFollowTheTerminalAndStderrComesBack) {
    EXPECT_EXIT(
        {
            std::signal(SIGABRT, EarlierAbortHandler);
            FatalSignals handlers;
            // As while curses owns the screen: stderr goes to a file meanwhile.
            std::FILE* held = std::tmpfile();
            const int original = dup(STDERR_FILENO);
            dup2(fileno(held), STDERR_FILENO);
            std::fputs("held error\n", stderr);
            FatalSignals::HoldErrors(fileno(held), original);
            FatalSignals::ArmTerminal(original, "terminal restored\n", termios{});
            std::abort();
        },
        testing::ExitedWithCode(7), "^terminal restored\nheld error\nearlier handler\n$");
}

TEST(FatalSignalsDeathTest, NothingIsWrittenOnceDisarmed) {
    EXPECT_EXIT(
        {
            NoCoreFile();
            std::signal(SIGQUIT, SIG_DFL);
            FatalSignals handlers;
            ArmStderrAsTerminal();
            FatalSignals::DisarmTerminal();
            std::raise(SIGQUIT);
        },
        testing::KilledBySignal(SIGQUIT), "^$");
}

extern "C" void OwnHandler(int) {}

TEST(FatalSignals, LeavesIgnoredSignalsAndOtherUsesAlone) {
    // Ignored by whoever started the program, or used by it for something else.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction own {};
    own.sa_handler = OwnHandler;
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    struct sigaction savedPipe {
    }, savedAlarm{}, savedQuit{}, current{};
    sigaction(SIGPIPE, &ignore, &savedPipe);
    sigaction(SIGALRM, &own, &savedAlarm);
    sigaction(SIGQUIT, &byDefault, &savedQuit);
    {
        FatalSignals handlers;
        sigaction(SIGPIPE, nullptr, &current);
        EXPECT_EQ(current.sa_handler, SIG_IGN);
        sigaction(SIGALRM, nullptr, &current);
        EXPECT_EQ(current.sa_handler, &OwnHandler);
        sigaction(SIGQUIT, nullptr, &current);
        EXPECT_NE(current.sa_handler, SIG_DFL) << "SIGQUIT is not handled";
    }
    sigaction(SIGQUIT, nullptr, &current);
    EXPECT_EQ(current.sa_handler, SIG_DFL) << "the earlier SIGQUIT handler is not back";
    sigaction(SIGPIPE, &savedPipe, nullptr);
    sigaction(SIGALRM, &savedAlarm, nullptr);
    sigaction(SIGQUIT, &savedQuit, nullptr);
}

}  // namespace
}  // namespace bexaro::hosts::terminal
