/*
 * Reads a page once, at construction, into tables that turn an input token into a button. Digit
 * keys are matched by caption and the others by element name. Later lookups use only these tables,
 * so buttons added or captions changed afterwards are not seen, while the enabled state is read
 * afresh on each call.
 */
#include "platform/hosts/PageKeys.h"

#include "platform/Frame.h"
#include "platform/Window.h"

#include <array>
#include <utility>

namespace platform::hosts {
namespace {

// The keys that are not digits, by the token that presses them and the element name.
constexpr std::array<std::pair<std::u16string_view, std::u16string_view>, 9> namedKeys{{
    {u"+", u"btnPlus"},
    {u"-", u"btnMinus"},
    {u"*", u"btnTimes"},
    {u"/", u"btnDivide"},
    {u"=", u"btnEquals"},
    {u"clear", u"btnClear"},
    {u"dec", u"btnDecimal"},
    {u"hex", u"btnHex"},
    {u"bin", u"btnBinary"},
}};

// 0-15 for a hexadecimal digit in either case, -1 for anything else.
int DigitValue(std::u16string_view text) {
    // An empty caption or one such as "10" stops here, before text[0] is read. A lone "b" goes on
    // to give 1 + 10 = 11.
    if (text.size() != 1) return -1;
    const char16_t c = text[0];
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    return -1;
}

// Depth first, a parent before its children, which gives document order; a button's own children
// are searched too.
void CollectButtons(const FrameworkElement& element, std::vector<std::shared_ptr<Button>>& buttons) {
    for (const auto& child : element.Children()) {
        if (auto button = TryAs<Button>(child)) buttons.push_back(std::move(button));
        CollectButtons(*child, buttons);
    }
}

}  // namespace

PageKeys PageKeys::ForCurrentWindow() {
    const auto frame = TryAs<Frame>(Window::Current()->Content());
    auto page = frame ? TryAs<platform::Page>(frame->Content()) : nullptr;
    if (!page) throw PlatformException(u"the window shows no page");
    return PageKeys(std::move(page));
}

PageKeys::PageKeys(std::shared_ptr<platform::Page> page) : page_(std::move(page)) {
    display_ = page_->FindName<TextBlock>(u"txtOutput");
    baseLabel_ = page_->FindName<TextBlock>(u"txtBase");
    if (!display_ || !baseLabel_) throw PlatformException(u"the page has no display or no base label");
    CollectButtons(*page_, buttons_);
    for (const auto& button : buttons_) {
        const int digit = DigitValue(button->Content());
        // The first button with a digit's caption wins; a later one with the same caption is kept
        // in buttons_ only.
        if (digit >= 0 && !digits_[digit]) digits_[digit] = button;
    }
    // A named key the page lacks stays null and is no error, unlike the two text blocks above.
    for (std::size_t i = 0; i < namedKeys.size(); ++i) namedKeys_[i] = page_->FindName<Button>(namedKeys[i].second);
}

std::shared_ptr<Button> PageKeys::Find(std::u16string_view token) const {
    if (const int digit = DigitValue(token); digit >= 0) return digits_[digit];
    for (std::size_t i = 0; i < namedKeys.size(); ++i) {
        // Both arrays share one index, so they must keep the same order and length.
        if (token == namedKeys[i].first) return namedKeys_[i];
    }
    return nullptr;
}

std::string PageKeys::EnabledDigits() const {
    static constexpr char captions[] = "0123456789ABCDEF";
    std::string enabled;
    for (std::size_t digit = 0; digit < 16; ++digit) {
        if (digits_[digit] && digits_[digit]->IsEnabled()) enabled += captions[digit];
    }
    return enabled;
}

}  // namespace platform::hosts
