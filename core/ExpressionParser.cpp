// Reads an expression in two alternating states: waiting for an operand (a number, `ans`, an
// opening parenthesis, a function, a prefix operator) and waiting for an operator (a binary
// operator, a closing parenthesis, the end). The operand just read or computed is kept in a
// variable, not on the stack: an operator that goes on the stack takes it along as its left
// operand, and applying the operator on top combines the two.
#include "core/ExpressionParser.h"

#include "core/ExpressionErrorText.h"
#include "core/Operators.h"

#include <array>
#include <cassert>
#include <cstddef>
#include <optional>

namespace bexaro::core {
namespace {

bool Fail(ExpressionError& error, std::size_t column, std::string_view wording) {
    return FailWith(error, column, wording);
}

constexpr std::string_view kExpectedOperator = "expected an operator";

// What the parser needs of each operator, packed small and derived from the one table when
// compiling, so that a token's meaning is one look-up by its row.
struct alignas(8) Meaning {
    OperatorRole role = OperatorRole::Operation;
    uint8_t level = 0;  // A binary operator's level, 1 to 6, or 0.
    BinaryOperation binary = BinaryOperation::Add;
    PrefixOperation prefix = PrefixOperation::None;
    WordFunction function = WordFunction::PopCount;
};

constexpr auto kMeanings = [] {
    std::array<Meaning, kOperators.size()> meanings{};
    for (std::size_t row = 0; row < kOperators.size(); ++row) {
        const Operator& op = kOperators[row];
        meanings[row] = {op.role, op.level, op.binary, op.prefix, op.function};
    }
    return meanings;
}();

constexpr uint8_t kByteSwapRow = [] {
    for (std::size_t row = 0; row < kOperators.size(); ++row) {
        if (kOperators[row].role == OperatorRole::Function && kOperators[row].function == WordFunction::ByteSwap) {
            return static_cast<uint8_t>(row);
        }
    }
    throw "no bswap";
}();
constexpr uint8_t kNoRow = 0xFF;
static_assert(kOperators.size() < kNoRow);

}  // namespace

bool ExpressionParser::Parse(std::string_view text, const ExpressionContext& context, std::optional<WordResult>& result,
                             std::size_t& divisionByZeroColumn, ExpressionError& error) {
    if (!pending_) pending_ = std::make_unique<Pending[]>(kMaxPending);
    // At the bottom, an opener that nothing closes: every loop down the stack stops at it, without
    // checking for an empty stack.
    Pending* const bottom = pending_.get();
    Pending* top = bottom;
    top->waiting = Waiting::Parenthesis;
    top->level = 0;
    const auto push = [&top, bottom](Waiting waiting, uint32_t start) -> Pending& {
        ++top;
        assert(static_cast<std::size_t>(top - bottom) < kMaxPending);
        (void)bottom;
        top->start = start;
        top->waiting = waiting;
        top->level = 0;
        return *top;
    };

    const WordSize size = context.size;
    const Signedness signedness = context.signedness;
    ExpressionReader reader(text, context);
    ExpressionToken token;
    uint64_t value = 0;  // The operand just read or computed.
    // An expression that performs no operation leaves both flags clear.
    bool carry = false;
    bool overflow = false;
    std::size_t divisionByZero = 0;  // Where the first division by zero's operator starts, plus one.
    unsigned nesting = 0;
    unsigned openParentheses = 0;

    const auto take = [&](const WordResult& applied) {
        value = applied.value;
        carry = applied.carry;
        overflow = applied.overflow;
    };
    // Opens one more level of nesting for an opener at start, or refuses it.
    const auto open = [&](Waiting waiting, uint32_t start) -> Pending* {
        if (++nesting > kMaxExpressionNesting) {
            Fail(error, ColumnAt(text, start), "too deeply nested");
            return nullptr;
        }
        // Built in place, field by field: copying a freshly built one stalls on reading back its
        // narrow stores.
        return &push(waiting, start);
    };

    // Each state's tokens are checked first and acted on after, so that the binary operators and
    // the prefix operators are each applied in one place, in the loop itself. A function's name
    // only says what its parenthesis will open: the token after it is read by the loop too.
    enum class Expecting : uint8_t { Operand, Operator, CallParenthesis };
    Expecting expecting = Expecting::Operand;
    WordFunction function = WordFunction::PopCount;
    // Errors only: the column of the token just read.
    const auto column = [&text, &token] { return ColumnAt(text, token.start); };
    // bswap is refused wherever it stands when the word is not whole bytes, as an error of
    // reading, which wins over the error of grammar its place would be. Checked only where a
    // function's name is read or refused, off the common path.
    const uint8_t refusedRow = HasWholeBytes(size) ? kNoRow : kByteSwapRow;
    const auto refusedFunction = [&] { return token.kind == ExpressionTokenKind::Operator && token.row == refusedRow; };
    constexpr std::string_view kNeedsWholeBytes = "bswap needs whole bytes";
    for (;;) {
        // Each state reads its token through its own copy of the reader, so that the test of what
        // starts a token is one branch per state, each mostly taking one way: shared, it would
        // alternate between a number and an operator on every token.
        if (expecting == Expecting::Operand) {
            if (!reader.Next(token, error)) return false;
            switch (token.kind) {
            case ExpressionTokenKind::Number: value = token.number; break;
            case ExpressionTokenKind::Operator: {
                const Meaning& meaning = kMeanings[token.row];
                if (meaning.role == OperatorRole::Ans) {
                    value = context.ans & WordMask(size);
                    break;
                }
                if (meaning.role == OperatorRole::Function) {
                    if (refusedFunction()) return Fail(error, column(), kNeedsWholeBytes);
                    function = meaning.function;
                    expecting = Expecting::CallParenthesis;
                    continue;
                }
                if (meaning.prefix == PrefixOperation::None) return FailExpectedOperand(error, column());
                Pending* prefix = open(Waiting::Prefix, token.start);
                if (!prefix) return false;
                prefix->prefix = meaning.prefix;
                continue;
            }
            case ExpressionTokenKind::OpenParenthesis:
                if (!open(Waiting::Parenthesis, token.start)) return false;
                ++openParentheses;
                continue;
            case ExpressionTokenKind::CloseParenthesis: return FailExpectedOperand(error, column());
            case ExpressionTokenKind::End:
                // Only the stack's bottom: nothing came before.
                if (top == bottom) return Fail(error, 1, "empty expression");
                return FailExpectedOperand(error, column());
            }
        } else {
            // A function's parenthesis is read by the operators' copy: it is rare, and one copy fewer
            // keeps the loop small.
            if (!reader.Next(token, error)) return false;
            if (expecting == Expecting::CallParenthesis) {
                if (token.kind != ExpressionTokenKind::OpenParenthesis) {
                    return refusedFunction() ? Fail(error, column(), kNeedsWholeBytes)
                                             : FailExpecting(error, column(), '(');
                }
                Pending* call = open(Waiting::Call, token.start);
                if (!call) return false;
                call->function = function;
                ++openParentheses;
                expecting = Expecting::Operand;
                continue;
            }
            // The binary operators waiting at this level or above bind at least as tightly, so they
            // apply now: all of them before a closing parenthesis or the end, and before a binary
            // operator those of its level too, as the operators are left-associative.
            const auto unexpected = [&] {
                if (refusedFunction()) return Fail(error, column(), kNeedsWholeBytes);
                return openParentheses > 0 ? FailExpecting(error, column(), ')')
                                           : Fail(error, column(), kExpectedOperator);
            };
            uint8_t level = 1;
            BinaryOperation operation = BinaryOperation::Add;
            switch (token.kind) {
            case ExpressionTokenKind::Operator: {
                const Meaning& meaning = kMeanings[token.row];
                if (meaning.level == 0) return unexpected();
                level = meaning.level;
                operation = meaning.binary;
                // `>>`, as in C: arithmetic on signed words, logical on unsigned ones.
                if (meaning.role == OperatorRole::ShiftBySignedness) {
                    operation = signedness == Signedness::Signed ? BinaryOperation::ShiftArithmeticRight
                                                                 : BinaryOperation::ShiftRight;
                }
                break;
            }
            case ExpressionTokenKind::CloseParenthesis:
                if (openParentheses == 0) return Fail(error, column(), kExpectedOperator);
                break;
            case ExpressionTokenKind::End:
                if (openParentheses > 0) return FailExpecting(error, column(), ')');
                break;
            case ExpressionTokenKind::Number:
            case ExpressionTokenKind::OpenParenthesis: return unexpected();
            }
            while (top->level >= level) {
                const Pending& binary = *top;
                const std::optional<WordResult> applied = Apply(binary.binary, binary.left, value, size, signedness);
                if (applied) {
                    take(*applied);
                } else if (divisionByZero == 0) {
                    // The value no longer matters; reading goes on for the errors it may still find.
                    divisionByZero = binary.start + std::size_t{1};
                }
                --top;
            }
            if (token.kind == ExpressionTokenKind::Operator) {
                Pending& binary = push(Waiting::Binary, token.start);
                binary.left = value;
                binary.level = level;
                binary.binary = operation;
                expecting = Expecting::Operand;
                continue;
            }
            if (token.kind == ExpressionTokenKind::End) {
                // Straight into the caller's outcome, with no copy of it in between.
                result = WordResult{value, carry, overflow};
                divisionByZeroColumn = divisionByZero == 0 ? 0 : ColumnAt(text, divisionByZero - 1);
                return true;
            }
            // A closing parenthesis: the top is now the matching parenthesis or call.
            if (top->waiting == Waiting::Call) take(Apply(top->function, value, size));
            --top;
            --nesting;
            --openParentheses;
        }
        // An operand is complete: the prefix operators just before it apply now, as they bind tightest.
        while (top->waiting == Waiting::Prefix) {
            switch (top->prefix) {
            case PrefixOperation::None:
            case PrefixOperation::Plus: break;  // Performs nothing, so leaves the flags alone.
            case PrefixOperation::Negate: take(Apply(UnaryOperation::Negate, value, false, size, signedness)); break;
            case PrefixOperation::Not: take(Apply(UnaryOperation::Not, value, false, size, signedness)); break;
            }
            --top;
            --nesting;
        }
        expecting = Expecting::Operator;
    }
}

}  // namespace bexaro::core
