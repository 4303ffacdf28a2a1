#pragma once
// What the window does with the shown page's list (its history): Ctrl+H moves
// the keyboard into it, each entry's menu copies its result or its whole line,
// and Edit → Clear history forgets it.

#include "hosts/window/PageView.h"
#include "hosts/window/WindowContext.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QPoint>

namespace bexaro::hosts::window {

class ClipboardActions;
class HistoryActions {
public:
    // Adds Clear history to the menu, and Ctrl+H to the window.
    HistoryActions(WindowContext& window, ClipboardActions& clipboard, QMenu& edit);

    // Ctrl+H, which the help lists with the menus' items.
    QAction* ListAction() const { return listAction_; }
    // Makes the view's lists open the entries' menu.
    void AddMenus(PageView* view);
    // Names Ctrl+H after the shown page's list, or hides it when the page has none.
    void ShowFor(const PageView* view);
    // Enables Clear history when the page on screen has a history to forget.
    void Refresh();

    // Moves the keyboard to the shown page's list, if it has one; false when it has none.
    bool FocusList();
    // Forgets the shown page's history.
    void ClearHistory();

private:
    void ShowEntryMenu(QListWidget* list, const QPoint& position);

    WindowContext& window_;
    ClipboardActions& clipboard_;
    QAction* listAction_;
    QAction* clearHistoryAction_;
};

}  // namespace bexaro::hosts::window
