// Evaluates typed expressions such as "(0x1F << 3) | 7" or "popcount(ans)" on W-bit words with
// exactly the programmer page's operations, results and flags, on core's word operations. Each
// operation is performed as soon as the text has shown it can be, but what the text comes to is
// only known once it has all been read: an error of reading anywhere wins over a division by zero.
// Formatting the result or the error for a person is the caller's business.
#pragma once

#include "core/ExpressionContext.h"
#include "core/ExpressionParser.h"
#include "core/WordOperations.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace bexaro::core {

struct ExpressionOutcome {
    // The W-bit result, with the carry and overflow of the last operation performed (both clear
    // when none was), or std::nullopt when the text failed.
    std::optional<WordResult> result;
    ExpressionError error;  // Only when result is empty.
};

// Keeps its buffers from one expression to the next, so that evaluating line after line
// allocates nothing once they have grown to the longest text. Not for two threads at once.
class ExpressionEvaluator {
public:
    // The returned outcome is valid until the next call. Text longer than kMaxExpressionBytes is
    // refused with "expression too long" at column 1; invalid UTF-8 reads as U+FFFD, a byte each.
    const ExpressionOutcome& Evaluate(std::string_view utf8, const ExpressionContext& context);
    // Unpaired surrogates read as U+FFFD.
    const ExpressionOutcome& Evaluate(std::u16string_view utf16, const ExpressionContext& context);

private:
    const ExpressionOutcome& Fail(std::size_t column, std::string_view message);

    ExpressionParser parser_;
    std::string utf8_;  // The UTF-16 text, converted.
    ExpressionOutcome outcome_;
};

// One expression with a fresh evaluator, for callers that evaluate rarely.
ExpressionOutcome EvaluateExpression(std::string_view utf8, const ExpressionContext& context);
ExpressionOutcome EvaluateExpression(std::u16string_view utf16, const ExpressionContext& context);

}  // namespace bexaro::core
