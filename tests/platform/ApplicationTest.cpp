// The platform's run: what Dispatch does with an exception, and navigation
// that cannot build its page.

#include "platform/Application.h"

#include "platform/ApplicationData.h"

#include "platform/Exceptions.h"
#include "platform/Frame.h"
#include "platform/Host.h"
#include "support/BodyHost.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

namespace bexaro::platform {
namespace {

// Runs the body inside a started application and returns the status the run ended with. The start
// callback hands Start the caller's own instance, so handlers a test registers beforehand are in
// place during the run. Both lambdas passed on here borrow their captures by reference, so they
// must not be kept past this call.
int RunWith(const std::shared_ptr<Application>& application, std::function<void(Application&)> body) {
    return testing::RunWithBody(std::move(body), [&] {
        Application::Start([&](const ApplicationInitializationCallbackParams&) { return application; });
    });
}

TEST(Application, AHandledExceptionLetsTheRunGoOn) {
    const auto application = std::make_shared<Application>();
    std::u16string seen;
    application->UnhandledException([&](const std::shared_ptr<Object>&, UnhandledExceptionEventArgs& args) {
        seen = args.Message();
        // Marking the exception handled is what makes Dispatch return true and leaves the exit
        // status at 0; reading the message alone would not.
        args.Handled(true);
    });
    bool dispatched = false;
    const int status = RunWith(application, [&](Application& app) {
        dispatched = app.Dispatch([] { throw FailureException(u"recoverable"); });
    });
    EXPECT_TRUE(dispatched);
    EXPECT_EQ(seen, u"recoverable");
    EXPECT_EQ(status, 0);
}

TEST(Application, AnUnhandledExceptionEndsTheRunWithItsMessage) {
    const auto application = std::make_shared<Application>();
    int handlerRuns = 0;
    // This handler runs but leaves the exception unhandled, so being called once does not keep the
    // run alive.
    application->UnhandledException(
        [&](const std::shared_ptr<Object>&, UnhandledExceptionEventArgs&) { ++handlerRuns; });
    ::testing::internal::CaptureStderr();
    // A plain std::runtime_error has a narrow message and is no platform exception, yet it takes
    // the same route. The body ignores what Dispatch returns, so the status of 1 does not depend
    // on the caller passing it on.
    const int status =
        RunWith(application, [](Application& app) { app.Dispatch([] { throw std::runtime_error("plain"); }); });
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "bexaro: plain\n");
    EXPECT_EQ(handlerRuns, 1);
    EXPECT_EQ(status, 1);
}

TEST(Application, AHostThatFailsEndsTheRunWithoutACrash) {
    ::testing::internal::CaptureStderr();
    // The throw comes straight from the body, outside Dispatch, so no UnhandledException handler
    // is involved; the run itself has to turn it into a message and status 1.
    const int status =
        RunWith(std::make_shared<Application>(), [](Application&) { throw PlatformException(u"no page"); });
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "bexaro: no page\n");
    EXPECT_EQ(status, 1);
}

TEST(Application, SuspendingReachesItsHandlers) {
    const auto application = std::make_shared<Application>();
    int suspensions = 0;
    application->Suspending([&](const std::shared_ptr<Object>& sender, const SuspendingEventArgs&) {
        EXPECT_EQ(sender, application);
        ++suspensions;
    });
    // Raised by hand while the run is on. The count of 1 checked afterwards also shows that the
    // run's normal end raises no second one.
    RunWith(application, [](Application& app) { EXPECT_TRUE(app.RaiseSuspending()); });
    EXPECT_EQ(suspensions, 1);
}

TEST(Application, EachRunHasAStoreOfItsOwnWrittenAtItsEnd) {
    const testing::TemporaryDirectory directory;
    // Looks up the current store at each call, so it must be called inside a run to see that run's
    // values. The default of 0 stands for a missing entry.
    const auto count = [](Application&) {
        return ApplicationData::Current()->LocalState()->Values().Lookup<int>(u"Runs", 0);
    };
    const auto countRun = [&](Application& app) {
        ApplicationData::Current()->LocalState()->Values().Insert(u"Runs", count(app) + 1);
    };
    RunWith(std::make_shared<Application>(), countRun);
    // Starts at -1 so that a 0 can only come from the second body having run.
    int seen = -1;
    RunWith(std::make_shared<Application>(), [&](Application& app) { seen = count(app); });
    EXPECT_EQ(seen, 0);  // in memory, and gone with its run

    // With directories set, each run loads what the one before wrote: the first stores 0 + 1 = 1,
    // the second 1 + 1 = 2, and the third reads 2.
    SetApplicationDataDirectories(directory.Path() / "state", directory.Path() / "config");
    RunWith(std::make_shared<Application>(), countRun);
    RunWith(std::make_shared<Application>(), countRun);
    RunWith(std::make_shared<Application>(), [&](Application& app) { seen = count(app); });
    // The directories outlast a run, so they are cleared before later tests could write into a
    // deleted temporary directory.
    SetApplicationDataDirectories({}, {});
    EXPECT_EQ(seen, 2);
    EXPECT_TRUE(std::filesystem::exists(directory.Path() / "state" / "state.json"));
}

TEST(Frame, NavigationToATypeNobodyKnowsFailsAndSaysWhy) {
    RunWith(std::make_shared<Application>(), [](Application&) {
        Frame frame;
        String reason;
        // Navigation reports failure by its result and fills in the reason instead of throwing;
        // the frame stays without content.
        EXPECT_FALSE(frame.Navigate(u"Bexaro.Nowhere", u"", &reason));
        EXPECT_EQ(frame.Content(), nullptr);
        // The reason becomes the cause, which Describe appends to the message after a colon.
        const FailureException failure(u"Failed to create initial page", reason);
        EXPECT_EQ(failure.Cause(), u"class not registered: Bexaro.Nowhere");
        EXPECT_EQ(Describe(failure), "Failed to create initial page: class not registered: Bexaro.Nowhere");
    });
}

}  // namespace
}  // namespace bexaro::platform
