#pragma once
// Finds and loads the window host's module: beside the program in a build
// tree, in the installation's library directory once installed.

#include "platform/hosts/window/WindowModule.h"

#include <string>

namespace bexaro::platform::hosts {

// The loaded module, or nullptr with whyNot saying why in one line that names
// the file or files looked for.
const WindowModule* LoadWindowModule(std::string& whyNot);

}  // namespace bexaro::platform::hosts
