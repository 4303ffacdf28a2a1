#pragma once
// A label that shows a TextBlock however long its text grows: a text too wide
// for the label first shrinks, down to the desktop's ordinary text size; past
// that, it goes onto as many lines as the label has room for in that size, and
// past that, it converts only as many characters as the label can show, and elides
// the rest on the side the text is aligned away from (a right-aligned display
// shows its end). A block that wraps takes as many lines as its text needs
// instead, in its own font, and asks its layout for the height; a block of
// words asks for the width of its whole text, so that a caption is never cut.
// It does not keep itself in step with the block; its owner calls Refresh.
// Assistive technology reads the whole text, not only what shows (see
// AccessibleWidgets.h), and hears each new text as it comes.

#include "platform/TextBlock.h"

#include <QLabel>

#include <array>
#include <functional>
#include <memory>
#include <string_view>

namespace bexaro::hosts::window {

class TextBlockLabel : public QLabel {
public:
    explicit TextBlockLabel(const std::shared_ptr<platform::TextBlock>& block, QWidget* parent = nullptr);

    // Reads the block's text again and shows as much of it as fits.
    void Refresh();
    // How the part of the text that can show is drawn (its digits grouped);
    // the text as it is until one is given.
    void Presenter(std::function<platform::String(std::u16string_view part)> present);

    // The block's whole text, for assistive technology: its length in UTF-16
    // units, and a part of it, converted alone so that a million digits cost
    // nothing until someone asks for them.
    qsizetype TextLength() const;
    QString TextPart(qsizetype start, qsizetype end) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return wraps_; }
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void MeasureFont();
    // The advance of the narrowest character in the smallest font, measured on the first need.
    int NarrowestAdvance();
    // How many lines of the smallest font the label has room for, at least one.
    int LinesInRoom();
    // The largest font, from the full one down to the smallest, in which text fits width.
    QFont FittingFont(const QString& text, int width) const;
    void ShowInFont(const QFont& shownFont);
    void Announce(std::u16string_view text);

    // The width of the block's widest text in the full font, as it is drawn; 0 for none.
    int ReservedWidth() const;
    // A text's advance in the full font. A layout pass asks for the shown
    // text's and the widest text's several times over (sizes, fit, wrapping),
    // and a long value takes longer to shape than anything else the label does:
    // the last few are remembered until the font changes.
    qreal FullAdvance(const QString& text) const;
    // The lines the whole text takes at that width of contents, in the full font.
    int LinesNeeded(int width) const;

    std::weak_ptr<platform::TextBlock> block_;
    bool wraps_ = false;
    bool words_ = false;
    // The whole text's lines at the width the label had when it last asked its layout.
    int linesAskedFor_ = 1;
    std::function<platform::String(std::u16string_view part)> present_;
    bool showEnd_ = false;
    // The part of the text that can fit, before eliding.
    QString visiblePart_;
    // What a screen reader last heard: the text, or its shown end when long.
    QString announced_;
    // The font the owner gave the label, and the smallest it may shrink to.
    QFont fullFont_;
    QFont smallestFont_;
    // The advance of the narrowest character in the smallest font; 0 until measured.
    int narrowestAdvance_ = 0;
    // The line spacing of the smallest font; 0 until measured.
    int smallestLineSpacing_ = 0;
    struct Measured {
        bool known = false;
        QString text;
        qreal advance = 0;
    };
    // The shown text, its sample for the hint, the widest text: a few suffice.
    mutable std::array<Measured, 4> fullAdvances_;
    mutable std::size_t nextAdvance_ = 0;
    // True while the label changes its own font to fit.
    bool fitting_ = false;
};

}  // namespace bexaro::hosts::window
