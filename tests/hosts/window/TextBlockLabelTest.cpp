// A label's sizes follow its text and its font at once: the label remembers
// what it measured only for the text and the font it measured in.

#include "hosts/window/TextBlockLabel.h"

#include "platform/TextBlock.h"

#include <QApplication>
#include <QFont>
#include <QTest>

#include <memory>

using bexaro::hosts::window::TextBlockLabel;
using bexaro::platform::TextBlock;

class TextBlockLabelTest : public QObject {
    Q_OBJECT

private slots:
    void TheHintFollowsTheTextAndTheFont() {
        const auto block = std::make_shared<TextBlock>();
        block->Text(u"12");
        TextBlockLabel label(block);
        const int shortWidth = label.sizeHint().width();

        block->Text(u"1234567890");
        label.Refresh();
        const int longWidth = label.sizeHint().width();
        QVERIFY(longWidth > shortWidth);

        QFont larger = label.font();
        larger.setPointSizeF(larger.pointSizeF() * 2);
        label.setFont(larger);
        const int largerWidth = label.sizeHint().width();
        QVERIFY(largerWidth > longWidth);

        // Back to the first text in the larger font: neither width is an old one.
        block->Text(u"12");
        label.Refresh();
        QVERIFY(label.sizeHint().width() < largerWidth);
        QVERIFY(label.sizeHint().width() > shortWidth);
    }

    void ATextThatFitsShowsWholeAfterTheFontChanges() {
        const auto block = std::make_shared<TextBlock>();
        block->Text(u"1234567890");
        TextBlockLabel label(block);
        label.resize(label.sizeHint());
        label.Refresh();
        QCOMPARE(label.text(), QStringLiteral("1234567890"));
        // Twice the font in the same room: the text no longer fits as it is.
        QFont larger = label.font();
        larger.setPointSizeF(larger.pointSizeF() * 2);
        label.setFont(larger);
        label.Refresh();
        QVERIFY(label.text() != QStringLiteral("1234567890") || label.font().pointSizeF() < larger.pointSizeF());
    }
};

QTEST_MAIN(TextBlockLabelTest)
#include "TextBlockLabelTest.moc"
