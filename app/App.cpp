#include "app/App.h"

#include "app/Debugger.h"
#include "app/XamlMetadataProvider.h"
#include "page/FloatPage.h"
#include "page/MainPage.h"
#include "page/ProgrammerPage.h"
#include "platform/ApplicationData.h"
#include "platform/Exceptions.h"
#include "platform/Frame.h"
#include "platform/Window.h"

namespace bexaro {
namespace {

// The application's section of the saved state, and the short name of the
// page on screen in it; files of the first version kept that name outside any
// section.
constexpr std::u16string_view appSection = u"App";
constexpr std::u16string_view pageKey = u"Page";

std::shared_ptr<platform::ApplicationDataContainer> AppState() {
    return platform::ApplicationData::Current()->LocalState()->CreateContainer(appSection);
}

// "Programmer": a page's section, named as files of the first version led its keys.
platform::String PageSection(const platform::String& page) {
    platform::String section = page;
    if (!section.empty() && section[0] >= u'a' && section[0] <= u'z')
        section[0] = static_cast<char16_t>(section[0] - 32);
    return section;
}

}  // namespace

App::App() {
    InitializeComponent();
    AddPage(u"basic", platform::String(MainPage::StaticTypeName()));
    AddPage(u"programmer", platform::String(ProgrammerPage::StaticTypeName()));
    AddPage(u"float", platform::String(FloatPage::StaticTypeName()));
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
        RememberPageShown(*rootFrame);
        // The page on screen when the program last ended comes back.
        if (!rootFrame->Content()) navigate();
        window->Content(rootFrame);
        window->Activate();
    } else {
        RememberPageShown(*rootFrame);
        if (!rootFrame->Content()) navigate();
        window->Activate();
    }
}

platform::String App::StartPageType() const {
    const auto& state = platform::ApplicationData::Current()->LocalState()->Values();
    const platform::String saved =
        AppState()->Values().Lookup<platform::String>(pageKey, state.Lookup<platform::String>(pageKey, u""));
    for (const auto& page : Pages()) {
        if (page.name == saved) return page.typeName;
    }
    return platform::String(MainPage::StaticTypeName());
}

void App::RememberPageShown(platform::Frame& frame) {
    pageShown_ =
        frame.SubscribePropertyChanged([this](platform::FrameworkElement& sender, platform::Property property) {
            if (property != platform::Property::Content) return;
            const auto page = platform::TryAs<platform::Page>(static_cast<platform::Frame&>(sender).Content());
            if (!page) return;
            const auto data = platform::ApplicationData::Current();
            // Each page keeps its state in a section of its own, when there is
            // a file to keep it in.
            if (platform::String name = PageName(*page); !name.empty()) {
                if (data->UsesFiles()) page->KeepStateIn(data->LocalState()->CreateContainer(PageSection(name)));
                AppState()->Values().Insert(platform::String(pageKey), std::move(name));
                data->LocalState()->Values().Remove(pageKey);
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
