// The window's layout at the sizes a person can give it, on both real pages:
// no key caption and no text is ever cut short, a note covers no key, the
// programmer page folds (the signedness under the word sizes, the history under
// the keypad, the bits put away) rather than squeeze, the bits come back when
// asked for, and View > Keep on top holds. CTest runs it at 1x and at 2x.

#include "hosts/window/KeyButton.h"
#include "hosts/window/PageWindow.h"
#include "hosts/window/TextBlockLabel.h"

#include "WindowTesting.h"

#include "platform/ApplicationData.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QTest>

#include <algorithm>
#include <memory>

using bexaro::hosts::window::KeyButton;
using bexaro::hosts::window::PageWindow;
using bexaro::hosts::window::TextBlockLabel;
using bexaro::platform::ApplicationData;
using bexaro::platform::PageAutomation;
using window_testing::Shown;
using window_testing::Type;

namespace {

enum class Size { Least, Default, Large };

// Lets the layouts that a resize or a fold asked for run, as the event loop would.
void Settle() {
    for (int round = 0; round < 3; ++round) QCoreApplication::processEvents();
}

QRect InWindow(const QWidget& widget) { return {widget.mapTo(widget.window(), QPoint()), widget.size()}; }

}  // namespace

class LayoutWindowTest : public QObject, public window_testing::WindowFixture {
    Q_OBJECT

private:
    void OpenPage(std::u16string_view page) {
        QVERIFY(Open(page, Shown::Exposed));
        Settle();
    }

    // A new window over the same application, which keeps the view options the last one saved.
    void ReopenPage() {
        QVERIFY(Reopen());
        Settle();
    }

    void ResizeTo(QSize size) {
        window->resize(size);
        QTRY_COMPARE(window->size(), size);
        Settle();
    }

    // Every text on screen that is cut short or wider than its widget, as "name: text shown".
    QStringList CutTexts() const {
        QStringList cut;
        for (const KeyButton* key : window->CurrentView()->findChildren<KeyButton*>()) {
            if (!key->isVisible()) continue;
            const QStringList lines = key->text().split(QLatin1Char('\n'));
            int widest = 0;
            for (const QString& line : lines)
                widest = std::max(widest, QFontMetrics(key->font()).horizontalAdvance(line));
            if (Bare(key->text()) != Bare(key->Caption()) || widest > key->contentsRect().width())
                cut += key->accessibleName() + QStringLiteral(": ") + key->text();
        }
        for (const QLabel* label : window->CurrentView()->findChildren<QLabel*>()) {
            if (label->isVisible() && IsCut(*label))
                cut += label->accessibleName() + QStringLiteral(": ") + label->text();
        }
        return cut;
    }

    // A text without the spaces and line breaks it may be drawn with.
    static QString Bare(QString text) { return text.remove(QLatin1Char(' ')).remove(QLatin1Char('\n')); }

    // Whether a label shows less than its whole text, or more than it has room for.
    // Its text may be spaced into groups of digits and broken onto lines.
    static bool IsCut(const QLabel& label) {
        const auto* block = dynamic_cast<const TextBlockLabel*>(&label);
        const bool whole = !block || Bare(label.text()) == Bare(block->TextPart(0, -1));
        const QFontMetrics metrics(label.font());
        const QStringList lines = label.text().split(QLatin1Char('\n'));
        int widest = 0;
        for (const QString& line : lines) widest = std::max(widest, metrics.horizontalAdvance(line));
        const int height = metrics.height() + static_cast<int>(lines.size() - 1) * metrics.lineSpacing();
        return !whole || widest > label.contentsRect().width() - 2 * label.margin() ||
               height > label.contentsRect().height() - 2 * label.margin();
    }

    // The visible keys a note in the status line would cover, or that it leaves outside the window.
    QStringList CoveredByNote() {
        Type(window.get(), QStringLiteral("Ctrl+C"));
        Settle();
        QStringList covered;
        if (!window->Note()->isVisible()) return {QStringLiteral("no note shown")};
        const QRect note = InWindow(*window->Note());
        if (!window->rect().contains(note)) covered += QStringLiteral("the window's edge");
        for (const QPushButton* key : window->CurrentView()->findChildren<QPushButton*>()) {
            if (key->isVisible() && note.intersects(InWindow(*key))) covered += key->accessibleName();
        }
        return covered;
    }

    QSize SizeOf(Size size) const {
        switch (size) {
        case Size::Least: return window->minimumSize();
        case Size::Default: return window->size();
        case Size::Large: return window->size() * 3 / 2;
        }
        return {};
    }

private slots:
    void cleanup() {
        window.reset();
        ApplicationData::Current()->LocalState()->Load({});
        ApplicationData::Current()->LocalSettings()->Load({});
    }

    void noTextIsCutShortAndNoNoteCoversAKey_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("size");
        for (const char* page : {"basic", "programmer", "float"}) {
            QTest::addRow("%s, least size", page) << QString::fromLatin1(page) << static_cast<int>(Size::Least);
            QTest::addRow("%s, default size", page) << QString::fromLatin1(page) << static_cast<int>(Size::Default);
            QTest::addRow("%s, large", page) << QString::fromLatin1(page) << static_cast<int>(Size::Large);
        }
    }

    void noTextIsCutShortAndNoNoteCoversAKey() {
        QFETCH(QString, page);
        QFETCH(int, size);
        OpenPage(page.toStdU16String());
        ResizeTo(SizeOf(static_cast<Size>(size)));
        QCOMPARE(CutTexts(), QStringList());
        QCOMPARE(CoveredByNote(), QStringList());
    }

    // The widest value a page shows: its longest binary number, with its digits
    // grouped or not. At the least size it shows whole, the sign bit with the rest.
    void theWidestValueShowsWholeAtTheLeastSize_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<bool>("grouped");
        QTest::addColumn<QString>("value");
        const QString basic = QStringLiteral("2 1 4 7 4 8 3 6 4 7 + 1 = bin");
        const QString signBit = QLatin1Char('1') + QString(31, QLatin1Char('0'));
        const QString programmer = QStringLiteral("w64 1 neg bin");
        const QString ones(64, QLatin1Char('1'));
        QTest::newRow("basic, grouped") << "basic" << basic << true << signBit;
        QTest::newRow("basic, not grouped") << "basic" << basic << false << signBit;
        QTest::newRow("programmer, 64 bits grouped") << "programmer" << programmer << true << ones;
        QTest::newRow("programmer, 64 bits not grouped") << "programmer" << programmer << false << ones;
        // The least double: its exact decimal has 751 digits, which wrap.
        QTest::newRow("float, the least double")
            << "float" << QStringLiteral("f64 0 nextup neg") << true << QStringLiteral("-5e-324");
    }

    void theWidestValueShowsWholeAtTheLeastSize() {
        QFETCH(QString, page);
        QFETCH(QString, keys);
        QFETCH(bool, grouped);
        QFETCH(QString, value);
        OpenPage(page.toStdU16String());
        window->GroupDigits(grouped);
        ResizeTo(window->minimumSize());
        for (const QString& key : keys.split(QLatin1Char(' ')))
            QVERIFY2(window->Press(key.toStdU16String()), qPrintable(key));
        Settle();
        const QString shown = window->Display()->text();
        QCOMPARE(QString(shown).remove(QLatin1Char(' ')).remove(QLatin1Char('\n')), value);
        QVERIFY2(!IsCut(*window->Display()), qPrintable(shown));
        // The base rows too.
        QCOMPARE(CutTexts(), QStringList());
    }

    // Between the least size and a large one, in steps, whatever folds.
    void noTextIsCutShortAtAnySizeInBetween_data() {
        QTest::addColumn<QString>("page");
        QTest::newRow("basic") << QStringLiteral("basic");
        QTest::newRow("programmer") << QStringLiteral("programmer");
        QTest::newRow("float") << QStringLiteral("float");
    }

    void noTextIsCutShortAtAnySizeInBetween() {
        QFETCH(QString, page);
        OpenPage(page.toStdU16String());
        const QSize least = window->minimumSize();
        const QSize large = window->size() * 3 / 2;
        constexpr int steps = 5;
        for (int w = 0; w <= steps; ++w) {
            for (int h = 0; h <= steps; ++h) {
                const QSize size(least.width() + (large.width() - least.width()) * w / steps,
                                 least.height() + (large.height() - least.height()) * h / steps);
                ResizeTo(size);
                QVERIFY2(CutTexts().isEmpty(), qPrintable(QStringLiteral("%1x%2: %3")
                                                              .arg(size.width())
                                                              .arg(size.height())
                                                              .arg(CutTexts().join(QStringLiteral(", ")))));
            }
        }
    }

    void theProgrammerPageFoldsRatherThanSqueeze() {
        OpenPage(u"programmer");
        const auto* keypad = Element<QPushButton>(u"=");
        const auto* history = Element<QListWidget>(u"history");
        QVERIFY(keypad && history);
        // Room for everything: the history beside the keypad, the bits on screen.
        QVERIFY(InWindow(*history).left() >= InWindow(*keypad).right());
        QVERIFY(Element<QPushButton>(u"bit0")->isVisible());
        QVERIFY(InWindow(*Element<QPushButton>(u"signed")).top() == InWindow(*Element<QPushButton>(u"w64")).top());

        ResizeTo(window->minimumSize());
        QVERIFY(InWindow(*history).top() >= InWindow(*keypad).bottom());
        QVERIFY(!Element<QPushButton>(u"bit0")->isVisible());
        QVERIFY(InWindow(*Element<QPushButton>(u"signed")).top() > InWindow(*Element<QPushButton>(u"w64")).bottom());
        QVERIFY(window->minimumWidth() < window->sizeHint().width());
    }

    void theBitsComeBackWhenAskedForAndStayAwayWhenPutAway() {
        OpenPage(u"programmer");
        ResizeTo(window->minimumSize());
        QAction* bits = window->PartAction(QStringLiteral("Bits"));
        QVERIFY(bits && bits->isVisible() && bits->isCheckable());
        QCOMPARE(bits->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_B));
        // Asked for with no room for them: the window grows to show them whole.
        const QSize least = window->size();
        bits->trigger();
        Settle();
        QVERIFY(Element<QPushButton>(u"bit0")->isVisible());
        QVERIFY(window->height() > least.height());
        QVERIFY(bits->isChecked());
        QCOMPARE(CutTexts(), QStringList());

        // Put away by hand, they stay away at any size, in this window and the next.
        bits->trigger();
        Settle();
        QVERIFY(!Element<QPushButton>(u"bit0")->isVisible());
        QVERIFY(!bits->isChecked());
        ResizeTo(window->size() * 2);
        QVERIFY(!Element<QPushButton>(u"bit0")->isVisible());
        ReopenPage();
        QVERIFY(!Element<QPushButton>(u"bit0")->isVisible());
        bits = window->PartAction(QStringLiteral("Bits"));
        QVERIFY(!bits->isChecked());
        bits->trigger();
        Settle();
        QVERIFY(Element<QPushButton>(u"bit0")->isVisible());
    }

    void keepOnTopIsAViewOptionThatOutlivesTheWindow() {
        OpenPage(u"basic");
        QAction* onTop = window->KeepOnTopAction();
        QVERIFY(onTop->isCheckable() && onTop->isEnabled());
        QVERIFY(!onTop->isChecked());
        QVERIFY(!(window->windowFlags() & Qt::WindowStaysOnTopHint));
        onTop->trigger();
        QVERIFY(window->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(window->isVisible());
        ReopenPage();
        QVERIFY(window->KeepOnTopAction()->isChecked());
        QVERIFY(window->windowFlags() & Qt::WindowStaysOnTopHint);
        window->KeepOnTopAction()->trigger();
        QVERIFY(!(window->windowFlags() & Qt::WindowStaysOnTopHint));
        QCOMPARE(ApplicationData::Current()->LocalSettings()->CreateContainer(u"Window")->Values().Lookup<bool>(
                     u"KeepOnTop", true),
                 false);
    }
};

QTEST_MAIN(LayoutWindowTest)
#include "LayoutWindowTest.moc"
