#pragma once
// The application object and the platform's run of it: Start creates the
// application through its callback, launches it, and hands over to the host's
// event loop. Every event reaches the program through Dispatch, which turns an
// exception that nothing handled into UnhandledException and, failing that, into
// a reported "<program>: <message>" on stderr and a non-zero exit.

#include "platform/Event.h"
#include "platform/Object.h"
#include "platform/String.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

namespace bexaro::platform {

class Host;

enum class ApplicationExecutionState { NotRunning, Running, Suspended, Terminated, ClosedByUser };
enum class ComponentResourceLocation { Application, Nested };

struct ApplicationInitializationCallbackParams {};

struct LaunchActivatedEventArgs {
    String Arguments;
    ApplicationExecutionState PreviousExecutionState = ApplicationExecutionState::NotRunning;
};

struct SuspendingEventArgs {};

class UnhandledExceptionEventArgs {
public:
    explicit UnhandledExceptionEventArgs(String message) : message_(std::move(message)) {}
    const String& Message() const { return message_; }
    bool Handled() const { return handled_; }
    void Handled(bool handled) { handled_ = handled; }

private:
    String message_;
    bool handled_ = false;
};

class Application : public Object {
public:
    // The callback creates the application object and hands it to the platform,
    // which keeps it for the rest of the run.
    using InitializationCallback =
        std::function<std::shared_ptr<Application>(const ApplicationInitializationCallbackParams&)>;
    using UnhandledExceptionHandler =
        std::function<void(const std::shared_ptr<Object>& sender, UnhandledExceptionEventArgs& args)>;
    using SuspendingHandler =
        std::function<void(const std::shared_ptr<Object>& sender, const SuspendingEventArgs& args)>;

    static std::u16string_view StaticTypeName() { return u"Application"; }
    std::u16string_view TypeName() const override { return StaticTypeName(); }

    // Runs the application with the host set by SetHost; returns when the host is done.
    static void Start(const InitializationCallback& callback);
    static std::shared_ptr<Application> Current();

    // Builds the component's elements from the markup resource and connects its events.
    static void LoadComponent(Object& component, std::u16string_view resourceLocator,
                              ComponentResourceLocation location = ComponentResourceLocation::Application);

    EventToken UnhandledException(UnhandledExceptionHandler handler) {
        return unhandledException_.Add(std::move(handler));
    }
    EventToken Suspending(SuspendingHandler handler) { return suspending_.Add(std::move(handler)); }

    virtual void OnLaunched(const LaunchActivatedEventArgs& args);

    // The pages the user can move between, by a short name ("basic"), in the
    // order the application added them.
    struct NamedPage {
        String name;
        String typeName;
    };
    void AddPage(String name, String typeName) { pages_.push_back({std::move(name), std::move(typeName)}); }
    const std::vector<NamedPage>& Pages() const { return pages_; }
    // The short name of a page the window shows, or empty for a page not added.
    String PageName(const Object& page) const;
    // Shows the named page in the window's root frame, which keeps the page
    // it leaves as it is. Throws a failure that says why when it cannot.
    void ShowPage(std::u16string_view name);

    // For hosts. Runs one event to completion. False when an exception escaped
    // it and nothing handled it: the run is over and the host must stop.
    bool Dispatch(const std::function<void()>& work);
    // For hosts: the system is about to suspend the application.
    bool RaiseSuspending();

private:
    bool ReportUnhandled(const std::exception& error);

    Event<const std::shared_ptr<Object>&, UnhandledExceptionEventArgs&> unhandledException_;
    Event<const std::shared_ptr<Object>&, const SuspendingEventArgs&> suspending_;
    std::vector<NamedPage> pages_;
};

// The host that Start hands over to, and the launch arguments it passes on.
void SetHost(std::shared_ptr<Host> host, String launchArguments = {});

// The page a run starts on, by its short name; empty keeps the one the
// application shows at launch.
void SetStartPage(String name);

// Where the runs keep their saved state and settings (ApplicationData's files).
// Each run starts with a store of its own, which reads these files first and is
// flushed to them when the run ends; without them (or given empty paths) it
// stays in memory, as a scripted run wants.
void SetApplicationDataDirectories(std::filesystem::path stateDirectory, std::filesystem::path configDirectory);

// The exit status of the run: 0, or 1 once an exception went unhandled.
int ExitStatus();

}  // namespace bexaro::platform
