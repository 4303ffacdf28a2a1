#pragma once
// What every host needs to know of the page it shows, read from the element
// tree alone: the keys by the token that presses them (each key's automation
// id, which the page's markup gives), the display, and the one way hosts press
// a key, paste text and raise a share request. Hosts find keys here and press
// them; they never compute.

#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/Page.h"
#include "platform/Share.h"
#include "platform/TextBlock.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace bexaro::platform {

// What pressing a key came to.
enum class PressOutcome {
    Pressed,   // the page took the key
    Disabled,  // the key is disabled: no click was raised
    Refused,   // the page refused the input (RefusalReason says why)
    RunOver,   // an unhandled failure ended the run: the host must stop
};

class PageAutomation {
public:
    // Reads the page that the current window's frame shows.
    static PageAutomation ForCurrentWindow();
    explicit PageAutomation(std::shared_ptr<platform::Page> page);

    const std::shared_ptr<platform::Page>& Page() const { return page_; }
    // The element whose automation id is "display"; every page has one.
    const std::shared_ptr<TextBlock>& Display() const { return display_; }
    // The element whose automation id is "base", or nullptr when the page has no base label.
    const std::shared_ptr<TextBlock>& BaseLabel() const { return baseLabel_; }

    // The key a token presses, or nullptr for a token that presses none: the
    // key's automation id, and for the letter digits "a"-"f" also "A"-"F".
    // Indicators (elements that take no input) are no keys.
    std::shared_ptr<Button> Find(std::u16string_view token) const;
    // Any element by its automation id, or nullptr.
    std::shared_ptr<FrameworkElement> FindElement(std::u16string_view automationId) const;

    // The captions of the enabled digit keys, 0-9 then A-F, upper case: "01" in binary.
    std::string EnabledDigits() const;

    // Every button of the page, in document order.
    const std::vector<std::shared_ptr<Button>>& Buttons() const { return buttons_; }

    // Presses a key through the application's dispatch, telling a refusal from a press.
    PressOutcome Press(Application& application, Button& key, String* refusalReason = nullptr) const;
    // Hands pasted text to the page.
    PressOutcome Paste(Application& application, std::u16string_view text, String* refusalReason = nullptr) const;
    // Raises a share request on the page's view; nullptr when the run is over.
    std::shared_ptr<DataPackage> RequestShare(Application& application) const;

private:
    std::shared_ptr<platform::Page> page_;
    std::shared_ptr<TextBlock> display_;
    std::shared_ptr<TextBlock> baseLabel_;
    std::vector<std::shared_ptr<Button>> buttons_;
    std::shared_ptr<Button> digits_[16];
    StringMap<std::shared_ptr<FrameworkElement>> byAutomationId_;
    // The page's refusals are listened to once, for as long as any copy of
    // these keys lives, not once per press: Press reads the last one.
    struct RefusalListener {
        std::optional<String> lastRefusal;
        EventSubscription subscription;
    };
    std::shared_ptr<RefusalListener> refusals_;
};

}  // namespace bexaro::platform
