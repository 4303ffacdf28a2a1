#pragma once
// The window host as a loadable module. Qt is large to load, so the program
// keeps it out of its own start-up and loads the module, which sits beside the
// program, only when it opens a window: scripts and the terminal UI start fast.

#include "platform/Host.h"

#include <memory>
#include <string>

namespace bexaro::hosts::window {

struct WindowModule {
    bool (*canOpenWindow)(std::string& whyNot);
    std::shared_ptr<platform::Host> (*makeWindowHost)(int& argc, char** argv);
};

// The file name of the module and the name of its one exported function, which
// gives a pointer to the module's WindowModule.
constexpr const char* windowModuleFile = "bexaro-window.so";
constexpr const char* windowModuleEntry = "BexaroWindowModule";

}  // namespace bexaro::hosts::window
