#pragma once
// A text a page shows or says, as words or as a value. Words are a message in
// the program's own English, with %1..%9 for its arguments (each itself a value,
// or words of its own); a host translates them where it shows them. A value (a
// number, an expression, pasted text) is shown as it is, in every language:
// it never reaches the message catalogue.

#include "platform/String.h"

#include <optional>
#include <vector>

namespace bexaro::platform {

class Message {
public:
    Message() = default;
    // Words: format in English, with %1..%9 where the arguments go; count, when
    // given, picks the plural form of a catalogue entry that has them.
    explicit Message(String format, std::vector<Message> arguments = {}, std::optional<unsigned long> count = {});
    // A value, shown as it is.
    static Message Value(String text);

    bool IsValue() const { return value_; }
    const String& Format() const { return format_; }
    const std::vector<Message>& Arguments() const { return arguments_; }
    std::optional<unsigned long> Count() const { return count_; }
    // The whole text in English, the arguments in place: what traces and
    // key scripts print, and what a host shows with translation off.
    const String& Text() const { return text_; }
    bool Empty() const { return text_.empty(); }

    friend bool operator==(const Message&, const Message&) = default;

private:
    String format_;
    std::vector<Message> arguments_;
    std::optional<unsigned long> count_;
    String text_;
    bool value_ = false;
};

// The words of a markup text: each number that stands alone ("Bit 63", not
// 0x1F) and each part in single quotes is one of its arguments, in order, the
// first number its count; the catalogue's template is written by the same rule
// (po/page_messages.py). A text with no such part is its own format.
Message MarkupWords(std::u16string_view text);

}  // namespace bexaro::platform
