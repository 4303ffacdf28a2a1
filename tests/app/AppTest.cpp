// The application shell: launch into the window, failure to build the page,
// the platform's run, and type lookup by name.

#include "app/App.h"

#include "page/MainPage.h"
#include "page/ProgrammerPage.h"
#include "platform/ApplicationData.h"
#include "platform/Exceptions.h"
#include "platform/Frame.h"
#include "platform/Host.h"
#include "platform/Resources.h"
#include "platform/TextBlock.h"
#include "platform/TypeLookup.h"
#include "platform/Window.h"
#include "support/BodyHost.h"
#include "support/PageDriver.h"
#include "support/TemporaryDirectory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace bexaro {
namespace {

using ::testing::HasSubstr;

// These tests drive the application at two levels. AppLaunchTest starts the platform without a
// host and calls OnLaunched directly, looking at the window and page that result. The other tests
// go through RunApp, which runs the whole program and executes a body inside it, so they can check
// exit status, printed errors and what survives from one run to the next. Pages are worked through
// PageDriver or PageAutomation, and broken markup is substituted for a test's scope to provoke
// build failures.
constexpr std::u16string_view markupAddress = u"ms-appx:///MainPage.xaml";
// The misspelt element stands on the fourth line of this text, which is where the expected message
// "MainPage.xaml:4" gets its number. Adding or removing a line above it changes that number.
constexpr std::string_view brokenMarkup = R"(<Page x:Class="Bexaro.MainPage"
      xmlns="urn:bexaro:markup"
      xmlns:x="urn:bexaro:markup:x">
  <Buton x:Name="btnHexA"/>
</Page>)";

// Runs a body inside the program's run, after launch, as a host's loop would.
int RunApp(std::function<void(platform::Application&)> body) {
    // The result is the program's exit status: the tests expect 0 for a normal end and 1 when an
    // error ended the run.
    return testing::RunWithBody(std::move(body), [] { Main({}); });
}

// Starts the platform with no host: Start launches once with an empty window,
// and the app stays current for the lookups that later launches make.
class AppLaunchTest : public ::testing::Test {
protected:
    // The host is cleared before Start, so that Start launches and returns instead of running a
    // host's loop. The window is read afterwards, when the launch has filled it.
    void SetUp() override {
        platform::SetHost(nullptr);
        app = std::make_shared<App>();
        platform::Application::Start([this](const auto&) { return app; });
        window = platform::Window::Current();
    }

    // Kept so that a test can call OnLaunched again on the same application that SetUp launched.
    std::shared_ptr<App> app;
    std::shared_ptr<platform::Window> window;
};

// Runs of the program that keep their state in this test's own directory.
class AppStateTest : public ::testing::Test {
protected:
    // The directories are set before the test makes any run, so that state saved by one run is
    // found by the next and the user's own state is left alone.
    void SetUp() override {
        platform::SetApplicationDataDirectories(directory.Path() / "state", directory.Path() / "config");
    }
    // Both settings outlive the fixture, so they are cleared here; a start page left set would
    // decide the first page of later tests' runs.
    void TearDown() override {
        platform::SetApplicationDataDirectories({}, {});
        platform::SetStartPage({});
    }

    // The type of the page on screen at the start of a run.
    static std::u16string StartPage() {
        // The page must be inspected inside the body, while the run has its window; the name is
        // copied out because it is needed after the run ends. Each call is a complete run of its
        // own and so takes part in the saved state.
        std::u16string shown;
        RunApp([&](platform::Application&) {
            const auto frame = platform::As<platform::Frame>(platform::Window::Current()->Content());
            shown = frame->Content()->TypeName();
        });
        return shown;
    }

    testing::TemporaryDirectory directory;
};

TEST_F(AppStateTest, ThePageOnScreenComesBackUnlessAnotherIsAskedFor) {
    EXPECT_EQ(StartPage(), MainPage::StaticTypeName());
    // This run ends with the programmer page on screen, and the next one must open on it although
    // nobody asks for it.
    RunApp([](platform::Application& app) { app.ShowPage(u"programmer"); });
    EXPECT_EQ(StartPage(), ProgrammerPage::StaticTypeName());
    platform::SetStartPage(u"basic");
    EXPECT_EQ(StartPage(), MainPage::StaticTypeName());
    // With the request withdrawn, the basic page still opens, because the previous run left it on
    // screen. Had that run not updated the saved page, the programmer page would return here.
    platform::SetStartPage({});
    EXPECT_EQ(StartPage(), MainPage::StaticTypeName());
}

TEST_F(AppStateTest, ASavedPageNobodyKnowsGivesTheBasicPage) {
    // The first run plants a page name the application does not list; the second must fall back to
    // the basic page rather than fail.
    RunApp([](platform::Application&) {
        platform::ApplicationData::Current()->LocalState()->Values().Insert(u"Page", u"scientific");
    });
    EXPECT_EQ(StartPage(), MainPage::StaticTypeName());
}

TEST_F(AppLaunchTest, AnEmptyWindowGetsAFrameShowingAResetPage) {
    const auto frame = platform::TryAs<platform::Frame>(window->Content());
    ASSERT_NE(frame, nullptr);
    const auto page = platform::TryAs<MainPage>(frame->Content());
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(window->IsActivated());
    // A reset page is in decimal, so only the ten decimal digits are enabled and A to F are not.
    testing::PageDriver driver(page);
    EXPECT_EQ(driver.Base(), "dec");
    EXPECT_EQ(driver.Enabled(), "0123456789");
}

// The page is put in hex with 12 on display because a rebuilt page would differ in both: it would
// show 0 in decimal. Comparing the frame and page pointers also catches a replacement that
// happened to look the same.
TEST_F(AppLaunchTest, ALaunchWhileThePageIsShownKeepsItsState) {
    const auto frame = platform::As<platform::Frame>(window->Content());
    const auto page = platform::As<MainPage>(frame->Content());
    testing::PageDriver(page).Press("hex 1 2");

    app->OnLaunched(platform::LaunchActivatedEventArgs{u"again", platform::ApplicationExecutionState::Running});
    EXPECT_EQ(window->Content(), frame);
    EXPECT_EQ(frame->Content(), page);
    EXPECT_EQ(testing::PageDriver(page).Display(), "12");
    EXPECT_EQ(testing::PageDriver(page).Base(), "hex");
}

// The frame already in the window must be the one navigated: the pointer stays the same while its
// content becomes the basic page.
TEST_F(AppLaunchTest, AnEmptyFrameInTheWindowIsNavigatedAndKept) {
    const auto emptyFrame = std::make_shared<platform::Frame>();
    window->Content(emptyFrame);
    app->OnLaunched(platform::LaunchActivatedEventArgs{});
    EXPECT_EQ(window->Content(), emptyFrame);
    EXPECT_NE(platform::TryAs<MainPage>(emptyFrame->Content()), nullptr);
}

// Content that is not a frame cannot be navigated, so the launch has to put a new frame in its
// place. The previous state passed is Terminated, and the page still starts at 0.
TEST_F(AppLaunchTest, AnotherKindOfContentIsReplacedByANewFrame) {
    window->Content(std::make_shared<platform::TextBlock>());
    app->OnLaunched(platform::LaunchActivatedEventArgs{{}, platform::ApplicationExecutionState::Terminated});
    const auto frame = platform::TryAs<platform::Frame>(window->Content());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(testing::PageDriver(platform::As<MainPage>(frame->Content())).Display(), "0");
}

TEST_F(AppLaunchTest, APageThatCannotBeBuiltFailsTheLaunchAndLeavesTheWindowAlone) {
    // SetUp's window already shows a page, and a launch into it would build nothing. A new, empty
    // window forces the launch to load the broken markup.
    const auto fresh = std::make_shared<platform::Window>();
    platform::Window::Current(fresh);
    const platform::ScopedResourceOverride markup(markupAddress, brokenMarkup);
    try {
        app->OnLaunched(platform::LaunchActivatedEventArgs{});
        FAIL() << "the launch did not fail";
    } catch (const platform::FailureException& failure) {
        // The failure carries two texts: a general message, and as its cause the loader's reason
        // with file and line.
        EXPECT_EQ(failure.Message(), u"Failed to create initial page");
        EXPECT_EQ(platform::ToUtf8(failure.Cause()), "MainPage.xaml:4: unknown element 'Buton'");
    }
    // The failed launch must not leave a half-built frame behind or bring up an empty window.
    EXPECT_EQ(fresh->Content(), nullptr);
    EXPECT_FALSE(fresh->IsActivated());
}

TEST(AppRun, BrokenMarkupEndsTheRunWithTheFailureAndTheLoadersReason) {
    const platform::ScopedResourceOverride markup(markupAddress, brokenMarkup);
    bool hostRan = false;
    ::testing::internal::CaptureStderr();
    // The launch fails before the body's turn, so hostRan stays false. The printed line joins the
    // program name, the failure's message and its cause.
    const int status = RunApp([&](platform::Application&) { hostRan = true; });
    const std::string printed = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 1);
    EXPECT_FALSE(hostRan);
    EXPECT_EQ(printed, "bexaro: Failed to create initial page: MainPage.xaml:4: unknown element 'Buton'\n");
}

// A run builds only the pages it shows: with the programmer page's markup
// broken, a run on the basic page never notices, and the first switch to the
// programmer page does.
TEST(AppRun, APageIsBuiltWhenItIsFirstShown) {
    const platform::ScopedResourceOverride markup(u"ms-appx:///ProgrammerPage.xaml", brokenMarkup);
    ::testing::internal::CaptureStderr();
    // The programmer page's markup is already broken in this run, yet status 0 and an empty stderr
    // show that it was never loaded.
    EXPECT_EQ(RunApp([](platform::Application&) {}), 0);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    ::testing::internal::CaptureStderr();
    // Switching pages is what loads the markup, so the error arises inside the body and still ends
    // the run with status 1.
    EXPECT_EQ(RunApp([](platform::Application& app) { app.ShowPage(u"programmer"); }), 1);
    EXPECT_THAT(::testing::internal::GetCapturedStderr(), HasSubstr("ProgrammerPage.xaml:"));
}

// The exception does not escape from Dispatch. The caller sees false, the message goes to stderr,
// and the run then ends with status 1.
TEST(AppRun, AnExceptionInAnEventEndsTheRunWithoutADebugger) {
    bool dispatched = true;
    ::testing::internal::CaptureStderr();
    const int status = RunApp([&](platform::Application& application) {
        dispatched = application.Dispatch([] { throw platform::FailureException(u"boom"); });
    });
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "bexaro: boom\n");
    EXPECT_FALSE(dispatched);
    EXPECT_EQ(status, 1);
}

// The suspension falls between the operator and the second operand, when the page holds a pending
// 5 +. Only if that survives does 3 = give 8.
TEST(AppRun, SuspendingChangesNothing) {
    std::string display;
    const int status = RunApp([&](platform::Application& application) {
        const auto keys = platform::PageAutomation::ForCurrentWindow();
        testing::PageDriver driver(keys.Page());
        driver.Press("5 +");
        EXPECT_TRUE(application.RaiseSuspending());
        driver.Press("3 =");
        display = driver.Display();
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(display, "8");
}

// Moving between pages: each keeps its state, a share is answered by the page
// on screen alone, and pages switched at random stay sound (run it under the
// sanitizers).
TEST(AppPages, EachPageKeepsItsStateAndOnlyThePageOnScreenShares) {
    std::vector<std::string> shared;
    const int status = RunApp([&](platform::Application& application) {
        // Takes whatever the page on screen offers; a missing package or text is recorded as
        // "(nothing)", so the list still gets one entry per share.
        const auto share = [&] {
            const auto package = platform::PageAutomation::ForCurrentWindow().RequestShare(application);
            shared.push_back(package && package->Text() ? platform::ToUtf8(*package->Text()) : "(nothing)");
        };
        // The current page is looked up on each call, because ShowPage changes which page the keys
        // should go to.
        const auto press = [&](const std::string& keys) {
            testing::PageDriver(platform::PageAutomation::ForCurrentWindow().Page()).Press(keys);
        };
        press("1 2");
        share();
        application.ShowPage(u"programmer");
        press("hex F");
        share();
        application.ShowPage(u"basic");
        share();
        press("3");
        application.ShowPage(u"programmer");
        share();
        application.ShowPage(u"basic");
        share();
        // The body catches this error itself through the matcher, so an unknown page name does not
        // end the run and the status stays 0.
        EXPECT_THAT([&] { application.ShowPage(u"octal"); },
                    ::testing::ThrowsMessage<platform::PlatformException>(HasSubstr("no page named 'octal'")));
    });
    EXPECT_EQ(status, 0);
    // The second "12" and the second "F" show that each page kept its number while the other was
    // shown. Pressing 3 on the basic page then extends 12 to 123 and leaves the F untouched.
    EXPECT_THAT(shared, ::testing::ElementsAre("12", "F", "12", "F", "123"));
}

TEST(AppPages, RandomSwitchingWithKeysAndSharesStaysSound) {
    const int status = RunApp([&](platform::Application& application) {
        unsigned seed = 12345;
        // A linear congruential generator with a fixed seed, so a failing sequence can be
        // repeated. Unsigned arithmetic wraps by definition, and the shift drops the low bits,
        // which repeat with short periods. The first draw is 54236, divisible by 4, so the first
        // step switches pages.
        const auto next = [&] { return (seed = seed * 1103515245u + 12345u) >> 16; };
        for (int step = 0; step < 3000; ++step) {
            // Fetched anew in every step, since the step before may have put another page on
            // screen.
            const auto keys = platform::PageAutomation::ForCurrentWindow();
            switch (next() % 4) {
            case 0: application.ShowPage(next() % 2 ? u"basic" : u"programmer"); break;
            case 1: ASSERT_NE(keys.RequestShare(application), nullptr); break;
            // Remainders 2 and 3 both land here, so about half of the steps press a button.
            default: {
                const auto& buttons = keys.Buttons();
                keys.Press(application, *buttons[next() % buttons.size()]);
            }
            }
        }
    });
    EXPECT_EQ(status, 0);
}

// Three outcomes are told apart: a name that builds its page, a known name whose creation is
// refused as not implemented, and a name that is not registered at all.
TEST(AppTypes, LookupByNameBuildsThePageAndRefusesTheCalculator) {
    RunApp([](platform::Application&) {
        EXPECT_NE(platform::TryAs<MainPage>(platform::ActivateInstance(u"Bexaro.MainPage")), nullptr);
        EXPECT_THAT([] { platform::ActivateInstance(u"Bexaro.Calculator"); },
                    ::testing::ThrowsMessage<platform::NotImplementedException>(HasSubstr("not implemented")));
        EXPECT_THAT([] { platform::ActivateInstance(u"Bexaro.Nothing"); },
                    ::testing::ThrowsMessage<platform::PlatformException>(HasSubstr("class not registered")));
    });
}

}  // namespace
}  // namespace bexaro

namespace bexaro {
namespace {

// The basic page's copy formats are composed with it where the application
// registers its type: its display read in the base its label names, as the
// 32-bit signed word it holds.
TEST_F(AppLaunchTest, TheBasicPageOffersItsDisplayInEveryBase) {
    const auto page = platform::As<MainPage>(platform::As<platform::Frame>(window->Content())->Content());
    testing::PageDriver driver(page);
    // Joins each format's key and text with a bar, so that one comparison checks keys, texts and
    // order. No formats give an empty list.
    const auto texts = [&] {
        std::vector<std::string> all;
        for (const auto& format : page->CopyFormats()) all.push_back(platform::ToUtf8(format.key + u"|" + format.text));
        return all;
    };
    struct Case {
        const char* keys;
        std::vector<std::string> want;
    };
    // Typing 255 in decimal and FF in hex must give identical rows, which shows that the display
    // is read in its own base. For -1 the word has all 32 bits set: eight F digits, 32 ones, or a
    // 3 and ten 7s in octal, while the decimal line keeps its sign. The "a" entry lists all four
    // notations, one per line.
    const Case cases[] = {
        {"2 5 5", {"x|0xFF", "b|0b11111111", "o|0o377", "a|0xFF\n255\n0o377\n0b11111111"}},
        {"0 - 1 =",
         {"x|0xFFFFFFFF", "b|0b11111111111111111111111111111111", "o|0o37777777777",
          "a|0xFFFFFFFF\n-1\n0o37777777777\n0b11111111111111111111111111111111"}},
        {"hex F F", {"x|0xFF", "b|0b11111111", "o|0o377", "a|0xFF\n255\n0o377\n0b11111111"}},
        {"bin 1 0 1", {"x|0x5", "b|0b101", "o|0o5", "a|0x5\n5\n0o5\n0b101"}},
        // No number on display, nothing to copy.
        {"1 / 0 =", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        driver.Press(c.keys);
        EXPECT_EQ(texts(), c.want);
        // All cases share one page, so the display is cleared before the next case types its
        // digits.
        driver.Press("clear");
    }
}

}  // namespace
}  // namespace bexaro
