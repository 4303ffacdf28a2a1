/*
 * Runs the application from creation to exit. The setters fill one process-wide record that Start
 * reads; Start then makes a new window and data store, calls the callback, launches the
 * application, shows the start page if one is named and hands control to the host. Launching,
 * showing the start page and raising suspension run inside Dispatch, whose false result means that
 * an exception went unhandled and the exit status is already 1. A guard flushes the data store on
 * each way out of Start once the store is in place.
 */
#include "platform/Application.h"

#include "platform/ApplicationData.h"
#include "platform/Frame.h"
#include "platform/Host.h"
#include "platform/Markup.h"
#include "platform/Report.h"
#include "platform/Window.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <utility>

namespace bexaro::platform {
namespace {

struct Run {
    std::shared_ptr<Application> application;
    std::shared_ptr<Host> host;
    String launchArguments;
    String startPage;
    std::optional<std::pair<std::filesystem::path, std::filesystem::path>> dataDirectories;
    int exitStatus = 0;
};

// Whatever way the run ends, what the user changed is written.
struct FlushAtEnd {
    FlushAtEnd() = default;
    FlushAtEnd(const FlushAtEnd&) = delete;
    FlushAtEnd& operator=(const FlushAtEnd&) = delete;
    // Destructors are noexcept by default, so an exception leaving this one would end the process
    // in std::terminate; hence the catch around Flush.
    ~FlushAtEnd() {
        try {
            ApplicationData::Current()->Flush();
        } catch (const std::exception& error) {
            Report(Describe(error));  // memory ran out, the likely cause; the run is over anyway
        }
    }
};

Run& TheRun() {
    static Run run;
    return run;
}

}  // namespace

void SetHost(std::shared_ptr<Host> host, String launchArguments) {
    TheRun().host = std::move(host);
    TheRun().launchArguments = std::move(launchArguments);
}

void SetStartPage(String name) { TheRun().startPage = std::move(name); }

void SetApplicationDataDirectories(std::filesystem::path stateDirectory, std::filesystem::path configDirectory) {
    if (stateDirectory.empty() && configDirectory.empty()) {
        TheRun().dataDirectories.reset();
    } else {
        TheRun().dataDirectories.emplace(std::move(stateDirectory), std::move(configDirectory));
    }
}

int ExitStatus() { return TheRun().exitStatus; }

std::shared_ptr<Application> Application::Current() { return TheRun().application; }

void Application::Start(const InitializationCallback& callback) {
    Run& run = TheRun();
    // An earlier run's failure must not show in this run's status.
    run.exitStatus = 0;
    Window::Current(std::make_shared<Window>());
    // Read before the application exists, so that it starts as it was left.
    ApplicationData::Current(std::make_shared<ApplicationData>());
    if (run.dataDirectories)
        ApplicationData::Current()->UseFiles(run.dataDirectories->first, run.dataDirectories->second);
    // Stands before the callback, so that even a callback that throws is followed by a flush.
    const FlushAtEnd flush;
    try {
        run.application = callback(ApplicationInitializationCallbackParams{});
    } catch (const std::exception& error) {
        Report(Describe(error));
        run.exitStatus = 1;
        return;
    }
    if (!run.application) return;
    // This copy keeps the application alive until Start returns, whatever happens to the shared
    // record.
    const auto application = run.application;
    const LaunchActivatedEventArgs launch{run.launchArguments};
    // After a false result the status is already set by ReportUnhandled; without a host the run
    // simply ends once launched.
    if (!application->Dispatch([&] { application->OnLaunched(launch); }) || !run.host) return;
    // Comes after OnLaunched because ShowPage needs a frame in the window. An unknown name throws
    // inside Dispatch, so a handler of UnhandledException may accept it, and the host still runs.
    if (!run.startPage.empty() && !application->Dispatch([&] { application->ShowPage(run.startPage); })) return;
    try {
        run.host->Run(*application);
    } catch (const std::exception& error) {
        // A host that cannot go on (no page to show, a terminal that went away)
        // ends the run the same way an unhandled event does.
        Report(Describe(error));
        run.exitStatus = 1;
    }
}

void Application::LoadComponent(Object& component, std::u16string_view resourceLocator, ComponentResourceLocation) {
    LoadMarkup(component, resourceLocator);
}

void Application::OnLaunched(const LaunchActivatedEventArgs&) {}

String Application::PageName(const Object& page) const {
    for (const auto& named : pages_) {
        if (named.typeName == page.TypeName()) return named.name;
    }
    return {};
}

void Application::ShowPage(std::u16string_view name) {
    const auto named = std::ranges::find(pages_, name, &NamedPage::name);
    if (named == pages_.end()) throw PlatformException(u"there is no page named '" + String(name) + u"'");
    const auto frame = TryAs<Frame>(Window::Current()->Content());
    if (!frame) throw PlatformException(u"the window has no frame to show a page in");
    if (String reason; !frame->Navigate(named->typeName, {}, &reason)) {
        throw FailureException(u"Failed to show page '" + String(name) + u"'", reason);
    }
}

bool Application::Dispatch(const std::function<void()>& work) {
    try {
        work();
        return true;
    } catch (const std::exception& error) {
        return ReportUnhandled(error);
    }
}

bool Application::RaiseSuspending() {
    return Dispatch([this] { suspending_.Raise(shared_from_this(), SuspendingEventArgs{}); });
}

// Handlers decide through args, and the return value is what Dispatch passes on. A handler that
// throws does not replace the first error: if it throws "b" while "a" is being handled and nothing
// has set Handled, "b" is reported, then "a", and the status becomes 1.
bool Application::ReportUnhandled(const std::exception& error) {
    const auto* platformError = dynamic_cast<const PlatformException*>(&error);
    UnhandledExceptionEventArgs args(platformError ? platformError->Message() : FromUtf8(error.what()));
    try {
        unhandledException_.Raise(shared_from_this(), args);
    } catch (const std::exception& nested) {
        Report(Describe(nested));
    }
    if (args.Handled()) return true;
    Report(Describe(error));
    TheRun().exitStatus = 1;
    return false;
}

}  // namespace bexaro::platform
