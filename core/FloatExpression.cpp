#include "core/FloatExpression.h"

// FIXME: a stand-in until the float expression parser lands: every text is refused.
namespace bexaro::core {

struct FloatExpressionEvaluator::State {
    FloatExpressionOutcome outcome;
};

FloatExpressionEvaluator::FloatExpressionEvaluator() : state_(std::make_unique<State>()) {}
FloatExpressionEvaluator::~FloatExpressionEvaluator() = default;
FloatExpressionEvaluator::FloatExpressionEvaluator(FloatExpressionEvaluator&&) noexcept = default;
FloatExpressionEvaluator& FloatExpressionEvaluator::operator=(FloatExpressionEvaluator&&) noexcept = default;

const FloatExpressionOutcome& FloatExpressionEvaluator::Evaluate(std::string_view, const FloatExpressionContext&) {
    state_->outcome = {std::nullopt, {"empty expression", 1, "empty expression", {}}};
    return state_->outcome;
}

const FloatExpressionOutcome& FloatExpressionEvaluator::Evaluate(std::u16string_view, const FloatExpressionContext&) {
    state_->outcome = {std::nullopt, {"empty expression", 1, "empty expression", {}}};
    return state_->outcome;
}

}  // namespace bexaro::core
