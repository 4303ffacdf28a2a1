// The window host: whether a window can open, and whole runs of the real
// application in Qt's event loop, ended by closing the window or by an error.

#include "hosts/window/WindowHost.h"

#include "app/App.h"
#include "hosts/window/PageWindow.h"
#include "platform/Application.h"
#include "platform/PageAutomation.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include <functional>
#include <stdexcept>
#include <string>

using bexaro::hosts::window::PageWindow;

namespace {

// Tests the window host by checking its verdict on several display settings and by running the
// application under it until the run ends. RunWithWindow installs the host, queues the test's body
// and starts the application. That call blocks in the event loop, where the body finds the window
// through ShownWindow and sends it keys. Results that outlive the window, such as the clipboard
// and the exit status, are checked after the run. The environment is saved before each test and
// put back after it.
PageWindow* ShownWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = dynamic_cast<PageWindow*>(widget); window && window->isVisible()) return window;
    }
    return nullptr;
}

// Starts the real application with the window host; body runs once the
// window is up, inside the host's loop. A run that does not end is closed.
void RunWithWindow(const std::function<void(PageWindow&)>& body) {
    // Static, because QApplication keeps argc by reference and argv by pointer, and a host built
    // on it may still use them after this function returns.
    static int argc = 1;
    static char name[] = "bexaro";
    static char* argv[] = {name, nullptr};
    bexaro::platform::SetHost(bexaro::hosts::window::MakeWindowHost(argc, argv));
    bool ran = false;
    // A zero timer fires only once an event loop runs, which here happens inside Start below.
    // QVERIFY in the lambda leaves just the lambda, so when no window is found, ran stays false
    // and the check after the run fails too.
    QTimer::singleShot(0, qApp, [&] {
        PageWindow* window = ShownWindow();
        QVERIFY(window);
        ran = true;
        body(*window);
    });
    // Ends a hung run by closing the window after ten seconds. It must be started before Start,
    // which returns only when the run is over.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, qApp, [] {
        if (PageWindow* window = ShownWindow()) window->close();
    });
    guard.start(10000);
    bexaro::platform::Application::Start([](const auto&) { return std::make_shared<bexaro::App>(); });
    // Taken away before the checks, since a failing QVERIFY returns at once and would leave the
    // host installed for the next test.
    bexaro::platform::SetHost(nullptr);
    QVERIFY(ran);
    // The guard is single-shot, so it is still active only if it never fired, which means
    // something else ended the run.
    QVERIFY2(guard.isActive(), "the run did not end by itself");
}

// A null value removes the variable, while an empty but non-null one sets it to empty text.
void SetEnvironment(const char* name, const QByteArray& value) {
    if (value.isNull()) {
        qunsetenv(name);
    } else {
        qputenv(name, value);
    }
}

// The variables canOpenWindow overwrites. Another one changed there must be added here too, or its
// new value leaks into later tests.
constexpr const char* displayVariables[] = {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"};

}  // namespace

class WindowHostTest : public QObject {
    Q_OBJECT

    QByteArray saved[std::size(displayVariables)];
    bool wasSet[std::size(displayVariables)] = {};

private slots:
    // Qt Test calls init and cleanup around each data row as well, so the rows of canOpenWindow do
    // not affect each other.
    void init() {
        for (std::size_t i = 0; i < std::size(displayVariables); ++i) {
            wasSet[i] = qEnvironmentVariableIsSet(displayVariables[i]);
            saved[i] = qgetenv(displayVariables[i]);
        }
    }

    void cleanup() {
        for (std::size_t i = 0; i < std::size(displayVariables); ++i) {
            SetEnvironment(displayVariables[i], wasSet[i] ? saved[i] : QByteArray());
        }
    }

    void canOpenWindow_data() {
        QTest::addColumn<QByteArray>("platform");
        QTest::addColumn<QByteArray>("x11");
        QTest::addColumn<QByteArray>("wayland");
        QTest::addColumn<bool>("can");
        QTest::addColumn<QString>("whyNot");
        // A default QByteArray is null, which SetEnvironment takes as an order to remove the
        // variable.
        const QByteArray unset;
        QTest::newRow("offscreen needs no display") << QByteArray("offscreen") << unset << unset << true << "";
        QTest::newRow("no display at all")
            << unset << unset << unset << false << "no display: neither DISPLAY nor WAYLAND_DISPLAY is set";
        QTest::newRow("unreachable X display")
            << QByteArray("xcb") << QByteArray(":987") << unset << false << "cannot open the X display ':987'";
        QTest::newRow("unreachable Wayland display")
            << unset << unset << QByteArray("bexaro-none") << false << "cannot reach the Wayland display 'bexaro-none'";
    }

    void canOpenWindow() {
        QFETCH(QByteArray, platform);
        QFETCH(QByteArray, x11);
        QFETCH(QByteArray, wayland);
        QFETCH(bool, can);
        QFETCH(QString, whyNot);
        SetEnvironment("QT_QPA_PLATFORM", platform);
        SetEnvironment("DISPLAY", x11);
        SetEnvironment("WAYLAND_DISPLAY", wayland);
        // A relative Wayland display name is looked up in this directory, so the row naming
        // 'bexaro-none' depends on no such socket in the temporary directory.
        SetEnvironment("XDG_RUNTIME_DIR", QDir::tempPath().toLocal8Bit());
        std::string reason;
        QCOMPARE(bexaro::hosts::window::CanOpenWindow(reason), can);
        QCOMPARE(QString::fromStdString(reason), whyNot);
    }

    void aRunShowsThePageUntilTheWindowCloses() {
        int suspended = 0;
        // A failed check in the body skips window.close(), and the guard then has to end the run.
        RunWithWindow([&](PageWindow& window) {
            QCOMPARE(window.windowTitle(), QStringLiteral("Bexaro"));
            QVERIFY(window.minimumWidth() > 0 && window.minimumHeight() > 0);
            bexaro::platform::Application::Current()->Suspending([&](const auto&, const auto&) { ++suspended; });
            for (const Qt::Key key : {Qt::Key_1, Qt::Key_2, Qt::Key_Plus, Qt::Key_3, Qt::Key_Return})
                QTest::keyClick(&window, key);
            QTest::keyClick(&window, Qt::Key_C, Qt::ControlModifier);
            // Emitted by hand, as the test cannot make the desktop suspend the application. The
            // count of 1 checked below covers this signal and the closing together, so a second
            // notice on close would fail the test.
            emit qApp->applicationStateChanged(Qt::ApplicationSuspended);
            window.close();
        });
        // 12 + 3 = 15, read after the window is gone, so the copied text must outlive it.
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("15"));
        QCOMPARE(suspended, 1);
        QCOMPARE(bexaro::platform::ExitStatus(), 0);
    }

    void aRunStartsOnTheChosenPage() {
        bexaro::platform::SetStartPage(u"programmer");
        QString started, switched, shared;
        RunWithWindow([&](PageWindow& window) {
            started = QString::fromStdU16String(window.CurrentView()->Name());
            for (const Qt::Key key : {Qt::Key_F5, Qt::Key_F, Qt::Key_F}) QTest::keyClick(&window, key);
            QTest::keyClick(&window, Qt::Key_1, Qt::ControlModifier);
            switched = QString::fromStdU16String(window.CurrentView()->Name());
            // Going back to the programmer page must find its entry as it was left: the FF typed
            // before the switch is what gets copied.
            QTest::keyClick(&window, Qt::Key_2, Qt::ControlModifier);
            QTest::keyClick(&window, Qt::Key_C, Qt::ControlModifier);
            shared = QGuiApplication::clipboard()->text();
            QTest::keyClick(&window, Qt::Key_Q, Qt::ControlModifier);
        });
        // The start page outlasts the run, so it is cleared before the comparisons, any of which
        // may return early.
        bexaro::platform::SetStartPage({});
        QCOMPARE(started, QStringLiteral("programmer"));
        QCOMPARE(switched, QStringLiteral("basic"));
        QCOMPARE(shared, QStringLiteral("FF"));
        QCOMPARE(bexaro::platform::ExitStatus(), 0);
    }

    void anUnhandledErrorEndsTheRun() {
        RunWithWindow([](PageWindow& window) {
            const auto keys = bexaro::platform::PageAutomation::ForCurrentWindow();
            // The handler is added to the page's own key, so the exception is thrown while the
            // window handles a key press. The body never closes the window; the error itself must
            // end the run, or the guard would and RunWithWindow would report it.
            keys.Find(u"7")->Click([](const auto&, const auto&) { throw std::runtime_error("the key broke"); });
            QTest::keyClick(&window, Qt::Key_7);
        });
        QCOMPARE(bexaro::platform::ExitStatus(), 1);
    }

    void aWindowWithoutAPageEndsTheRunAtOnce() {
        static int argc = 1;
        static char name[] = "bexaro";
        static char* argv[] = {name, nullptr};
        bexaro::platform::SetHost(bexaro::hosts::window::MakeWindowHost(argc, argv));
        // A plain Application shows no page, so RunWithWindow cannot serve here: it demands a
        // window. Start has to return without anyone closing anything, and with status 1.
        bexaro::platform::Application::Start(
            [](const auto&) { return std::make_shared<bexaro::platform::Application>(); });
        bexaro::platform::SetHost(nullptr);
        QCOMPARE(bexaro::platform::ExitStatus(), 1);
        QVERIFY(!ShownWindow());
    }
};

// Creates the one QApplication that qApp refers to, before any test makes a host.
QTEST_MAIN(WindowHostTest)
#include "WindowHostTest.moc"
