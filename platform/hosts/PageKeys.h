#pragma once
// What every host needs to know of the page it shows, read from the element
// tree alone: the keys by the input that presses them, the display and the base
// label. Hosts find keys here and press them; they never compute.

#include "platform/Button.h"
#include "platform/Page.h"
#include "platform/TextBlock.h"

#include <memory>
#include <string_view>

namespace platform::hosts {

class PageKeys {
public:
    // Reads the page that the current window's frame shows.
    static PageKeys ForCurrentWindow();
    explicit PageKeys(std::shared_ptr<platform::Page> page);

    const std::shared_ptr<platform::Page>& Page() const { return page_; }
    const std::shared_ptr<TextBlock>& Display() const { return display_; }
    const std::shared_ptr<TextBlock>& BaseLabel() const { return baseLabel_; }

    // The key an input token presses, or nullptr for a token that presses none:
    // "0"-"9" and "A"-"F" in either case (by caption), "+", "-", "*", "/", "=",
    // "clear", "dec", "hex", "bin".
    std::shared_ptr<Button> Find(std::u16string_view token) const;

    // The captions of the enabled digit keys, 0-9 then A-F, upper case: "01" in binary.
    std::string EnabledDigits() const;

    // Every button of the page, in document order.
    const std::vector<std::shared_ptr<Button>>& Buttons() const { return buttons_; }

private:
    std::shared_ptr<platform::Page> page_;
    std::shared_ptr<TextBlock> display_;
    std::shared_ptr<TextBlock> baseLabel_;
    std::vector<std::shared_ptr<Button>> buttons_;
    std::shared_ptr<Button> digits_[16];
    std::shared_ptr<Button> namedKeys_[9];
};

}  // namespace platform::hosts
