#include "platform/Button.h"

namespace bexaro::platform {

void Button::IsEnabled(bool enabled) {
    if (enabled == isEnabled_) return;
    isEnabled_ = enabled;
    NotifyPropertyChanged(Property::IsEnabled);
}

void Button::Content(String content) {
    if (content == content_) return;
    content_ = std::move(content);
    NotifyPropertyChanged(Property::Content);
}

void Button::AssignContent(std::u16string_view content) {
    if (content == content_) return;
    content_.assign(content);
    NotifyPropertyChanged(Property::Content);
}

bool Button::Invoke() {
    if (!isEnabled_) return false;
    const std::shared_ptr<Object> self = shared_from_this();
    click_.Raise(self, RoutedEventArgs{});
    return true;
}

}  // namespace bexaro::platform
