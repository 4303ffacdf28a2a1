/*
 * Splits markup text into a template with numbered placeholders and the values that fill them,
 * then joins the two into the English text. MarkupWords scans once from left to right and hands
 * the pieces to the constructor, which formats at once, so reading the text later costs no
 * formatting.
 */
#include "platform/Message.h"

#include "platform/Translation.h"

#include <string>

namespace bexaro::platform {

Message::Message(String format, std::vector<Message> arguments, std::optional<unsigned long> count)
    : format_(std::move(format)), arguments_(std::move(arguments)), count_(count) {
    if (arguments_.empty()) {
        text_ = format_;
        return;
    }
    // These views point into the member arguments_, since the parameter has been moved from; they
    // are needed only until FormatList returns.
    std::vector<std::u16string_view> texts;
    texts.reserve(arguments_.size());
    for (const Message& argument : arguments_) texts.push_back(argument.Text());
    text_ = FormatList(format_, texts);
}

Message Message::Value(String text) {
    Message value;
    value.text_ = std::move(text);
    value.value_ = true;
    return value;
}

namespace {

constexpr bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
constexpr bool IsLetterOrDigit(char16_t c) {
    return IsDigit(c) || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// In two steps: g++ sees a false overlap in u"%" + text.
String Placeholder(std::size_t number) {
    String placeholder(1, u'%');
    placeholder += FromUtf8(std::to_string(number));
    return placeholder;
}

}  // namespace

Message MarkupWords(std::u16string_view text) {
    String format;
    std::vector<Message> arguments;
    std::optional<unsigned long> count;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t end = 0;
        // A quote with no partner fails this test and is copied below as an ordinary character, as
        // in don't.
        if (text[i] == u'\'' && (end = text.find(u'\'', i + 1)) != std::u16string_view::npos) {
            arguments.push_back(Message::Value(String(text.substr(i + 1, end - i - 1))));
            format += u'\'';
            format += Placeholder(arguments.size());
            format += u'\'';
            i = end + 1;
            continue;
        }
        // In 0x1F the 0 runs into a letter and the 1 follows one, so both are copied as text.
        if (IsDigit(text[i]) && (i == 0 || !IsLetterOrDigit(text[i - 1]))) {
            for (end = i; end < text.size() && IsDigit(text[end]); ++end) {
            }
            if (end == text.size() || !IsLetterOrDigit(text[end])) {
                const std::u16string_view number = text.substr(i, end - i);
                arguments.push_back(Message::Value(String(number)));
                // Nine digits fit even a 32-bit unsigned long; ten could make std::stoul throw, so
                // longer numbers count as 0.
                if (!count) count = number.size() < 10 ? std::stoul(ToUtf8(number)) : 0;
                format += Placeholder(arguments.size());
                i = end;
                continue;
            }
            format.append(text.substr(i, end - i));
            i = end;
            continue;
        }
        format += text[i++];
    }
    // Placeholders go as far as %9; a text of numbers alone is no words.
    if (arguments.size() > 9 ||
        format.find_first_of(u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ") == String::npos) {
        // Drops the split and the count: '7' 8 would leave '%1' %2, which has no letter.
        return Message(String(text));
    }
    return Message(std::move(format), std::move(arguments), count);
}

}  // namespace bexaro::platform
