#pragma once
// Finds and loads the window host's module beside the program.

#include "platform/hosts/window/WindowModule.h"

#include <string>

namespace platform::hosts {

// The loaded module, or nullptr with whyNot saying why in one line.
const WindowModule* LoadWindowModule(std::string& whyNot);

}  // namespace platform::hosts
