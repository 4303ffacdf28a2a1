#pragma once
// A line of text. Text() reads without copying and AppendText() grows the text
// in amortised constant time, so a display of any length stays cheap to type into.

#include "platform/FrameworkElement.h"

namespace bexaro::platform {

enum class TextAlignment { Left, Center, Right };

class TextBlock : public FrameworkElement {
public:
    static std::u16string_view StaticTypeName() { return u"TextBlock"; }
    std::u16string_view TypeName() const override { return StaticTypeName(); }

    const String& Text() const { return text_; }
    void Text(String text);
    // The same as Text(Text() + suffix), without copying what is there.
    void AppendText(std::u16string_view suffix);
    // The same as Text(String(text)), reusing the storage and telling nobody
    // when nothing changes: for pages that rewrite many texts on every key.
    void AssignText(std::u16string_view text);

    platform::TextAlignment TextAlignment() const { return textAlignment_; }
    void TextAlignment(platform::TextAlignment alignment) { textAlignment_ = alignment; }

private:
    String text_;
    platform::TextAlignment textAlignment_ = platform::TextAlignment::Left;
};

}  // namespace bexaro::platform
