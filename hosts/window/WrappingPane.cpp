/*
 * Keeps a wrapping label as wide as the viewport and as tall as its text needs there, while the
 * pane's own height stops at a set number of lines. A resize or a layout request at the viewport
 * leads to Fit, which sizes the label. When the label's height changed, the parent layout is told
 * to ask for the size hints again.
 */
#include "hosts/window/WrappingPane.h"

#include <QEvent>
#include <QFontMetrics>
#include <QScrollBar>

#include <algorithm>

namespace bexaro::hosts::window {

WrappingPane::WrappingPane(QWidget* label, int mostLines) : mostLines_(mostLines) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::NoFocus);
    // Maximum makes the hint's height a ceiling, so a short text gets no spare room below it.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    setWidget(label);
    viewport()->setAutoFillBackground(false);
    // A new text asks the label's parent, the viewport, to lay it out again.
    viewport()->installEventFilter(this);
}

int WrappingPane::MostHeight() const {
    const QWidget* label = widget();
    const QMargins margins = label->contentsMargins();
    // With 3 lines of 20 pixels and margins of 2 above and below, the cap is 64.
    return mostLines_ * QFontMetrics(label->font()).lineSpacing() + margins.top() + margins.bottom();
}

QSize WrappingPane::sizeHint() const {
    const QWidget* label = widget();
    const int width = label->sizeHint().width() + verticalScrollBar()->sizeHint().width();
    // Until the viewport has a width, the label's preferred one stands in.
    const int room = viewport()->width() > 0 ? viewport()->width() : label->sizeHint().width();
    return {width, std::min(label->heightForWidth(room), MostHeight())};
}

QSize WrappingPane::minimumSizeHint() const {
    const QWidget* label = widget();
    return {label->minimumSizeHint().width() + verticalScrollBar()->sizeHint().width(),
            std::min(label->minimumSizeHint().height(), MostHeight())};
}

void WrappingPane::Fit() {
    QWidget* label = widget();
    const int width = viewport()->width();
    const int height = label->heightForWidth(width);
    // The scroll area leaves the label's size alone, as widgetResizable stays off.
    if (label->size() != QSize(width, height)) label->resize(width, height);
    if (height != fittedHeight_) {
        fittedHeight_ = height;
        updateGeometry();
    }
}

void WrappingPane::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    Fit();
}

bool WrappingPane::eventFilter(QObject* watched, QEvent* event) {
    if (watched == viewport() && event->type() == QEvent::LayoutRequest) Fit();
    return QScrollArea::eventFilter(watched, event);
}

}  // namespace bexaro::hosts::window
