#pragma once
// The texts a word can be copied as: hexadecimal, binary and octal with the
// prefixes a paste reads back ("0xFF", "0b1010", "0o17"), and all four bases
// one per line. Both pages offer these; the page decides the word, this file
// only writes it out.

#include "core/Word.h"
#include "platform/Page.h"

#include <cstdint>
#include <vector>

namespace bexaro {

// In menu order: "x" hex, "b" binary, "o" octal, "a" all four bases. The four
// lines are hex, dec, oct and bin, as the page's rows show them, with no line
// break after the last: "0xFF\n-1\n0o377\n0b11111111" for an 8-bit signed -1.
// Dec reads the pattern in the signedness and carries no prefix.
std::vector<platform::CopyFormat> WordCopyFormats(uint64_t pattern, core::WordSize size, core::Signedness signedness);

}  // namespace bexaro
