#pragma once
// The terminal while the UI owns it: curses set up in raw mode with keypad,
// mouse and a short Escape delay, and handlers that turn SIGINT, SIGTERM and
// SIGHUP into a flag. Leaving the scope restores the terminal, however it is
// left. Draws nothing and knows nothing of the page.

#include <csignal>
#include <cstdio>
#include <string_view>

struct screen;

namespace platform::hosts {

class TerminalSession {
public:
    // Throws PlatformException when curses cannot take the terminal.
    TerminalSession();
    ~TerminalSession();
    TerminalSession(const TerminalSession&) = delete;
    TerminalSession& operator=(const TerminalSession&) = delete;

    // The signal that asked the program to end, or 0.
    static int CaughtSignal();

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
        void (*previousAbort_)(int) = SIG_DFL;
    };

    struct SavedHandler {
        int signal;
        struct sigaction action;
    };

    HeldErrors heldErrors_;  // released after the destructor's endwin
    screen* screen_ = nullptr;
    SavedHandler saved_[3]{};
};

}  // namespace platform::hosts
