// Keys of equal stars in a grid come out one size at any width, in either
// direction, the pixels over going into the gaps: a key spanning cells ends
// where the key in its last cell ends, and neither a column that does not
// stretch nor a widget that is no key pulls the keys down to its size.

#include "hosts/window/EvenKeyItem.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <memory>
#include <set>
#include <vector>

using bexaro::hosts::window::EvenKeyItem;

namespace {

// Three star columns of keys over a row with one key across the first two, and
// a column of a fixed width on the right; two star rows and a label's row.
struct KeyGrid {
    QWidget widget;
    QGridLayout* grid = new QGridLayout(&widget);
    std::vector<QPushButton*> keys;
    QPushButton* wide = new QPushButton;
    QPushButton* fixed = new QPushButton;
    QLabel* label = new QLabel(QStringLiteral("label"));

    explicit KeyGrid(Qt::LayoutDirection direction) {
        widget.setLayoutDirection(direction);
        const auto shared = EvenKeyItem::NewKeys();
        for (int column = 0; column < 3; ++column) {
            grid->setColumnStretch(column, 100);
            keys.push_back(new QPushButton);
            EvenKeyItem::Add(*grid, shared, *keys.back(), 0, column, 1, 1, {});
        }
        EvenKeyItem::Add(*grid, shared, *wide, 1, 0, 1, 2, {});
        keys.push_back(new QPushButton);
        EvenKeyItem::Add(*grid, shared, *keys.back(), 1, 2, 1, 1, {});
        fixed->setFixedWidth(13);
        EvenKeyItem::Add(*grid, shared, *fixed, 0, 3, 1, 1, {});
        grid->setRowStretch(0, 100);
        grid->setRowStretch(1, 100);
        // A label that stretches alike, yet is held lower than the keys' rows.
        label->setMaximumHeight(12);
        grid->setRowStretch(2, 100);
        grid->addWidget(label, 2, 0, 1, 3);
    }

    void Resize(QSize size) {
        widget.resize(size);
        grid->activate();
        grid->setGeometry(widget.rect());
    }
};

}  // namespace

class EvenKeyItemTest : public QObject {
    Q_OBJECT

private slots:
    void KeysOfEqualStarsAreOneSize_data() {
        QTest::addColumn<Qt::LayoutDirection>("direction");
        QTest::newRow("left to right") << Qt::LeftToRight;
        QTest::newRow("right to left") << Qt::RightToLeft;
    }

    void KeysOfEqualStarsAreOneSize() {
        QFETCH(Qt::LayoutDirection, direction);
        KeyGrid keys(direction);
        for (int width = 200; width <= 211; ++width) {
            for (int height = 150; height <= 153; ++height) {
                keys.Resize({width, height});
                const QString size = QStringLiteral("%1x%2").arg(width).arg(height);
                std::set<int> widths, heights;
                for (const QPushButton* key : keys.keys) {
                    widths.insert(key->width());
                    heights.insert(key->height());
                }
                QVERIFY2(widths.size() == 1, qPrintable(size));
                QVERIFY2(heights.size() == 1, qPrintable(size));
                // No key is smaller than the least cell of its kind, nor any larger than its own cell.
                QVERIFY2(keys.keys[0]->width() >= keys.grid->cellRect(0, 0).width() - 1, qPrintable(size));
                for (int column = 0; column < 3; ++column)
                    QVERIFY2(keys.keys[0]->width() <= keys.grid->cellRect(0, column).width(), qPrintable(size));
                QVERIFY2(keys.keys[0]->height() >= keys.grid->cellRect(0, 0).height() - 1, qPrintable(size));
                // The label's lower row is no key's: the keys keep the height of theirs.
                QVERIFY2(keys.label->height() < keys.keys[0]->height(), qPrintable(size));
                // The wide key ends where the key above its last cell does, on either side.
                const QPushButton* above = direction == Qt::LeftToRight ? keys.keys[1] : keys.keys[0];
                const QPushButton* first = direction == Qt::LeftToRight ? keys.keys[0] : keys.keys[1];
                QVERIFY2(keys.wide->geometry().right() == above->geometry().right(), qPrintable(size));
                QVERIFY2(keys.wide->geometry().left() == first->geometry().left(), qPrintable(size));
                QVERIFY2(keys.wide->height() == keys.keys[0]->height(), qPrintable(size));
                // A column that does not stretch keeps its width.
                QVERIFY2(keys.fixed->width() == 13, qPrintable(size));
            }
        }
    }

    void AKeyIsAChildOfTheGridsWidgetAndLeavesWithIt() {
        KeyGrid keys(Qt::LeftToRight);
        QCOMPARE(keys.wide->parentWidget(), &keys.widget);
        QVERIFY(keys.wide->testAttribute(Qt::WA_LaidOut));
        // A key taken out of the grid, as a fold does, leaves its item and the others' count of cells.
        keys.grid->removeWidget(keys.keys[2]);
        keys.grid->addWidget(keys.keys[2], 3, 0);
        keys.Resize({205, 150});
        QCOMPARE(keys.keys[0]->width(), keys.keys[1]->width());
        QCOMPARE(keys.grid->indexOf(keys.keys[2]) >= 0, true);
    }
};

QTEST_MAIN(EvenKeyItemTest)
#include "EvenKeyItemTest.moc"
