// The window's fields on the programmer page, on Qt's offscreen platform: the
// expression entry (typing, submitting, a refused text with its caret and
// note, the earlier texts, giving the keyboard back) and the word size box.
// The widgets are found through the page's declarations, as the window finds them.

#include "hosts/window/PageWindow.h"

#include "WindowTesting.h"

#include "platform/ToggleButton.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTimer>
#include <QToolTip>

#include <memory>

using bexaro::hosts::window::EntryField;
using bexaro::hosts::window::PageWindow;
using bexaro::platform::PageAutomation;

class EntryWindowTest : public QObject, public window_testing::WindowFixture {
    Q_OBJECT

private:
    QLineEdit* Entry() const { return Element<QLineEdit>(u"entry"); }
    // The note beneath the entry: the label that shares its parent.
    QLabel* EntryNote() const { return Entry()->parentWidget()->findChild<QLabel*>(); }
    QString Shown() const { return window->Display()->text(); }
    QString NewestHistory() const {
        auto* history = Element<QListWidget>(u"history");
        return history && history->count() > 0 ? history->item(0)->text() : QString();
    }

    // Keys as a person presses them: to whichever widget has the keyboard.
    static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
    // Each character goes where the keyboard is when it is typed; one outside
    // ASCII comes as the text of a key with no code, as an input method sends it.
    static void Write(const QString& text) {
        for (const uint character : text.toUcs4()) {
            QWidget* target = QApplication::focusWidget();
            if (character < 0x80) {
                QTest::keyClick(target, static_cast<char>(character));
            } else {
                const char32_t wide[] = {character};
                QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString::fromUcs4(wide, 1), {});
            }
        }
    }
    void Submit(const QString& text) {
        Press(Qt::Key_E, Qt::ControlModifier);
        Write(text);
        Press(Qt::Key_Return);
    }

private slots:
    void init() {
        QVERIFY(Open(u"programmer"));
        QVERIFY(Entry());
    }

    void cleanup() { window.reset(); }

    void theEntryIsDrawnFromItsDeclaration() {
        QLineEdit* entry = Entry();
        QCOMPARE(entry->accessibleName(), QStringLiteral("Expression entry"));
        QVERIFY(entry->placeholderText().startsWith(QStringLiteral("Type an expression")));
        QVERIFY(entry->accessibleDescription().startsWith(QStringLiteral("Type a whole calculation")));
        QCOMPARE(entry->toolTip(), entry->accessibleDescription());
        QVERIFY(entry->font().fixedPitch() || entry->font().styleHint() == QFont::TypeWriter);
        // The window, not the entry, has the keyboard at first: digits press keys.
        Write(QStringLiteral("12"));
        QCOMPARE(Shown(), QStringLiteral("12"));
        QVERIFY(entry->text().isEmpty());
    }

    void theHelpListsTheFieldsAndTheirKeys() {
        QStringList rows;
        for (const auto& row : window->Shortcuts()) rows += row.keys + QStringLiteral(" | ") + row.action;
        QVERIFY2(rows.contains(QStringLiteral("Ctrl+E, :, ( | Expression entry")), qPrintable(rows.join(u'\n')));
        QVERIFY2(rows.contains(QStringLiteral("Ctrl+W | Word size in bits")), qPrintable(rows.join(u'\n')));
    }

    void aTakenExpressionShowsItsResultAndIsRecorded() {
        Write(QStringLiteral("5"));
        Press(Qt::Key_E, Qt::ControlModifier);
        QCOMPARE(QApplication::focusWidget(), Entry());
        Write(QStringLiteral("(1+2)<<3"));
        Press(Qt::Key_Return);
        QCOMPARE(Shown(), QStringLiteral("24"));
        QCOMPARE(NewestHistory(), QStringLiteral("(1+2)<<3 = 24"));
        QVERIFY(Entry()->text().isEmpty());
        QVERIFY(EntryNote()->text().isEmpty());
        // The keyboard stays in the entry for the next one, and Enter pressed no "=".
        QCOMPARE(QApplication::focusWidget(), Entry());
        QCOMPARE(Element<QListWidget>(u"history")->count(), 1);
    }

    void theHistoryMenuCopiesTheResultOrTheLine_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("copied");
        QTest::newRow("Copy takes what follows the last =") << "Copy"
                                                            << "24";
        QTest::newRow("Copy line takes it whole") << "Copy line"
                                                  << "(1+2)<<3 = 24";
    }

    void theHistoryMenuCopiesTheResultOrTheLine() {
        QFETCH(QString, action);
        QFETCH(QString, copied);
        Submit(QStringLiteral("(1+2)<<3"));
        QCOMPARE(NewestHistory(), QStringLiteral("(1+2)<<3 = 24"));
        auto* history = Element<QListWidget>(u"history");
        QGuiApplication::clipboard()->clear();

        QStringList offered;
        QTimer::singleShot(0, this, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(menu);
            QAction* picked = nullptr;
            for (QAction* each : menu->actions()) {
                offered += each->text().remove(u'&');
                if (offered.last() == action) picked = each;
            }
            if (!picked) {
                menu->close();
                return;
            }
            menu->setActiveAction(picked);
            QTest::keyClick(menu, Qt::Key_Return);
        });
        // A right click on the entry, where a person makes it.
        const QPoint at = history->visualItemRect(history->item(0)).center();
        QContextMenuEvent click(QContextMenuEvent::Mouse, at, history->viewport()->mapToGlobal(at));
        QApplication::sendEvent(history->viewport(), &click);

        QCOMPARE(offered, QStringList({QStringLiteral("Copy"), QStringLiteral("Copy line")}));
        QCOMPARE(QGuiApplication::clipboard()->text(), copied);
        QCOMPARE(window->Note()->text(), QStringLiteral("Copied"));
        // Copying pressed nothing.
        QCOMPARE(Shown(), QStringLiteral("24"));
    }

    void aLongEntryKeepsItsEndsAndTellsItAllInItsTooltip() {
        // The entry as typed, its digits not grouped, so that the tooltip can be compared with it.
        window->GroupDigits(false);
        Submit(QStringLiteral("1+2"));
        const QString longLine =
            QStringLiteral("(123456789*987654)+(55555555<<3)-(1234567*89)+(7654321*3)-(2222222<<2) = -1181408382");
        Submit(longLine.left(longLine.indexOf(QStringLiteral(" = "))));
        QCOMPARE(NewestHistory(), longLine);
        auto* history = Element<QListWidget>(u"history");
        QCOMPARE(history->textElideMode(), Qt::ElideMiddle);
        const auto askTooltip = [history](int row) {
            const QPoint at = history->visualItemRect(history->item(row)).center();
            QHelpEvent help(QEvent::ToolTip, at, history->viewport()->mapToGlobal(at));
            QApplication::sendEvent(history->viewport(), &help);
        };
        // An entry shown whole has nothing more to tell.
        askTooltip(1);
        QVERIFY(!QToolTip::isVisible());
        askTooltip(0);
        QVERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), longLine);
        QToolTip::hideText();
    }

    void theOpeningCharactersStartAnExpression() {
        Write(QStringLiteral("(2*3"));
        QCOMPARE(QApplication::focusWidget(), Entry());
        QCOMPARE(Entry()->text(), QStringLiteral("(2*3"));
        Write(QStringLiteral(")"));
        Press(Qt::Key_Return);
        QCOMPARE(Shown(), QStringLiteral("6"));
        // ":" is a shortcut of the entry: it moves there and is not typed.
        Press(Qt::Key_Escape);
        QTest::keyClick(QApplication::focusWidget(), ':', Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), Entry());
        QVERIFY(Entry()->text().isEmpty());
    }

    void aRefusedExpressionStaysWithTheCaretAtTheFault_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("caret");
        QTest::newRow("missing parenthesis") << "(1 + 2"
                                             << "Not entered: expected ')'" << 6;
        QTest::newRow("unknown name") << "1 + foo"
                                      << "Not entered: unknown name 'foo'" << 4;
        QTest::newRow("a character outside the BMP")
            << QStringLiteral("1 \U0001F600") << QStringLiteral("Not entered: unexpected character '\U0001F600'") << 2;
    }

    void aRefusedExpressionStaysWithTheCaretAtTheFault() {
        QFETCH(QString, text);
        QFETCH(QString, message);
        QFETCH(int, caret);
        Write(QStringLiteral("9"));
        Submit(text);
        QCOMPARE(Entry()->text(), text);
        QCOMPARE(Entry()->cursorPosition(), caret);
        QCOMPARE(EntryNote()->text(), message);
        QVERIFY(EntryNote()->isVisible());
        QCOMPARE(Shown(), QStringLiteral("9"));
        QVERIFY(NewestHistory().isEmpty());
        // The note sits under the entry, above every key.
        const QPoint noteBottom = EntryNote()->mapTo(window.get(), QPoint(0, EntryNote()->height()));
        QPushButton* key = Element<QPushButton>(u"w8");
        QVERIFY(key);
        QVERIFY(noteBottom.y() <= key->mapTo(window.get(), QPoint(0, 0)).y());
        // A later success clears the note.
        Entry()->setText(QStringLiteral("1+1"));
        Press(Qt::Key_Return);
        QCOMPARE(Shown(), QStringLiteral("2"));
        QVERIFY(EntryNote()->text().isEmpty());
    }

    // Columns count characters, and a character outside the BMP is two QChars.
    void theCaretGoesToAColumnInCharacters() {
        auto* entry = dynamic_cast<EntryField*>(Entry());
        QVERIFY(entry);
        entry->setText(QStringLiteral("a\U0001F600b$"));
        const struct {
            std::size_t column;
            int position;
        } cases[] = {{1, 0}, {2, 1}, {3, 3}, {4, 4}, {5, 5}, {99, 5}, {0, 0}};
        for (const auto& c : cases) {
            entry->MoveCaretToColumn(c.column);
            QVERIFY2(entry->cursorPosition() == c.position, qPrintable(QStringLiteral("column %1").arg(c.column)));
        }
    }

    void upAndDownWalkTheEarlierTexts() {
        Submit(QStringLiteral("1+1"));
        Write(QStringLiteral("2+2"));
        Press(Qt::Key_Return);
        Write(QStringLiteral("3"));
        const QString walk[] = {"2+2", "1+1", "1+1", "2+2", "3", "3"};
        const Qt::Key keys[] = {Qt::Key_Up, Qt::Key_Up, Qt::Key_Up, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down};
        for (int step = 0; step < 6; ++step) {
            Press(keys[step]);
            QVERIFY2(Entry()->text() == walk[step], qPrintable(QStringLiteral("step %1").arg(step)));
        }
        // A recalled text is submitted like a typed one.
        Press(Qt::Key_Up);
        Press(Qt::Key_Return);
        QCOMPARE(Shown(), QStringLiteral("4"));
        QCOMPARE(NewestHistory(), QStringLiteral("2+2 = 4"));
    }

    void escapeGivesTheKeysBack() {
        Write(QStringLiteral("5"));
        Press(Qt::Key_E, Qt::ControlModifier);
        Write(QStringLiteral("1+"));
        // Escape leaves the entry without pressing the page's Escape key.
        Press(Qt::Key_Escape);
        QVERIFY(QApplication::focusWidget() != Entry());
        QCOMPARE(Shown(), QStringLiteral("5"));
        Write(QStringLiteral("7"));
        QCOMPARE(Shown(), QStringLiteral("57"));
        QCOMPARE(Entry()->text(), QStringLiteral("1+"));
        // Now Escape is the page's again.
        Press(Qt::Key_Escape);
        QCOMPARE(Shown(), QStringLiteral("0"));
    }

    void keysTheEntryDoesNotTakeStillWork() {
        Write(QStringLiteral("255"));
        Press(Qt::Key_E, Qt::ControlModifier);
        Press(Qt::Key_F5);
        QCOMPARE(Shown(), QStringLiteral("FF"));
        QCOMPARE(QApplication::focusWidget(), Entry());
        // The entry reads in the page's base.
        Write(QStringLiteral("ff+1"));
        Press(Qt::Key_Return);
        QCOMPARE(Shown(), QStringLiteral("100"));
        Press(Qt::Key_W, Qt::ControlModifier);
        QCOMPARE(QApplication::focusWidget(), Element<QSpinBox>(u"wordsize"));
        Press(Qt::Key_E, Qt::ControlModifier);
        Press(Qt::Key_1, Qt::AltModifier);
        QVERIFY(window->CurrentView()->Name() != u"programmer");
    }

    void theWordSizeBoxSetsAndFollowsTheWord() {
        auto* box = Element<QSpinBox>(u"wordsize");
        QVERIFY(box);
        QCOMPARE(box->accessibleName(), QStringLiteral("Word size in bits"));
        QCOMPARE(box->minimum(), 1);
        QCOMPARE(box->maximum(), 64);
        QCOMPARE(box->value(), 32);
        QVERIFY(box->focusPolicy() & Qt::TabFocus);
        box->setValue(12);
        QVERIFY(!Element<QPushButton>(u"bit12")->isEnabled());
        QVERIFY(Element<QPushButton>(u"bit11")->isEnabled());
        // Typed digits set the size once, on Enter, and Enter presses no key.
        Press(Qt::Key_W, Qt::ControlModifier);
        QCOMPARE(QApplication::focusWidget(), box);
        Write(QStringLiteral("20"));
        Press(Qt::Key_Return);
        QCOMPARE(box->value(), 20);
        QVERIFY(Element<QPushButton>(u"bit19")->isEnabled());
        QVERIFY(!Element<QPushButton>(u"bit20")->isEnabled());
        QVERIFY(NewestHistory().isEmpty());
        // A size the keys set shows in the box without being set back through it.
        QSignalSpy changes(box, &QSpinBox::valueChanged);
        Press(Qt::Key_F4);
        QCOMPARE(box->value(), 8);
        QCOMPARE(changes.count(), 0);
    }

    // Enter sets the size and hands the keyboard back: the digits typed next are the value's.
    void enterInTheWordSizeBoxGivesTheKeysBack() {
        auto* box = Element<QSpinBox>(u"wordsize");
        Press(Qt::Key_W, Qt::ControlModifier);
        Write(QStringLiteral("16"));
        Press(Qt::Key_Return);
        QCOMPARE(box->value(), 16);
        QVERIFY(QApplication::focusWidget() != box);
        Write(QStringLiteral("57"));
        QCOMPARE(Shown(), QStringLiteral("57"));
        QCOMPARE(box->value(), 16);
    }

    void aWordSizeOutOfRangeIsRefusedWithANote_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("one above the largest") << "65";
        QTest::newRow("far above") << "640";
        QTest::newRow("none") << "0";
    }

    void aWordSizeOutOfRangeIsRefusedWithANote() {
        QFETCH(QString, typed);
        auto* box = Element<QSpinBox>(u"wordsize");
        Press(Qt::Key_W, Qt::ControlModifier);
        Write(typed);
        Press(Qt::Key_Return);
        QCOMPARE(window->Note()->text(), QStringLiteral("Not a whole number from 1 to 64: ") + typed);
        QVERIFY(window->Note()->isVisible());
        QCOMPARE(box->value(), 32);
        QVERIFY(Element<QPushButton>(u"bit31")->isEnabled());
        QVERIFY(!Element<QPushButton>(u"bit32")->isEnabled());
        // The refused size stays in the box to be put right.
        QCOMPARE(QApplication::focusWidget(), box);
        QCOMPARE(box->text(), typed);
        Press(Qt::Key_Escape);
        QCOMPARE(box->text(), QStringLiteral("32"));
    }

    // The message under the entry is about the text just refused; it goes
    // once the user does something else, and comes back for the next refusal.
    void aRefusalGoesWhenTheUserMovesOn_data() {
        QTest::addColumn<QString>("action");
        QTest::newRow("Escape") << "Escape";
        QTest::newRow("a key of the page") << "key";
        QTest::newRow("a recall") << "recall";
        QTest::newRow("another page and back") << "page";
    }

    void aRefusalGoesWhenTheUserMovesOn() {
        QFETCH(QString, action);
        Submit(QStringLiteral("1+1"));
        const QString bad = QStringLiteral("1 + * 2");
        Submit(bad);
        const QString refusal = EntryNote()->text();
        QVERIFY(!refusal.isEmpty());
        auto* history = Element<QListWidget>(u"history");
        if (action == QLatin1String("Escape")) {
            Press(Qt::Key_Escape);
        } else if (action == QLatin1String("key")) {
            QTest::mouseClick(Element<QPushButton>(u"hex"), Qt::LeftButton);
        } else if (action == QLatin1String("recall")) {
            QTest::mouseClick(history->viewport(), Qt::LeftButton, {},
                              history->visualItemRect(history->item(0)).center());
            QCOMPARE(Shown(), QStringLiteral("2"));
        } else {
            window_testing::Type(window.get(), QStringLiteral("Ctrl+1"));
            QVERIFY(window->CurrentView()->Name() == u"basic");
            window_testing::Type(window.get(), QStringLiteral("Ctrl+2"));
        }
        QCOMPARE(EntryNote()->text(), QString());
        Submit(bad);
        QCOMPARE(EntryNote()->text(), refusal);
    }
};

QTEST_MAIN(EntryWindowTest)
#include "EntryWindowTest.moc"
