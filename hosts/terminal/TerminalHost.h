#pragma once
// The terminal UI host: draws the page's element tree with ncursesw and turns
// keys, mouse clicks and share requests into events of the application. The
// process start-up asks whether it can run, then makes it.

#include "platform/Host.h"

#include <memory>
#include <string>

namespace bexaro::hosts::terminal {

// Whether a terminal UI can run here (stdin and stdout are terminals, TERM
// usable); if not, whyNot says why in one line.
bool CanOpenTerminal(std::string& whyNot);

std::shared_ptr<platform::Host> MakeTerminalHost();

}  // namespace bexaro::hosts::terminal
