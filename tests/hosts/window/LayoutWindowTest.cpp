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

#include <memory>

using bexaro::hosts::window::KeyButton;
using bexaro::hosts::window::PageWindow;
using bexaro::hosts::window::TextBlockLabel;
using bexaro::platform::ApplicationData;
using bexaro::platform::PageAutomation;
using window_testing::LaunchApp;
using window_testing::Type;

namespace {

enum class Size { Least, Default, Large };

// Lets the layouts that a resize or a fold asked for run, as the event loop would.
void Settle() {
    for (int round = 0; round < 3; ++round) QCoreApplication::processEvents();
}

QRect InWindow(const QWidget& widget) { return {widget.mapTo(widget.window(), QPoint()), widget.size()}; }

}  // namespace

class LayoutWindowTest : public QObject {
    Q_OBJECT

private:
    void Open(std::u16string_view page) {
        window.reset();
        application = LaunchApp(page);
        QVERIFY(application);
        window = std::make_unique<PageWindow>(*application, PageAutomation::ForCurrentWindow(), [] {});
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        Settle();
    }

    // A new window over the same application, which keeps the view options the last one saved.
    void Reopen() {
        window.reset();
        window = std::make_unique<PageWindow>(*application, PageAutomation::ForCurrentWindow(), [] {});
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        Settle();
    }

    void ResizeTo(QSize size) {
        window->resize(size);
        QTRY_COMPARE(window->size(), size);
        Settle();
    }

    template <class Widget>
    Widget* Element(std::u16string_view id) const {
        const auto element = window->CurrentView()->Keys().FindElement(id);
        return element ? qobject_cast<Widget*>(window->CurrentView()->WidgetFor(*element)) : nullptr;
    }

    // Every text on screen that is cut short or wider than its widget, as "name: text shown".
    QStringList CutTexts() const {
        QStringList cut;
        for (const KeyButton* key : window->CurrentView()->findChildren<KeyButton*>()) {
            if (!key->isVisible()) continue;
            const int advance = QFontMetrics(key->font()).horizontalAdvance(key->Caption());
            if (key->text() != key->Caption() || advance > key->contentsRect().width())
                cut += key->accessibleName() + QStringLiteral(": ") + key->text();
        }
        for (const QLabel* label : window->CurrentView()->findChildren<QLabel*>()) {
            if (!label->isVisible()) continue;
            const auto* block = dynamic_cast<const TextBlockLabel*>(label);
            const bool whole = !block || label->text() == block->TextPart(0, -1);
            const int advance = QFontMetrics(label->font()).horizontalAdvance(label->text());
            if (!whole || advance > label->contentsRect().width() - 2 * label->margin())
                cut += label->accessibleName() + QStringLiteral(": ") + label->text();
        }
        return cut;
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

    std::shared_ptr<bexaro::platform::Application> application;
    std::unique_ptr<PageWindow> window;

private slots:
    void cleanup() {
        window.reset();
        ApplicationData::Current()->LocalState()->Load({});
        ApplicationData::Current()->LocalSettings()->Load({});
    }

    void noTextIsCutShortAndNoNoteCoversAKey_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("size");
        for (const char* page : {"basic", "programmer"}) {
            QTest::addRow("%s, least size", page) << QString::fromLatin1(page) << static_cast<int>(Size::Least);
            QTest::addRow("%s, default size", page) << QString::fromLatin1(page) << static_cast<int>(Size::Default);
            QTest::addRow("%s, large", page) << QString::fromLatin1(page) << static_cast<int>(Size::Large);
        }
    }

    void noTextIsCutShortAndNoNoteCoversAKey() {
        QFETCH(QString, page);
        QFETCH(int, size);
        Open(page.toStdU16String());
        ResizeTo(SizeOf(static_cast<Size>(size)));
        QCOMPARE(CutTexts(), QStringList());
        QCOMPARE(CoveredByNote(), QStringList());
    }

    // Between the least size and a large one, in steps, whatever folds.
    void noTextIsCutShortAtAnySizeInBetween_data() {
        QTest::addColumn<QString>("page");
        QTest::newRow("basic") << QStringLiteral("basic");
        QTest::newRow("programmer") << QStringLiteral("programmer");
    }

    void noTextIsCutShortAtAnySizeInBetween() {
        QFETCH(QString, page);
        Open(page.toStdU16String());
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
        Open(u"programmer");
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
        Open(u"programmer");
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
        Reopen();
        QVERIFY(!Element<QPushButton>(u"bit0")->isVisible());
        bits = window->PartAction(QStringLiteral("Bits"));
        QVERIFY(!bits->isChecked());
        bits->trigger();
        Settle();
        QVERIFY(Element<QPushButton>(u"bit0")->isVisible());
    }

    void keepOnTopIsAViewOptionThatOutlivesTheWindow() {
        Open(u"basic");
        QAction* onTop = window->KeepOnTopAction();
        QVERIFY(onTop->isCheckable() && onTop->isEnabled());
        QVERIFY(!onTop->isChecked());
        QVERIFY(!(window->windowFlags() & Qt::WindowStaysOnTopHint));
        onTop->trigger();
        QVERIFY(window->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(window->isVisible());
        Reopen();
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
