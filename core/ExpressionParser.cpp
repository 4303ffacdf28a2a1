// Reads an expression in two alternating states: waiting for an operand (a number, `ans`, an
// opening parenthesis, a function, a prefix operator) and waiting for an operator (a binary
// operator, a closing parenthesis, the end). Operators wait on a stack until what follows them
// shows they can be applied; applying one means appending it to the program.
#include "core/ExpressionParser.h"

#include <algorithm>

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

bool ExpressionParser::Parse(std::string_view text, const ExpressionContext& context, ExpressionProgram& program,
                             ExpressionError& error) {
    program.Clear();
    pending_.clear();
    program_ = &program;
    stackDepth_ = 0;
    nesting_ = 0;
    openParentheses_ = 0;

    ExpressionReader reader(text, context);
    ExpressionToken token;
    // Opens one more level of nesting for an opener at column, or refuses it.
    const auto open = [&](const Pending& pending) {
        if (++nesting_ > kMaxExpressionNesting) return Fail(error, pending.column, "too deeply nested");
        pending_.push_back(pending);
        return true;
    };

    bool expectOperand = true;
    bool first = true;
    for (;;) {
        if (!reader.Next(token, error)) return false;
        if (expectOperand) {
            switch (token.kind) {
            case ExpressionTokenKind::Number:
                Emit(ExpressionStep::Push, token.column).number = token.number;
                CloseOperand();
                expectOperand = false;
                break;
            case ExpressionTokenKind::Operator:
                if (!token.isPrefix) return Fail(error, token.column, kExpectedOperand);
                if (!open({Waiting::Prefix, 0, token.column, {}, token.prefix, {}})) return false;
                break;
            case ExpressionTokenKind::OpenParenthesis:
                if (!open({Waiting::Parenthesis, 0, token.column, {}, {}, {}})) return false;
                ++openParentheses_;
                break;
            case ExpressionTokenKind::Function: {
                const WordFunction function = token.function;
                if (!reader.Next(token, error)) return false;
                if (token.kind != ExpressionTokenKind::OpenParenthesis) {
                    return Fail(error, token.column, "expected '('");
                }
                if (!open({Waiting::Call, 0, token.column, {}, {}, function})) return false;
                ++openParentheses_;
                break;
            }
            case ExpressionTokenKind::CloseParenthesis: return Fail(error, token.column, kExpectedOperand);
            case ExpressionTokenKind::End:
                return first ? Fail(error, 1, "empty expression") : Fail(error, token.column, kExpectedOperand);
            }
        } else {
            switch (token.kind) {
            case ExpressionTokenKind::Operator:
                if (!token.isBinary) {
                    return Fail(error, token.column, openParentheses_ > 0 ? kExpectedClose : kExpectedOperator);
                }
                // Left-associative: an operator of the same level waiting before this one goes first.
                PopBinaries(token.level);
                pending_.push_back({Waiting::Binary, token.level, token.column, token.binary, {}, {}});
                expectOperand = true;
                break;
            case ExpressionTokenKind::CloseParenthesis: {
                if (openParentheses_ == 0) return Fail(error, token.column, kExpectedOperator);
                PopBinaries(0);
                // The top is now the matching parenthesis or call.
                EmitPending(pending_.back());
                pending_.pop_back();
                --nesting_;
                --openParentheses_;
                CloseOperand();
                break;
            }
            case ExpressionTokenKind::End:
                if (openParentheses_ > 0) return Fail(error, token.column, kExpectedClose);
                PopBinaries(0);
                return true;
            case ExpressionTokenKind::Number:
            case ExpressionTokenKind::Function:
            case ExpressionTokenKind::OpenParenthesis:
                return Fail(error, token.column, openParentheses_ > 0 ? kExpectedClose : kExpectedOperator);
            }
        }
        first = false;
    }
}

ExpressionInstruction& ExpressionParser::Emit(ExpressionStep step, uint32_t column) {
    // What the stack will hold when the program gets here: a push adds a value, a binary
    // operation takes two and leaves one, the others take one and leave one.
    switch (step) {
    case ExpressionStep::Push:
        ++stackDepth_;
        program_->stackDepth = std::max(program_->stackDepth, stackDepth_);
        break;
    case ExpressionStep::Binary: --stackDepth_; break;
    case ExpressionStep::Unary:
    case ExpressionStep::Function: break;
    }
    ExpressionInstruction& instruction = program_->instructions.emplace_back();
    instruction.step = step;
    instruction.column = column;
    return instruction;
}

void ExpressionParser::EmitPending(const Pending& pending) {
    switch (pending.waiting) {
    case Waiting::Binary: Emit(ExpressionStep::Binary, pending.column).binary = pending.binary; break;
    case Waiting::Prefix:
        switch (pending.prefix) {
        case PrefixOperation::Plus: break;  // Performs nothing, so leaves the flags alone.
        case PrefixOperation::Negate: Emit(ExpressionStep::Unary, pending.column).unary = UnaryOperation::Negate; break;
        case PrefixOperation::Not: Emit(ExpressionStep::Unary, pending.column).unary = UnaryOperation::Not; break;
        }
        break;
    case Waiting::Call: Emit(ExpressionStep::Function, pending.column).function = pending.function; break;
    case Waiting::Parenthesis: break;
    }
}

void ExpressionParser::CloseOperand() {
    while (!pending_.empty() && pending_.back().waiting == Waiting::Prefix) {
        EmitPending(pending_.back());
        pending_.pop_back();
        --nesting_;
    }
}

void ExpressionParser::PopBinaries(uint8_t level) {
    while (!pending_.empty() && pending_.back().waiting == Waiting::Binary && pending_.back().level >= level) {
        EmitPending(pending_.back());
        pending_.pop_back();
    }
}

}  // namespace bexaro::core
