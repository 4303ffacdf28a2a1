// The window's key names: which names a Qt key event stands for, which key of
// a page it presses, and how the help shows a declared name.

#include "hosts/window/KeyNames.h"
#include "hosts/window/ShortcutList.h"

#include "platform/Markup.h"
#include "platform/Page.h"
#include "platform/Resources.h"

#include <QKeySequence>
#include <QTest>

#include <memory>

using bexaro::hosts::window::KeyNames;
using bexaro::hosts::window::NativeKeyName;
using bexaro::hosts::window::PressedKey;

namespace {

// Keys of every sort a page declares: its own character, named keys, a
// character the keyboard may type, a combination. Plain literals: moc misreads raw strings.
constexpr std::string_view keyedMarkup =
    "<Page\n"
    "    xmlns=\"urn:bexaro:markup\"\n"
    "    xmlns:x=\"urn:bexaro:markup:x\">\n"
    "  <StackPanel>\n"
    "    <TextBlock Text=\"0\" AutomationProperties.AutomationId=\"display\"/>\n"
    "    <Button Content=\"7\" AutomationProperties.AutomationId=\"7\"/>\n"
    "    <Button Content=\"E\" AutomationProperties.AutomationId=\"E\"/>\n"
    "    <Button Content=\"*\" AutomationProperties.AutomationId=\"*\"\n"
    "            AutomationProperties.AcceleratorKey=\"\u00D7\"/>\n"
    "    <Button Content=\"=\" AutomationProperties.AutomationId=\"=\"\n"
    "            AutomationProperties.AcceleratorKey=\"Enter\"/>\n"
    "    <Button Content=\"go\" AutomationProperties.AutomationId=\"go\"\n"
    "            AutomationProperties.AcceleratorKey=\"F10 Ctrl+G\"/>\n"
    "    <Button Content=\"off\" AutomationProperties.AutomationId=\"off\"\n"
    "            AutomationProperties.AcceleratorKey=\"Escape Alt+1\"/>\n"
    "  </StackPanel>\n"
    "</Page>\n";

// Keeps the order of the names, so comparing with an expected list also fails when the right names
// come in the wrong order.
QStringList Listed(const std::vector<bexaro::platform::String>& names) {
    QStringList listed;
    for (const auto& name : names) listed += QString::fromStdU16String(name);
    return listed;
}

}  // namespace

// Qt Test pairs the slots by name: a slot ending in _data fills a table, and the slot of the same
// name without the ending runs once for each row. Rename the two together. QFETCH finds a column
// by name, so the variable, its type and the addColumn call have to agree.
class KeyNamesTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once, before the first test. Only eventsPressTheKeysThatDeclareThem loads the page, by
    // this same address; the other tests work on bare values.
    void initTestCase() { bexaro::platform::RegisterResource(u"ms-appx:///Keyed.xaml", keyedMarkup); }

    // The first three columns are what a QKeyEvent carries. The last is the full list of names
    // expected, in order; an empty list means that the event stands for no name.
    void eventsStandForNames_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("names");
        // A row's values must have exactly the type of their column. Qt::NoModifier and
        // Qt::ShiftModifier are single enumerators, not Qt::KeyboardModifiers, hence this typed
        // constant and the explicit conversions below; int(Qt::Key_7) is there for the same
        // reason.
        const Qt::KeyboardModifiers none = Qt::NoModifier;
        QTest::newRow("digit") << int(Qt::Key_7) << none << "7" << QStringList{"7"};
        // The keypad flag adds nothing to the name, so one declared "7" serves both the main row
        // and the keypad.
        QTest::newRow("keypad digit") << int(Qt::Key_7) << Qt::KeyboardModifiers(Qt::KeypadModifier) << "7"
                                      << QStringList{"7"};
        // The name keeps the case that was typed. That "e" still presses a key called "E" is a
        // matter for PressedKey, tested further down.
        QTest::newRow("lower-case letter") << int(Qt::Key_E) << none << "e" << QStringList{"e"};
        // Shift has already done its work in the character, so the name is ">" and not "Shift+>".
        QTest::newRow("shifted character")
            << int(Qt::Key_Greater) << Qt::KeyboardModifiers(Qt::ShiftModifier) << ">" << QStringList{">"};
        // Where the layout types another character than the key code says, both are names, the
        // typed one first: text "÷" on Key_Slash gives "÷", then "/".
        QTest::newRow("a layout's own character, then the key's")
            << int(Qt::Key_Slash) << none << "\u00F7" << QStringList{"\u00F7", "/"};
        // With no text to go by, the name comes from the key code, whose value is the character's
        // own code, U+00D7.
        QTest::newRow("a key with no text") << int(Qt::Key_multiply) << none << "" << QStringList{"\u00D7"};
        // Return and the keypad's Enter are two Qt keys with the one name "Enter". Their text is a
        // carriage return, which must not turn up as a second name.
        QTest::newRow("Return") << int(Qt::Key_Return) << none << "\r" << QStringList{"Enter"};
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier) << "\r"
                                      << QStringList{"Enter"};
        // Escape, Delete and Backspace carry control characters as text (0x1b, 0x7f, 0x08). The
        // one-item lists check that only the word is given.
        QTest::newRow("Escape") << int(Qt::Key_Escape) << none << "\x1b" << QStringList{"Escape"};
        QTest::newRow("Delete") << int(Qt::Key_Delete) << none << "\x7f" << QStringList{"Delete"};
        QTest::newRow("Backspace") << int(Qt::Key_Backspace) << none << "\b" << QStringList{"Backspace"};
        QTest::newRow("Clear") << int(Qt::Key_Clear) << none << "" << QStringList{"Clear"};
        QTest::newRow("F1") << int(Qt::Key_F1) << none << "" << QStringList{"F1"};
        QTest::newRow("F12") << int(Qt::Key_F12) << none << "" << QStringList{"F12"};
        // Function keys have names from F1 to F12; this row and the one before it pin the upper
        // end of that range.
        QTest::newRow("F13 has no name") << int(Qt::Key_F13) << none << "" << QStringList{};
        // Shift alone is dropped from a function key's name, but it is kept beside Ctrl: Shift+F5
        // gives "F5", while Ctrl+Shift+F5 below gives the whole combination.
        QTest::newRow("Shift+F5") << int(Qt::Key_F5) << Qt::KeyboardModifiers(Qt::ShiftModifier) << ""
                                  << QStringList{"F5"};
        // Ctrl+G types the control character 7, so the letter has to be taken from the key code,
        // which is why it is a capital.
        QTest::newRow("Ctrl+letter, not its control character")
            << int(Qt::Key_G) << Qt::KeyboardModifiers(Qt::ControlModifier) << "\x07" << QStringList{"Ctrl+G"};
        // The text is still "1" here, yet "1" is not among the names; if it were, Alt+1 would also
        // press a key that has 1 as its character.
        QTest::newRow("Alt+digit") << int(Qt::Key_1) << Qt::KeyboardModifiers(Qt::AltModifier) << "1"
                                   << QStringList{"Alt+1"};
        // The modifiers have a fixed order in a name, Ctrl before Shift here and Ctrl before Alt
        // in the next row.
        QTest::newRow("Ctrl+Shift+F5") << int(Qt::Key_F5)
                                       << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier) << ""
                                       << QStringList{"Ctrl+Shift+F5"};
        QTest::newRow("Ctrl+Alt+Delete") << int(Qt::Key_Delete)
                                         << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::AltModifier) << ""
                                         << QStringList{"Ctrl+Alt+Delete"};
        // Meta leaves no name at all, not even the "1" that the event carries as text.
        QTest::newRow("Meta is the desktop's")
            << int(Qt::Key_1) << Qt::KeyboardModifiers(Qt::MetaModifier) << "1" << QStringList{};
        // Space and Tab do carry text, but neither a blank nor a tab counts as a name.
        QTest::newRow("space") << int(Qt::Key_Space) << none << " " << QStringList{};
        QTest::newRow("Tab") << int(Qt::Key_Tab) << none << "\t" << QStringList{};
        // A modifier pressed by itself, or a dead key still waiting for its letter, stands for
        // nothing yet.
        QTest::newRow("Shift alone") << int(Qt::Key_Shift) << Qt::KeyboardModifiers(Qt::ShiftModifier) << ""
                                     << QStringList{};
        QTest::newRow("a dead key") << int(Qt::Key_Dead_Circumflex) << none << "" << QStringList{};
    }

    void eventsStandForNames() {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QString, text);
        QFETCH(QStringList, names);
        QCOMPARE(Listed(KeyNames(key, modifiers, text)), names);
    }

    // The last column is the automation id of the key that should be pressed, and an empty one
    // means that no key answers. The ids and declared names are those of keyedMarkup above.
    void eventsPressTheKeysThatDeclareThem_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("pressed");
        const Qt::KeyboardModifiers none = Qt::NoModifier;
        QTest::newRow("its own character") << int(Qt::Key_7) << none << "7"
                                           << "7";
        // The page's key is "E" and the event's name is "e", so a single letter has to match in
        // either case.
        QTest::newRow("a letter in lower case") << int(Qt::Key_E) << none << "e"
                                                << "E";
        // The key "*" is reached in three ways: by the declared × as text, by × from the key code
        // alone, and by its own character from the keypad.
        QTest::newRow("a declared character") << int(Qt::Key_multiply) << none << "\u00D7"
                                              << "*";
        QTest::newRow("the same with no text") << int(Qt::Key_multiply) << none << ""
                                               << "*";
        QTest::newRow("keypad *") << int(Qt::Key_Asterisk) << Qt::KeyboardModifiers(Qt::KeypadModifier) << "*"
                                  << "*";
        QTest::newRow("Return") << int(Qt::Key_Return) << none << "\r"
                                << "=";
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier) << "\r"
                                      << "=";
        // "go" declares two names parted by a space, "F10 Ctrl+G". This row and the next show that
        // either one presses it.
        QTest::newRow("a function key") << int(Qt::Key_F10) << none << ""
                                        << "go";
        QTest::newRow("Ctrl+G") << int(Qt::Key_G) << Qt::KeyboardModifiers(Qt::ControlModifier) << "\x07"
                                << "go";
        // Part of a declared combination is not enough: "Ctrl+G" must not answer to a plain g.
        QTest::newRow("G alone is no key") << int(Qt::Key_G) << none << "g"
                                           << "";
        QTest::newRow("Escape") << int(Qt::Key_Escape) << none << "\x1b"
                                << "off";
        QTest::newRow("Alt+1") << int(Qt::Key_1) << Qt::KeyboardModifiers(Qt::AltModifier) << "1"
                               << "off";
        // The event's text is "7", so this fails if PressedKey looks at the text without minding
        // that Ctrl is held.
        QTest::newRow("Ctrl+7 is not 7") << int(Qt::Key_7) << Qt::KeyboardModifiers(Qt::ControlModifier) << "7"
                                         << "";
        QTest::newRow("an undeclared key") << int(Qt::Key_F5) << none << ""
                                           << "";
    }

    void eventsPressTheKeysThatDeclareThem() {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QString, text);
        QFETCH(QString, pressed);
        // Each row gets a page of its own, so no row depends on what an earlier one did.
        auto page = std::make_shared<bexaro::platform::Page>();
        bexaro::platform::LoadMarkup(*page, u"ms-appx:///Keyed.xaml");
        const bexaro::platform::PageAutomation keys(page);
        const QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
        const auto found = PressedKey(keys, event);
        // An event that presses nothing gives an empty string, which compares equal to the "" in
        // the table.
        QCOMPARE(found ? QString::fromStdU16String(found->AutomationId()) : QString(), pressed);
    }

    void declaredNamesInTheDesktopsWords_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        // The expected words come from Qt itself, since native key names differ from one platform
        // and language to another. Fixed strings would tie the test to a single desktop.
        const auto native = [](QKeyCombination key) { return QKeySequence(key).toString(QKeySequence::NativeText); };
        QTest::newRow("a character") << "%"
                                     << "%";
        QTest::newRow("plus") << "+"
                              << "+";
        QTest::newRow("a sign") << "\u2212"
                                << "\u2212";
        // The one declared name covers two Qt keys, so the help shows both, Return first, parted
        // by a comma and a space.
        QTest::newRow("Enter: Return and the keypad's")
            << "Enter" << native(Qt::Key_Return) + ", " + native(Qt::Key_Enter);
        QTest::newRow("Escape") << "Escape" << native(Qt::Key_Escape);
        QTest::newRow("Delete") << "Delete" << native(Qt::Key_Delete);
        QTest::newRow("Backspace") << "Backspace" << native(Qt::Key_Backspace);
        QTest::newRow("Clear") << "Clear" << native(Qt::Key_Clear);
        QTest::newRow("F1") << "F1"
                            << "F1";
        QTest::newRow("F12") << "F12"
                             << "F12";
        QTest::newRow("Ctrl+E") << "Ctrl+E" << native(Qt::CTRL | Qt::Key_E);
        QTest::newRow("Alt+1") << "Alt+1" << native(Qt::ALT | Qt::Key_1);
        QTest::newRow("Ctrl+Shift+F5") << "Ctrl+Shift+F5" << native(Qt::CTRL | Qt::SHIFT | Qt::Key_F5);
        // The plus sign both joins a combination and is a key. In "Ctrl++" the first one joins and
        // the second is the key, so cutting at each plus would lose it.
        QTest::newRow("Ctrl and plus") << "Ctrl++" << native(Qt::CTRL | Qt::Key_Plus);
        // A name that is not known comes back unchanged rather than empty. F13 is treated alike,
        // as it lies beyond the named function keys.
        QTest::newRow("unknown, as written") << "Hyper"
                                             << "Hyper";
        QTest::newRow("F13, as written") << "F13"
                                         << "F13";
    }

    void declaredNamesInTheDesktopsWords() {
        QFETCH(QString, name);
        QFETCH(QString, shown);
        QCOMPARE(NativeKeyName(name.toStdU16String()), shown);
    }

    // The list of shortcuts names menu items without their letter marks, in every language's way of marking.
    void menuItemsWithoutTheirLetterMarks_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("plain");
        QTest::newRow("a letter in the word") << "&Quit"
                                              << "Quit";
        // Only the mark goes and the character after it stays: "Page &1: basic" becomes "Page 1:
        // basic".
        QTest::newRow("a digit") << "Page &1: basic"
                                 << "Page 1: basic";
        // Here the letter is no part of the word, so the brackets and the letter go along with the
        // mark. In the next row the space before the bracket goes too.
        QTest::newRow("a letter after the word") << QStringLiteral("終了(&Q)") << QStringLiteral("終了");
        QTest::newRow("after a space") << QStringLiteral("文件 (&F)") << QStringLiteral("文件");
        // A doubled ampersand stands for a real one and leaves a single "&", while the mark before
        // "Chips" vanishes. Removing all ampersands alike would fail here.
        QTest::newRow("an ampersand itself") << "Fish && &Chips"
                                             << "Fish & Chips";
    }

    void menuItemsWithoutTheirLetterMarks() {
        QFETCH(QString, text);
        QFETCH(QString, plain);
        QCOMPARE(bexaro::hosts::window::PlainMenuText(text), plain);
    }
};

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// here, after the class.
QTEST_MAIN(KeyNamesTest)
#include "KeyNamesTest.moc"
