#include "platform/TextBlock.h"

namespace bexaro::platform {

// Setting the value already held notifies nobody: a host redraws only what changed.
void TextBlock::Text(String text) {
    if (text == text_) return;
    text_ = std::move(text);
    NotifyPropertyChanged(Property::Text);
}

void TextBlock::AssignText(std::u16string_view text) {
    if (text == text_) return;
    text_.assign(text);
    NotifyPropertyChanged(Property::Text);
}

void TextBlock::AppendText(std::u16string_view suffix) {
    text_ += suffix;
    NotifyPropertyChanged(Property::Text);
}

}  // namespace bexaro::platform
