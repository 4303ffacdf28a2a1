#pragma once
// A line the user types and submits with Enter: a host draws it as its own
// text field, and raises Submit. The page hears the submission and either
// takes the text or sets an error with the column where it went wrong, for the
// host to show beneath the field and to put the caret at. The box keeps the
// texts submitted before, for a host's Up and Down.

#include "platform/FrameworkElement.h"

#include <cstddef>
#include <deque>

namespace bexaro::platform {

class TextBox : public FrameworkElement {
public:
    using SubmittedHandler = std::function<void(TextBox& sender, const String& text)>;

    static std::u16string_view StaticTypeName() { return u"TextBox"; }
    std::u16string_view TypeName() const override { return StaticTypeName(); }

    const String& Text() const { return text_; }
    void Text(String text);
    // What the empty box shows: "Type an expression, e.g. (0x1F << 3) | 7".
    const String& PlaceholderText() const { return placeholderText_.Text(); }
    void PlaceholderText(String text) { placeholderText_ = Message(std::move(text)); }
    const Message& PlaceholderWords() const { return placeholderText_; }
    void PlaceholderText(Message words) { placeholderText_ = std::move(words); }

    // Characters that, typed on the page, move the keyboard into the box and
    // start its text: "(" starts an expression.
    const String& OpeningCharacters() const { return openingCharacters_; }
    void OpeningCharacters(String characters) { openingCharacters_ = std::move(characters); }

    // Why the last text submitted was not taken, and the 1-based column in
    // characters where (0 for none); empty once a text is taken.
    const String& ErrorText() const { return error_.Text(); }
    const Message& ErrorWords() const { return error_; }
    std::size_t ErrorColumn() const { return errorColumn_; }
    void Error(Message words, std::size_t column);
    void ClearError() { Error(Message(), 0); }

    // The texts submitted so far, oldest first, at most maxSubmissions.
    const std::deque<String>& Submissions() const { return submissions_; }
    static constexpr std::size_t maxSubmissions = 100;

    EventToken Submitted(SubmittedHandler handler) { return submitted_.Add(std::move(handler)); }
    // For hosts: the user submits the text as it stands (Enter).
    void Submit();

private:
    String text_;
    Message placeholderText_;
    String openingCharacters_;
    Message error_;
    std::size_t errorColumn_ = 0;
    std::deque<String> submissions_;
    Event<TextBox&, const String&> submitted_;
};

// A whole number between a minimum and a maximum that the user sets: a host
// draws it as a spin box or a prompt. The page hears each value set.
class NumberBox : public FrameworkElement {
public:
    using ValueChangedHandler = std::function<void(NumberBox& sender, int64_t value)>;

    static std::u16string_view StaticTypeName() { return u"NumberBox"; }
    std::u16string_view TypeName() const override { return StaticTypeName(); }

    int64_t Value() const { return value_; }
    // Sets the value, kept within the limits; notifies and raises ValueChanged
    // only when it changes.
    void Value(int64_t value);
    int64_t Minimum() const { return minimum_; }
    void Minimum(int64_t minimum) { minimum_ = minimum; }
    int64_t Maximum() const { return maximum_; }
    void Maximum(int64_t maximum) { maximum_ = maximum; }

    EventToken ValueChanged(ValueChangedHandler handler) { return valueChanged_.Add(std::move(handler)); }

private:
    int64_t value_ = 0;
    int64_t minimum_ = 0;
    int64_t maximum_ = 100;
    Event<NumberBox&, int64_t> valueChanged_;
};

}  // namespace bexaro::platform
