/*
 * Keeps a block's plain text and its translatable words in step: text_ holds what is read, and
 * words_ is set only when the text came as a Message. The setters for plain text drop words_.
 */
#include "platform/TextBlock.h"

namespace bexaro::platform {

// Setting the value already held notifies nobody: a host redraws only what changed.
void TextBlock::Text(String text) {
    // Equal text still goes through while words_ is set, since those words must be dropped.
    if (text == text_ && !words_) return;
    words_.reset();
    text_ = std::move(text);
    NotifyPropertyChanged(Property::Text);
}

void TextBlock::Text(Message words) {
    if (words_ == words) return;
    // Read before the move below empties words.
    text_ = words.Text();
    words_ = std::move(words);
    NotifyPropertyChanged(Property::Text);
}

void TextBlock::AssignText(std::u16string_view text) {
    if (text == text_ && !words_) return;
    words_.reset();
    text_.assign(text);
    NotifyPropertyChanged(Property::Text);
}

void TextBlock::AppendText(std::u16string_view suffix) {
    words_.reset();
    text_ += suffix;
    NotifyPropertyChanged(Property::Text);
}

std::optional<Message> TextBlock::TextWords() const {
    if (words_) return words_;
    // In a block of values "15" gives nothing, but a text listed in notices_ gives words.
    if (ShowsValues() && std::find(notices_.begin(), notices_.end(), text_) == notices_.end()) return std::nullopt;
    return Message(text_);
}

}  // namespace bexaro::platform
