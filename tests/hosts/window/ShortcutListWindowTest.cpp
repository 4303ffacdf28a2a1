// The F1 list of shortcuts in German, whose descriptions run longest: every
// text in it is shown whole, wrapped within its cell, never cut short.

#include "WindowTesting.h"
#include "platform/Translation.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QStyle>
#include <QTableWidget>
#include <QTest>

using window_testing::Shown;

// Opens the F1 dialog on two pages and measures each cell of its table against the room its text
// needs once word-wrapped. The locale is set up once for the class. Each data row then opens the
// application through the inherited fixture, finds the dialog among the top-level widgets, waits
// until it is laid out and walks the cells. Texts that do not fit are collected and reported
// together at the end.
class ShortcutListWindowTest : public QObject, public window_testing::WindowFixture {
    Q_OBJECT

private slots:
    void initTestCase() {
        bexaro::platform::EnableTranslation(BEXARO_TEST_LOCALE_DIR);
        // QSKIP in initTestCase skips the whole class, so a machine without the locale reports a
        // skip, not a failure.
        if (bexaro::platform::TranslationLanguage().empty()) QSKIP("the locale de_DE.UTF-8 is not installed");
    }

    void cleanup() { window.reset(); }

    void everyDescriptionIsShownWhole_data() {
        QTest::addColumn<QString>("page");
        QTest::newRow("basic") << "basic";
        QTest::newRow("programmer") << "programmer";
    }

    void everyDescriptionIsShownWhole() {
        QFETCH(QString, page);
        QVERIFY(Open(page.toStdU16String()));
        // Open waits for an active window by default, so this key press has a window to go to.
        QTest::keyClick(window.get(), Qt::Key_F1);
        QTableWidget* table = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible())
                table = dialog->findChild<QTableWidget*>();
        }
        QVERIFY(table);
        QVERIFY(QTest::qWaitForWindowExposed(table->window()));
        QCoreApplication::processEvents();
        // Guards against a nearly empty table, on which the measuring loop would pass without
        // proving anything.
        QVERIFY(table->rowCount() > 5);
        // The German list has its long descriptions ("… und die Eingabetaste drücken").
        QVERIFY(table->item(0, 2)->text() !=
                QStringLiteral("A key with one character on it is pressed by typing that character"));

        const QFontMetrics metrics(table->font());
        // The room a cell's text has: its rectangle less the margins the style draws it within.
        const int margin = table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1;
        QStringList cut;
        for (int row = 0; row < table->rowCount(); ++row) {
            for (int column = 0; column < table->columnCount(); ++column) {
                const QTableWidgetItem* item = table->item(row, column);
                const QRect room = table->visualItemRect(item).adjusted(margin, 0, -margin, 0);
                // The height of 1 << 20 (1048576) is practically no limit, so only the width
                // shapes the wrapping. Lines break between words only, so one long word can still
                // come out wider than the room.
                const QRect needed =
                    metrics.boundingRect(QRect(0, 0, room.width(), 1 << 20), Qt::TextWordWrap, item->text());
                if (needed.width() > room.width() || needed.height() > room.height())
                    cut +=
                        QStringLiteral("%1 wide, %2 high: %3").arg(room.width()).arg(room.height()).arg(item->text());
            }
        }
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
        table->window()->close();
    }
};

QTEST_MAIN(ShortcutListWindowTest)
#include "ShortcutListWindowTest.moc"
