#include "hosts/window/ItemList.h"

#include <QKeyEvent>

namespace bexaro::hosts::window {
namespace {

bool MovesBetweenEntries(int key) {
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: return true;
    default: return false;
    }
}

}  // namespace

ItemList::ItemList(std::function<void(int row)> picked) : picked_(std::move(picked)) {
    // The focus shows on an entry, but nothing stays selected: picking recalls, it does not mark.
    setSelectionMode(QAbstractItemView::NoSelection);
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { picked_(row(item)); });
}

void ItemList::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
        if (currentRow() >= 0) {
            picked_(currentRow());
            event->accept();
            return;
        }
    } else if (plain && MovesBetweenEntries(key)) {
        QListWidget::keyPressEvent(event);
        return;
    }
    // Not the list's: the window's keyboard handles it, as if the list had no focus.
    event->ignore();
}

}  // namespace bexaro::hosts::window
