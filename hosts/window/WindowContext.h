#pragma once
// What the window's parts (its menus, its copying, its history's actions) ask
// of the window they belong to: the page on screen, a way to run work as the
// application runs an event, and a way to tell the user; so that they need not
// know the window that puts them together.

#include "hosts/window/PageView.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <string_view>

namespace bexaro::hosts::window {

class WindowContext {
public:
    // The window itself: the parent of the parts' menus and actions.
    virtual QWidget& Widget() = 0;
    // The page on screen.
    virtual PageView* CurrentView() const = 0;
    // Whether an event ended the run; the window then ignores all input.
    virtual bool IsRunOver() const = 0;
    // Runs work as the application runs an event; false, and the run is over,
    // when it ended in an error nothing handled.
    virtual bool Dispatch(const std::function<void()>& work) = 0;
    // Shows a brief note in the window's status line.
    virtual void ShowNote(const QString& text) = 0;
    // Hands text to the page on screen as a paste.
    virtual void Paste(const QString& text) = 0;
    // Shows the page of that short name.
    virtual bool ShowPage(std::u16string_view name) = 0;

protected:
    ~WindowContext() = default;
};

}  // namespace bexaro::hosts::window
