#pragma once
// The platform's text type: UTF-16, as the page and its markup see it, plus the
// conversions to and from the UTF-8 that terminals, files and JSON speak.

#include <string>
#include <string_view>

namespace bexaro::platform {

using String = std::u16string;

std::string ToUtf8(std::u16string_view text);
String FromUtf8(std::string_view text);

}  // namespace bexaro::platform
