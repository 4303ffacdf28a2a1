// UTF-8 for core's text that leaves the program in bytes: writing a code point, and reading the
// character at a byte offset of text that may not be valid UTF-8, and taking a typed expression's
// UTF-16 text in. The page's own text is UTF-16 and converted by the platform.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace bexaro::core {

inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

// c must be a Unicode scalar value (no surrogate, at most U+10FFFF).
void AppendUtf8(std::string& out, char32_t c);

// The character that starts at position (below text.size()): a well-formed UTF-8 sequence gives
// its code point; a byte that starts none (a stray continuation byte, an overlong form, a
// surrogate, a sequence cut short) is a character of its own, U+FFFD.
char32_t Utf8CharacterAt(std::string_view text, std::size_t position) noexcept;

// Converts text to UTF-8 into out, an unpaired surrogate as U+FFFD, stopping as soon as out passes
// limit bytes: the caller refuses such text whole, and the work stays proportional to what is
// kept. False when it stopped.
bool ToUtf8Within(std::u16string_view text, std::size_t limit, std::string& out);

}  // namespace bexaro::core
