#pragma once
// Work a window's start leaves for later: what the person does not see at once
// waits until the window has painted its first frame, so that the keys are on
// screen before it runs.

#include <QWidget>

#include <functional>

namespace bexaro::hosts::window {

// Runs work once, from the event loop, after the window's first paint has been
// handed to the display.
void AfterFirstPaint(QWidget& window, std::function<void()> work);

}  // namespace bexaro::hosts::window
