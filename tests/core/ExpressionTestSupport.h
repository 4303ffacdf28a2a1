#pragma once
// What the expression tests share: the contexts they evaluate in, and one line that shows an
// outcome, so that a table row states its expectation as text: "FFFFFFFE --" for a result with
// its carry and overflow (C, V or -), "3: expected an operator" for an error at column 3.

#include "core/Expression.h"

#include <sstream>
#include <string>

namespace bexaro::core::expression_tests {

inline ExpressionContext Context(unsigned bits = 32, Signedness signedness = Signedness::Signed,
                                 Radix radix = Radix::Decimal, uint64_t ans = 0) {
    return {*WordSizeOfBits(bits), signedness, radix, ans};
}

inline std::string Show(const ExpressionOutcome& outcome) {
    std::ostringstream out;
    if (outcome.result) {
        out << std::hex << std::uppercase << outcome.result->value << ' ' << (outcome.result->carry ? 'C' : '-')
            << (outcome.result->overflow ? 'V' : '-');
    } else {
        out << outcome.error.column << ": " << outcome.error.message;
    }
    return out.str();
}

template <typename Text>
std::string Evaluate(const Text& text, const ExpressionContext& context = Context()) {
    return Show(EvaluateExpression(text, context));
}

}  // namespace bexaro::core::expression_tests
