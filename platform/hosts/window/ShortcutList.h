#pragma once
// The list of keyboard shortcuts the help shows, made from the very tables the
// window uses: the page's key map (only keys the page has, named as assistive
// technology names them) and the shortcuts of the window's menu actions.

#include "platform/hosts/PageKeys.h"
#include "platform/hosts/window/KeyTokens.h"

#include <QAction>
#include <QDialog>
#include <QList>
#include <QString>

#include <string_view>
#include <vector>

namespace bexaro::platform::hosts {

struct ShortcutRow {
    QString keys;    // "Return, Enter, =": every key that does the same
    QString action;  // "Equals"
    // The page key the keys press, empty for the digits and for menu actions.
    std::u16string_view token;
};

// The page's keys, in the map's order, each key of the page once.
std::vector<ShortcutRow> PageShortcuts(const KeyMap& map, const PageKeys& keys);
// The actions that have shortcuts, in their order.
std::vector<ShortcutRow> ActionShortcuts(const QList<QAction*>& actions);

// A dialog that shows the rows as a two-column table.
QDialog* MakeShortcutDialog(QWidget* parent, const QString& title, const std::vector<ShortcutRow>& rows);

}  // namespace bexaro::platform::hosts
