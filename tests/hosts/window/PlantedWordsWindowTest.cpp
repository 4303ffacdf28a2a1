// The window in German, on Qt's offscreen platform, with a catalogue
// (planted_words_test.po) in which a translator wrote "DEZ" for the decimal
// row's label "DEC" and "dez" for the key "dec": the labels and keys say so,
// in what shows and in what a screen reader hears, while the hexadecimal value
// DEC reads DEC everywhere, on both pages.

#include "hosts/window/PageWindow.h"

#include "WindowTesting.h"

#include "hosts/window/KeyButton.h"
#include "platform/Translation.h"

#include <QAccessible>
#include <QLabel>

#include <cstdlib>
#include <memory>

using bexaro::hosts::window::KeyButton;
using bexaro::hosts::window::PageWindow;
using bexaro::platform::PageAutomation;
using window_testing::LaunchApp;
using window_testing::Type;

class PlantedWordsWindowTest : public QObject {
    Q_OBJECT

private:
    std::shared_ptr<bexaro::platform::Application> application;
    std::unique_ptr<PageWindow> window;

    void Open(std::u16string_view page) {
        application = LaunchApp(page);
        QVERIFY(application);
        window = std::make_unique<PageWindow>(*application, PageAutomation::ForCurrentWindow(), [] {});
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }

    KeyButton* Key(std::u16string_view id) const {
        const auto element = window->CurrentView()->Keys().FindElement(id);
        return element ? dynamic_cast<KeyButton*>(window->CurrentView()->WidgetFor(*element)) : nullptr;
    }

    // Everything a screen reader reads of a widget: its name, and its text where it has one.
    static QStringList Heard(QWidget* widget) {
        QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(widget);
        if (!reader) return {};
        QStringList heard{reader->text(QAccessible::Name), reader->text(QAccessible::Value)};
        if (QAccessibleTextInterface* text = reader->textInterface()) heard << text->text(0, text->characterCount());
        return heard;
    }

    // The widgets of the window that show or say the text, each once.
    int WidgetsWith(const QString& text) const {
        int found = 0;
        for (QWidget* widget : window->findChildren<QWidget*>()) {
            if (!widget->isVisible()) continue;
            QStringList shown = Heard(widget);
            if (auto* label = qobject_cast<QLabel*>(widget)) shown << label->text();
            if (auto* key = dynamic_cast<KeyButton*>(widget)) shown << key->Caption();
            if (shown.contains(text)) ++found;
        }
        return found;
    }

private slots:
    void initTestCase() {
        setenv("LANGUAGE", "de", 1);
        setenv("LC_ALL", "de_DE.UTF-8", 1);
        bexaro::platform::EnableTranslation(BEXARO_TEST_LOCALE_DIR);
        if (bexaro::platform::TranslationLanguage().empty()) QSKIP("the locale de_DE.UTF-8 is not installed");
    }

    void cleanup() { window.reset(); }

    void theProgrammerPagesLabelsAreWordsItsNumbersValues() {
        Open(u"programmer");
        Type(window.get(), QStringLiteral("F5 d e c"));
        QCOMPARE(window->Display()->text(), QStringLiteral("DEC"));
        const QStringList display = Heard(window->Display());
        QCOMPARE(display.first(), QStringLiteral("Anzeige"));
        QVERIFY2(display.contains(QStringLiteral("DEC")), qPrintable(display.join(u'|')));
        KeyButton* hex = Key(u"hex");
        QVERIFY(hex);
        QCOMPARE(hex->Caption(), QStringLiteral("DEC"));
        const QStringList row = Heard(hex);
        QCOMPARE(row.first(), QStringLiteral("Hexadezimal"));
        QVERIFY2(row.contains(QStringLiteral("DEC")), qPrintable(row.join(u'|')));
        // The label of the decimal row alone says DEZ; the display and the HEX row say DEC.
        QCOMPARE(WidgetsWith(QStringLiteral("DEZ")), 1);
        QCOMPARE(WidgetsWith(QStringLiteral("DEC")), 2);
    }

    void theBasicPagesKeysAreWordsItsDisplayAValue() {
        Open(u"basic");
        Type(window.get(), QStringLiteral("F5 d e c"));
        QCOMPARE(window->Display()->text(), QStringLiteral("DEC"));
        QVERIFY(Heard(window->Display()).contains(QStringLiteral("DEC")));
        KeyButton* dec = Key(u"dec");
        QVERIFY(dec);
        QCOMPARE(dec->Caption(), QStringLiteral("dez"));
        QCOMPARE(WidgetsWith(QStringLiteral("DEZ")), 0);
        QCOMPARE(WidgetsWith(QStringLiteral("dez")), 1);
        // The display's notice is words all the same.
        Type(window.get(), QStringLiteral("/ 0 Return"));
        QCOMPARE(window->Display()->text(), QStringLiteral("Division durch null"));
        QVERIFY(Heard(window->Display()).contains(QStringLiteral("Division durch null")));
    }
};

QTEST_MAIN(PlantedWordsWindowTest)
#include "PlantedWordsWindowTest.moc"
