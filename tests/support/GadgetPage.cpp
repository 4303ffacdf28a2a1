/*
 * Builds a small page from registered markup and runs it as an application of its own. GadgetMain
 * starts a GadgetApp, whose OnLaunched navigates a frame to the page by type name and puts it in
 * the current window; GetXamlType supplies the activator for that name. Key presses and typed text
 * both end in the one display, but only presses change the count that Describe reports beside it.
 */
#include "GadgetPage.h"

#include "platform/Exceptions.h"
#include "platform/Frame.h"
#include "platform/Markup.h"
#include "platform/Resources.h"
#include "platform/Window.h"

#include <string>

extern const std::string_view GadgetPageXaml;

namespace bexaro::testing {
namespace {

constexpr std::u16string_view markupAddress = u"ms-appx:///GadgetPage.xaml";
const platform::ResourceRegistration markupResource{markupAddress, GadgetPageXaml};

}  // namespace

GadgetPage::GadgetPage() {
    platform::LoadMarkup(*this, markupAddress);
    // The name exists only once the markup is loaded, so this order matters.
    txtDisplay_ = FindName<platform::TextBlock>(u"txtDisplay");
}

// The id is ignored: every connected button gets the same handler and shares one count. The
// handler keeps a bare this, so it may run only while the page lives.
void GadgetPage::Connect(int32_t, const std::shared_ptr<platform::Object>& target) {
    platform::As<platform::Button>(target)->Click(
        [this](const std::shared_ptr<platform::Object>&, const platform::RoutedEventArgs&) {
            ++pings_;
            txtDisplay_->Text(platform::FromUtf8(std::to_string(pings_)));
            RaiseRecorded(u"ping " + txtDisplay_->Text());
        });
}

std::vector<platform::TextInput> GadgetPage::TextInputs() const {
    return {{u"say:", u"TEXT", u"show TEXT on the display", [](std::u16string_view text) { return !text.empty(); }}};
}

std::optional<platform::Message> GadgetPage::EnterText(std::u16string_view prefix, std::u16string_view text) {
    // Prefixes other than "say:" go to the base class. A returned message is a refusal and leaves
    // the display as it was; nullopt means the text was taken.
    if (prefix != u"say:") return Page::EnterText(prefix, text);
    if (text == u"nothing") return platform::Message(u"nothing is not worth saying");
    txtDisplay_->Text(platform::String(text));
    return std::nullopt;
}

bool GadgetPage::Describe(platform::StateWriter& writer) const {
    writer.Field("display", txtDisplay_->Text());
    writer.Field("pings", pings_);
    return true;
}

GadgetApp::GadgetApp() : activator_([] { return std::make_shared<GadgetPage>(); }) {
    AddPage(u"gadget", platform::String(GadgetPage::StaticTypeName()));
}

const platform::Activator* GadgetApp::GetXamlType(std::u16string_view fullName) {
    // The pointer refers to a member, so it is valid only as long as the application.
    return fullName == GadgetPage::StaticTypeName() ? &activator_ : nullptr;
}

void GadgetApp::OnLaunched(const platform::LaunchActivatedEventArgs& args) {
    const auto window = platform::Window::Current();
    auto frame = std::make_shared<platform::Frame>();
    if (platform::String reason; !frame->Navigate(GadgetPage::StaticTypeName(), args.Arguments, &reason)) {
        throw platform::FailureException(u"Failed to create initial page", reason);
    }
    window->Content(frame);
    window->Activate();
}

int GadgetMain(const std::vector<platform::String>&) {
    platform::Application::Start(
        [](const platform::ApplicationInitializationCallbackParams&) { return std::make_shared<GadgetApp>(); });
    return 0;
}

}  // namespace bexaro::testing
