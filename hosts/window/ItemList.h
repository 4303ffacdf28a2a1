#pragma once
// A list whose entries are picked by mouse or keyboard: a click, or Enter or
// Space on the entry with the focus. It takes only the keys that move between
// entries; every other key goes on to the window, so typing reaches the page
// while the list has the focus. An entry too wide for the list is shortened in
// the middle, keeping its start and its end, and its tooltip shows it whole.

#include <QListWidget>

#include <functional>

namespace bexaro::hosts::window {

class ItemList : public QListWidget {
public:
    explicit ItemList(std::function<void(int row)> picked);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    std::function<void(int row)> picked_;
};

}  // namespace bexaro::hosts::window
