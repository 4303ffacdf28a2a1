#pragma once
// Copying from the page on screen: the share request (Ctrl+C), the page's copy
// formats (Edit → Copy as), a base row's number, and the menus of the display
// and of the base rows. Every copy says so in the window's note.

#include "hosts/window/PageView.h"
#include "hosts/window/WindowContext.h"

#include <QMenu>
#include <QPoint>
#include <QString>

#include <memory>
#include <string_view>

namespace bexaro::hosts::window {

class ClipboardActions {
public:
    // Adds Copy, Paste and Copy as to the menu.
    ClipboardActions(WindowContext& window, QMenu& edit);

    // Asks the page on screen for data to share and puts its text on the clipboard.
    void Share();
    // Puts the shown page's copy format picked by that key ("x") on the
    // clipboard; false when the page offers none such.
    bool CopyAs(std::u16string_view key);
    // Puts the text on the clipboard (and the selection, where there is one).
    void CopyText(const QString& text);
    // Fills Copy as with the formats the page on screen offers now.
    void FillCopyAsMenu();

    // Makes the display and the keys that show a number (the base rows) open their menus.
    void AddMenus(PageView* view);

private:
    void ShowDisplayMenu(PageView* view, const QPoint& position);
    // The menu of a key that shows a number (a base row): copy it with its prefix or plain.
    void ShowNumberMenu(PageView* view, const std::shared_ptr<platform::Button>& key, const QPoint& position);

    WindowContext& window_;
    QMenu* copyAsMenu_;
};

}  // namespace bexaro::hosts::window
