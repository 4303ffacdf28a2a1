#pragma once
// The terminal host as a loadable module. ncursesw and its terminal database
// cost every run of the program their loading and relocation, so the program
// loads the module, which sits beside it, only when it draws in a terminal:
// key scripts and expressions start without it.

#include "platform/Host.h"

#include <memory>
#include <string>

namespace bexaro::hosts::terminal {

struct TerminalModule {
    bool (*canOpenTerminal)(std::string& whyNot);
    std::shared_ptr<platform::Host> (*makeTerminalHost)();
};

// The file name of the module and the name of its one exported function, which
// gives a pointer to the module's TerminalModule.
constexpr const char* terminalModuleFile = "bexaro-terminal.so";
constexpr const char* terminalModuleEntry = "BexaroTerminalModule";

}  // namespace bexaro::hosts::terminal
