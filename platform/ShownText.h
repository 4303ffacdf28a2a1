#pragma once
// What a host shows for a text block or a key: its words translated, or its
// value as it is. The element says which its text is; the text is never
// looked up to find out.

#include "platform/Button.h"
#include "platform/String.h"
#include "platform/TextBlock.h"

#include <string_view>

namespace bexaro::platform {

// The text to show: the block's own when it is a value (no copy), else its
// translation, kept in `translated`.
std::u16string_view ShownText(const TextBlock& block, String& translated);
std::u16string_view ShownContent(const Button& button, String& translated);
String ShownContent(const Button& button);

}  // namespace bexaro::platform
