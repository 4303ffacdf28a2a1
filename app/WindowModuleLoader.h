#pragma once
// Finds and loads the window host's module: beside the program in a build
// tree, in the installation's library directory once installed.

#include "hosts/window/WindowModule.h"

#include <string>

namespace bexaro {

// The loaded module, or nullptr with whyNot saying why in one line that names
// the file or files looked for.
const hosts::window::WindowModule* LoadWindowModule(std::string& whyNot);

}  // namespace bexaro
