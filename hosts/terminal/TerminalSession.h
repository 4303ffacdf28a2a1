#pragma once
// The terminal while the UI owns it: curses set up in raw mode with keypad,
// mouse, bracketed paste and a short Escape delay; handlers that turn SIGINT,
// SIGTERM and SIGHUP into a flag, and that put the terminal back before a fatal
// signal ends the program. Leaving the scope restores the terminal, however it
// is left. Reads keys and tells when the terminal is gone. Draws nothing and
// knows nothing of the page.

#include "hosts/terminal/FatalSignals.h"

#include <termios.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

struct screen;

namespace bexaro::hosts::terminal {

// One key as curses reports it: a character, or a key code (KEY_F(5), KEY_MOUSE...).
struct TerminalKey {
    bool isKeyCode = false;
    std::uint32_t code = 0;
};

enum class ReadStatus {
    Key,   // a key was read
    None,  // no key came in time, or a signal cut the wait short
    Gone,  // the terminal is gone: end of input, or reading failed
};

class TerminalSession {
public:
    // Throws PlatformException when curses cannot take the terminal.
    TerminalSession();
    ~TerminalSession();
    TerminalSession(const TerminalSession&) = delete;
    TerminalSession& operator=(const TerminalSession&) = delete;

    // The signal that asked the program to end, or 0.
    static int CaughtSignal();

    // The next key: one curses holds already, else one that comes within
    // timeoutMs (0: only what is there now).
    ReadStatus Read(int timeoutMs, TerminalKey& key);

    // Hands the terminal back and stops the process as Ctrl+Z would; returns
    // once the process is continued, with the screen to be drawn again.
    void Suspend();

    // Bytes for the terminal itself, written past curses: call after a refresh.
    static void WriteRaw(std::string_view bytes);

private:
    // Keeps what is written to stderr while curses owns the screen, where it
    // would vanish, and writes it out once the terminal is back.
    class HeldErrors {
    public:
        HeldErrors();
        ~HeldErrors();
        HeldErrors(const HeldErrors&) = delete;
        HeldErrors& operator=(const HeldErrors&) = delete;

    private:
        std::FILE* held_ = nullptr;
        int original_ = -1;
    };

    struct SavedHandler {
        int signal;
        struct sigaction action;
    };

    // From now on a fatal signal puts the terminal back as the shell had it.
    void ArmFatalSignals() const;

    FatalSignals fatalSignals_;  // outlives the held errors, which it writes out if the program dies
    HeldErrors heldErrors_;      // released after the destructor's endwin
    screen* screen_ = nullptr;
    SavedHandler saved_[3]{};
    struct termios shellModes_ {};
    bool haveShellModes_ = false;
    std::string modesOff_;
    // Reads in a row that found input waiting, yet no key.
    int emptyReads_ = 0;
};

}  // namespace bexaro::hosts::terminal
