// Evaluates typed expressions on the float page, such as "0.1 + 0.2" or "fma(2, 3, nextup(0))", in
// a float format and rounding mode with exactly the float engine's operations, results and flags:
// each reading and operation rounds once, and the outcome's flags are all that any of them raised.
// Arithmetic never fails (1/0 is inf); only reading does, with the integer expressions' messages
// and columns. Formatting the result or the error for a person is the caller's business.
#pragma once

#include "core/ExpressionContext.h"
#include "core/FloatFormat.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace bexaro::core {

struct FloatExpressionContext {
    FloatFormat format = Single;
    RoundingMode mode = RoundingMode::NearestEven;
    uint64_t ans = 0;  // A pattern of the format: what `ans` reads as.
};

struct FloatExpressionOutcome {
    // The pattern in the context's format, with every flag the expression's readings and
    // operations raised, or std::nullopt when the text failed.
    std::optional<FloatResult> result;
    ExpressionError error;  // Only when result is empty.
};

// Keeps its buffers from one expression to the next, so that evaluating line after line
// allocates nothing once they have grown to the longest text. Not for two threads at once.
class FloatExpressionEvaluator {
public:
    FloatExpressionEvaluator();
    ~FloatExpressionEvaluator();
    FloatExpressionEvaluator(FloatExpressionEvaluator&&) noexcept;
    FloatExpressionEvaluator& operator=(FloatExpressionEvaluator&&) noexcept;

    // The returned outcome is valid until the next call. Text longer than kMaxExpressionBytes is
    // refused with "expression too long" at column 1; invalid UTF-8 reads as U+FFFD, a byte each.
    const FloatExpressionOutcome& Evaluate(std::string_view utf8, const FloatExpressionContext& context);
    // Unpaired surrogates read as U+FFFD.
    const FloatExpressionOutcome& Evaluate(std::u16string_view utf16, const FloatExpressionContext& context);

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace bexaro::core
