/*
 * Keeps a button's enabled state and caption, and notifies only when a setter finds something to
 * change. A caption set from a Message is held twice, as its text and as the words themselves, and
 * each setter updates both before it notifies.
 */
#include "platform/Button.h"

namespace bexaro::platform {

void Button::IsEnabled(bool enabled) {
    if (enabled == isEnabled_) return;
    isEnabled_ = enabled;
    NotifyPropertyChanged(Property::IsEnabled);
}

void Button::Content(String content) {
    // Equal text still counts as a change while words are held: ContentWords would otherwise go on
    // giving them.
    if (content == content_ && !contentWords_) return;
    contentWords_.reset();
    content_ = std::move(content);
    NotifyPropertyChanged(Property::Content);
}

void Button::Content(Message words) {
    if (contentWords_ == words) return;
    content_ = words.Text();
    contentWords_ = std::move(words);
    NotifyPropertyChanged(Property::Content);
}

void Button::AssignContent(std::u16string_view content) {
    if (content == content_ && !contentWords_) return;
    contentWords_.reset();
    content_.assign(content);
    NotifyPropertyChanged(Property::Content);
}

std::optional<Message> Button::ContentWords() const {
    if (contentWords_) return contentWords_;
    if (ShowsValues()) return std::nullopt;
    return Message(content_);
}

bool Button::Invoke() {
    if (!isEnabled_) return false;
    // Keeps the button alive until the last handler returns, even if one drops the other
    // references to it.
    const std::shared_ptr<Object> self = shared_from_this();
    click_.Raise(self, RoutedEventArgs{});
    return true;
}

}  // namespace bexaro::platform
