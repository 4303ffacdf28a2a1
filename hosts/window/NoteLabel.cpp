#include "hosts/window/NoteLabel.h"

#include <QAccessible>

#include <utility>

namespace bexaro::hosts::window {

NoteLabel::NoteLabel(QWidget* parent) : QLabel(parent) {
    QFont small = font();
    if (small.pointSizeF() > 0) small.setPointSizeF(small.pointSizeF() * 0.85);
    setFont(small);
    setWordWrap(false);
    setTextFormat(Qt::PlainText);
    // The room for one line is kept even while there is nothing to say.
    setMinimumHeight(fontMetrics().height());
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

void NoteLabel::Say(const QString& note) {
    if (note == text()) return;
    const QString removed = text();
    setText(note);
    setToolTip(note);
    if (!QAccessible::isActive() || !isVisible()) return;
    QAccessibleTextUpdateEvent event(this, 0, removed, note);
    QAccessible::updateAccessibility(&event);
}

}  // namespace bexaro::hosts::window
