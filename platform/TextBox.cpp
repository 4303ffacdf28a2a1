/*
 * Setters that store first, then notify, and only when something changed; Submit() raises its
 * event even for an empty or repeated text.
 */
#include "platform/TextBox.h"

#include <algorithm>

namespace bexaro::platform {

void TextBox::Text(String text) {
    if (text == text_) return;
    text_ = std::move(text);
    NotifyPropertyChanged(Property::Text);
}

void TextBox::Error(Message words, std::size_t column) {
    if (words == error_ && column == errorColumn_) return;
    error_ = std::move(words);
    errorColumn_ = column;
    NotifyPropertyChanged(Property::Error);
}

void TextBox::Submit() {
    // A copy, so a handler that sets the box's text does not change the string it was handed.
    const String text = text_;
    if (!text.empty() && (submissions_.empty() || submissions_.back() != text)) {
        submissions_.push_back(text);
        if (submissions_.size() > maxSubmissions) submissions_.pop_front();
    }
    submitted_.Raise(*this, text);
}

void NumberBox::Value(int64_t value) {
    // std::clamp needs ordered bounds: with minimum 5 and maximum 3, every value becomes 5.
    value = std::clamp(value, minimum_, std::max(minimum_, maximum_));
    if (value == value_) return;
    value_ = value;
    NotifyPropertyChanged(Property::Value);
    valueChanged_.Raise(*this, value);
}

}  // namespace bexaro::platform
