// Reads an expression in two alternating states: waiting for an operand (a number, `ans`, an
// opening parenthesis, a function, a prefix operator) and waiting for an operator (a binary
// operator, a closing parenthesis, the end). The operand just read or computed is kept in a
// variable, not on the stack: an operator that goes on the stack takes it along as its left
// operand, and applying the operator on top combines the two.
#include "core/ExpressionParser.h"

#include <optional>

namespace bexaro::core {
namespace {

bool Fail(ExpressionError& error, std::size_t column, std::string_view message) {
    error.message.assign(message);
    error.column = column;
    return false;
}

constexpr std::string_view kExpectedOperand = "expected a number or '('";
constexpr std::string_view kExpectedOperator = "expected an operator";
constexpr std::string_view kExpectedClose = "expected ')'";

}  // namespace

bool ExpressionParser::Parse(std::string_view text, const ExpressionContext& context, ExpressionValue& outcome,
                             ExpressionError& error) {
    pending_.clear();
    // At the bottom, an opener that nothing closes: every loop down the stack stops at it, without
    // checking for an empty stack.
    pending_.emplace_back();

    const WordSize size = context.size;
    const Signedness signedness = context.signedness;
    ExpressionReader reader(text, context);
    ExpressionToken token;
    uint64_t value = 0;  // The operand just read or computed.
    // An expression that performs no operation leaves both flags clear.
    bool carry = false;
    bool overflow = false;
    std::size_t divisionByZero = 0;
    unsigned nesting = 0;
    unsigned openParentheses = 0;

    const auto take = [&](const WordResult& result) {
        value = result.value;
        carry = result.carry;
        overflow = result.overflow;
    };
    // Opens one more level of nesting for an opener at column, or refuses it.
    const auto open = [&](Waiting waiting, uint32_t column) -> Pending* {
        if (++nesting > kMaxExpressionNesting) {
            Fail(error, column, "too deeply nested");
            return nullptr;
        }
        // Built in place, field by field: copying a freshly built one stalls on reading back its
        // narrow stores.
        Pending& pending = pending_.emplace_back();
        pending.column = column;
        pending.waiting = waiting;
        return &pending;
    };
    // Applies the binary operators waiting at level or above (level at least 1), which bind at
    // least as tightly.
    const auto applyBinaries = [&](uint8_t level) {
        while (pending_.back().level >= level) {
            const Pending& binary = pending_.back();
            const std::optional<WordResult> result = Apply(binary.binary, binary.left, value, size, signedness);
            if (result) {
                take(*result);
            } else if (divisionByZero == 0) {
                // The value no longer matters; reading goes on for the errors it may still find.
                divisionByZero = binary.column;
            }
            pending_.pop_back();
        }
    };
    // An operand is complete: the prefix operators just before it apply now, as they bind tightest.
    const auto applyPrefixes = [&] {
        while (pending_.back().waiting == Waiting::Prefix) {
            switch (pending_.back().prefix) {
            case PrefixOperation::Plus: break;  // Performs nothing, so leaves the flags alone.
            case PrefixOperation::Negate: take(Apply(UnaryOperation::Negate, value, false, size, signedness)); break;
            case PrefixOperation::Not: take(Apply(UnaryOperation::Not, value, false, size, signedness)); break;
            }
            pending_.pop_back();
            --nesting;
        }
    };

    bool expectOperand = true;
    bool first = true;
    for (;;) {
        if (!reader.Next(token, error)) return false;
        if (expectOperand) {
            switch (token.kind) {
            case ExpressionTokenKind::Number:
                value = token.number;
                applyPrefixes();
                expectOperand = false;
                break;
            case ExpressionTokenKind::Operator: {
                if (!token.op.isPrefix) return Fail(error, token.column, kExpectedOperand);
                Pending* prefix = open(Waiting::Prefix, token.column);
                if (!prefix) return false;
                prefix->prefix = token.op.prefix;
                break;
            }
            case ExpressionTokenKind::OpenParenthesis:
                if (!open(Waiting::Parenthesis, token.column)) return false;
                ++openParentheses;
                break;
            case ExpressionTokenKind::Function: {
                const WordFunction function = token.function;
                if (!reader.Next(token, error)) return false;
                if (token.kind != ExpressionTokenKind::OpenParenthesis) {
                    return Fail(error, token.column, "expected '('");
                }
                Pending* call = open(Waiting::Call, token.column);
                if (!call) return false;
                call->function = function;
                ++openParentheses;
                break;
            }
            case ExpressionTokenKind::CloseParenthesis: return Fail(error, token.column, kExpectedOperand);
            case ExpressionTokenKind::End:
                return first ? Fail(error, 1, "empty expression") : Fail(error, token.column, kExpectedOperand);
            }
        } else {
            switch (token.kind) {
            case ExpressionTokenKind::Operator: {
                if (!token.op.isBinary) {
                    return Fail(error, token.column, openParentheses > 0 ? kExpectedClose : kExpectedOperator);
                }
                // Left-associative: an operator of the same level waiting before this one goes first.
                applyBinaries(token.op.level);
                Pending& binary = pending_.emplace_back();
                binary.left = value;
                binary.column = token.column;
                binary.waiting = Waiting::Binary;
                binary.level = token.op.level;
                binary.binary = token.op.binary;
                expectOperand = true;
                break;
            }
            case ExpressionTokenKind::CloseParenthesis: {
                if (openParentheses == 0) return Fail(error, token.column, kExpectedOperator);
                applyBinaries(1);
                // The top is now the matching parenthesis or call.
                if (pending_.back().waiting == Waiting::Call) take(Apply(pending_.back().function, value, size));
                pending_.pop_back();
                --nesting;
                --openParentheses;
                applyPrefixes();
                break;
            }
            case ExpressionTokenKind::End:
                if (openParentheses > 0) return Fail(error, token.column, kExpectedClose);
                applyBinaries(1);
                outcome.result = {value, carry, overflow};
                outcome.divisionByZeroColumn = divisionByZero;
                return true;
            case ExpressionTokenKind::Number:
            case ExpressionTokenKind::Function:
            case ExpressionTokenKind::OpenParenthesis:
                return Fail(error, token.column, openParentheses > 0 ? kExpectedClose : kExpectedOperator);
            }
        }
        first = false;
    }
}

}  // namespace bexaro::core
