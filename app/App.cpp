#include "app/App.h"

#include "app/Debugger.h"
#include "app/XamlMetadataProvider.h"
#include "page/MainPage.h"
#include "page/ProgrammerPage.h"
#include "platform/Exceptions.h"
#include "platform/Frame.h"
#include "platform/Window.h"

namespace bexaro {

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
        if (platform::String reason; !rootFrame->Navigate(MainPage::StaticTypeName(), args.Arguments, &reason)) {
            throw platform::FailureException(u"Failed to create initial page", reason);
        }
    };

    if (!rootFrame) {
        rootFrame = std::make_shared<platform::Frame>();
        // Nothing is restored after an earlier termination: there is no saved state.
        if (!rootFrame->Content()) navigate();
        window->Content(rootFrame);
        window->Activate();
    } else {
        if (!rootFrame->Content()) navigate();
        window->Activate();
    }
}

void App::OnSuspending(const std::shared_ptr<platform::Object>&, const platform::SuspendingEventArgs&) {
    // Nothing to save: the calculator keeps no state beyond the run.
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
