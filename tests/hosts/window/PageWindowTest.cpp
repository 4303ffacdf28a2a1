// The page's window on Qt's offscreen platform, over the real page built from
// the real markup: typed keys and clicks drive the page, widgets follow it,
// shares reach the clipboard, and a huge display stays cheap to show.

#include "hosts/window/PageWindow.h"

#include "WindowTesting.h"

#include "app/App.h"
#include "platform/ListView.h"
#include "platform/Markup.h"
#include "platform/Page.h"
#include "platform/Resources.h"
#include "platform/ToggleButton.h"
#include "platform/Window.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <stdexcept>

using bexaro::hosts::window::PageWindow;
using bexaro::platform::PageAutomation;
using window_testing::Shown;
using window_testing::Type;

namespace {

// A page of other containers than the calculator's, to show that the window
// draws whatever tree it is given. Plain literals: moc misreads this raw string.
constexpr std::string_view stackedMarkup =
    "<Page\n"
    "    xmlns=\"urn:bexaro:markup\"\n"
    "    xmlns:x=\"urn:bexaro:markup:x\">\n"
    "  <StackPanel>\n"
    "    <TextBlock x:Name=\"txtOutput\" Text=\"0\" AutomationProperties.AutomationId=\"display\"/>\n"
    "    <StackPanel Orientation=\"Horizontal\">\n"
    "      <Button Content=\"1\" AutomationProperties.AutomationId=\"1\"/>\n"
    "      <Button Content=\"2\" AutomationProperties.AutomationId=\"2\"/>\n"
    "    </StackPanel>\n"
    "    <Grid>\n"
    "      <Grid.ColumnDefinitions>\n"
    "        <ColumnDefinition Width=\"150\"/>\n"
    "        <ColumnDefinition Width=\"*\"/>\n"
    "      </Grid.ColumnDefinitions>\n"
    "      <TextBlock x:Name=\"txtBase\" Text=\"dec\" AutomationProperties.AutomationId=\"base\"/>\n"
    "      <Button Grid.Column=\"1\" Content=\"3\" AutomationProperties.AutomationId=\"3\"/>\n"
    "    </Grid>\n"
    "  </StackPanel>\n"
    "</Page>\n";

// A list and toggles, one of them only an indicator, filled and set from the test.
constexpr std::string_view listMarkup =
    "<Page\n"
    "    xmlns=\"urn:bexaro:markup\"\n"
    "    xmlns:x=\"urn:bexaro:markup:x\">\n"
    "  <StackPanel>\n"
    "    <TextBlock Text=\"0\" AutomationProperties.AutomationId=\"display\"/>\n"
    "    <ToggleButton x:Name=\"key\" Content=\"k\" IsChecked=\"True\" AutomationProperties.Name=\"Key\"\n"
    "                  AutomationProperties.AutomationId=\"key\"/>\n"
    "    <ToggleButton x:Name=\"lamp\" Content=\"L\" IsHitTestVisible=\"False\" AutomationProperties.Name=\"Lamp\"\n"
    "                  AutomationProperties.AutomationId=\"lamp\"/>\n"
    "    <ListView x:Name=\"list\" AutomationProperties.Name=\"Tape\" AutomationProperties.AutomationId=\"list\"/>\n"
    "  </StackPanel>\n"
    "</Page>\n";

// Rows reads the widget and Items reads the page's element, both into the same kind of list, so
// one comparison covers texts, order and count.
QStringList Rows(const QListWidget& list) {
    QStringList rows;
    for (int row = 0; row < list.count(); ++row) rows += list.item(row)->text();
    return rows;
}

QStringList Items(const bexaro::platform::ListView& list) {
    QStringList items;
    for (const auto& item : list.Items()) items += QString::fromStdU16String(item);
    return items;
}

}  // namespace

// The window and the application come from the fixture. A test usually types or clicks on the
// window and then compares two sides: the widgets, found by caption or object name, and the page
// itself, read through keys. Both must agree, as the window is meant to follow the page and hold
// no value of its own.
class PageWindowTest : public QObject, public window_testing::WindowFixture {
    Q_OBJECT

private:
    // Looks for the exact text on the button and takes the first match. It gives null when no
    // button shows that caption, and most callers use the result unchecked, so a changed caption
    // in the markup crashes a test rather than failing it.
    QPushButton* Key(const QString& caption) const {
        for (auto* button : window->findChildren<QPushButton*>()) {
            if (button->text() == caption) return button;
        }
        return nullptr;
    }

    // The captions of the enabled digit keys as the window shows them, 0-9 then A-F.
    QString EnabledDigitWidgets() const {
        QString enabled;
        for (const QChar digit : QStringLiteral("0123456789ABCDEF")) {
            // A digit with no button at all is left out just like a disabled one.
            if (QPushButton* key = Key(digit); key && key->isEnabled()) enabled += digit;
        }
        return enabled;
    }

    // Finds the note by its words, whether it is on screen or not, so callers also have to ask
    // isVisible(). It is null as long as no label holds that text.
    QLabel* Confirmation() const {
        for (auto* label : window->findChildren<QLabel*>()) {
            if (label->text() == QLatin1String("Copied")) return label;
        }
        return nullptr;
    }

    std::unique_ptr<PageAutomation> keys;
    // Counts the calls of the callback given to Open, which stands in for ending the program.
    int runsEnded = 0;

private slots:
    void init() {
        // Qt Test runs all tests on one object, so the count of the test before would otherwise
        // carry over.
        runsEnded = 0;
        // If the window does not open, QVERIFY returns from init here and Qt Test skips the test
        // itself, so the bodies need not check window or keys.
        QVERIFY(Open({}, Shown::Exposed, [this] { ++runsEnded; }));
        keys = std::make_unique<PageAutomation>(PageAutomation::ForCurrentWindow());
    }

    void cleanup() {
        window.reset();
        keys.reset();
    }

    // The typed column is a list of keys parted by spaces, each a character, a key's name, a KP
    // name for the keypad or a combination. The other columns give the display, the base and the
    // digits that can be pressed at the end.
    void keysDriveThePage_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("enabled");
        const QString decimal = QStringLiteral("0123456789");
        QTest::newRow("sum, Return") << "1 2 + 3 Return"
                                     << "15"
                                     << "dec" << decimal;
        QTest::newRow("product, equals key") << "9 * 9 ="
                                             << "81"
                                             << "dec" << decimal;
        QTest::newRow("keypad") << "KP7 KP* KP6 Enter"
                                << "42"
                                << "dec" << decimal;
        // The result goes on into the next sum: 8 - 20 is -12, and -12 / 4 is -3. The rows after
        // this do the same, with 7 - 1 = 6 and 6 / 2 = 3, then 6 * 7 = 42 and 42 / 2 = 21.
        QTest::newRow("keypad minus, divide") << "8 KP- 2 0 Return KP/ 4 Return"
                                              << "-3"
                                              << "dec" << decimal;
        QTest::newRow("main minus, slash") << "7 - 1 = / 2 ="
                                           << "3"
                                           << "dec" << decimal;
        QTest::newRow("the multiply and division keys") << "6 multiply 7 Return division 2 Return"
                                                        << "21"
                                                        << "dec" << decimal;
        // Without the clearing, the display would read 127.
        QTest::newRow("keypad Clear clears") << "1 2 Clear 7"
                                             << "7"
                                             << "dec" << decimal;
        // The error is shown as the display's text, and the digits stay enabled so that the user
        // can type on.
        QTest::newRow("divide by zero") << "8 / 0 Return"
                                        << "Divide by zero"
                                        << "dec" << decimal;
        // Clearing leaves an empty display, not a 0.
        QTest::newRow("escape clears") << "1 2 Escape"
                                       << ""
                                       << "dec" << decimal;
        QTest::newRow("delete clears") << "1 2 Delete 7"
                                       << "7"
                                       << "dec" << decimal;
        // F5 switches to hexadecimal, which enables the letters. The display has capitals
        // whichever case was typed.
        QTest::newRow("F5: letters in either case") << "F5 f F a"
                                                    << "FFA"
                                                    << "hex"
                                                    << "0123456789ABCDEF";
        // F8 starts binary entry and F6 turns the value into decimal: 101 is 4 + 1, so 5.
        QTest::newRow("F8 then F6") << "F8 1 0 1 F6"
                                    << "5"
                                    << "dec" << decimal;
        // Keys that are disabled in the current base are passed over without ending the number: 1,
        // a, B, 2 leaves 12.
        QTest::newRow("letters disabled in decimal") << "1 a B 2"
                                                     << "12"
                                                     << "dec" << decimal;
        QTest::newRow("digits disabled in binary") << "F8 1 2 9 0"
                                                   << "10"
                                                   << "bin"
                                                   << "01";
        // If Ctrl were ignored, this would read 41.
        QTest::newRow("Ctrl+digit is no key") << "4 Ctrl+1"
                                              << "4"
                                              << "dec" << decimal;
    }

    void keysDriveThePage() {
        QFETCH(QString, typed);
        QFETCH(QString, display);
        QFETCH(QString, base);
        QFETCH(QString, enabled);
        Type(window.get(), typed);
        // First the page, then the widget. The two can be compared with the same string because
        // the numbers in the table have at most three digits, too few to be grouped with spaces.
        QCOMPARE(QString::fromStdU16String(keys->Display()->Text()), display);
        QCOMPARE(window->Display()->text(), display);
        QCOMPARE(window->findChild<QLabel*>(QStringLiteral("txtBase"))->text(), base);
        QCOMPARE(EnabledDigitWidgets(), enabled);
        // The line above checks against the table, this one against the page's own account, so a
        // widget left in a stale state shows up as a difference between window and page.
        QCOMPARE(EnabledDigitWidgets(), QString::fromStdString(keys->EnabledDigits()));
    }

    void clicksDriveThePage() {
        for (const char* caption : {"1", "2", "+", "3", "="})
            QTest::mouseClick(Key(QLatin1String(caption)), Qt::LeftButton);
        QCOMPARE(window->Display()->text(), QStringLiteral("15"));
    }

    void aDisabledKeyIgnoresClicksUntilEnabled() {
        Type(window.get(), QStringLiteral("7"));
        // The pointer is kept across the change of base, so this also shows that the same widget
        // is enabled in place and not replaced by a new one.
        QPushButton* letterA = Key(QStringLiteral("A"));
        QVERIFY(!letterA->isEnabled());
        QTest::mouseClick(letterA, Qt::LeftButton);
        QCOMPARE(window->Display()->text(), QStringLiteral("7"));
        QTest::mouseClick(Key(QStringLiteral("hex")), Qt::LeftButton);
        QTest::mouseClick(letterA, Qt::LeftButton);
        // The result is "A" and not "7A", because the first digit after a change of base starts a
        // new number.
        QCOMPARE(window->Display()->text(), QStringLiteral("A"));
    }

    void aTypedKeyLooksPressedForAMoment() {
        QPushButton* two = Key(QStringLiteral("2"));
        Type(window.get(), QStringLiteral("2"));
        // Must be asked straight after typing, before the event loop runs again, since the key is
        // let go a moment later. QTRY_VERIFY then runs the loop until that happens.
        QVERIFY(two->isDown());
        QTRY_VERIFY_WITH_TIMEOUT(!two->isDown(), 2000);
        QPushButton* letterB = Key(QStringLiteral("B"));
        Type(window.get(), QStringLiteral("b"));
        // B is disabled in decimal, and a key that does nothing must not look pressed either.
        QVERIFY(!letterB->isDown());
    }

    void keysCarryTheirCaptionsAndNames() {
        QCOMPARE(window->windowTitle(), QStringLiteral("Bexaro"));
        // Counts all push buttons under the window, so a key added to the page's markup or a
        // button added to the window itself changes this number.
        QCOMPARE(window->findChildren<QPushButton*>().size(), 25);
        // A screen reader is given words where the caption is only a sign or a single letter.
        QCOMPARE(Key(QStringLiteral("\u00F7"))->accessibleName(), QStringLiteral("Divide"));
        QCOMPARE(Key(QStringLiteral("A"))->accessibleName(), QStringLiteral("Digit A"));
        QCOMPARE(window->Display()->accessibleName(), QStringLiteral("Display"));
        QVERIFY(window->Display()->alignment() & Qt::AlignRight);
        QVERIFY(window->Display()->font().pointSizeF() > window->font().pointSizeF());
    }

    void theLayoutFollowsTheGridsAndGrowsWithTheWindow() {
        // Keys may sit in different parent widgets, so their corners are only comparable once
        // mapped to the window.
        const auto at = [this](const QString& caption) { return Key(caption)->mapTo(window.get(), QPoint(0, 0)); };
        QVERIFY(window->Display()->mapTo(window.get(), QPoint(0, 0)).y() < at(QStringLiteral("A")).y());
        QVERIFY(at(QStringLiteral("A")).y() < at(QStringLiteral("1")).y());
        QVERIFY(at(QStringLiteral("1")).x() < at(QStringLiteral("2")).x());
        // The digits and the base keys line up in one row, and CE below stands in the same column
        // as 1.
        QCOMPARE(at(QStringLiteral("1")).y(), at(QStringLiteral("dec")).y());
        QVERIFY(at(QStringLiteral("1")).y() < at(QStringLiteral("4")).y());
        QCOMPARE(at(QStringLiteral("CE")).x(), at(QStringLiteral("1")).x());
        const auto* base = window->findChild<QLabel*>(QStringLiteral("txtBase"));
        QVERIFY(base->mapTo(window.get(), QPoint(0, 0)).x() > window->Display()->mapTo(window.get(), QPoint(0, 0)).x());

        const QSize keyBefore = Key(QStringLiteral("5"))->size();
        window->resize(window->width() * 2, window->height() * 2);
        // A resize reaches the keys only when the layout has run, hence the wait. The height needs
        // none, as it changes in the same pass.
        QTRY_VERIFY(Key(QStringLiteral("5"))->width() > keyBefore.width());
        QVERIFY(Key(QStringLiteral("5"))->height() > keyBefore.height());
        QCOMPARE(base->text(), QStringLiteral("dec"));
    }

    void anyElementTreeIsDrawn() {
        bexaro::platform::RegisterResource(u"ms-appx:///Stacked.xaml", stackedMarkup);
        auto page = std::make_shared<bexaro::platform::Page>();
        bexaro::platform::LoadMarkup(*page, u"ms-appx:///Stacked.xaml");
        // Built directly over its own page instead of through the fixture, with a callback that
        // does nothing at the end of a run.
        PageWindow stacked(*application, PageAutomation(page), [] {});
        stacked.show();
        // Positions mean something only after the first layout, so the window has to be on screen
        // before they are read.
        QVERIFY(QTest::qWaitForWindowExposed(&stacked));
        const auto at = [&](const QString& caption) {
            for (auto* button : stacked.findChildren<QPushButton*>()) {
                if (button->text() == caption) return button->mapTo(&stacked, QPoint(0, 0));
            }
            // A missing caption gives a point outside the window, which makes the comparisons
            // below fail instead of crashing.
            return QPoint(-1, -1);
        };
        QVERIFY(stacked.Display()->mapTo(&stacked, QPoint(0, 0)).y() < at(QStringLiteral("1")).y());
        QCOMPARE(at(QStringLiteral("1")).y(), at(QStringLiteral("2")).y());
        QVERIFY(at(QStringLiteral("1")).x() < at(QStringLiteral("2")).x());
        QVERIFY(at(QStringLiteral("2")).y() < at(QStringLiteral("3")).y());
        // The first column is fixed at 150, so a key in the second one cannot start further left.
        QVERIFY(at(QStringLiteral("3")).x() >= 150);
        Type(&stacked, QStringLiteral("1 2"));
        // No handler is attached to these keys, so the display keeps its 0: the window passes on a
        // press but never writes the text itself.
        QCOMPARE(stacked.Display()->text(), QStringLiteral("0"));
    }

    void togglesIndicatorsAndListsFollowTheirElements() {
        bexaro::platform::RegisterResource(u"ms-appx:///Listed.xaml", listMarkup);
        auto page = std::make_shared<bexaro::platform::Page>();
        bexaro::platform::LoadMarkup(*page, u"ms-appx:///Listed.xaml");
        const PageAutomation listed(page);
        PageWindow shown(*application, listed, [] {});
        shown.show();
        QVERIFY(QTest::qWaitForWindowExposed(&shown));

        const auto key = bexaro::platform::As<bexaro::platform::ToggleButton>(listed.FindElement(u"key"));
        auto* keyWidget = shown.findChild<QPushButton*>(QStringLiteral("key"));
        // The state set in the markup must be there from the start, not only after a first change.
        QVERIFY(keyWidget->isCheckable() && keyWidget->isChecked());
        QCOMPARE(keyWidget->accessibleName(), QStringLiteral("Key"));
        // Nothing answers the key: a click must not check or uncheck it by itself.
        QTest::mouseClick(keyWidget, Qt::LeftButton);
        QVERIFY(keyWidget->isChecked());
        // The change is made on the element and read from the widget with no event loop in
        // between, so the window has to follow it at once.
        key->IsChecked(false);
        QVERIFY(!keyWidget->isChecked());
        QVERIFY(keyWidget->palette().color(QPalette::Button) != keyWidget->palette().color(QPalette::Highlight));
        key->IsChecked(true);
        QCOMPARE(keyWidget->palette().color(QPalette::Button), QApplication::palette().color(QPalette::Highlight));

        const auto lamp = bexaro::platform::As<bexaro::platform::ToggleButton>(listed.FindElement(u"lamp"));
        // An element that takes no clicks (IsHitTestVisible is False) is drawn as a label and not
        // as a button, so it can neither be pressed nor take the focus.
        auto* lampWidget = shown.findChild<QLabel*>(QStringLiteral("lamp"));
        QVERIFY(lampWidget);
        QVERIFY(!shown.findChild<QPushButton*>(QStringLiteral("lamp")));
        QCOMPARE(lampWidget->accessibleName(), QStringLiteral("Lamp"));
        QCOMPARE(lampWidget->focusPolicy(), Qt::NoFocus);
        // The lamp shows its state through its colour roles, so the roles are compared here and
        // not the colours, as was done for the key.
        QVERIFY(lampWidget->backgroundRole() != QPalette::Highlight);
        lamp->IsChecked(true);
        QCOMPARE(lampWidget->backgroundRole(), QPalette::Highlight);
        QCOMPARE(lampWidget->foregroundRole(), QPalette::HighlightedText);
        lamp->IsChecked(false);
        QVERIFY(lampWidget->backgroundRole() != QPalette::Highlight);

        const auto list = bexaro::platform::As<bexaro::platform::ListView>(listed.FindElement(u"list"));
        auto* listWidget = shown.findChild<QListWidget*>(QStringLiteral("list"));
        QCOMPARE(listWidget->accessibleName(), QStringLiteral("Tape"));
        // Called after each change. A failing QCOMPARE returns only from this lambda: the test is
        // marked as failed but runs on to the next step.
        const auto same = [&] { QCOMPARE(Rows(*listWidget), Items(*list)); };
        list->InsertItem(0, u"one");
        list->InsertItem(0, u"two");
        // Two equal texts in a row make sure that rows are followed by position and not by
        // content. The list is now two, two, one.
        list->InsertItem(0, u"two");
        same();
        // Takes away "one". Inserting at 1 then gives two, middle, two, a change that is at
        // neither end.
        list->RemoveLastItem();
        same();
        list->InsertItem(1, u"middle");
        same();
        list->ClearItems();
        same();
        // Checks the count by itself, as the two lists would also agree if neither had been
        // cleared.
        QCOMPARE(listWidget->count(), 0);
    }

    void ctrlCSharesTheDisplay() {
        // Starts from an empty clipboard, so a value left by an earlier test cannot pass for this
        // one's.
        QGuiApplication::clipboard()->clear();
        Type(window.get(), QStringLiteral("1 2 + 3 Return Ctrl+C"));
        QCOMPARE(QGuiApplication::clipboard()->text(QClipboard::Clipboard), QStringLiteral("15"));
        // Only some platforms have a selection clipboard, the one pasted with the middle mouse
        // button. Where there is one, it gets the value too.
        if (QGuiApplication::clipboard()->supportsSelection()) {
            QCOMPARE(QGuiApplication::clipboard()->text(QClipboard::Selection), QStringLiteral("15"));
        }
        QLabel* confirmation = Confirmation();
        QVERIFY(confirmation && confirmation->isVisible());
        // The note goes away by itself. The pointer was taken while it was showing, so this does
        // not depend on what the label says afterwards.
        QTRY_VERIFY_WITH_TIMEOUT(!confirmation->isVisible(), 4000);
    }

    void theDisplayMenuShares() {
        Type(window.get(), QStringLiteral("F5 a b"));
        QGuiApplication::clipboard()->clear();
        bool offered = false;
        bool copiesAs = false;
        // Set up before the event is sent, because the menu runs an event loop of its own inside
        // sendEvent. The timer fires in that loop, with the menu open.
        QTimer::singleShot(0, this, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            // With no menu open, both flags stay false and the checks below fail.
            if (!menu) return;
            for (QAction* action : menu->actions()) {
                // The value in other forms too, as Edit → Copy as offers it.
                if (action->text() == QLatin1String("Copy &as") && action->menu()) {
                    // Expects exactly four forms, so adding one to the submenu means changing this
                    // number.
                    copiesAs = action->menu()->actions().size() == 4;
                }
                if (action->text() == QLatin1String("Share")) {
                    offered = true;
                    action->trigger();
                }
            }
            // Ends the menu's event loop; without it sendEvent would not return and the test would
            // hang.
            menu->close();
        });
        // A context menu event needs the point both in the label's coordinates and on the screen.
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), window->Display()->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(window->Display(), &event);
        QVERIFY(offered);
        QVERIFY(copiesAs);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("AB"));
    }

    void aShareWithoutTextCopiesNothing() {
        // A window whose share manager nobody answers.
        bexaro::platform::Window::Current(std::make_shared<bexaro::platform::Window>());
        // A known text rather than an empty clipboard, so that copying an empty string would be
        // noticed as well.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        Type(window.get(), QStringLiteral("4 Ctrl+C"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
        // Either there has never been such a note or it is hidden; both mean that nobody was told
        // of a copy.
        QVERIFY(!Confirmation() || !Confirmation()->isVisible());
    }

    void aMillionDigitDisplayShowsItsEnd() {
        Type(window.get(), QStringLiteral("1"));
        // The zeros are appended to the page's display directly, as typing a million keys would
        // take far too long. With the 1 before and the 7 after, that makes 1,000,002 characters.
        keys->Display()->AppendText(std::u16string(1'000'000, u'0'));
        Type(window.get(), QStringLiteral("7"));
        QCOMPARE(keys->Display()->Text().size(), std::size_t{1'000'002});

        QLabel* display = window->Display();
        const auto check = [display] {
            const QString shown = display->text();
            // The label must hold only a short piece of the text, since laying out a million
            // characters on each change would be slow. The limit is generous: what counts is that
            // it does not grow with the value.
            QVERIFY2(shown.size() < 400, qPrintable(QString::number(shown.size())));
            // U+2026 is the ellipsis, put in front because the beginning is what was left out.
            QVERIFY(shown.startsWith(QChar(0x2026)));
            // Its digits are grouped in thousands, as every number's.
            QVERIFY(shown.endsWith(QLatin1String("000 007")));
            QVERIFY(QFontMetrics(display->font()).horizontalAdvance(shown) <= display->contentsRect().width());
        };
        check();
        const qsizetype narrowShown = display->text().size();
        window->resize(window->width() * 2, window->height());
        // More width means room for more digits, so the visible end is worked out anew on a resize
        // and not only when the text changes.
        QTRY_VERIFY(display->text().size() > narrowShown);
        check();

        Type(window.get(), QStringLiteral("Escape 5"));
        // A short value after a huge one shows whole, with no ellipsis left over.
        QCOMPARE(display->text(), QStringLiteral("5"));
    }

    void assistiveTechnologyReadsTheWholeDisplay() {
        // The display's text changes are announced too; the AT-SPI end-to-end test hears them,
        // since Qt tells of changes only while a screen reader is on the desktop's bus.
        QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(window->Display());
        QVERIFY(reader && reader->textInterface());
        QCOMPARE(reader->text(QAccessible::Name), QStringLiteral("Display"));
        QVERIFY(reader->state().readOnly);
        QAccessibleTextInterface* text = reader->textInterface();

        Type(window.get(), QStringLiteral("1 2 + 3 Return"));
        QCOMPARE(text->text(0, text->characterCount()), QStringLiteral("15"));

        // All of a million digits can be read, though only their end shows; a part is read alone.
        Type(window.get(), QStringLiteral("Escape 1"));
        keys->Display()->AppendText(std::u16string(1'000'000, u'0'));
        Type(window.get(), QStringLiteral("7"));
        // Counts the page's text, not the shortened and grouped text on the label.
        QCOMPARE(text->characterCount(), 1'000'002);
        QCOMPARE(text->text(0, 3), QStringLiteral("100"));
        // An end of -1 means up to the end of the text: positions 999,998 to 1,000,001 are three
        // zeros and the 7.
        QCOMPARE(text->text(999'998, -1), QStringLiteral("0007"));
        // A range whose end lies before its start gives an empty text.
        QCOMPARE(text->text(5, 2), QString());
        // Reading the whole value must not have made the label take it all in.
        QVERIFY(window->Display()->text().size() < 400);
    }

    void thirtyTwoBinaryDigitsFitAtTheFirstSize() {
        QLabel* display = window->Display();
        // Taken while the display is still empty, as the size to which a short text has to return.
        const qreal fullSize = display->font().pointSizeF();
        const QString digits = QStringLiteral("10110111101111011110111101111011");
        // Puts a space between the digits, so that each one is typed as a key of its own after F8
        // has switched to binary.
        Type(window.get(), QStringLiteral("F8 ") + QStringList(digits.split(QString())).join(QLatin1Char(' ')));
        QCOMPARE(QString::fromStdU16String(keys->Display()->Text()), digits);
        // Shown in nibbles, which still fit.
        QCOMPARE(display->text(), QStringLiteral("1011 0111 1011 1101 1110 1111 0111 1011"));
        QVERIFY(display->font().pointSizeF() < fullSize);
        // The text shrinks to fit, but not below the application's ordinary font size.
        QVERIFY(display->font().pointSizeF() >= QApplication::font().pointSizeF());
        QVERIFY(QFontMetrics(display->font()).horizontalAdvance(digits) <= display->contentsRect().width());
        // A short text takes the full size again.
        Type(window.get(), QStringLiteral("Escape 1"));
        QCOMPARE(display->font().pointSizeF(), fullSize);
    }

    void anUnhandledErrorEndsTheRun() {
        const auto one = keys->Find(u"1");
        int clicks = 0;
        // Counts before it throws, so clicks tells how often the handler was reached, whatever
        // became of the error.
        one->Click([&](const auto&, const auto&) {
            ++clicks;
            throw std::runtime_error("the key broke");
        });
        // The exception must not come out of Type: the window catches it and ends the run, which
        // the next checks look at.
        Type(window.get(), QStringLiteral("1"));
        QCOMPARE(clicks, 1);
        QCOMPARE(runsEnded, 1);
        QVERIFY(window->IsRunOver());
        // Once the run is over, neither the keyboard nor the mouse may reach the page, and the
        // callback must not be called a second time. Both counts therefore stay at 1.
        Type(window.get(), QStringLiteral("1 2 Ctrl+C"));
        QTest::mouseClick(Key(QStringLiteral("1")), Qt::LeftButton);
        QCOMPARE(clicks, 1);
        QCOMPARE(runsEnded, 1);
        // An error leaves a status other than 0, so whoever started the program can tell that it
        // failed.
        QCOMPARE(bexaro::platform::ExitStatus(), 1);
    }

    void suspensionReachesTheApplication() {
        int suspended = 0;
        application->Suspending([&](const auto&, const auto&) { ++suspended; });
        // The signals are sent by hand, since nothing suspends a test program. Becoming active
        // comes first, to show that not just any change of state counts as suspension.
        emit qApp->applicationStateChanged(Qt::ApplicationActive);
        QCOMPARE(suspended, 0);
        emit qApp->applicationStateChanged(Qt::ApplicationSuspended);
        QCOMPARE(suspended, 1);
    }
};

QTEST_MAIN(PageWindowTest)
#include "PageWindowTest.moc"
