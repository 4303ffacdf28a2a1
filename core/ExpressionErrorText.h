// How an expression's error is written: the wording with its one argument put in, and the names
// and characters quoted in it cut and escaped, so that a message is always one readable line in
// which nothing is hidden and nothing turns the text around.
#pragma once

#include "core/ExpressionContext.h"
#include "core/Word.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace bexaro::core {

// A quoted name or text shows at most this many characters.
inline constexpr std::size_t kMaxQuotedCharacters = 32;

// Sets an error whose wording has no argument. Returns false, for the callers' `return Fail(...)`.
bool FailWith(ExpressionError& error, std::size_t column, std::string_view wording);

// Sets an error from its wording and the argument already in error.argument.
bool FailWithArgument(ExpressionError& error, std::size_t column, std::string_view wording);

// "expected ')'": what the parser waits for instead of what stands there.
bool FailExpecting(ExpressionError& error, std::size_t column, char what);

// "expected a number or '('": nothing that could be an operand stands there.
bool FailExpectedOperand(ExpressionError& error, std::size_t column);

// "too big for 8 bits", "too big for 1 bit".
bool FailTooBig(ExpressionError& error, std::size_t column, WordSize size);

// Characters that would break the line or vanish are written out: C0, DEL and C1 as \xNN, and the
// characters that show nothing or turn text around as \u{X}; every other character as it is.
void AppendEscaped(std::string& out, char32_t c);

// Whether c is a character that shows nothing or changes the direction of the text around it.
bool IsInvisibleCharacter(char32_t c) noexcept;

}  // namespace bexaro::core
