#pragma once
// A line of text. Text() reads without copying and AppendText() grows the text
// in amortised constant time, so a display of any length stays cheap to type into.

#include "platform/FrameworkElement.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace bexaro::platform {

enum class TextAlignment { Left, Center, Right };
// Whether a text too long for its line stays on one (shrunk, wrapped into the
// room there is, then cut short) or takes as many lines as it needs, so that it
// always shows whole: an exact decimal of hundreds of digits.
enum class TextWrapping { NoWrap, Wrap };

class TextBlock : public FrameworkElement {
public:
    static std::u16string_view StaticTypeName() { return u"TextBlock"; }
    std::u16string_view TypeName() const override { return StaticTypeName(); }

    // The text: a value when the block ShowsValues, else words.
    const String& Text() const { return text_; }
    void Text(String text);
    // Words with arguments, in a block of either kind ("Divide by zero" in
    // place of a number).
    void Text(Message words);
    // The same as Text(Text() + suffix), without copying what is there.
    void AppendText(std::u16string_view suffix);
    // The same as Text(String(text)), reusing the storage and telling nobody
    // when nothing changes: for pages that rewrite many texts on every key.
    void AssignText(std::u16string_view text);

    // Texts that a block of values shows as words all the same: the notices a
    // page writes in place of a value, as its markup declares them.
    const std::vector<String>& Notices() const { return notices_; }
    void Notices(std::vector<String> notices) { notices_ = std::move(notices); }
    // The text as the words a host translates, or nothing for a value.
    std::optional<Message> TextWords() const;

    platform::TextAlignment TextAlignment() const { return textAlignment_; }
    void TextAlignment(platform::TextAlignment alignment) { textAlignment_ = alignment; }
    // A sample of the widest text the block will show, as a value: a host
    // keeps room for it from the start, so that a value that grows later is
    // never cut and never moves the layout. Empty when there is none.
    const String& WidestText() const { return widestText_; }
    void WidestText(String text) { widestText_ = std::move(text); }
    platform::TextWrapping TextWrapping() const { return textWrapping_; }
    void TextWrapping(platform::TextWrapping wrapping) { textWrapping_ = wrapping; }

private:
    String text_;
    std::optional<Message> words_;  // when set with its arguments
    std::vector<String> notices_;
    platform::TextAlignment textAlignment_ = platform::TextAlignment::Left;
    platform::TextWrapping textWrapping_ = platform::TextWrapping::NoWrap;
    String widestText_;
};

}  // namespace bexaro::platform
