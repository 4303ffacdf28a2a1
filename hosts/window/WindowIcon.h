#pragma once
// The window's icon and the name the desktop knows the program by. The icon
// is the desktop theme's when the theme has one under that name (an installed
// Bexaro puts its own there), else the one built into the window module.

#include <QIcon>
#include <QString>

namespace bexaro::hosts::window {

// The desktop entry's name without ".desktop", which is also the Wayland app id.
QString DesktopName();

QIcon WindowIcon();

}  // namespace bexaro::hosts::window
