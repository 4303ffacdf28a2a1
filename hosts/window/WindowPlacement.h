#pragma once
// The size and place of the window for each page, kept in the application's
// LocalState so that each page's window outlives the run. It keeps nothing
// while the window is maximized, full-screen or hidden.

#include "platform/String.h"

#include <QSize>
#include <QWidget>

namespace bexaro::hosts::window {

class WindowPlacement {
public:
    explicit WindowPlacement(QWidget& window) : window_(window) {}

    // The size the page's window was left at, fitted to this screen; invalid when none is kept.
    QSize SavedSize(const platform::String& page) const;
    // Moves the window to where the page's window was left, if that place is still on a screen.
    void RestorePosition(const platform::String& page);
    // Keeps the window's size and place as the page's.
    void Save(const platform::String& page);

private:
    QWidget& window_;
};

}  // namespace bexaro::hosts::window
