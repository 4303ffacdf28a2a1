#pragma once
// The inside of a JSON string, written the way the scripted host's JSON is
// (quote, backslash and control characters escaped, everything else as it
// is), for text that may not be UTF-8: each byte that starts no well-formed
// character is written as U+FFFD, as the evaluator reads it. Written in
// place into a caller's buffer, piece by piece, so that a line of any length
// passes through without being held whole: the scripted host builds each of
// its lines whole with a JSON library, which can do neither this nor the
// replacement of bad bytes, so the two hosts share the rules, not the writer.

#include <cstddef>
#include <string>
#include <string_view>

namespace bexaro::hosts::eval {

// Appends the characters of text that start before stopBefore (at most
// text.size()), escaped; returns how many bytes it took, which passes
// stopBefore only to finish a character that starts before it.
std::size_t AppendJsonEscaped(std::string& out, std::string_view text, std::size_t stopBefore);

}  // namespace bexaro::hosts::eval
