// Reads an expression in two alternating states: waiting for an operand (a number, `ans`, an
// opening parenthesis, a function, a prefix operator) and waiting for an operator (a binary
// operator, a closing parenthesis, the end). The operand just read or computed is kept in a
// variable, not on the stack: an operator that goes on the stack takes it along as its left
// operand, and applying the operator on top combines the two.
#include "core/ExpressionParser.h"

#include <optional>

namespace bexaro::core {
namespace {

struct Wording {
    std::string_view wording;
    std::string_view argument;
};

bool Fail(ExpressionError& error, std::size_t column, Wording message) {
    return FailWith(error, column, message.wording, message.argument);
}

constexpr Wording kExpectedOperand{"expected a number or '%1'", "("};
constexpr Wording kExpectedOperator{"expected an operator", {}};
constexpr Wording kExpectedClose{"expected '%1'", ")"};

}  // namespace

bool ExpressionParser::Parse(std::string_view text, const ExpressionContext& context, std::optional<WordResult>& result,
                             std::size_t& divisionByZeroColumn, ExpressionError& error) {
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

    const auto take = [&](const WordResult& applied) {
        value = applied.value;
        carry = applied.carry;
        overflow = applied.overflow;
    };
    // Opens one more level of nesting for an opener at column, or refuses it.
    const auto open = [&](Waiting waiting, uint32_t column) -> Pending* {
        if (++nesting > kMaxExpressionNesting) {
            Fail(error, column, {"too deeply nested", {}});
            return nullptr;
        }
        // Built in place, field by field: copying a freshly built one stalls on reading back its
        // narrow stores.
        Pending& pending = pending_.emplace_back();
        pending.column = column;
        pending.waiting = waiting;
        return &pending;
    };

    // Each state's tokens are checked first and acted on after, so that the binary operators and
    // the prefix operators are each applied in one place, in the loop itself. A function's name
    // only says what its parenthesis will open: the token after it is read by the loop too, so
    // that the reader is inlined in one place.
    enum class Expecting : uint8_t { Operand, Operator, CallParenthesis };
    Expecting expecting = Expecting::Operand;
    WordFunction function = WordFunction::PopCount;
    for (;;) {
        if (!reader.Next(token, error)) return false;
        if (expecting == Expecting::Operand) {
            switch (token.kind) {
            case ExpressionTokenKind::Number: value = token.number; break;
            case ExpressionTokenKind::Operator: {
                if (!token.op.isPrefix) return Fail(error, token.column, kExpectedOperand);
                Pending* prefix = open(Waiting::Prefix, token.column);
                if (!prefix) return false;
                prefix->prefix = token.op.prefix;
                continue;
            }
            case ExpressionTokenKind::OpenParenthesis:
                if (!open(Waiting::Parenthesis, token.column)) return false;
                ++openParentheses;
                continue;
            case ExpressionTokenKind::Function:
                function = token.function;
                expecting = Expecting::CallParenthesis;
                continue;
            case ExpressionTokenKind::CloseParenthesis: return Fail(error, token.column, kExpectedOperand);
            case ExpressionTokenKind::End:
                // Only the stack's bottom: nothing came before.
                if (pending_.size() == 1) return Fail(error, 1, {"empty expression", {}});
                return Fail(error, token.column, kExpectedOperand);
            }
        } else if (expecting == Expecting::CallParenthesis) {
            if (token.kind != ExpressionTokenKind::OpenParenthesis)
                return Fail(error, token.column, {"expected '%1'", "("});
            Pending* call = open(Waiting::Call, token.column);
            if (!call) return false;
            call->function = function;
            ++openParentheses;
            expecting = Expecting::Operand;
            continue;
        } else {
            // The binary operators waiting at this level or above bind at least as tightly, so they
            // apply now: all of them before a closing parenthesis or the end, and before a binary
            // operator those of its level too, as the operators are left-associative.
            uint8_t level = 1;
            switch (token.kind) {
            case ExpressionTokenKind::Operator:
                if (!token.op.isBinary) {
                    return Fail(error, token.column, openParentheses > 0 ? kExpectedClose : kExpectedOperator);
                }
                level = token.op.level;
                break;
            case ExpressionTokenKind::CloseParenthesis:
                if (openParentheses == 0) return Fail(error, token.column, kExpectedOperator);
                break;
            case ExpressionTokenKind::End:
                if (openParentheses > 0) return Fail(error, token.column, kExpectedClose);
                break;
            case ExpressionTokenKind::Number:
            case ExpressionTokenKind::Function:
            case ExpressionTokenKind::OpenParenthesis:
                return Fail(error, token.column, openParentheses > 0 ? kExpectedClose : kExpectedOperator);
            }
            while (pending_.back().level >= level) {
                const Pending& binary = pending_.back();
                const std::optional<WordResult> applied = Apply(binary.binary, binary.left, value, size, signedness);
                if (applied) {
                    take(*applied);
                } else if (divisionByZero == 0) {
                    // The value no longer matters; reading goes on for the errors it may still find.
                    divisionByZero = binary.column;
                }
                pending_.pop_back();
            }
            if (token.kind == ExpressionTokenKind::Operator) {
                Pending& binary = pending_.emplace_back();
                binary.left = value;
                binary.column = token.column;
                binary.waiting = Waiting::Binary;
                binary.level = token.op.level;
                binary.binary = token.op.binary;
                expecting = Expecting::Operand;
                continue;
            }
            if (token.kind == ExpressionTokenKind::End) {
                // Straight into the caller's outcome, with no copy of it in between.
                result = WordResult{value, carry, overflow};
                divisionByZeroColumn = divisionByZero;
                return true;
            }
            // A closing parenthesis: the top is now the matching parenthesis or call.
            if (pending_.back().waiting == Waiting::Call) take(Apply(pending_.back().function, value, size));
            pending_.pop_back();
            --nesting;
            --openParentheses;
        }
        // An operand is complete: the prefix operators just before it apply now, as they bind tightest.
        while (pending_.back().waiting == Waiting::Prefix) {
            switch (pending_.back().prefix) {
            case PrefixOperation::Plus: break;  // Performs nothing, so leaves the flags alone.
            case PrefixOperation::Negate: take(Apply(UnaryOperation::Negate, value, false, size, signedness)); break;
            case PrefixOperation::Not: take(Apply(UnaryOperation::Not, value, false, size, signedness)); break;
            }
            pending_.pop_back();
            --nesting;
        }
        expecting = Expecting::Operator;
    }
}

}  // namespace bexaro::core
