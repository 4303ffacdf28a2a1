#pragma once
// View > Keep on top: keeps the window above the others, as the user left it
// (kept with the other view options). Disabled, with a word on why, where the
// display server decides that alone.

#include <QAction>
#include <QMenu>
#include <QWidget>

namespace bexaro::hosts::window {

class KeepOnTop {
public:
    // Adds the item to the menu and puts the window on top if the user left it so.
    KeepOnTop(QWidget& window, QMenu& menu);

    QAction* Action() const { return action_; }

private:
    void Set(bool on);

    QWidget& window_;
    QAction* action_;
};

}  // namespace bexaro::hosts::window
