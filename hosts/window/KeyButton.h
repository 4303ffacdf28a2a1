#pragma once
// A page key as a push button. It is as narrow as its caption allows (styles
// give every captioned button a dialog button's width, far too wide for a grid
// of bits). A caption wider than the key takes two lines if they fit, broken
// between groups where it is spaced into them; otherwise it is elided at its
// start, so that a long value keeps its low digits in view. A checked key is lit in the
// palette's highlight colours, so a chosen mode or a set bit stands out. A key
// with an accent is tinted with a hue of its own over the palette's button
// colour, so that keys alike of different kinds (the fields of a float's bits)
// stay apart, lit or not, in a light theme or a dark one.

#include <QFontMetrics>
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
    // 0 for none, else 1 to 3.
    void Accent(int accent);
    int Accent() const { return accent_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Elide();
    void FollowCaption();
    // The whole caption's advance in the key's font, in those metrics.
    int CaptionAdvance(const QFontMetrics& metrics) const;
    void Light();
    void LightNow();

    QString caption_;
    QString spoken_;
    // The hints, measured on the first question after a change of caption, font or style.
    mutable QSize hint_;
    mutable QSize leastHint_;
    // The caption's advance in the key's font; -1 until measured after a change of caption, font or style.
    mutable int captionAdvance_ = -1;
    int accent_ = 0;
    // Whether the caption shows broken onto two lines.
    bool twoLines_ = false;
    // Whether the key has its own colours.
    bool lit_ = false;
    // True while the key sets its own colours.
    bool lighting_ = false;
};

}  // namespace bexaro::hosts::window
