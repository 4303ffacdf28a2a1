#pragma once
// Finds and loads the modules of the hosts that need a user-interface library
// (the window's Qt, the terminal's ncursesw): beside the program in a build
// tree, in the installation's library directory once installed. The program
// itself links neither library, so that a run that draws nothing loads neither.

#ifdef BEXARO_HAVE_WINDOW
#include "hosts/window/WindowModule.h"
#endif
#ifdef BEXARO_HAVE_TERMINAL
#include "hosts/terminal/TerminalModule.h"
#endif

#include <string>

namespace bexaro {

// Each gives the loaded module, or nullptr with whyNot saying why in one line
// that names the file or files looked for.
#ifdef BEXARO_HAVE_WINDOW
const hosts::window::WindowModule* LoadWindowModule(std::string& whyNot);
#endif
#ifdef BEXARO_HAVE_TERMINAL
const hosts::terminal::TerminalModule* LoadTerminalModule(std::string& whyNot);
#endif

}  // namespace bexaro
