#pragma once
// How many cells a character takes on the terminal and what is drawn for it,
// as the locale set by setlocale(LC_CTYPE, "") tells: where its character set
// is UTF-8, the C library's wcwidth (two cells for Chinese and Japanese, none
// for a combining accent); where it is not, the character's ASCII stand-in and
// its length. Every measure of text in the terminal UI comes down to GlyphColumns;
// fitting text into cells is TextFit's job.

#include <string>

namespace bexaro::hosts::terminal {

// Whether the locale's character set is UTF-8 (nl_langinfo(CODESET)).
bool LocaleIsUtf8();

// The cells the code point takes: 0 for a mark drawn on the character before it.
int GlyphColumns(char32_t codePoint);

// Appends what is drawn for the code point, in the locale's character set: the
// character itself, or its ASCII stand-in where the locale cannot show it.
void AppendGlyph(char32_t codePoint, std::string& bytes);

}  // namespace bexaro::hosts::terminal
