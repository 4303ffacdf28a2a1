#include "platform/PageAutomation.h"

#include "platform/Frame.h"
#include "platform/Window.h"

#include <utility>

namespace bexaro::platform {
namespace {

// 0-15 for a hexadecimal digit in upper case, -1 for anything else.
int DigitValue(std::u16string_view text) {
    if (text.size() != 1) return -1;
    const char16_t c = text[0];
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

void Collect(const FrameworkElement& element, std::vector<std::shared_ptr<Button>>& buttons,
             StringMap<std::shared_ptr<FrameworkElement>>& byAutomationId) {
    for (const auto& child : element.Children()) {
        if (auto button = TryAs<Button>(child)) buttons.push_back(std::move(button));
        if (!child->AutomationId().empty()) byAutomationId.emplace(child->AutomationId(), child);
        Collect(*child, buttons, byAutomationId);
    }
}

}  // namespace

PageAutomation PageAutomation::ForCurrentWindow() {
    const auto frame = TryAs<Frame>(Window::Current()->Content());
    auto page = frame ? TryAs<platform::Page>(frame->Content()) : nullptr;
    if (!page) throw PlatformException(u"the window shows no page");
    return PageAutomation(std::move(page));
}

PageAutomation::PageAutomation(std::shared_ptr<platform::Page> page)
    : page_(std::move(page)), refusals_(std::make_shared<RefusalListener>()) {
    refusals_->subscription = page_->SubscribeInputRefused(
        [listener = refusals_.get()](const String& reason) { listener->lastRefusal = reason; });
    Collect(*page_, buttons_, byAutomationId_);
    display_ = TryAs<TextBlock>(FindElement(u"display"));
    baseLabel_ = TryAs<TextBlock>(FindElement(u"base"));
    if (!display_) throw PlatformException(u"the page has no display");
    for (const auto& button : buttons_) {
        const int digit = DigitValue(button->AutomationId());
        if (digit >= 0 && !digits_[digit]) digits_[digit] = button;
    }
}

std::shared_ptr<Button> PageAutomation::Find(std::u16string_view token) const {
    if (token.size() == 1 && token[0] >= u'a' && token[0] <= u'f') return digits_[token[0] - u'a' + 10];
    auto key = TryAs<Button>(FindElement(token));
    // An indicator looks like a key but takes no input.
    return key && key->IsHitTestVisible() ? key : nullptr;
}

std::shared_ptr<FrameworkElement> PageAutomation::FindElement(std::u16string_view automationId) const {
    const auto found = byAutomationId_.find(automationId);
    return found == byAutomationId_.end() ? nullptr : found->second;
}

std::string PageAutomation::EnabledDigits() const {
    static constexpr char captions[] = "0123456789ABCDEF";
    std::string enabled;
    for (std::size_t digit = 0; digit < 16; ++digit) {
        if (digits_[digit] && digits_[digit]->IsEnabled()) enabled += captions[digit];
    }
    return enabled;
}

PressOutcome PageAutomation::Press(Application& application, Button& key, String* refusalReason) const {
    std::optional<String>& refusal = refusals_->lastRefusal;
    refusal.reset();
    bool clicked = false;
    if (!application.Dispatch([&] { clicked = key.Invoke(); })) return PressOutcome::RunOver;
    if (!clicked) return PressOutcome::Disabled;
    if (!refusal) return PressOutcome::Pressed;
    if (refusalReason) *refusalReason = std::move(*refusal);
    refusal.reset();
    return PressOutcome::Refused;
}

PressOutcome PageAutomation::Paste(Application& application, std::u16string_view text, String* refusalReason) const {
    std::optional<String> refusal;
    if (!application.Dispatch([&] { refusal = page_->Paste(text); })) return PressOutcome::RunOver;
    if (!refusal) return PressOutcome::Pressed;
    if (refusalReason) *refusalReason = std::move(*refusal);
    return PressOutcome::Refused;
}

std::shared_ptr<DataPackage> PageAutomation::RequestShare(Application& application) const {
    std::shared_ptr<DataPackage> package;
    if (!application.Dispatch([&] { package = page_->ShareManager()->RequestData(); })) return nullptr;
    return package;
}

}  // namespace bexaro::platform
