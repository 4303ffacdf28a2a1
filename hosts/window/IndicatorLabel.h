#pragma once
// A state a key only shows, such as a flag: a label lit in the palette's
// highlight colours while the state is on. Assistive technology reads it as a
// checked or unchecked item (see AccessibleWidgets.h) and is told when it changes.

#include <QLabel>

namespace bexaro::hosts::window {

class IndicatorLabel : public QLabel {
public:
    explicit IndicatorLabel(const QString& caption, QWidget* parent = nullptr);

    bool IsLit() const { return lit_; }
    void Lit(bool lit);
    // A sentence on what the state means, read after whether it is on.
    void Help(const QString& help);

private:
    void Describe();

    bool lit_ = false;
    QString help_;
};

}  // namespace bexaro::hosts::window
