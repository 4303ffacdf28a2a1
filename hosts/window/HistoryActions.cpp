#include "hosts/window/HistoryActions.h"

#include "hosts/window/ClipboardActions.h"
#include "hosts/window/QtText.h"
#include "hosts/window/WidgetTree.h"

#include <QKeySequence>

namespace bexaro::hosts::window {

HistoryActions::HistoryActions(WindowContext& window, ClipboardActions& clipboard, QMenu& edit)
    : window_(window), clipboard_(clipboard) {
    clearHistoryAction_ = edit.addAction(Tr("Clear &history"), &window_.Widget(), [this] { ClearHistory(); });
    // The View menu lists the pages only; this one is the window's, and the help tells it.
    listAction_ = new QAction(Tr("Go to the list"), &window_.Widget());
    listAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
    QObject::connect(listAction_, &QAction::triggered, &window_.Widget(), [this] { FocusList(); });
    window_.Widget().addAction(listAction_);
}

void HistoryActions::AddMenus(PageView* view) {
    for (QListWidget* list : view->findChildren<QListWidget*>()) {
        list->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(list, &QWidget::customContextMenuRequested, &window_.Widget(),
                         [this, list](const QPoint& position) { ShowEntryMenu(list, position); });
    }
}

void HistoryActions::ShowFor(const PageView* view) {
    // The list's own name, so that the menu and the help say where Ctrl+H goes.
    const QListWidget* list = view->List();
    listAction_->setEnabled(list != nullptr);
    listAction_->setVisible(list != nullptr);
    if (list) {
        // TRANSLATORS: %1 is the list's accessible name, "History".
        listAction_->setText(list->accessibleName().isEmpty() ? Tr("Go to the list")
                                                              : Tr("Go to %1").arg(list->accessibleName()));
    }
}

void HistoryActions::Refresh() {
    const PageView* shown = window_.CurrentView();
    clearHistoryAction_->setEnabled(!window_.IsRunOver() && shown && shown->Keys().Page()->HasHistory());
}

bool HistoryActions::FocusList() {
    QListWidget* list = window_.IsRunOver() ? nullptr : window_.CurrentView()->List();
    if (!list || !list->isEnabled()) return false;
    list->setFocus(Qt::ShortcutFocusReason);
    return true;
}

void HistoryActions::ClearHistory() {
    if (window_.IsRunOver() || !window_.CurrentView()) return;
    const auto page = window_.CurrentView()->Keys().Page();
    if (!page->HasHistory()) return;
    window_.Dispatch([&] { page->ClearHistory(); });
}

void HistoryActions::ShowEntryMenu(QListWidget* list, const QPoint& position) {
    // The menu key opens it on the entry the keyboard is on.
    const QListWidgetItem* entry = list->itemAt(position);
    if (!entry) entry = list->currentItem();
    if (!entry) return;
    // The entry as the page wrote it, not as it is drawn (its digits grouped);
    // what is worth pasting elsewhere is its result.
    const QString line = entry->data(WidgetTree::itemTextRole).toString();
    QString result = entry->data(WidgetTree::itemResultRole).toString();
    if (result.isEmpty()) result = line;
    QMenu menu(&window_.Widget());
    QObject::connect(menu.addAction(Tr("&Copy")), &QAction::triggered, &window_.Widget(),
                     [this, result] { clipboard_.CopyText(result); });
    QObject::connect(menu.addAction(Tr("Copy &line")), &QAction::triggered, &window_.Widget(),
                     [this, line] { clipboard_.CopyText(line); });
    const QPoint at = list->itemAt(position) ? position : list->visualItemRect(entry).center();
    menu.exec(list->viewport()->mapToGlobal(at));
    // A right click marks the entry it lands on; the mark is the keyboard's only.
    if (!list->hasFocus()) list->clearSelection();
}

}  // namespace bexaro::hosts::window
