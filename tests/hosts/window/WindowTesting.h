#pragma once
// What the window's tests share: launching the real application with no host
// loop, opening its window as a person meets it, and typing a list of keys
// into a widget as a person would.

#include "app/App.h"
#include "hosts/window/PageWindow.h"
#include "platform/Application.h"
#include "platform/PageAutomation.h"

#include <QString>
#include <QTest>

#include <functional>
#include <memory>

namespace window_testing {

// Launches the real application with no host loop (Start returns once the
// window shows the page), then shows the named page, if any.
inline std::shared_ptr<bexaro::platform::Application> LaunchApp(std::u16string_view page = {}) {
    bexaro::platform::SetHost(nullptr);
    bexaro::platform::Application::Start([](const auto&) { return std::make_shared<bexaro::App>(); });
    const auto application = bexaro::platform::Application::Current();
    if (application && !page.empty() && !application->Dispatch([&] { application->ShowPage(page); })) return nullptr;
    return application;
}

// How far a window is waited for: until the desktop shows it, or until it also has the keyboard.
enum class Shown { Exposed, Active };

// Opens a window on the page keys reads and waits for it; nullptr when it never comes.
inline std::unique_ptr<bexaro::hosts::window::PageWindow> OpenWindow(
    bexaro::platform::Application& application, bexaro::platform::PageAutomation keys, Shown shown,
    std::function<void()> runOver = [] {}) {
    auto window = std::make_unique<bexaro::hosts::window::PageWindow>(application, std::move(keys), std::move(runOver));
    window->show();
    if (shown == Shown::Active) {
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window.get())) return nullptr;
    } else if (!QTest::qWaitForWindowExposed(window.get())) {
        return nullptr;
    }
    return window;
}

// What a window test starts from: the real application and its window.
struct WindowFixture {
    std::shared_ptr<bexaro::platform::Application> application;
    std::unique_ptr<bexaro::hosts::window::PageWindow> window;

    // Launches the application on the page (the first when none is named) and
    // opens its window; false when either fails.
    [[nodiscard]] bool Open(
        std::u16string_view page = {}, Shown shown = Shown::Active, std::function<void()> runOver = [] {}) {
        window.reset();
        application = LaunchApp(page);
        return application && Reopen(shown, std::move(runOver));
    }
    // A new window over the same application, on the page it shows now.
    [[nodiscard]] bool Reopen(
        Shown shown = Shown::Exposed, std::function<void()> runOver = [] {}) {
        window.reset();
        window =
            OpenWindow(*application, bexaro::platform::PageAutomation::ForCurrentWindow(), shown, std::move(runOver));
        return window != nullptr;
    }

    // The widget of the shown page's element with that automation id, or nullptr.
    template <class Widget>
    Widget* Element(std::u16string_view id) const {
        const auto element = window->CurrentView()->Keys().FindElement(id);
        return element ? qobject_cast<Widget*>(window->CurrentView()->WidgetFor(*element)) : nullptr;
    }
};

struct KeyName {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

constexpr KeyName namedKeys[] = {
    {"Return", Qt::Key_Return, Qt::NoModifier},
    {"Enter", Qt::Key_Enter, Qt::KeypadModifier},
    {"Escape", Qt::Key_Escape, Qt::NoModifier},
    {"Delete", Qt::Key_Delete, Qt::NoModifier},
    {"Backspace", Qt::Key_Backspace, Qt::NoModifier},
    {"Clear", Qt::Key_Clear, Qt::KeypadModifier},
    {"multiply", Qt::Key_multiply, Qt::NoModifier},
    {"division", Qt::Key_division, Qt::NoModifier},
    {"F2", Qt::Key_F2, Qt::NoModifier},
    {"F3", Qt::Key_F3, Qt::NoModifier},
    {"F4", Qt::Key_F4, Qt::NoModifier},
    {"F5", Qt::Key_F5, Qt::NoModifier},
    {"F6", Qt::Key_F6, Qt::NoModifier},
    {"F7", Qt::Key_F7, Qt::NoModifier},
    {"F8", Qt::Key_F8, Qt::NoModifier},
    {"F9", Qt::Key_F9, Qt::NoModifier},
    {"F12", Qt::Key_F12, Qt::NoModifier},
    {"KP+", Qt::Key_Plus, Qt::KeypadModifier},
    {"KP-", Qt::Key_Minus, Qt::KeypadModifier},
    {"KP*", Qt::Key_Asterisk, Qt::KeypadModifier},
    {"KP/", Qt::Key_Slash, Qt::KeypadModifier},
    {"KP6", Qt::Key_6, Qt::KeypadModifier},
    {"KP7", Qt::Key_7, Qt::KeypadModifier},
    {"Shift+>", Qt::Key_Greater, Qt::ShiftModifier},
    {"Ctrl+1", Qt::Key_1, Qt::ControlModifier},
    {"Ctrl+2", Qt::Key_2, Qt::ControlModifier},
    {"Alt+1", Qt::Key_1, Qt::AltModifier},
    {"Alt+2", Qt::Key_2, Qt::AltModifier},
    {"Ctrl+C", Qt::Key_C, Qt::ControlModifier},
    {"Ctrl+G", Qt::Key_G, Qt::ControlModifier},
    {"Ctrl+V", Qt::Key_V, Qt::ControlModifier},
};

// Types a space-separated list of keys: single characters as typed, others by name.
inline void Type(QWidget* widget, const QString& keys) {
    for (const QString& key : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (key.size() == 1) {
            QTest::keyClick(widget, key.at(0).toLatin1());
            continue;
        }
        bool found = false;
        for (const KeyName& named : namedKeys) {
            if (key == QLatin1String(named.name)) {
                QTest::keyClick(widget, named.key, named.modifiers);
                found = true;
            }
        }
        QVERIFY2(found, qPrintable(QStringLiteral("no key named ") + key));
    }
}

}  // namespace window_testing
