#pragma once
// The View menu's items that show or put away the parts of a page that can be
// put away (grdBits: "Bits"), one set per page, shown while its page is. What
// the user put away stays away, kept with the other view options; a part asked
// for with no room for it makes the window grow.

#include "hosts/window/PageView.h"
#include "hosts/window/WindowContext.h"

#include <QAction>
#include <QList>
#include <QMenu>

#include <vector>

namespace bexaro::hosts::window {

class PartActions {
public:
    // The items go into the menu before the item before.
    PartActions(WindowContext& window, QMenu& menu, QAction* before);

    // Adds the items for the view's parts, hidden until the view shows, and
    // returns them, for the shortcut list.
    QList<QAction*> Add(PageView* view);
    // Shows the items of the view on screen only.
    void ShowFor(const PageView* view);
    // Ticks each item whose part is on screen.
    void Refresh();
    // The item for the view's part of that accessible name, or nullptr.
    QAction* Find(const PageView* view, const QString& name) const;

private:
    void Toggle(PageView* view, const WidgetTree::Foldable* part);

    WindowContext& window_;
    QMenu& menu_;
    QAction* before_;
    struct PartItem {
        PageView* view;
        const WidgetTree::Foldable* part;
        QAction* action;
    };
    std::vector<PartItem> items_;
};

}  // namespace bexaro::hosts::window
