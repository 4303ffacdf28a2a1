#pragma once
// A label that shows a TextBlock however long its text grows: it converts only
// as many characters as the label can show, and elides the rest on the side the
// text is aligned away from (a right-aligned display shows its end).
// It does not keep itself in step with the block; its owner calls Refresh.

#include "platform/TextBlock.h"

#include <QLabel>

#include <memory>

namespace platform::hosts {

class TextBlockLabel : public QLabel {
public:
    explicit TextBlockLabel(const std::shared_ptr<TextBlock>& block, QWidget* parent = nullptr);

    // Reads the block's text again and shows as much of it as fits.
    void Refresh();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void MeasureFont();

    std::weak_ptr<TextBlock> block_;
    bool showEnd_ = false;
    // The part of the text that can fit, before eliding.
    QString visiblePart_;
    int narrowestAdvance_ = 1;
};

}  // namespace platform::hosts
