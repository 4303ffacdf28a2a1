// The indicator's look and the notice of its change.

#include "hosts/window/IndicatorLabel.h"

#include "hosts/window/QtText.h"

#include <QAccessible>

namespace bexaro::hosts::window {

// The caption is set only once the label is an indicator: a caption given to
// QLabel's constructor tells assistive technology of it, which would take the
// label for a plain one and keep that answer.
IndicatorLabel::IndicatorLabel(const QString& caption, QWidget* parent) : QLabel(parent) {
    setText(caption);
    setAlignment(Qt::AlignCenter);
    setAutoFillBackground(true);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setFocusPolicy(Qt::NoFocus);
    setBackgroundRole(QPalette::Base);
    setForegroundRole(QPalette::PlaceholderText);
    Describe();
}

void IndicatorLabel::Help(const QString& help) {
    help_ = help;
    Describe();
}

// A screen reader that does not follow the checked state still hears the
// description, which opens with the state, so that it comes before the help.
void IndicatorLabel::Describe() {
    // TRANSLATORS: the state of an indicator (a flag such as Carry), as a screen reader says it.
    const QString state = lit_ ? Tr("on") : Tr("off");
    // TRANSLATORS: an indicator's description: %1 is its state ("on", "off"), %2 its help sentence.
    setAccessibleDescription(help_.isEmpty() ? state : Tr("%1. %2").arg(state, help_));
}

void IndicatorLabel::Lit(bool lit) {
    if (lit == lit_) return;
    lit_ = lit;
    setBackgroundRole(lit ? QPalette::Highlight : QPalette::Base);
    setForegroundRole(lit ? QPalette::HighlightedText : QPalette::PlaceholderText);
    Describe();
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

}  // namespace bexaro::hosts::window
