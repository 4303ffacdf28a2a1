#pragma once
// The page's words that its code (not its markup) shows: the display's notices,
// the notes and the reasons for a refused input, the core's among them. The
// object model carries them as messages in English, with their values as
// arguments, as traces and key scripts read them; this list is where the
// catalogue learns them, each as the message a host translates.

#include "core/ExpressionContext.h"
#include "platform/Message.h"

#include <span>
#include <string_view>

namespace bexaro {

struct DisplayedWord {
    const char* text;  // as the catalogue holds it, with placeholders
    bool counted;      // a plural entry: its first argument picks the form
};

std::span<const DisplayedWord> DisplayedWords();

// The words of a message of the list (or of the core, whose wording is one
// of the list's) with its one argument, a value, if it has one: a counted
// entry takes its count from the argument.
platform::Message Words(std::string_view wording, std::string_view argument = {});

// An expression's error as words: its wording with its argument, or its message as it stands
// where it has no wording of the list.
platform::Message ExpressionErrorWords(const core::ExpressionError& error);

// A refusal of typed text, with the column where it went wrong.
platform::Message AtColumn(platform::Message reason, std::size_t column);

}  // namespace bexaro
