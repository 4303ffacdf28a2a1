// Checks an expression's length and has it read and evaluated; a division by zero, the only error
// of evaluation, is reported only once the whole text has read cleanly.
#include "core/Expression.h"

#include "core/ExpressionErrorText.h"
#include "core/Utf8.h"

namespace bexaro::core {
namespace {

constexpr std::string_view kTooLong = "expression too long";

}  // namespace

// Evaluates into the reused outcome_: on return either result is set and the error is blank, or
// result is empty and the error says why.
const ExpressionOutcome& ExpressionEvaluator::Evaluate(std::string_view utf8, const ExpressionContext& context) {
    // Exactly 65,536 bytes still pass; one more is refused before the parser sees any of them.
    if (utf8.size() > kMaxExpressionBytes) return Fail(1, kTooLong);
    // Columns count from 1, so 0 is free to mean that no division by zero was met.
    std::size_t divisionByZeroColumn = 0;
    if (!parser_.Parse(utf8, context, outcome_.result, divisionByZeroColumn, outcome_.error)) {
        // The parser was handed outcome_.result itself, so it is emptied here whatever a failed
        // parse left in it.
        outcome_.result.reset();
        return outcome_;
    }
    if (divisionByZeroColumn != 0) return Fail(divisionByZeroColumn, "Divide by zero");
    // The error may still hold the previous call's failure. Clearing the strings rather than
    // replacing them lets their buffers be used again.
    outcome_.error.message.clear();
    outcome_.error.column = 0;
    outcome_.error.wording = {};
    outcome_.error.argument.clear();
    return outcome_;
}

const ExpressionOutcome& ExpressionEvaluator::Evaluate(std::u16string_view utf16, const ExpressionContext& context) {
    // The limit applies to the converted length: 30,000 characters of three UTF-8 bytes each make
    // 90,000 and are refused.
    if (!ToUtf8Within(utf16, kMaxExpressionBytes, utf8_)) return Fail(1, kTooLong);
    return Evaluate(std::string_view(utf8_), context);
}

const ExpressionOutcome& ExpressionEvaluator::Fail(std::size_t column, std::string_view message) {
    outcome_.result.reset();
    FailWith(outcome_.error, column, message);
    return outcome_;
}

ExpressionOutcome EvaluateExpression(std::string_view utf8, const ExpressionContext& context) {
    ExpressionEvaluator evaluator;
    // Returned by value, so the outcome is copied out before the local evaluator that owns it is
    // destroyed.
    return evaluator.Evaluate(utf8, context);
}

ExpressionOutcome EvaluateExpression(std::u16string_view utf16, const ExpressionContext& context) {
    ExpressionEvaluator evaluator;
    return evaluator.Evaluate(utf16, context);
}

}  // namespace bexaro::core
