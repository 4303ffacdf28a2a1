#pragma once
// A page key as a push button. It is as narrow as its caption allows (styles
// give every captioned button a dialog button's width, far too wide for a grid
// of bits). A caption wider than the key takes two lines if they fit, broken
// between groups where it is spaced into them; otherwise it is elided at its
// start, so that a long value keeps its low digits in view. A checked key is lit in the
// palette's highlight colours, so a chosen mode or a set bit stands out.

#include <QPushButton>
#include <QString>

namespace bexaro::hosts::window {

class KeyButton : public QPushButton {
public:
    explicit KeyButton(const QString& caption, QWidget* parent = nullptr);

    // The whole caption; text() is what fits.
    const QString& Caption() const { return caption_; }
    // spoken is what assistive technology reads: the caption, unless the
    // caption is a number drawn with its digits grouped.
    void Caption(const QString& caption, const QString& spoken = {});
    const QString& Spoken() const { return spoken_.isEmpty() ? caption_ : spoken_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void Elide();
    void FollowCaption();
    void Light();
    void LightNow();

    QString caption_;
    QString spoken_;
    // The hints, measured on the first question after a change of caption, font or style.
    mutable QSize hint_;
    mutable QSize leastHint_;
    // Whether the caption shows broken onto two lines.
    bool twoLines_ = false;
    // Whether the key has its own colours.
    bool lit_ = false;
    // True while the key sets its own colours.
    bool lighting_ = false;
};

}  // namespace bexaro::hosts::window
