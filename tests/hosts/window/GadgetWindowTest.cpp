// The window over a page of the tests' own, which no line of the window names:
// its key is pressed by the keyboard keys its markup declares, and the help,
// the tooltip and assistive technology tell of it in the markup's words.

#include "hosts/window/PageWindow.h"

#include "GadgetPage.h"
#include "WindowTesting.h"
#include "platform/Application.h"

#include <QAccessible>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <memory>

using bexaro::hosts::window::PageWindow;
using bexaro::platform::PageAutomation;

class GadgetWindowTest : public QObject {
    Q_OBJECT

private:
    int Pings() const {
        return static_cast<int>(static_cast<const bexaro::testing::GadgetPage&>(*keys->Page()).Pings());
    }
    QPushButton* Ping() const {
        return qobject_cast<QPushButton*>(window->CurrentView()->WidgetFor(*keys->Find(u"ping")));
    }

    std::shared_ptr<bexaro::platform::Application> application;
    std::unique_ptr<PageAutomation> keys;
    std::unique_ptr<PageWindow> window;

private slots:
    void init() {
        bexaro::platform::SetHost(nullptr);
        bexaro::platform::Application::Start(
            [](const auto&) { return std::make_shared<bexaro::testing::GadgetApp>(); });
        application = bexaro::platform::Application::Current();
        QVERIFY(application);
        keys = std::make_unique<PageAutomation>(PageAutomation::ForCurrentWindow());
        window = window_testing::OpenWindow(*application, *keys, window_testing::Shown::Active);
        QVERIFY(window);
    }

    void cleanup() {
        window.reset();
        keys.reset();
    }

    void theDeclaredKeysPressTheKey() {
        QTest::keyClick(window.get(), Qt::Key_F10);
        QCOMPARE(Pings(), 1);
        QTest::keyClick(window.get(), '!');
        QCOMPARE(Pings(), 2);
        QCOMPARE(window->Display()->text(), QStringLiteral("2"));
        // Keys it does not declare press nothing, its token's letters among them.
        QTest::keyClicks(window.get(), QStringLiteral("p1"));
        QTest::keyClick(window.get(), Qt::Key_F9);
        QTest::keyClick(window.get(), Qt::Key_Return);
        QCOMPARE(Pings(), 2);
    }

    void theHelpListsTheKeyInItsOwnWords() {
        const auto rows = window->Shortcuts();
        QVERIFY(!rows.empty());
        // No key has a character of its own, so no row says that typing one presses it.
        QCOMPARE(rows.front().keys, QStringLiteral("F10, !"));
        QCOMPARE(rows.front().action, QStringLiteral("Ping"));
        QCOMPARE(rows.front().help, QStringLiteral("Count one more ping"));

        QTest::keyClick(window.get(), Qt::Key_F1);
        auto* table = window->findChild<QTableWidget*>();
        QVERIFY(table && table->isVisible());
        QCOMPARE(table->item(0, 0)->text(), QStringLiteral("F10, !"));
        QCOMPARE(table->item(0, 1)->text(), QStringLiteral("Ping"));
        QCOMPARE(table->item(0, 2)->text(), QStringLiteral("Count one more ping"));
        QCOMPARE(table->item(0, 1)->toolTip(), QStringLiteral("Count one more ping"));
        table->window()->close();
    }

    void theKeyTellsItsHelp() {
        QCOMPARE(Ping()->toolTip(), QStringLiteral("Count one more ping"));
        QCOMPARE(Ping()->accessibleName(), QStringLiteral("Ping"));
        QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(Ping());
        QCOMPARE(reader->text(QAccessible::Description), QStringLiteral("Count one more ping"));
    }

    void theViewMenuNamesThePageByItsNumber() {
        QMenu* view = nullptr;
        for (QAction* menu : window->menuBar()->actions()) {
            if (menu->text() == QLatin1String("&View")) view = menu->menu();
        }
        QVERIFY(view);
        // The one page, then the window's own choices; the page puts nothing away.
        QStringList items;
        for (const QAction* action : view->actions()) {
            if (!action->isSeparator() && action->isVisible()) items += action->text();
        }
        QCOMPARE(items, (QStringList{QStringLiteral("Page &1: gadget"), QStringLiteral("&Group digits"),
                                     QStringLiteral("Keep on &top")}));
        QCOMPARE(view->actions().at(0)->text(), QStringLiteral("Page &1: gadget"));
        QVERIFY(view->actions().at(0)->isChecked());
        QVERIFY(view->actions().at(0)->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_1)));
    }
};

QTEST_MAIN(GadgetWindowTest)
#include "GadgetWindowTest.moc"
