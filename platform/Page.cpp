/*
 * Keeps a page's content element and name lookup, and gives the answers of a page that overrides
 * nothing: pasted or entered text is refused with a reason.
 */
#include "platform/Page.h"

namespace bexaro::platform {

void Page::Content(std::shared_ptr<FrameworkElement> content) {
    content_.clear();
    if (content) content_.push_back(std::move(content));
    NotifyPropertyChanged(Property::Content);
}

std::shared_ptr<FrameworkElement> Page::FindName(std::u16string_view name) const {
    const auto found = names_.find(name);
    // The map holds weak references, so a destroyed element gives an empty reference, like an
    // unknown name.
    return found == names_.end() ? nullptr : found->second.lock();
}

bool Page::RegisterName(const String& name, const std::shared_ptr<FrameworkElement>& element) {
    // The first entry wins, and its name stays taken even after the element is gone.
    return names_.emplace(name, element).second;
}

void Page::OnNavigatedTo(const NavigationEventArgs&) {}

std::optional<Message> Page::Paste(std::u16string_view) { return Message(u"this page takes no pasted text"); }

std::optional<Message> Page::EnterText(std::u16string_view prefix, std::u16string_view) {
    return Message(u"this page takes no input %1", {Message::Value(String(prefix))});
}

bool Page::Describe(StateWriter&) const { return false; }

unsigned Page::ValueRadix(const FrameworkElement& element) const { return element.DigitRadix(); }

std::vector<CopyFormat> Page::CopyFormats() const {
    // An empty std::function would throw when called, hence the test.
    return copyFormatsProvider_ ? copyFormatsProvider_(*this) : std::vector<CopyFormat>{};
}

}  // namespace bexaro::platform
