#pragma once
// A pane for a label whose text wraps onto as many lines as it needs: as tall
// as those lines up to a few, and past them it scrolls, so that a text of
// hundreds of digits shows whole without pushing the rest of the page away.

#include <QScrollArea>

namespace bexaro::hosts::window {

class WrappingPane : public QScrollArea {
public:
    // The label must answer heightForWidth; the pane takes it over.
    WrappingPane(QWidget* label, int mostLines);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Gives the label the viewport's width and the height its text needs there.
    void Fit();
    int MostHeight() const;

    int mostLines_;
    int fittedHeight_ = -1;
};

}  // namespace bexaro::hosts::window
