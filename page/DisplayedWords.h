#pragma once
// The page's words that a host shows and looks up in the message catalogue
// (platform::DisplayText): the display's notices and
// the reasons for a refused input, the core's among them. The object model
// keeps them in English, as traces and key scripts read them; this list is
// where the catalogue learns them, each as the whole sentence a host looks up,
// with its values (numbers, quoted text) as %1, %2.

#include <span>

namespace bexaro {

struct DisplayedWord {
    const char* text;  // as the catalogue holds it, with placeholders
    bool counted;      // a plural entry: its first number picks the form
};

std::span<const DisplayedWord> DisplayedWords();

}  // namespace bexaro
