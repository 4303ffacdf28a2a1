#pragma once
// The platform's text type: UTF-16, as the page and its markup see it, plus the
// conversions to and from the UTF-8 that terminals, files and JSON speak.

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace bexaro::platform {

using String = std::u16string;

std::string ToUtf8(std::u16string_view text);

// The halves of a UTF-16 surrogate pair, so that text is never cut between them.
constexpr bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
constexpr bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
String FromUtf8(std::string_view text);

// A map keyed by String that is searched with a view, so a lookup by a
// token or a name (each key press, each navigation) builds no String.
struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::u16string_view text) const noexcept { return std::hash<std::u16string_view>{}(text); }
};
template <typename Value>
using StringMap = std::unordered_map<String, Value, StringHash, std::equal_to<>>;

}  // namespace bexaro::platform
