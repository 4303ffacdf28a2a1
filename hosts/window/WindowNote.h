#pragma once
// The brief note in the window's status line: "Copied", or why an input was
// refused. It sits in a line of its own below the page, so that it covers no
// key, and goes by itself after a moment.

#include <QLabel>
#include <QMainWindow>
#include <QTimer>

namespace bexaro::hosts::window {

class WindowNote {
public:
    explicit WindowNote(QMainWindow& window);

    void Show(const QString& text);
    QLabel* Label() const { return label_; }

private:
    QLabel* label_;
    QTimer timer_;
};

}  // namespace bexaro::hosts::window
