// What an expression is read and evaluated against (the word, how it is read, the base of
// unprefixed numbers, the value of `ans`) and what a failed one reports: a message and the column
// where it was found. Shared by the expression's reader, parser and evaluator; how a host shows an
// error to a person is the host's business.
#pragma once

#include "core/Word.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace bexaro::core {

// Longer text is refused whole before anything is read, so every expression's work and memory
// are bounded. Counted in UTF-8 bytes whatever the text's encoding.
inline constexpr std::size_t kMaxExpressionBytes = 65'536;

// Openers (a parenthesis, a function's included, and the prefix operators) open at once at most.
inline constexpr unsigned kMaxExpressionNesting = 256;

struct ExpressionContext {
    WordSize size = WordSize::Bits32;
    Signedness signedness = Signedness::Signed;
    Radix radix = Radix::Decimal;  // The base of numbers without a prefix.
    uint64_t ans = 0;              // A W-bit pattern; only its low W bits are read.
};

struct ExpressionError {
    std::string message;     // UTF-8, one line, e.g. "expected ')'".
    std::size_t column = 0;  // 1-based, in characters (code points); the text's length + 1 at its end.
    // The message as words with "%1" in place of its one argument ("unknown name '%1'"), or the
    // whole message when it has none: what a host translates. Static storage.
    std::string_view wording;
    // The argument exactly as message shows it, already cut and escaped ("foo", "(", "8"); empty
    // when the wording has no "%1". A host puts it in the translated wording as it is.
    std::string argument;
};

}  // namespace bexaro::core
