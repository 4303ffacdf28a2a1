#pragma once
// The list of keyboard shortcuts the help shows, made from what the window
// takes: the page's keys as the page declares them (the keys they answer to,
// their accessible names and their help), and the shortcuts of the window's
// menu actions. It knows no page and no key of its own.

#include "hosts/window/WidgetTree.h"
#include "platform/PageAutomation.h"

#include <QAction>
#include <QDialog>
#include <QList>
#include <QString>

#include <vector>

namespace bexaro::hosts::window {

struct ShortcutRow {
    QString keys;    // "=, Return, Enter": every key that does the same, in the desktop's words
    QString action;  // "Equals"
    QString help;    // what it does, in a sentence, or empty
};

// First the keys typed by their character, in one row, then each key the page
// declares keyboard keys for, in the page's order.
std::vector<ShortcutRow> PageShortcuts(const platform::PageAutomation& keys);
// The fields the keyboard moves into, with the keys that move it there.
std::vector<ShortcutRow> FieldShortcuts(const std::vector<WidgetTree::Field>& fields);
// The shown actions that have shortcuts, in their order.
// A menu item's text without its letter marks: "&Quit" and "終了(&Q)" read "Quit" and "終了",
// "Fish && &Chips" reads "Fish & Chips".
QString PlainMenuText(QString text);
std::vector<ShortcutRow> ActionShortcuts(const QList<QAction*>& actions);

// A dialog that shows the rows as a table, no larger than the screen it opens
// on, scrolling when the rows need more room.
QDialog* MakeShortcutDialog(QWidget* parent, const QString& title, const std::vector<ShortcutRow>& rows);

}  // namespace bexaro::hosts::window
