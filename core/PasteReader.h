// Reads pasted text (clipboard, terminal paste) as a W-bit word, or says in a few words why it
// cannot. Strict where the calculator's other readers are lenient: a paste either is a number of
// the word or changes nothing, so that a stray character never becomes a silent wrong value.
#pragma once

#include "core/Word.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace bexaro::core {

struct PasteResult {
    std::optional<uint64_t> value;  // The W-bit pattern, when the text was accepted.
    std::string reason;             // UTF-8, why the text was refused; empty when accepted.
    // The reason with %1 in place of its one argument ("too big for %1 bits"),
    // or the whole reason when it has none; static storage.
    std::string_view wording;
    std::string argument;  // that argument as the reason shows it ("8")
};

// The text is: white space, an optional sign + or -, an optional prefix 0x, 0o or 0b (either
// case; a prefix always wins, the current radix serves otherwise), then digits of that base in
// either case, where '_', ',', '\'' and spaces (also no-break and thin spaces) may stand anywhere
// after the first digit, then white space. White space is any Unicode White_Space character.
//
// Unprefixed decimal text must lie in the word's range for the signedness. Prefixed or
// non-decimal text must be below 2^W, and with '-' is allowed only in signed mode up to 2^(W-1),
// giving the two's-complement pattern. Refusals read like "nothing to paste", "no digits",
// "not a hexadecimal number", "too big for 8 bits", "too big for 8-bit signed",
// "too small for 8-bit signed", "negative numbers need signed mode".
//
// Text of several lines (blank ones aside) is what the copy in all four bases gives: each line
// must read as above, and all must be the same value, or the paste is refused ("the lines name
// different values"). When any line has a prefix, a line without one is decimal.
PasteResult ReadPaste(std::u16string_view text, Radix radix, WordSize size, Signedness signedness);

}  // namespace bexaro::core
