// The window over both real pages on Qt's offscreen platform: the programmer
// page's keyboard, its bits, bases, flags and history driven by typing and
// clicking, paste, the menus, and moving between the pages without losing
// either one's state.

#include "hosts/window/PageWindow.h"

#include "WindowTesting.h"

#include "hosts/window/KeyButton.h"
#include "platform/ApplicationData.h"
#include "platform/DigitGrouping.h"
#include "platform/ListView.h"
#include "platform/ToggleButton.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QHeaderView>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyleFactory>
#include <QTabBar>
#include <QTableWidget>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <memory>

using bexaro::hosts::window::PageWindow;
using bexaro::platform::PageAutomation;
using window_testing::Type;

// Drives a real PageWindow with simulated keys, clicks, pastes, menu actions and accessibility
// calls, then reads back what its widgets show. Qt Test calls init before and cleanup after each
// test function and each row of a _data table, so every case starts from a newly opened programmer
// page. The private helpers find elements by automation id; a test changes something through Type,
// Click or a menu action, then compares the widgets, and sometimes the page's own texts, with
// expected values. Layout, palette changes and vanishing notes settle through the event loop,
// which is why several checks wait with the QTRY macros or process events first.
class ProgrammerWindowTest : public QObject, public window_testing::WindowFixture {
    Q_OBJECT

private:
    // Goes through the fixture's lookup on the page being shown. Checked and many tests use the
    // result without a null check, so the ids they pass must exist on that page.
    QPushButton* Key(std::u16string_view id) const { return Element<QPushButton>(id); }

    // The automation id of the one checked key among ids, or "" when none or several are.
    QString Checked(std::initializer_list<std::u16string_view> ids) const {
        // All the ids are counted, not just the first checked one, so comparing the result with an
        // id proves two things: that key is on and the others are off. With hex and dec both on,
        // count would be 2 and the empty result would match no expected id.
        QString checked;
        int count = 0;
        for (const auto id : ids) {
            if (Key(id)->isChecked()) {
                checked = QString::fromStdU16String(std::u16string(id));
                ++count;
            }
        }
        return count == 1 ? checked : QString();
    }

    // Reads the label on screen, where long numbers may carry grouping spaces.
    // PageText(u"display") gives the same number from the page itself, without spaces.
    QString Shown() const { return window->Display()->text(); }
    // Asks the page's element tree instead of a widget. An id that leads to no TextBlock gives an
    // empty string, the same as a block with no text.
    QString PageText(std::u16string_view id) const {
        const auto block =
            bexaro::platform::TryAs<bexaro::platform::TextBlock>(window->CurrentView()->Keys().FindElement(id));
        return block ? QString::fromStdU16String(block->Text()) : QString();
    }
    QString PageName() const { return QString::fromStdU16String(window->CurrentView()->Name()); }

    // QVERIFY2 returns from this helper only: a missing key marks the test as failed and skips the
    // click, but the calling test goes on with its next line.
    void Click(std::u16string_view id) {
        QPushButton* key = Key(id);
        QVERIFY2(key, qPrintable(QString::fromStdU16String(std::u16string(id))));
        QTest::mouseClick(key, Qt::LeftButton);
    }

private slots:
    // Runs before every row as well as every test function. Clearing the clipboard keeps a text
    // copied by an earlier case from satisfying a later clipboard check.
    void init() {
        QVERIFY(Open(u"programmer"));
        QGuiApplication::clipboard()->clear();
    }

    // Destroys the window at the end of the case, so the next init does not open a second one
    // beside it.
    void cleanup() { window.reset(); }

    // Each row lists keys separated by spaces, then the state they must lead to: the display
    // without grouping, the pending expression, the chosen base and the chosen word. The last two
    // are checked in every row, so a key that changes them by mistake fails even where the number
    // is right. Rows that press no base or word key show the starting state, decimal and 32 bits.
    void theKeyboardTypesTheProgrammerKeys_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("word");
        QTest::newRow("digits, + and Return") << "1 2 + 3 Return"
                                              << "15"
                                              << ""
                                              << "dec"
                                              << "w32";
        QTest::newRow("* and =") << "9 * 9 ="
                                 << "81"
                                 << ""
                                 << "dec"
                                 << "w32";
        // Keypad digits and operators must act like those of the main block. Enter here is the
        // keypad's key and Return the main one; Qt gives them different key codes, so both need
        // covering.
        QTest::newRow("keypad") << "KP7 KP* KP6 Enter"
                                << "42"
                                << ""
                                << "dec"
                                << "w32";
        // The first result is carried on as the left operand: 8 - 20 is -12, and -12 / 4 is -3.
        // Starting afresh after Return would lose the -12.
        QTest::newRow("- and /") << "8 - 2 0 Return / 4 ="
                                 << "-3"
                                 << ""
                                 << "dec"
                                 << "w32";
        QTest::newRow("% is mod") << "1 7 % 5 ="
                                  << "2"
                                  << ""
                                  << "dec"
                                  << "w32";
        // Without an equals the operation stays open: the display still shows the left operand,
        // and the expression line holds it together with the operator's name. This is the one row
        // that expects an expression; the finished and cleared rows expect it empty.
        QTest::newRow("pending operation") << "1 7 %"
                                           << "17"
                                           << "17 MOD"
                                           << "dec"
                                           << "w32";
        // F5 switches to hex first, so F and C are digits. F0 is 1111 0000 and 3C is 0011 1100;
        // only bits 5 and 4 are set in both, which is 30.
        QTest::newRow("& is and") << "F5 F 0 & 3 C ="
                                  << "30"
                                  << ""
                                  << "hex"
                                  << "w32";
        QTest::newRow("| is or") << "F5 F 0 | F ="
                                 << "FF"
                                 << ""
                                 << "hex"
                                 << "w32";
        QTest::newRow("^ is xor") << "F5 F F ^ 0 F ="
                                  << "F0"
                                  << ""
                                  << "hex"
                                  << "w32";
        // Not works on the whole word, so 0 becomes thirty-two ones, FFFFFFFF, in the starting
        // word. It takes one operand and needs no equals.
        QTest::newRow("~ is not") << "F5 0 ~"
                                  << "FFFFFFFF"
                                  << ""
                                  << "hex"
                                  << "w32";
        // One < key stands for the whole shift: 1 moved left by 4 places is 16.
        QTest::newRow("< is shl") << "1 < 4 ="
                                  << "16"
                                  << ""
                                  << "dec"
                                  << "w32";
        QTest::newRow("> is shr") << "F5 8 0 > 4 ="
                                  << "8"
                                  << ""
                                  << "hex"
                                  << "w32";
        // The same sum as the row before, but with the Shift modifier reported along with the
        // character, as on layouts where > is a shifted key. Shift must not stop the key from
        // being recognised, while Ctrl does in the last row.
        QTest::newRow("> typed with Shift") << "F5 8 0 Shift+> 4 ="
                                            << "8"
                                            << ""
                                            << "hex"
                                            << "w32";
        QTest::newRow("Backspace is back") << "1 2 3 Backspace"
                                           << "12"
                                           << ""
                                           << "dec"
                                           << "w32";
        // Only the number being entered is dropped. The 5 and the pending + survive, so the 4
        // typed next gives 5 + 4 = 9.
        QTest::newRow("Delete is ce") << "5 + 3 Delete 4 ="
                                      << "9"
                                      << ""
                                      << "dec"
                                      << "w32";
        // Unlike Delete in the row before, this drops the pending operation too, so the expression
        // is empty as well as the display being 0.
        QTest::newRow("Escape is clear") << "5 + 3 Escape"
                                         << "0"
                                         << ""
                                         << "dec"
                                         << "w32";
        // Changing the base rewrites the number already there instead of reading its digits again:
        // decimal 10 is one eight and two ones, so octal 12.
        QTest::newRow("F7 octal") << "1 0 F7"
                                  << "12"
                                  << ""
                                  << "oct"
                                  << "w32";
        QTest::newRow("F8 binary, F6 decimal") << "5 F8"
                                               << "101"
                                               << ""
                                               << "bin"
                                               << "w32";
        QTest::newRow("F6 decimal") << "F5 F F F6"
                                    << "255"
                                    << ""
                                    << "dec"
                                    << "w32";
        QTest::newRow("F9 negates") << "5 F9"
                                    << "-5"
                                    << ""
                                    << "dec"
                                    << "w32";
        // FF fills the 8 bits, and a further 1 would make FF1, which needs 12. The digit is
        // refused and the number left as it was, neither cut nor wrapped.
        QTest::newRow("F4 8-bit: the third digit is refused") << "F4 F5 F F 1"
                                                              << "FF"
                                                              << ""
                                                              << "hex"
                                                              << "w8";
        QTest::newRow("F3 16-bit") << "F3 F5 F F F F 1"
                                   << "FFFF"
                                   << ""
                                   << "hex"
                                   << "w16";
        // F4 comes first so that F2 has something to change: 12345678 needs all 32 bits, and its
        // third digit would already be refused if the word were still 8 bits.
        QTest::newRow("F2 32-bit") << "F4 F2 F5 1 2 3 4 5 6 7 8"
                                   << "12345678"
                                   << ""
                                   << "hex"
                                   << "w32";
        // Nine F digits are 36 bits, one digit more than a 32-bit word can hold, so the row passes
        // only if F12 really widened the word.
        QTest::newRow("F12 64-bit") << "F12 F5 F F F F F F F F F"
                                    << "FFFFFFFFF"
                                    << ""
                                    << "hex"
                                    << "w64";
        // A letter typed in decimal, in either case, is dropped without ending the number, so 1
        // and 2 still join to 12.
        QTest::newRow("letters disabled in decimal") << "1 a B 2"
                                                     << "12"
                                                     << ""
                                                     << "dec"
                                                     << "w32";
        // Ctrl turns 2 into a window shortcut, the one that picks the programmer page, which is
        // already on screen. Nothing changes, and in particular the display does not become 42.
        QTest::newRow("Ctrl+2 is no key") << "4 Ctrl+2"
                                          << "4"
                                          << ""
                                          << "dec"
                                          << "w32";
    }

    void theKeyboardTypesTheProgrammerKeys() {
        QFETCH(QString, typed);
        QFETCH(QString, display);
        QFETCH(QString, expression);
        QFETCH(QString, base);
        QFETCH(QString, word);
        Type(window.get(), typed);
        QCOMPARE(PageName(), QStringLiteral("programmer"));
        // The window groups long numbers' digits (groupedDigitsFollowTheViewMenu); the page never does.
        QCOMPARE(Shown().remove(QLatin1Char(' ')), display);
        // The page's own text is compared as well as the label, so an error in either the
        // calculation or its drawing shows up.
        QCOMPARE(PageText(u"display"), display);
        QCOMPARE(PageText(u"expression"), expression);
        QCOMPARE(Checked({u"hex", u"dec", u"oct", u"bin"}), base);
        QCOMPARE(Checked({u"w8", u"w16", u"w32", u"w64"}), word);
    }

    // Bits, base rows and the display are views of one value, so a click on one of them must show
    // in the others. Bits 0 and 3 weigh 1 and 8, which gives 9 and binary 1001; clicking bit 3
    // again takes the 8 away.
    void clicksOnBitsAndBaseRows() {
        Click(u"bit0");
        Click(u"bit3");
        QCOMPARE(Shown(), QStringLiteral("9"));
        QVERIFY(Key(u"bit3")->isChecked());
        QCOMPARE(Key(u"bit3")->text(), QStringLiteral("1"));
        QCOMPARE(Key(u"bin")->text(), QStringLiteral("1001"));
        Click(u"bit3");
        QCOMPARE(Shown(), QStringLiteral("1"));
        QVERIFY(!Key(u"bit3")->isChecked());
        QCOMPARE(Key(u"bit3")->text(), QStringLiteral("0"));

        // The base rows show the value in every base; a click picks one.
        Type(window.get(), QStringLiteral("2 5 5"));
        QCOMPARE(Key(u"hex")->text(), QStringLiteral("FF"));
        QCOMPARE(Key(u"oct")->text(), QStringLiteral("377"));
        Click(u"hex");
        QCOMPARE(Checked({u"hex", u"dec", u"oct", u"bin"}), QStringLiteral("hex"));
        QCOMPARE(Shown(), QStringLiteral("FF"));
        QVERIFY(Key(u"A")->isEnabled());
        // Clicking the chosen base again leaves it chosen.
        Click(u"hex");
        QCOMPARE(Checked({u"hex", u"dec", u"oct", u"bin"}), QStringLiteral("hex"));

        // Bits above the word are unavailable until the word grows.
        QPushButton* bit40 = Key(u"bit40");
        QVERIFY(!bit40->isEnabled());
        // A disabled key must ignore the click, so the value stays FF. After w64 the same click
        // adds 2 to the power 40, hex 100 0000 0000, to FF and gives 100 0000 00FF. The earlier
        // value has to survive the change of word for that sum to hold.
        Click(u"bit40");
        QCOMPARE(Shown(), QStringLiteral("FF"));
        Click(u"w64");
        QVERIFY(bit40->isEnabled());
        Click(u"bit40");
        QCOMPARE(Shown(), QStringLiteral("100 0000 00FF"));
        QCOMPARE(Checked({u"w8", u"w16", u"w32", u"w64"}), QStringLiteral("w64"));
    }

    // Compares keys that should have equal widths at three window sizes: as opened, enlarged, and
    // at the minimum.
    void starColumnsShareTheRoomEvenly() {
        // Columns get whole pixels, so a width that does not divide evenly leaves some columns one
        // pixel wider than others. A difference of 1 therefore counts as equal.
        const auto same = [](int a, int b) { return std::abs(a - b) <= 1; };
        // The QVERIFY macros return from this lambda alone, so after a failure here the test still
        // goes on to the next size.
        const auto check = [&] {
            for (const auto id : {u"7", u"nand", u"ce", u"="}) {
                QVERIFY2(same(Key(id)->width(), Key(u"and")->width()),
                         qPrintable(QString::fromStdU16String(std::u16string(id))));
            }
            QVERIFY(same(Key(u"bit0")->width(), Key(u"bit63")->width()));
            QVERIFY(same(Key(u"w64")->width(), Key(u"w8")->width()));
            QVERIFY(same(Key(u"signed")->width(), Key(u"unsigned")->width()));
        };
        check();
        window->resize(window->width() + 200, window->height() + 100);
        QTRY_VERIFY(Key(u"and")->width() > Key(u"bit0")->width());
        check();
        window->resize(window->minimumSize());
        // The resize reaches the widgets through the event loop, so the new size is waited for
        // before the widths are measured again.
        QTRY_COMPARE(window->size(), window->minimumSize());
        check();
    }

    void keysPressedByAssistiveTechnologyActLikeClicks() {
        // A screen reader presses a key through its accessible action, not the mouse.
        const auto press = [this](std::u16string_view id, const QString& how) {
            // Goes through the accessibility interface of the button, so no mouse or key event is
            // involved. The action must be offered under its name before it is done. That holds
            // for the disabled F key below as well: it has to list the action, and doing it must
            // change nothing.
            QAccessibleActionInterface* action = QAccessible::queryAccessibleInterface(Key(id))->actionInterface();
            QVERIFY(action && action->actionNames().contains(how));
            action->doAction(how);
        };
        const auto checked = [this] { return Checked({u"w8", u"w16", u"w32", u"w64"}); };
        QCOMPARE(checked(), QStringLiteral("w32"));
        press(u"w8", QAccessibleActionInterface::pressAction());
        QCOMPARE(checked(), QStringLiteral("w8"));
        // The state that assistive technology reads is checked on both keys, the one switched off
        // and the one switched on, since an exclusive choice changes the two together.
        QVERIFY(!QAccessible::queryAccessibleInterface(Key(u"w32"))->state().checked);
        QVERIFY(QAccessible::queryAccessibleInterface(Key(u"w8"))->state().checked);
        // Toggling a chosen key again leaves it chosen, as a click does.
        press(u"w8", QAccessibleActionInterface::toggleAction());
        QCOMPARE(checked(), QStringLiteral("w8"));
        press(u"w16", QAccessibleActionInterface::toggleAction());
        QCOMPARE(checked(), QStringLiteral("w16"));
        // A key that is off in this radix stays off for assistive technology too.
        const QString before = Shown();
        QVERIFY(!Key(u"F")->isEnabled());
        // The page is in decimal here, where F is no digit. After hex is pressed the very same
        // action types F, which shows that the base was what held it back.
        press(u"F", QAccessibleActionInterface::pressAction());
        QCOMPARE(Shown(), before);
        press(u"hex", QAccessibleActionInterface::pressAction());
        press(u"F", QAccessibleActionInterface::pressAction());
        QCOMPARE(Shown(), QStringLiteral("F"));
        // The role tells the reader whether a key has a state: F only acts, so it is a plain
        // button, while hex can be on or off and reads as a check box.
        QCOMPARE(QAccessible::queryAccessibleInterface(Key(u"F"))->role(), QAccessible::Button);
        QCOMPARE(QAccessible::queryAccessibleInterface(Key(u"hex"))->role(), QAccessible::CheckBox);
        // A radix row reads as its value, a bit as its digit.
        const auto readText = [this](std::u16string_view id) {
            QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(Key(id))->textInterface();
            // The marker separates a key that has no text interface from one whose text is empty;
            // the two would look alike in a failure message otherwise.
            return text ? text->text(0, text->characterCount()) : QStringLiteral("(no text)");
        };
        // The value is still F, binary 1111, so bit 3 is the highest one set and bit 4 the first
        // that is clear.
        QCOMPARE(readText(u"hex"), QStringLiteral("F"));
        QCOMPARE(readText(u"bit3"), QStringLiteral("1"));
        QCOMPARE(readText(u"bit4"), QStringLiteral("0"));
    }

    void theFlagsAreIndicatorsThatLightUp() {
        // The flags are labels, not buttons, so Key would not find them. A lit flag is recognised
        // by its background role being the palette's highlight, which keeps the check independent
        // of actual colours.
        auto* carry = Element<QLabel>(u"carry");
        auto* overflow = Element<QLabel>(u"overflow");
        QVERIFY(carry && overflow);
        QCOMPARE(carry->accessibleName(), QStringLiteral("Carry flag"));
        QCOMPARE(carry->focusPolicy(), Qt::NoFocus);
        QVERIFY(carry->backgroundRole() != QPalette::Highlight);
        // In 8 bits, hex 81 is 1000 0001. Moved right by one it is 0100 0000, hex 40, with a 0
        // coming in at the top, so this shift does not copy the sign bit. The 1 that falls off the
        // low end lights carry, and overflow stays dark.
        Type(window.get(), QStringLiteral("F4 F5 8 1 > 1 Return"));
        QCOMPARE(Shown(), QStringLiteral("40"));
        QCOMPARE(carry->backgroundRole(), QPalette::Highlight);
        QVERIFY(overflow->backgroundRole() != QPalette::Highlight);
        // The state comes first, before the help the markup gives.
        const QString carryHelp =
            QStringLiteral("Carry (C): the carry or borrow out of the word, or the last bit shifted or rotated out");
        QCOMPARE(carry->accessibleDescription(), QStringLiteral("on. ") + carryHelp);
        // The tooltip holds the help alone, without the on or off that the accessible description
        // puts in front of it.
        QCOMPARE(carry->toolTip(), carryHelp);
        QVERIFY(overflow->accessibleDescription().startsWith(QStringLiteral("off. Overflow (V): ")));
        // Assistive technology reads a flag as a state that is checked or not, and cannot change it.
        QAccessibleInterface* carryReader = QAccessible::queryAccessibleInterface(carry);
        QCOMPARE(carryReader->role(), QAccessible::CheckBox);
        QCOMPARE(carryReader->text(QAccessible::Name), QStringLiteral("Carry flag"));
        QVERIFY(carryReader->state().checkable && carryReader->state().checked && carryReader->state().readOnly);
        QVERIFY(!QAccessible::queryAccessibleInterface(overflow)->state().checked);
        // A read-only state must offer nothing to do: either there is no action interface at all
        // or its list of actions is empty.
        QVERIFY(carryReader->actionInterface() == nullptr || carryReader->actionInterface()->actionNames().isEmpty());
        // An indicator takes no clicks.
        QTest::mouseClick(carry, Qt::LeftButton);
        QCOMPARE(carry->backgroundRole(), QPalette::Highlight);
        // Escape clears the flags along with the number, so the light left by the shift goes out.
        Type(window.get(), QStringLiteral("Escape"));
        QVERIFY(carry->backgroundRole() != QPalette::Highlight);
    }

    void pasteIsTakenOrRefusedWithANote() {
        // The prefix decides how the text is read, whatever base the page is in: the page is in
        // decimal, and 0x1F goes in as 16 + 15 = 31.
        QGuiApplication::clipboard()->setText(QStringLiteral("0x1F"));
        Type(window.get(), QStringLiteral("Ctrl+V"));
        QCOMPARE(Shown(), QStringLiteral("31"));
        QVERIFY(!window->Note()->isVisible());

        Type(window.get(), QStringLiteral("F4"));
        QGuiApplication::clipboard()->setText(QStringLiteral("0x100"));
        Type(window.get(), QStringLiteral("Ctrl+V"));
        // 0x100 is 256 and needs 9 bits. A refused paste leaves the number alone, so the 31 from
        // the first paste is still there.
        QCOMPARE(Shown(), QStringLiteral("31"));
        QVERIFY(window->Note()->isVisible());
        QCOMPARE(window->Note()->text(), QStringLiteral("Not pasted: too big for 8 bits"));
        // The note goes away by itself. The loop keeps handling events for up to four seconds,
        // which lets the window's own timing take it down.
        QTRY_VERIFY_WITH_TIMEOUT(!window->Note()->isVisible(), 4000);

        // A digit that does not fit says so too.
        Type(window.get(), QStringLiteral("1 2 8"));
        QCOMPARE(Shown(), QStringLiteral("12"));
        QCOMPARE(window->Note()->text(), QStringLiteral("Not taken: the number would not fit the word"));

        // The basic page presses the keys the text names, as the terminal does,
        // and nothing else: the line break is no equals.
        QGuiApplication::clipboard()->setText(QStringLiteral("12 \u00D7 3 =\n"));
        Type(window.get(), QStringLiteral("Ctrl+1 Ctrl+V"));
        QCOMPARE(Shown(), QStringLiteral("36"));
        // The q names no key and is passed over, but it does not stop the 7 after it from being
        // pressed. The 7 starts a new number instead of joining the 36 on display.
        QGuiApplication::clipboard()->setText(QStringLiteral("q7\n"));
        Type(window.get(), QStringLiteral("Ctrl+V"));
        QCOMPARE(Shown(), QStringLiteral("7"));
    }

    void aClickOnTheHistoryRecallsItsResult() {
        auto* history = Element<QListWidget>(u"history");
        QVERIFY(history);
        QCOMPARE(history->accessibleName(), QStringLiteral("History"));
        // Two sums are finished one after the other, and the newest is put on top, so 10 + 1 is
        // row 0 and 2 × 3 is row 1.
        Type(window.get(), QStringLiteral("2 * 3 = 1 0 + 1 ="));
        QCOMPARE(history->count(), 2);
        QCOMPARE(history->item(0)->text(), QStringLiteral("10 + 1 = 11"));
        QCOMPARE(history->item(1)->text(), QStringLiteral("2 \u00D7 3 = 6"));
        // The rectangle is in the viewport's coordinates, so the click goes to the viewport and
        // not to the list widget, whose own origin can differ by its frame.
        const QPoint older = history->visualItemRect(history->item(1)).center();
        QTest::mouseClick(history->viewport(), Qt::LeftButton, {}, older);
        QCOMPARE(Shown(), QStringLiteral("6"));
        // The recalled 6 acts as a left operand, and the new sum is recorded with it. Recalling
        // does not reorder or remove the older entries.
        Type(window.get(), QStringLiteral("+ 1 ="));
        QCOMPARE(history->count(), 3);
        QCOMPARE(history->item(0)->text(), QStringLiteral("6 + 1 = 7"));
        // The window keeps the focus, so typing still reaches the page.
        Type(window.get(), QStringLiteral("Escape 4"));
        QCOMPARE(Shown(), QStringLiteral("4"));
        QCOMPARE(history->count(), 3);
    }

    void theHistoryIsReachableFromTheKeyboard() {
        auto* history = Element<QListWidget>(u"history");
        QVERIFY(history);
        Type(window.get(), QStringLiteral("2 * 3 = 1 0 + 1 ="));
        // Tab lands on the newest entry; the arrows move to older ones.
        history->setFocus(Qt::TabFocusReason);
        QCOMPARE(history->currentRow(), 0);
        QTest::keyClick(history, Qt::Key_Down);
        QTest::keyClick(history, Qt::Key_Return);
        QCOMPARE(Shown(), QStringLiteral("6"));
        // Recalling is not equals: nothing new is recorded.
        QCOMPARE(history->count(), 2);
        // Keys the list does not use reach the page, even digits the list could search by.
        QTest::keyClicks(history, QStringLiteral("+1"));
        QCOMPARE(Shown(), QStringLiteral("1"));
        QTest::keyClick(history, Qt::Key_Up);
        // Space recalls as Return does. The 11 of row 0 replaces the 1 as the right operand, and
        // as no equals follows, no third entry appears.
        QTest::keyClick(history, Qt::Key_Space);
        QCOMPARE(Shown(), QStringLiteral("11"));
        QTest::keyClick(history, Qt::Key_Escape);
        QCOMPARE(Shown(), QStringLiteral("0"));
        QCOMPARE(history->count(), 2);
    }

    void ctrlHMovesTheKeyboardToTheHistoryAndEscapeGivesItBack() {
        auto* history = Element<QListWidget>(u"history");
        QVERIFY(history);
        // Leaves two entries, so that the arrows have somewhere to move.
        Type(window.get(), QStringLiteral("2 * 3 = 1 0 + 1 ="));
        // A click recalls but marks nothing: the keyboard is not on the list.
        QTest::mouseClick(history->viewport(), Qt::LeftButton, {}, history->visualItemRect(history->item(1)).center());
        // Marking shows where the keyboard is, so a mouse click, which leaves the focus with the
        // window, must not leave a row looking selected.
        QVERIFY(history->selectedItems().isEmpty());

        QTest::keyClick(window.get(), Qt::Key_H, Qt::ControlModifier);
        QCOMPARE(QApplication::focusWidget(), history);
        // The entry the keyboard is on is marked, and follows the arrows.
        QCOMPARE(history->selectedItems(), QList<QListWidgetItem*>{history->currentItem()});
        // Home settles the starting row, whichever entry Ctrl+H landed on after the click above,
        // so that Down surely leads to row 1.
        QTest::keyClick(history, Qt::Key_Home);
        QTest::keyClick(history, Qt::Key_Down);
        QCOMPARE(history->selectedItems(), QList<QListWidgetItem*>{history->item(1)});
        QTest::keyClick(history, Qt::Key_Return);
        QCOMPARE(Shown(), QStringLiteral("6"));

        // Handing back the focus also removes the mark, and the 7 typed next goes straight to the
        // window.
        QTest::keyClick(history, Qt::Key_Escape);
        QCOMPARE(QApplication::focusWidget(), window.get());
        QVERIFY(history->selectedItems().isEmpty());
        Type(window.get(), QStringLiteral("7"));
        QCOMPARE(Shown(), QStringLiteral("7"));

        // The help lists it by the list's name; a page with no list has no such shortcut.
        QStringList rows;
        // All rows are gathered first so that a failure can print the whole list, not just say
        // that one row was not found.
        for (const auto& row : window->Shortcuts()) rows += row.keys + QStringLiteral(" | ") + row.action;
        QVERIFY2(rows.contains(QStringLiteral("Ctrl+H | Go to History")), qPrintable(rows.join(u'\n')));
        Type(window.get(), QStringLiteral("Ctrl+1"));
        // The focus is remembered after the change of page, since that change could move it. On
        // the basic page Ctrl+H must then leave it exactly there.
        QWidget* before = QApplication::focusWidget();
        QTest::keyClick(window.get(), Qt::Key_H, Qt::ControlModifier);
        QCOMPARE(QApplication::focusWidget(), before);
        for (const auto& row : window->Shortcuts()) QVERIFY(!row.keys.contains(QStringLiteral("Ctrl+H")));
    }

    // The window's own menus, by their text, with the Edit menu's state brought up to date as opening it does.
    QMenu* Menu(const QString& text) const {
        for (QAction* menu : window->menuBar()->actions()) {
            if (menu->text() == text) return menu->menu();
        }
        return nullptr;
    }
    // Lookups can be chained, because a null menu gives a null action and one check on the result
    // covers both steps. It sits among the slots, but Qt Test runs only slots that take no
    // arguments and return void, so it is never run as a test.
    QAction* MenuAction(QMenu* menu, const QString& text) const {
        if (!menu) return nullptr;
        emit menu->aboutToShow();
        for (QAction* action : menu->actions()) {
            if (action->text() == text) return action;
        }
        return nullptr;
    }
    // The caption a base row shows in full, before it is fitted to the key.
    QString Caption(std::u16string_view id) const {
        auto* key = dynamic_cast<bexaro::hosts::window::KeyButton*>(Key(id));
        return key ? key->Caption() : QString();
    }

    void groupedDigitsFollowTheViewMenu() {
        auto* history = Element<QListWidget>(u"history");
        // FFFFF + 1 is hex 100000, which is 2 to the power 20: 1048576 in decimal, 4000000 in
        // octal, and a 1 with twenty zeros in binary. The groups are counted from the right, by
        // four in hex and binary and by three in decimal and octal, so the leftmost group may be
        // short.
        Type(window.get(), QStringLiteral("F5 F F F F F + 1 Return"));
        QCOMPARE(Shown(), QStringLiteral("10 0000"));
        QCOMPARE(Caption(u"hex"), QStringLiteral("10 0000"));
        QCOMPARE(Caption(u"dec"), QStringLiteral("1 048 576"));
        QCOMPARE(Caption(u"oct"), QStringLiteral("4 000 000"));
        QCOMPARE(Caption(u"bin"), QStringLiteral("1 0000 0000 0000 0000 0000"));
        QCOMPARE(history->item(0)->text(), QStringLiteral("F FFFF + 1 = 10 0000"));
        // Assistive technology reads the number, not its drawing.
        QAccessibleInterface* row = QAccessible::queryAccessibleInterface(Key(u"dec"));
        QVERIFY(row && row->textInterface());
        QCOMPARE(row->textInterface()->text(0, row->textInterface()->characterCount()), QStringLiteral("1048576"));
        // The page's own texts, and so copies, are never grouped.
        QCOMPARE(PageText(u"display"), QStringLiteral("100000"));
        Type(window.get(), QStringLiteral("Ctrl+C"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("100000"));

        QAction* group = MenuAction(Menu(QStringLiteral("&View")), QStringLiteral("&Group digits"));
        QVERIFY(group && group->isCheckable() && group->isChecked());
        QCOMPARE(group->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_G));
        // Turning grouping off must redraw what is already on screen: the display, the base rows,
        // and a history entry recorded while grouping was on. The choice is also stored under the
        // window's name, which DigitGroupingWanted reads back.
        group->trigger();
        QCOMPARE(Shown(), QStringLiteral("100000"));
        QCOMPARE(Caption(u"bin"), QStringLiteral("100000000000000000000"));
        QCOMPARE(history->item(0)->text(), QStringLiteral("FFFFF + 1 = 100000"));
        QVERIFY(!bexaro::platform::DigitGroupingWanted(u"Window"));
        // Ctrl+G groups them again, and new texts follow.
        Type(window.get(), QStringLiteral("Ctrl+G"));
        QVERIFY(group->isChecked());
        QVERIFY(bexaro::platform::DigitGroupingWanted(u"Window"));
        Type(window.get(), QStringLiteral("F6 1 2 3 4 5"));
        QCOMPARE(Shown(), QStringLiteral("12 345"));
    }

    void sixtyFourBitsInBinaryShowWhole() {
        // Negating 1 in a 64-bit word sets all 64 bits, the longest text the binary row can have.
        Type(window.get(), QStringLiteral("F12 1 F9"));
        const QString bits = Key(u"bin")->text();
        QVERIFY2(!bits.contains(QChar(0x2026)), qPrintable(bits));
        // How the row is broken up depends on its width, so spaces and a possible line break are
        // removed before the ones are counted. The copy is needed because bits is const and remove
        // changes the string it is called on.
        QCOMPARE(QString(bits).remove(QLatin1Char('\n')).remove(QLatin1Char(' ')), QString(64, QLatin1Char('1')));
        QVERIFY(bits.contains(QLatin1String("1111 1111")));
        // Where the row is too narrow for them (a larger font: the desktop's
        // scaling), the bits take two lines of 32 rather than lose any.
        QPushButton* row = Key(u"bin");
        QFont larger = row->font();
        larger.setPointSizeF(larger.pointSizeF() * 1.6);
        row->setFont(larger);
        // Fitting the text to the new font happens after events are handled, so the line break is
        // waited for. Each line then holds eight groups of four bits.
        QTRY_VERIFY2(row->text().contains(QLatin1Char('\n')), qPrintable(row->text()));
        const QStringList lines = row->text().split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0], QStringLiteral("1111 1111 1111 1111 1111 1111 1111 1111"));
        QCOMPARE(lines[1], lines[0]);
        // Having two lines in the text is not enough: the row must also grow tall enough to draw
        // them both.
        QTRY_VERIFY(row->height() >= 2 * row->fontMetrics().height());
    }

    void copyAsPutsThePagesTextsOnTheClipboard_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("copied");
        // In 8 bits -1 has all bits set, so its hex text is 0xFF. Hex shows the bits of the word
        // and no minus sign, and the word's width limits the digits to two.
        QTest::newRow("hex") << "F4 1 F9"
                             << "Hex (0x…)"
                             << "0xFF";
        // Leading zeros are left out, even though the word has 8 bits.
        QTest::newRow("binary") << "F4 5"
                                << "Binary (0b…)"
                                << "0b101";
        QTest::newRow("octal") << "F4 8"
                               << "Octal (0o…)"
                               << "0o10";
        // One line for each base, in the order hex, decimal, octal, binary. Only the decimal line
        // has a sign and no prefix; 0o377 and 0b11111111 are the same eight ones.
        QTest::newRow("all four") << "F4 1 F9"
                                  << "All four bases"
                                  << "0xFF\n-1\n0o377\n0b11111111";
    }

    void copyAsPutsThePagesTextsOnTheClipboard() {
        QFETCH(QString, typed);
        QFETCH(QString, label);
        QFETCH(QString, copied);
        Type(window.get(), typed);
        QMenu* copyAs = nullptr;
        QMenu* edit = Menu(QStringLiteral("&Edit"));
        // Copy as is an entry that carries a submenu. Finding it through MenuAction announces the
        // Edit menu's opening first, so whether the submenu is enabled has been decided by the
        // time it is checked.
        if (QAction* item = MenuAction(edit, QStringLiteral("Copy &as"))) copyAs = item->menu();
        QVERIFY(copyAs && copyAs->isEnabled());
        QCOMPARE(copyAs->actions().size(), 4);
        QAction* format = MenuAction(copyAs, label);
        QVERIFY(format);
        format->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), copied);
        QCOMPARE(window->Note()->text(), QStringLiteral("Copied"));
        // Edit → Copy stays the display.
        Type(window.get(), QStringLiteral("Ctrl+C"));
        QCOMPARE(QGuiApplication::clipboard()->text(), PageText(u"display"));
    }

    void copyAsHasNothingToOfferOverAnError() {
        // Dividing by zero puts an error on the display in place of a number, so there is no value
        // to write in any base.
        Type(window.get(), QStringLiteral("1 / 0 ="));
        QAction* item = MenuAction(Menu(QStringLiteral("&Edit")), QStringLiteral("Copy &as"));
        QVERIFY(item && item->menu());
        QVERIFY(!item->menu()->isEnabled());
        // The call itself must report failure too, so the refusal does not rest only on the menu
        // being greyed out.
        QVERIFY(!window->CopyAs(u"x"));
    }

    void aBaseRowsMenuCopiesItsNumber_data() {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("copied");
        // All rows use the same value, -1 in 16 bits, set at the start of the test. Its sixteen
        // ones read as FFFF, as 177777 in octal, and as -1 in decimal.
        QTest::newRow("hex with prefix") << "hex"
                                         << "Copy &with prefix"
                                         << "0xFFFF";
        QTest::newRow("hex plain") << "hex"
                                   << "&Copy"
                                   << "FFFF";
        QTest::newRow("bin with prefix") << "bin"
                                         << "Copy &with prefix"
                                         << "0b1111111111111111";
        QTest::newRow("oct plain") << "oct"
                                   << "&Copy"
                                   << "177777";
        QTest::newRow("dec plain") << "dec"
                                   << "&Copy"
                                   << "-1";
    }

    void aBaseRowsMenuCopiesItsNumber() {
        QFETCH(QString, row);
        QFETCH(QString, item);
        QFETCH(QString, copied);
        Type(window.get(), QStringLiteral("F3 1 F9"));
        QPushButton* key = Key(row.toStdU16String());
        QStringList offered;
        // This is queued before the menu is opened because the test reads offered straight after
        // the emit: the menu has to be handled while the emit is still under way. The lambda holds
        // references to local variables, so it must run before the function returns.
        QTimer::singleShot(0, this, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            // With no popup open, offered stays empty and the check after the emit reports the
            // failure.
            if (!menu) return;
            for (QAction* action : menu->actions()) {
                offered += action->text();
                if (action->text() == item) action->trigger();
            }
            // Triggering an action from code does not close its menu, so it is closed here, which
            // lets the emit return.
            menu->close();
        });
        // Emits the signal a right click would lead to, at a point inside the key, so the test
        // does not depend on how the platform asks for a context menu.
        emit key->customContextMenuRequested(QPoint(4, 4));
        QVERIFY2(offered.contains(item), qPrintable(offered.join(QLatin1Char(','))));
        // Decimal has no prefix to offer.
        QCOMPARE(offered.size(), row == QLatin1String("dec") ? 1 : 2);
        QCOMPARE(QGuiApplication::clipboard()->text(), copied);
    }

    void clearHistoryEmptiesTheListAndIsOffItsEmpty() {
        auto* history = Element<QListWidget>(u"history");
        QMenu* edit = Menu(QStringLiteral("&Edit"));
        QAction* clear = MenuAction(edit, QStringLiteral("Clear &history"));
        // The action is kept and triggered later, while each question about its state goes through
        // MenuAction again so that the menu can refresh it. Qt ignores trigger on a disabled
        // action, so the refresh after the two sums comes before the trigger.
        QVERIFY(clear);
        QVERIFY(!clear->isEnabled());
        Type(window.get(), QStringLiteral("2 * 3 = 1 0 + 1 ="));
        QCOMPARE(history->count(), 2);
        QVERIFY(MenuAction(edit, QStringLiteral("Clear &history"))->isEnabled());
        clear->trigger();
        QCOMPARE(history->count(), 0);
        // Only the list is emptied; the last result stays on the display.
        QCOMPARE(Shown(), QStringLiteral("11"));
        QVERIFY(!MenuAction(edit, QStringLiteral("Clear &history"))->isEnabled());
        // The basic page has no history to clear.
        Type(window.get(), QStringLiteral("Ctrl+1"));
        QVERIFY(!MenuAction(edit, QStringLiteral("Clear &history"))->isEnabled());
    }

    void aNarrowedValueIsNoted() {
        // 300 is hex 12C and does not fit 8 bits. The change of word is carried out all the same,
        // and the note tells that the value was cut.
        Type(window.get(), QStringLiteral("F3 3 0 0 F4"));
        QVERIFY(window->Note()->isVisible());
        QCOMPARE(window->Note()->text(), QStringLiteral("Value narrowed to 8 bits"));
        auto* history = Element<QListWidget>(u"history");
        // The sum is made in 16 bits, so the entry holds 301, hex 12D. F4 then cuts the display
        // before the recall, and the recall cuts the entry again: the low byte 2D is 45. The two
        // cases have different notes, so the second check cannot pass on the first note.
        Type(window.get(), QStringLiteral("F2 F3 3 0 0 + 1 = F4"));
        QCOMPARE(history->count(), 1);
        QTest::mouseClick(history->viewport(), Qt::LeftButton, {}, history->visualItemRect(history->item(0)).center());
        QCOMPARE(window->Note()->text(), QStringLiteral("Recalled value narrowed to 8 bits"));
        QCOMPARE(Shown(), QStringLiteral("45"));
        // An entry keeps its own word: in 32 bits again it recalls whole, and
        // recalled in 8 bits the note names the word that cut it.
        Type(window.get(), QStringLiteral("F2 Escape 2 0 0 + 5 5 = F4 F2 Escape"));
        // Looks up row 0 on every call, so it always clicks the entry that is newest at that
        // moment.
        const auto recallNewest = [&] {
            QTest::mouseClick(history->viewport(), Qt::LeftButton, {},
                              history->visualItemRect(history->item(0)).center());
        };
        recallNewest();
        // The word went from 32 bits to 8 and back after this sum was recorded. A whole 255 shows
        // that the entry was not cut along with the display.
        QCOMPARE(Shown(), QStringLiteral("255"));
        QVERIFY(window->Note()->text() != QStringLiteral("Recalled value narrowed to 32 bits"));
        QCOMPARE(history->item(0)->text(), QStringLiteral("200 + 55 = 255"));
        Type(window.get(), QStringLiteral("F4"));
        recallNewest();
        // 255 in 8 bits is eight ones, which read as -1 when signed.
        QCOMPARE(Shown(), QStringLiteral("-1"));
        QCOMPARE(window->Note()->text(), QStringLiteral("Recalled value narrowed to 8 bits"));
    }

    void aNoteTakesItsOwnLineAndCoversNoKey() {
        const auto keys = window->CurrentView()->findChildren<QPushButton*>();
        QVERIFY(!keys.isEmpty());
        QList<QRect> before;
        // Places are taken in the window's coordinates, because the keys may have different
        // parents, and before anything is typed, so the rectangles are those of the page without a
        // note.
        for (const QPushButton* key : keys) before += QRect(key->mapTo(window.get(), QPoint()), key->size());

        Type(window.get(), QStringLiteral("F4"));
        QGuiApplication::clipboard()->setText(QStringLiteral("0x100"));
        Type(window.get(), QStringLiteral("Ctrl+V"));
        QVERIFY(window->Note()->isVisible());
        const QRect note(window->Note()->mapTo(window.get(), QPoint()), window->Note()->size());
        QVERIFY(window->rect().contains(note));
        for (qsizetype i = 0; i < keys.size(); ++i) {
            const QRect key(keys[i]->mapTo(window.get(), QPoint()), keys[i]->size());
            // A hidden key cannot be covered, so it is left out of the overlap check, but its
            // place is still compared below with the others.
            QVERIFY2(!keys[i]->isVisible() || !note.intersects(key), qPrintable(keys[i]->accessibleName()));
            // Showing the note moved no key.
            QVERIFY2(key == before[i], qPrintable(keys[i]->accessibleName()));
        }
    }

    // The size and place of each page's window outlive the window, in the
    // application's LocalState, which a run in front of a person saves.
    void eachPagesWindowComesBackWhereAndAsLargeAsItWasLeft() {
        window->resize(window->width() + 30, window->height() + 20);  // within the offscreen 800x600
        window->move(40, 30);
        const QSize programmerSize = window->size();
        const QPoint programmerPlace = window->pos();
        Type(window.get(), QStringLiteral("Ctrl+1"));
        window->resize(window->width() + 30, window->height() + 50);
        const QSize basicSize = window->size();
        // The basic page was on screen when the window closed, so the reopened window must start
        // there, at the basic page's size. Ctrl+2 then shows that the programmer page's size was
        // kept apart from it.
        QVERIFY(Reopen());
        QCOMPARE(PageName(), QStringLiteral("basic"));
        QCOMPARE(window->size(), basicSize);
        Type(window.get(), QStringLiteral("Ctrl+2"));
        QCOMPARE(window->size(), programmerSize);
        window.reset();

        // The window is destroyed before the page is changed, so the size and place checked next
        // come from opening a window and not from switching pages in a live one.
        QVERIFY(application->Dispatch([&] { application->ShowPage(u"programmer"); }));
        QVERIFY(Reopen());
        QCOMPARE(window->size(), programmerSize);
        QCOMPARE(window->pos(), programmerPlace);
        const auto& state =
            bexaro::platform::ApplicationData::Current()->LocalState()->CreateContainer(u"Window")->Values();
        // The default of 0 cannot equal a real size, so a value that was never stored fails the
        // comparison.
        QCOMPARE(state.Lookup<int>(u"programmer.Width", 0), programmerSize.width());
        QCOMPARE(state.Lookup<int>(u"basic.Height", 0), basicSize.height());
    }

    void switchingPagesKeepsEachPagesStateAndSize() {
        const QSize programmerSize = window->size();
        // Leaves the programmer page in the middle of a sum, AB + 1 with no equals, so that there
        // is a display, an expression and a base to lose.
        Type(window.get(), QStringLiteral("F5 A B + 1"));
        Type(window.get(), QStringLiteral("Ctrl+1"));
        QCOMPARE(PageName(), QStringLiteral("basic"));
        QCOMPARE(Shown(), QStringLiteral("0"));
        QVERIFY(window->width() < programmerSize.width());
        // The minimum must shrink too; if the programmer page's minimum still applied, the window
        // could not be made as narrow as the basic page allows.
        QVERIFY(window->minimumWidth() < programmerSize.width());
        Type(window.get(), QStringLiteral("1 2"));
        window->resize(window->width() + 40, window->height() + 30);
        const QSize basicSize = window->size();
        Type(window.get(), QStringLiteral("Ctrl+C"));
        // Copy takes the text of the page on screen, here the 12 of the basic page and after the
        // switch back the programmer page's 1.
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("12"));

        Type(window.get(), QStringLiteral("Ctrl+2"));
        QCOMPARE(PageName(), QStringLiteral("programmer"));
        QCOMPARE(Shown(), QStringLiteral("1"));
        QCOMPARE(PageText(u"expression"), QStringLiteral("AB +"));
        QCOMPARE(window->size(), programmerSize);
        Type(window.get(), QStringLiteral("Ctrl+C"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("1"));
        // The open sum is finished after the round trip: AB + 1 is AC in hex. A page that had lost
        // its operand or its base would give something else.
        Type(window.get(), QStringLiteral("="));
        QCOMPARE(Shown(), QStringLiteral("AC"));

        Type(window.get(), QStringLiteral("Alt+1"));
        QCOMPARE(PageName(), QStringLiteral("basic"));
        QCOMPARE(window->size(), basicSize);
        // The basic page still holds its 12, so this gives 15.
        Type(window.get(), QStringLiteral("+ 3 ="));
        QCOMPARE(Shown(), QStringLiteral("15"));
        Type(window.get(), QStringLiteral("Alt+2"));
        QCOMPARE(Shown(), QStringLiteral("AC"));
        // Each page's widgets were built once.
        QCOMPARE(window->findChild<QStackedWidget*>()->count(), 2);
    }

    void theViewMenuShowsAndPicksThePage() {
        QMenu* view = nullptr;
        for (QAction* menu : window->menuBar()->actions()) {
            if (menu->text() == QLatin1String("&View")) view = menu->menu();
        }
        QVERIFY(view);
        // The pages, then what the page on screen can put away, then the window's own choices.
        const auto shownItems = [view] {
            QStringList texts;
            for (const QAction* action : view->actions()) {
                if (!action->isSeparator() && action->isVisible()) texts += action->text();
            }
            return texts;
        };
        QCOMPARE(shownItems(), (QStringList{QStringLiteral("Page &1: basic"), QStringLiteral("Page &2: programmer"),
                                            QStringLiteral("Page &3: float"), QStringLiteral("&Group digits"),
                                            QStringLiteral("Bits"), QStringLiteral("Keep on &top")}));
        QAction* basic = view->actions().at(0);
        QAction* programmer = view->actions().at(1);
        QCOMPARE(basic->text(), QStringLiteral("Page &1: basic"));
        QCOMPARE(programmer->text(), QStringLiteral("Page &2: programmer"));
        QVERIFY(programmer->isChecked() && !basic->isChecked());
        // The same two actions are checked after a change from the menu and after one from the
        // keyboard, so the marks follow the page however it was picked.
        basic->trigger();
        QCOMPARE(PageName(), QStringLiteral("basic"));
        QVERIFY(basic->isChecked() && !programmer->isChecked());
        QCOMPARE(shownItems(), (QStringList{QStringLiteral("Page &1: basic"), QStringLiteral("Page &2: programmer"),
                                            QStringLiteral("Page &3: float"), QStringLiteral("&Group digits"),
                                            QStringLiteral("Keep on &top")}));
        Type(window.get(), QStringLiteral("Ctrl+2"));
        QVERIFY(programmer->isChecked() && !basic->isChecked());
    }

    void thePageTabsShowAndPickThePage() {
        // The tabs sit in the corner of the menu bar, so they share its width with the menus, and
        // the resizing below depends on that.
        auto* tabs = qobject_cast<QTabBar*>(window->menuBar()->cornerWidget(Qt::TopRightCorner));
        QVERIFY(tabs);
        QCOMPARE(tabs->count(), 3);
        QCOMPARE(tabs->tabText(0), QStringLiteral("basic"));
        QCOMPARE(tabs->tabText(2), QStringLiteral("float"));
        QCOMPARE(tabs->currentIndex(), 1);
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
        QCOMPARE(PageName(), QStringLiteral("float"));
        Type(window.get(), QStringLiteral("Ctrl+1"));
        QCOMPARE(PageName(), QStringLiteral("basic"));
        // The page was changed by a shortcut and not by the tabs, so this shows that the tabs
        // follow the page as well as pick it.
        QCOMPARE(tabs->currentIndex(), 0);
        // Where the menus need the room, the tabs give it up, and take it back.
        window->resize(window->minimumSize());
        QTRY_VERIFY(!tabs->isVisible());
        window->resize(800, window->height());
        QTRY_VERIFY(tabs->isVisible());
        // With room for both and a little to spare, both show: the float page's window as it
        // opens is such a window.
        const QList<QAction*> menus = window->menuBar()->actions();
        // QRect::right() is the last column inside the rectangle, one less than its end, so 1 is
        // added to get the width the menus take. The first such width is reached from a wide
        // window, the second from the minimum, because the same room must show the tabs whichever
        // way it was reached.
        const int menusEnd = window->menuBar()->actionGeometry(menus.last()).right() + 1;
        window->resize(std::max(window->minimumWidth(), menusEnd + tabs->sizeHint().width() + 40), window->height());
        // The tabs are still visible from the wider window, so the next check could pass before
        // anything was laid out again. Waiting for the menu bar to take the new width rules that
        // out.
        QTRY_COMPARE(window->menuBar()->width(), window->width());
        QTRY_VERIFY(tabs->isVisible());
        window->resize(window->minimumSize());
        QTRY_VERIFY(!tabs->isVisible());
        window->resize(std::max(window->minimumWidth(), menusEnd + tabs->sizeHint().width() + 40), window->height());
        QTRY_VERIFY(tabs->isVisible());
    }

    void theShortcutListComesFromTheDeclarations() {
        // An action that is not listed comes back as a row whose keys are "(none)", so its absence
        // can be checked with an ordinary comparison and shows clearly in a failure. It has the
        // same type as a real row, which the lambda's deduced return type requires.
        const auto rowFor = [this](const QString& action) {
            for (const auto& row : window->Shortcuts()) {
                if (row.action == action) return row;
            }
            return bexaro::hosts::window::ShortcutRow{QStringLiteral("(none)"), action, {}};
        };
        const auto keysFor = [&](const QString& action) { return rowFor(action).keys; };
        // Key names can differ between platforms, so the expected text for these keys is made by
        // Qt in the same native form and not written out.
        const auto native = [](QKeyCombination key) { return QKeySequence(key).toString(QKeySequence::NativeText); };
        // First, the keys typed by the character on them.
        const auto first = window->Shortcuts().front();
        QCOMPARE(first.keys, QStringLiteral("0\u20139, A\u2013F, *, +, -, /, ="));
        QCOMPARE(first.action, QStringLiteral("The key with that character"));
        QCOMPARE(keysFor(QStringLiteral("Octal")), QStringLiteral("F7"));
        QCOMPARE(rowFor(QStringLiteral("Octal")).help, QStringLiteral("Show and type numbers in octal"));
        QCOMPARE(keysFor(QStringLiteral("Clear entry")), native(Qt::Key_Delete));
        QCOMPARE(keysFor(QStringLiteral("Shift right")), QStringLiteral(">"));
        QCOMPARE(keysFor(QStringLiteral("8-bit word")), QStringLiteral("F4"));
        // A row without help has an empty text and not a copy of the action's name. The tooltip of
        // w8 checked below falls back to the name and its key for the same reason.
        QCOMPARE(rowFor(QStringLiteral("8-bit word")).help, QString());
        QCOMPARE(keysFor(QStringLiteral("Equals")),
                 QStringLiteral("=, ") + native(Qt::Key_Return) + QStringLiteral(", ") + native(Qt::Key_Enter));
        QCOMPARE(keysFor(QStringLiteral("Multiply")), QStringLiteral("*, \u00D7"));
        // Keys the keyboard presses only by their character have no row of their own.
        QCOMPARE(keysFor(QStringLiteral("Add")), QStringLiteral("(none)"));
        QCOMPARE(keysFor(QStringLiteral("Not and")), QStringLiteral("(none)"));
        QCOMPARE(keysFor(QStringLiteral("Page 1: basic")), QStringLiteral("Ctrl+1, Alt+1"));
        QCOMPARE(keysFor(QStringLiteral("Quit")), QStringLiteral("Ctrl+Q"));
        QVERIFY(keysFor(QStringLiteral("Paste")).contains(QStringLiteral("Ctrl+V")));
        // A key with help shows it, and a key without it names its keyboard keys.
        QCOMPARE(Key(u"oct")->toolTip(), QStringLiteral("Show and type numbers in octal"));
        QCOMPARE(Key(u"oct")->accessibleDescription(), QStringLiteral("Show and type numbers in octal"));
        QCOMPARE(Key(u"and")->toolTip(), QStringLiteral("Bitwise AND: a bit is 1 where both operands have a 1"));
        QCOMPARE(Key(u"w8")->toolTip(), QStringLiteral("8-bit word (F4)"));
        // The 7 has neither help nor a keyboard key beyond its own character, so there is nothing
        // for a tooltip to add.
        QCOMPARE(Key(u"7")->toolTip(), QString());

        // The help shows that list.
        QAction* help = nullptr;
        for (QAction* menu : window->menuBar()->actions()) {
            if (menu->text() == QLatin1String("&Help")) help = menu;
        }
        QVERIFY(help);
        // The first Help entry opens the list and the second, used at the end, the About box. Both
        // must return at once instead of waiting to be closed, since the test goes on to look at
        // the open window.
        help->menu()->actions().at(0)->trigger();
        auto* table = window->findChild<QTableWidget*>();
        QVERIFY(table && QTest::qWaitForWindowExposed(table->window()));
        // QCOMPARE needs both sides to have the same type, hence the cast of Qt's int row count.
        QCOMPARE(static_cast<std::size_t>(table->rowCount()), window->Shortcuts().size());
        QCOMPARE(table->columnCount(), 3);
        QCOMPARE(table->item(0, 1)->text(), window->Shortcuts().front().action);
        table->window()->close();

        // The basic page lists its own keys: Delete clears, and there is no octal.
        Type(window.get(), QStringLiteral("Ctrl+1"));
        // Delete meant Clear entry on the programmer page and means Clear here, so the list has to
        // be made again for each page.
        QCOMPARE(keysFor(QStringLiteral("Clear")), native(Qt::Key_Escape) + QStringLiteral(", ") +
                                                       native(Qt::Key_Delete) + QStringLiteral(", ") +
                                                       native(Qt::Key_Clear));
        QCOMPARE(keysFor(QStringLiteral("Octal")), QStringLiteral("(none)"));
        QCOMPARE(window->Shortcuts().front().keys, QStringLiteral("0\u20139, A\u2013F, *, +, -, /, ="));

        help->menu()->actions().at(1)->trigger();
        auto* about = window->findChild<QMessageBox*>();
        QVERIFY(about && about->isVisible());
        QVERIFY(about->text().contains(QStringLiteral(BEXARO_VERSION)));
        QVERIFY(about->text().contains(QStringLiteral("MIT licence")));
        about->close();
    }

    void aLongShortcutListFitsTheScreenAndScrolls() {
        // Ten times the rows the offscreen screen could show at once.
        std::vector<bexaro::hosts::window::ShortcutRow> rows;
        for (int copy = 0; copy < 10; ++copy) {
            for (auto& row : window->Shortcuts()) rows.push_back(std::move(row));
        }
        // The pointer deletes the dialog when the test function ends, before cleanup destroys the
        // window the dialog was made for.
        std::unique_ptr<QDialog> dialog(
            bexaro::hosts::window::MakeShortcutDialog(window.get(), QStringLiteral("Keys"), rows));
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        const QSize room = dialog->screen()->availableGeometry().size();
        QVERIFY(dialog->width() <= room.width() && dialog->height() <= room.height());
        auto* table = dialog->findChild<QTableWidget*>();
        // A maximum above 0 means that rows lie beyond the visible part. Without that, the check
        // on the last row would pass without any scrolling.
        QVERIFY(table->verticalScrollBar()->maximum() > 0);
        // The help is cut short rather than scrolled sideways; its tooltip has it whole.
        QCOMPARE(table->horizontalScrollBar()->maximum(), 0);
        table->scrollToBottom();
        const int last = table->rowCount() - 1;
        // The whole rectangle has to lie inside the viewport, so a last row that is cut off at the
        // bottom edge fails.
        QVERIFY(table->viewport()->rect().contains(table->visualItemRect(table->item(last, 0))));
    }

    void everyElementWithANameHasItForAssistiveTechnology() {
        for (const char* page : {"programmer", "basic"}) {
            // The programmer page is already open from init, so the first round types nothing and
            // only the second switches.
            Type(window.get(), QLatin1String(page) == QLatin1String("basic") ? QStringLiteral("Ctrl+1") : QString());
            int named = 0;
            // The function calls itself to walk down the element tree, which is why it has a named
            // std::function type that the lambda can capture. Elements without a name are not
            // checked, but their children still are.
            std::function<void(const bexaro::platform::FrameworkElement&)> visit =
                [&](const bexaro::platform::FrameworkElement& element) {
                    for (const auto& child : element.Children()) {
                        if (!child->AutomationName().empty()) {
                            QWidget* widget = window->CurrentView()->WidgetFor(*child);
                            QVERIFY(widget);
                            QCOMPARE(widget->accessibleName(), QString::fromStdU16String(child->AutomationName()));
                            ++named;
                        }
                        visit(*child);
                    }
                };
            visit(*window->CurrentView()->Keys().Page());
            // Guards against an empty walk: if no element had a name, every comparison above would
            // be skipped and the test would pass without checking anything.
            QVERIFY(named > 20);
        }
    }

    void keysFollowADarkPalette() {
        const QPalette before = QApplication::palette();
        // The style is remembered by name and not by pointer, because setStyle deletes the style
        // it replaces.
        const QString styleBefore = QApplication::style()->name();
        // Fusion draws its controls from the palette on every platform, while a native style may
        // use the desktop's own colours.
        QStyle* style = QStyleFactory::create(QStringLiteral("Fusion"));
        QApplication::setStyle(style);
        QPalette dark;
        dark.setColor(QPalette::Window, QColor(45, 45, 48));
        dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
        dark.setColor(QPalette::Base, QColor(30, 30, 32));
        dark.setColor(QPalette::AlternateBase, QColor(45, 45, 48));
        dark.setColor(QPalette::Text, QColor(230, 230, 230));
        dark.setColor(QPalette::Button, QColor(60, 60, 64));
        dark.setColor(QPalette::ButtonText, QColor(230, 230, 230));
        dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
        dark.setColor(QPalette::HighlightedText, QColor(255, 255, 255));
        dark.setColor(QPalette::PlaceholderText, QColor(140, 140, 140));
        // Disabled colours are set separately; setting a colour without a group gives the disabled
        // state the same one, and keys that are off would look as if they worked.
        dark.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(110, 110, 110));
        dark.setColor(QPalette::Disabled, QPalette::WindowText, QColor(110, 110, 110));
        dark.setColor(QPalette::Disabled, QPalette::Text, QColor(110, 110, 110));
        QApplication::setPalette(dark);
        // Widgets hear of a new palette through posted events.
        QCoreApplication::processEvents();

        // Leaves something in each part of the page: F00D + 3 gives F010, and 80000000 shifted
        // left by one loses its only bit and gives 0, so there are two history entries and the bit
        // shifted out lights carry. Hex is the chosen base for the comparisons that follow.
        Type(window.get(), QStringLiteral("F5 F 0 0 D + 3 = 8 0 0 0 0 0 0 1 < 1 ="));
        QCOMPARE(Key(u"hex")->palette().color(QPalette::Button), dark.color(QPalette::Highlight));
        QCOMPARE(Key(u"dec")->palette().color(QPalette::Button), dark.color(QPalette::Button));
        // A picture is saved only when this variable names a directory, so an ordinary run writes
        // no file.
        if (const QByteArray shots = qgetenv("BEXARO_SCREENSHOT_DIR"); !shots.isEmpty()) {
            QDir().mkpath(QString::fromLocal8Bit(shots));
            // The page measures itself again after a change of style; let it lay out before the picture.
            for (int round = 0; round < 3; ++round) QCoreApplication::processEvents();
            QVERIFY(window->grab().save(QString::fromLocal8Bit(shots) + QStringLiteral("/window-programmer-dark.png")));
        }
        // The palette and style belong to the whole application and outlive this window, so they
        // are put back for the tests that share the process. The last comparison shows that keys
        // follow the change back as well.
        QApplication::setPalette(before);
        QApplication::setStyle(styleBefore);
        QCoreApplication::processEvents();
        QCOMPARE(Key(u"hex")->palette().color(QPalette::Button), before.color(QPalette::Highlight));
    }
};

// Provides main, which creates the application object and runs the private slots. Because the
// class with Q_OBJECT is defined in a .cpp file, the code generated by moc has to be included
// after it.
QTEST_MAIN(ProgrammerWindowTest)
#include "ProgrammerWindowTest.moc"
