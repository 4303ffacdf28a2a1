#pragma once
// The desktop window host: shows the page in a Qt 6 Widgets window and runs
// Qt's event loop until the window is closed or an unhandled error ends the run.

#include "platform/Host.h"

#include <memory>
#include <string>

namespace bexaro::hosts::window {

// Whether a window can be opened here (a reachable X11 or Wayland display); if
// not, whyNot says why in one line.
bool CanOpenWindow(std::string& whyNot);

// The host; it creates the Qt application unless one exists already. argc and
// argv must outlive it, as Qt keeps them.
std::shared_ptr<platform::Host> MakeWindowHost(int& argc, char** argv);

}  // namespace bexaro::hosts::window
