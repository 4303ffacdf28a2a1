#include "app/App.h"

#include "app/Debugger.h"
#include "app/XamlMetadataProvider.h"
#include "page/MainPage.h"
#include "page/ProgrammerPage.h"
#include "platform/ApplicationData.h"
#include "platform/Exceptions.h"
#include "platform/Frame.h"
#include "platform/Window.h"

namespace bexaro {
namespace {

// The short name of the page on screen, in LocalState.
constexpr std::u16string_view pageKey = u"Page";

}  // namespace

App::App() {
    InitializeComponent();
    AddPage(u"basic", platform::String(MainPage::StaticTypeName()));
    AddPage(u"programmer", platform::String(ProgrammerPage::StaticTypeName()));
    Suspending([this](const std::shared_ptr<platform::Object>& sender, const platform::SuspendingEventArgs& args) {
        OnSuspending(sender, args);
    });
}

App::~App() = default;

void App::InitializeComponent() {
    UnhandledException([this](const std::shared_ptr<platform::Object>& sender,
                              platform::UnhandledExceptionEventArgs& args) { OnUnhandledException(sender, args); });
}

void App::Connect(int32_t, const std::shared_ptr<platform::Object>&) {}

const platform::Activator* App::GetXamlType(std::u16string_view fullName) {
    if (!provider_) provider_ = std::make_shared<XamlMetadataProvider>();
    return provider_->GetXamlType(fullName);
}

void App::OnLaunched(const platform::LaunchActivatedEventArgs& args) {
    const auto window = platform::Window::Current();
    auto rootFrame = platform::TryAs<platform::Frame>(window->Content());

    const auto navigate = [&] {
        if (platform::String reason; !rootFrame->Navigate(StartPageType(), args.Arguments, &reason)) {
            throw platform::FailureException(u"Failed to create initial page", reason);
        }
    };

    if (!rootFrame) {
        rootFrame = std::make_shared<platform::Frame>();
        // The page on screen when the program last ended comes back.
        if (!rootFrame->Content()) navigate();
        window->Content(rootFrame);
        window->Activate();
    } else {
        if (!rootFrame->Content()) navigate();
        window->Activate();
    }
    RememberPageShown(*rootFrame);
}

platform::String App::StartPageType() const {
    const platform::String saved =
        platform::ApplicationData::Current()->LocalState()->Values().Lookup<platform::String>(pageKey, u"");
    for (const auto& page : Pages()) {
        if (page.name == saved) return page.typeName;
    }
    return platform::String(MainPage::StaticTypeName());
}

void App::RememberPageShown(platform::Frame& frame) {
    pageShown_ =
        frame.SubscribePropertyChanged([this](platform::FrameworkElement& sender, platform::Property property) {
            if (property != platform::Property::Content) return;
            const auto page = static_cast<platform::Frame&>(sender).Content();
            if (!page) return;
            if (platform::String name = PageName(*page); !name.empty()) {
                platform::ApplicationData::Current()->LocalState()->Values().Insert(platform::String(pageKey),
                                                                                    std::move(name));
            }
        });
}

void App::OnSuspending(const std::shared_ptr<platform::Object>&, const platform::SuspendingEventArgs&) {
    // A suspended program may never be continued: what it has is written now.
    platform::ApplicationData::Current()->Flush();
}

void App::OnUnhandledException(const std::shared_ptr<platform::Object>&, platform::UnhandledExceptionEventArgs& args) {
    if (!IsDebuggerPresent()) return;
    // Held in a local so that the debugger shows it at the break.
    [[maybe_unused]] const platform::String message = args.Message();
    DebugBreak();
}

int Main(const std::vector<platform::String>&) {
    platform::Application::Start(
        [](const platform::ApplicationInitializationCallbackParams&) { return std::make_shared<App>(); });
    return 0;
}

}  // namespace bexaro
