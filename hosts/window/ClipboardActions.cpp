/*
 * Moves text between the clipboard and the page, from the Edit menu and from context menus on the
 * page's widgets. The copying paths meet in CopyText, which also shows the note; their text comes
 * from a share request, the page's copy formats or a key's content. One Copy as menu serves both
 * Edit and the display's menu, and is refilled before it shows. The handlers hold `this` but are
 * tied to the window's widget, so this object must live as long as they can fire.
 */
#include "hosts/window/ClipboardActions.h"

#include "hosts/window/QtText.h"
#include "platform/Share.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeySequence>

#include <vector>

namespace bexaro::hosts::window {

using namespace platform;

ClipboardActions::ClipboardActions(WindowContext& window, QMenu& edit) : window_(window) {
    QAction* copy = edit.addAction(Tr("&Copy"), &window_.Widget(), [this] { Share(); });
    copy->setShortcuts(QKeySequence::Copy);
    QAction* paste = edit.addAction(Tr("&Paste"), &window_.Widget(), [this] {
        window_.Paste(QGuiApplication::clipboard()->text(QClipboard::Clipboard));
    });
    paste->setShortcuts(QKeySequence::Paste);
    copyAsMenu_ = edit.addMenu(Tr("Copy &as"));
    QObject::connect(copyAsMenu_, &QMenu::aboutToShow, &window_.Widget(), [this] { FillCopyAsMenu(); });
}

void ClipboardActions::AddMenus(PageView* view) {
    if (QWidget* display = view->Display()) {
        display->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(display, &QWidget::customContextMenuRequested, &window_.Widget(),
                         [this, view](const QPoint& position) { ShowDisplayMenu(view, position); });
    }
    // A key that shows a number (a base row) copies it from its own menu.
    for (const auto& button : view->Keys().Buttons()) {
        // A radix of 0 marks a key without a number, which gets no menu here; neither does a key
        // the view has no widget for.
        QWidget* widget = button->DigitRadix() != 0 ? view->WidgetFor(*button) : nullptr;
        if (!widget) continue;
        widget->setContextMenuPolicy(Qt::CustomContextMenu);
        // The handler holds the view by plain pointer, so the view must outlive the widget's
        // requests for a menu.
        QObject::connect(widget, &QWidget::customContextMenuRequested, &window_.Widget(),
                         [this, view, button](const QPoint& position) { ShowNumberMenu(view, button, position); });
    }
}

void ClipboardActions::Share() {
    std::shared_ptr<DataPackage> package;
    // The package is declared outside the call so that it can be read after Dispatch returns. A
    // failed dispatch, no package or no text leaves the clipboard as it was, with no note.
    if (!window_.Dispatch([&] { package = DataTransferManager::GetForCurrentView()->RequestData(); })) return;
    if (!package || !package->Text()) return;
    CopyText(ToQString(*package->Text()));
}

void ClipboardActions::FillCopyAsMenu() {
    copyAsMenu_->clear();
    // Once the run is over the page is not asked for formats, and the menu ends up empty and
    // disabled.
    const PageView* shown = window_.IsRunOver() ? nullptr : window_.CurrentView();
    const std::vector<CopyFormat> formats = shown ? shown->Keys().Page()->CopyFormats() : std::vector<CopyFormat>{};
    for (const CopyFormat& format : formats) {
        QAction* action = copyAsMenu_->addAction(WordQString(format.label));
        action->setData(ToQString(format.key));
        // The action carries the format's key, not its text: CopyAs asks the page again on the
        // click, so the value copied is the one of that moment.
        QObject::connect(action, &QAction::triggered, &window_.Widget(), [this, key = format.key] { CopyAs(key); });
    }
    copyAsMenu_->setEnabled(!formats.empty());
}

bool ClipboardActions::CopyAs(std::u16string_view key) {
    if (window_.IsRunOver() || !window_.CurrentView()) return false;
    std::vector<CopyFormat> formats;
    if (!window_.Dispatch([&] { formats = window_.CurrentView()->Keys().Page()->CopyFormats(); })) return false;
    for (const CopyFormat& format : formats) {
        // The first format with the key wins; when none matches, the clipboard stays untouched.
        if (format.key != key) continue;
        CopyText(ToQString(format.text));
        return true;
    }
    return false;
}

void ClipboardActions::CopyText(const QString& text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(text, QClipboard::Clipboard);
    // The selection is the separate buffer that X11 pastes with the middle button; platforms
    // without one skip this.
    if (clipboard->supportsSelection()) clipboard->setText(text, QClipboard::Selection);
    window_.ShowNote(Tr("Copied"));
}

void ClipboardActions::ShowNumberMenu(PageView* view, const std::shared_ptr<Button>& key, const QPoint& position) {
    QWidget* widget = view->WidgetFor(*key);
    if (!widget || window_.IsRunOver()) return;
    QMenu menu(&window_.Widget());
    // The prefixed text is the page's, for the base the key shows.
    for (const CopyFormat& format : view->Keys().Page()->CopyFormats()) {
        // Only formats of the key's own base pass: a key with radix 16 skips those of radix 0,
        // which name no base, and those of radix 2.
        if (format.radix == 0 || format.radix != key->DigitRadix()) continue;
        QObject::connect(menu.addAction(Tr("Copy &with prefix")), &QAction::triggered, &window_.Widget(),
                         [this, text = ToQString(format.text)] { CopyText(text); });
    }
    // Unlike CopyAs, both entries take their text while the menu is built, so they copy the number
    // as it stood then.
    QObject::connect(menu.addAction(Tr("&Copy")), &QAction::triggered, &window_.Widget(),
                     [this, text = ToQString(key->Content())] { CopyText(text); });
    // exec() runs until the menu closes, so the menu can live on the stack.
    menu.exec(widget->mapToGlobal(position));
}

void ClipboardActions::ShowDisplayMenu(PageView* view, const QPoint& position) {
    QMenu menu(&window_.Widget());
    QAction* share = menu.addAction(Tr("Share"));
    share->setShortcut(QKeySequence::Copy);
    QObject::connect(share, &QAction::triggered, &window_.Widget(), [this] { Share(); });
    QAction* paste = menu.addAction(Tr("Paste"));
    paste->setShortcut(QKeySequence::Paste);
    QObject::connect(paste, &QAction::triggered, &window_.Widget(),
                     [this] { window_.Paste(QGuiApplication::clipboard()->text(QClipboard::Clipboard)); });
    // Filled before the menu opens, so that the entry already shows as enabled or disabled.
    FillCopyAsMenu();
    // addMenu does not take ownership, so the shared submenu survives when this local menu goes.
    menu.addMenu(copyAsMenu_);
    menu.exec(view->Display()->mapToGlobal(position));
}

}  // namespace bexaro::hosts::window
