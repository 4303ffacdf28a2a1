#pragma once
// The list of keyboard shortcuts the help shows, made from the very tables the
// window uses: the page's key map (only keys the page has, named as assistive
// technology names them) and the shortcuts of the window's menu actions.

#include "hosts/window/KeyTokens.h"
#include "platform/PageAutomation.h"

#include <QAction>
#include <QDialog>
#include <QList>
#include <QString>

#include <string_view>
#include <vector>

namespace bexaro::hosts::window {

struct ShortcutRow {
    QString keys;    // "Return, Enter, =": every key that does the same
    QString action;  // "Equals"
    // The page key the keys press, empty for the digits and for menu actions.
    std::u16string_view token;
};

// The page's keys, in the map's order, each key of the page once.
std::vector<ShortcutRow> PageShortcuts(const KeyMap& map, const platform::PageAutomation& keys);
// The actions that have shortcuts, in their order.
std::vector<ShortcutRow> ActionShortcuts(const QList<QAction*>& actions);

// A dialog that shows the rows as a two-column table.
QDialog* MakeShortcutDialog(QWidget* parent, const QString& title, const std::vector<ShortcutRow>& rows);

}  // namespace bexaro::hosts::window
