#include "hosts/window/ItemList.h"

#include <QFocusEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QToolTip>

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
    // The entry the keyboard is on is marked across the whole row, in the
    // desktop's highlight, so that it is plain which one Enter recalls; a
    // click recalls without marking anything.
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setTextElideMode(Qt::ElideMiddle);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        if (!hasFocus()) clearSelection();
        picked_(row(item));
    });
    connect(this, &QListWidget::currentRowChanged, this, [this](int current) {
        if (hasFocus() && current >= 0) setCurrentRow(current, QItemSelectionModel::ClearAndSelect);
    });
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
    } else if (plain && key == Qt::Key_Escape) {
        // Escape hands the keyboard back to the window, and goes on to it as
        // every key the list does not use does.
        if (QWidget* top = window()) top->setFocus(Qt::OtherFocusReason);
    }
    // Not the list's: the window's keyboard handles it, as if the list had no focus.
    event->ignore();
}

void ItemList::focusInEvent(QFocusEvent* event) {
    QListWidget::focusInEvent(event);
    if (currentRow() < 0 && count() > 0) setCurrentRow(0);
    if (currentRow() >= 0) setCurrentRow(currentRow(), QItemSelectionModel::ClearAndSelect);
}

void ItemList::focusOutEvent(QFocusEvent* event) {
    QListWidget::focusOutEvent(event);
    // A menu opened on an entry leaves the mark on it.
    if (event->reason() != Qt::PopupFocusReason) clearSelection();
}

bool ItemList::viewportEvent(QEvent* event) {
    if (event->type() != QEvent::ToolTip) return QListWidget::viewportEvent(event);
    // Only an entry shown shortened has a tooltip: the rest show all they have.
    const auto* help = static_cast<QHelpEvent*>(event);
    const QListWidgetItem* entry = itemAt(help->pos());
    const QRect shown = entry ? visualItemRect(entry) : QRect();
    const bool shortened = entry && fontMetrics().horizontalAdvance(entry->text()) > shown.width() - 2 * spacing() - 8;
    if (shortened) {
        QToolTip::showText(help->globalPos(), entry->text(), viewport(), shown);
    } else {
        QToolTip::hideText();
    }
    return true;
}

}  // namespace bexaro::hosts::window
