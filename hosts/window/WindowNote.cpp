#include "hosts/window/WindowNote.h"

#include <QStatusBar>

#include <chrono>

namespace bexaro::hosts::window {
namespace {

constexpr std::chrono::milliseconds noteTime{1500};

}  // namespace

WindowNote::WindowNote(QMainWindow& window) {
    // The line keeps its height while there is nothing to say, so that a note
    // never moves the keys.
    label_ = new QLabel;
    label_->setTextFormat(Qt::PlainText);
    label_->setMargin(2);
    label_->hide();
    window.statusBar()->addWidget(label_, 1);
    window.statusBar()->setSizeGripEnabled(false);
    label_->setText(QStringLiteral("Mg"));
    window.statusBar()->setMinimumHeight(label_->sizeHint().height() + 4);
    label_->clear();
    timer_.setSingleShot(true);
    timer_.setInterval(noteTime);
    QObject::connect(&timer_, &QTimer::timeout, label_, &QWidget::hide);
}

void WindowNote::Show(const QString& text) {
    label_->setText(text);
    label_->show();
    timer_.start();
}

}  // namespace bexaro::hosts::window
