// Reads a float expression and evaluates it as it reads, asking for tokens only as it needs them,
// so that the first error in the text (of reading or of grammar) is the one reported. Arithmetic
// never fails, so every operation is applied as soon as the text shows it can be, and what is left
// at the end is the result.
//
// An operator-precedence parser with its own stack instead of recursion, as the integer one: a
// long flat chain keeps the stack short, and nesting is refused past kMaxExpressionNesting, so no
// text can exhaust the call stack. Operators wait on the stack with their left operand until what
// follows shows they can be applied; the operand just read or computed is kept in a variable.
#include "core/FloatExpression.h"

#include "core/ExpressionErrorText.h"
#include "core/FloatExpressionReader.h"
#include "core/FloatMachineDouble.h"
#include "core/FloatOperations.h"
#include "core/Utf8.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace bexaro::core {
namespace {

constexpr std::string_view kTooLong = "expression too long";
constexpr std::string_view kExpectedOperator = "expected an operator";

enum class Operation : uint8_t { Add, Subtract, Multiply, Divide };
constexpr uint8_t kAddLevel = 1;
constexpr uint8_t kMultiplyLevel = 2;

// What waits on the stack for its operands to be complete.
enum class Waiting : uint8_t { Binary, Negate, Plus, Parenthesis, Call };

struct Pending {
    uint64_t left = 0;            // Binary: its left operand; Call: fma's first argument.
    uint64_t middle = 0;          // Call: fma's second argument.
    FloatFormat format = Single;  // Call: the format a format token rounds to.
    uint32_t start = 0;           // Where its token starts, in bytes.
    Waiting waiting = Waiting::Parenthesis;
    // Binary: its precedence, 1 or 2; 0 for the others, so that waiting binaries are taken off
    // down to a level with one comparison per entry.
    uint8_t level = 0;
    Operation operation = Operation::Add;
    FloatExpressionFunction function = FloatExpressionFunction::SquareRoot;
    uint8_t commas = 0;  // Call: the commas read so far.
};

// Below each opener (and above the bottom) binaries of strictly rising levels wait: one per level.
constexpr std::size_t kMaxPending = (kMaxExpressionNesting + 1) * (kMultiplyLevel + 1);

class Parser {
public:
    Parser(std::string_view text, const FloatExpressionContext& context, std::vector<Pending>& pending)
        : text_(text), format_(context.format), mode_(context.mode), ans_(context.ans & context.format.Mask()),
          machineDoubles_(context.format == Double && context.mode == RoundingMode::NearestEven),
          reader_(text, context.format, context.mode), bottom_(pending.data()), top_(bottom_) {
        top_->waiting = Waiting::Parenthesis;
        top_->level = 0;
    }

    bool Parse(std::optional<FloatResult>& result, ExpressionError& error);

private:
    Pending& Push(Waiting waiting) {
        ++top_;
        top_->start = token_.start;
        top_->waiting = waiting;
        top_->level = 0;
        return *top_;
    }
    // One more level of nesting for the opener just read, or its refusal.
    Pending* Open(Waiting waiting, ExpressionError& error) {
        if (++nesting_ > kMaxExpressionNesting) {
            FailWith(error, Column(), "too deeply nested");
            return nullptr;
        }
        return &Push(waiting);
    }
    std::size_t Column() const { return reader_.Column(token_.start); }
    void Take(const FloatResult& applied) {
        value_ = applied.bits;
        flags_ |= applied.flags;
    }
    // One binary operation: the machine's own, for double in rne, where it can prove the flags.
    FloatResult Apply(Operation operation, uint64_t left, uint64_t right) const;
    // The binaries waiting at level or above bind at least as tightly as what comes, so they apply.
    void ApplyBinaries(uint8_t level);
    void ApplyCall(const Pending& call);
    // The innermost parenthesis or call, or the bottom: only binaries wait above it.
    const Pending& Opener() const {
        const Pending* opener = top_;
        while (opener->waiting == Waiting::Binary) --opener;
        return *opener;
    }
    static bool WantsComma(const Pending& opener) {
        return opener.waiting == Waiting::Call && opener.function == FloatExpressionFunction::FusedMultiplyAdd &&
               opener.commas < 2;
    }
    // What the innermost opener waits for, where something else stands.
    bool Unexpected(ExpressionError& error) const {
        const Pending& opener = Opener();
        if (&opener == bottom_) return FailWith(error, Column(), kExpectedOperator);
        return FailExpecting(error, Column(), WantsComma(opener) ? ',' : ')');
    }

    std::string_view text_;
    FloatFormat format_;
    RoundingMode mode_;
    uint64_t ans_;
    bool machineDoubles_;
    FloatExpressionReader reader_;
    FloatToken token_;
    Pending* const bottom_;  // An opener that nothing closes: loops down the stack stop at it.
    Pending* top_;
    uint64_t value_ = 0;  // The operand just read or computed.
    FloatFlags flags_ = 0;
    unsigned nesting_ = 0;
};

FloatResult Parser::Apply(Operation operation, uint64_t left, uint64_t right) const {
    if (machineDoubles_) {
        std::optional<FloatResult> quick;
        switch (operation) {
        case Operation::Add: quick = MachineAdd(left, right); break;
        case Operation::Subtract: quick = MachineSubtract(left, right); break;
        case Operation::Multiply: quick = MachineMultiply(left, right); break;
        case Operation::Divide: quick = MachineDivide(left, right); break;
        }
        if (quick) return *quick;
    }
    switch (operation) {
    case Operation::Add: return Add(format_, mode_, left, right);
    case Operation::Subtract: return Subtract(format_, mode_, left, right);
    case Operation::Multiply: return Multiply(format_, mode_, left, right);
    case Operation::Divide: return Divide(format_, mode_, left, right);
    }
    return {};
}

void Parser::ApplyBinaries(uint8_t level) {
    while (top_->level >= level) {
        Take(Apply(top_->operation, top_->left, value_));
        --top_;
    }
}

void Parser::ApplyCall(const Pending& call) {
    switch (call.function) {
    case FloatExpressionFunction::SquareRoot: Take(SquareRoot(format_, mode_, value_)); break;
    case FloatExpressionFunction::Absolute: value_ = Absolute(format_, value_); break;
    case FloatExpressionFunction::RoundToIntegral: Take(RoundToIntegral(format_, mode_, value_)); break;
    case FloatExpressionFunction::NextUp: Take(NextUp(format_, value_)); break;
    case FloatExpressionFunction::NextDown: Take(NextDown(format_, value_)); break;
    case FloatExpressionFunction::FusedMultiplyAdd:
        Take(FusedMultiplyAdd(format_, mode_, call.left, call.middle, value_));
        break;
    case FloatExpressionFunction::ToFormat: {
        const FloatResult rounded = Convert(format_, call.format, mode_, value_);
        flags_ |= rounded.flags;
        Take(Convert(call.format, format_, mode_, rounded.bits));
        break;
    }
    }
}

bool Parser::Parse(std::optional<FloatResult>& result, ExpressionError& error) {
    // Two states: waiting for an operand (a number, `ans`, an opening parenthesis, a function, a
    // prefix operator) and waiting for an operator (a binary operator, a comma, a closing
    // parenthesis, the end); a function's name only says what its parenthesis will open.
    enum class Expecting : uint8_t { Operand, Operator, CallParenthesis };
    Expecting expecting = Expecting::Operand;
    FloatToken function;
    for (;;) {
        if (!reader_.Next(token_, error)) return false;
        if (expecting == Expecting::CallParenthesis) {
            if (token_.kind != FloatTokenKind::OpenParenthesis) return FailExpecting(error, Column(), '(');
            Pending* call = Open(Waiting::Call, error);
            if (!call) return false;
            call->function = function.function;
            call->format = function.format;
            call->commas = 0;
            expecting = Expecting::Operand;
            continue;
        }
        if (expecting == Expecting::Operand) {
            switch (token_.kind) {
            case FloatTokenKind::Number: Take(token_.value); break;
            case FloatTokenKind::Ans: value_ = ans_; break;
            case FloatTokenKind::Function:
                function = token_;
                expecting = Expecting::CallParenthesis;
                continue;
            case FloatTokenKind::Plus:
            case FloatTokenKind::Minus:
                if (!Open(token_.kind == FloatTokenKind::Minus ? Waiting::Negate : Waiting::Plus, error)) return false;
                continue;
            case FloatTokenKind::OpenParenthesis:
                if (!Open(Waiting::Parenthesis, error)) return false;
                continue;
            case FloatTokenKind::End:
                // Only the stack's bottom: nothing came before.
                if (top_ == bottom_) return FailWith(error, 1, "empty expression");
                return FailExpectedOperand(error, Column());
            case FloatTokenKind::Times:
            case FloatTokenKind::Divide:
            case FloatTokenKind::CloseParenthesis:
            case FloatTokenKind::Comma: return FailExpectedOperand(error, Column());
            }
        } else {
            uint8_t level = kAddLevel;
            Operation operation = Operation::Add;
            switch (token_.kind) {
            case FloatTokenKind::Plus: break;
            case FloatTokenKind::Minus: operation = Operation::Subtract; break;
            case FloatTokenKind::Times:
                level = kMultiplyLevel;
                operation = Operation::Multiply;
                break;
            case FloatTokenKind::Divide:
                level = kMultiplyLevel;
                operation = Operation::Divide;
                break;
            case FloatTokenKind::CloseParenthesis: {
                const Pending& opener = Opener();
                if (&opener == bottom_) return FailWith(error, Column(), kExpectedOperator);
                if (WantsComma(opener)) return FailExpecting(error, Column(), ',');
                ApplyBinaries(kAddLevel);
                // The top is now the matching parenthesis or call.
                if (top_->waiting == Waiting::Call) ApplyCall(*top_);
                --top_;
                --nesting_;
                break;
            }
            case FloatTokenKind::Comma:
                if (!WantsComma(Opener())) return Unexpected(error);
                ApplyBinaries(kAddLevel);
                (top_->commas == 0 ? top_->left : top_->middle) = value_;
                ++top_->commas;
                expecting = Expecting::Operand;
                continue;
            case FloatTokenKind::End:
                if (&Opener() != bottom_) return Unexpected(error);
                ApplyBinaries(kAddLevel);
                result = FloatResult{value_, flags_};
                return true;
            case FloatTokenKind::Number:
            case FloatTokenKind::Ans:
            case FloatTokenKind::Function:
            case FloatTokenKind::OpenParenthesis: return Unexpected(error);
            }
            if (token_.kind != FloatTokenKind::CloseParenthesis) {
                ApplyBinaries(level);
                Pending& binary = Push(Waiting::Binary);
                binary.left = value_;
                binary.level = level;
                binary.operation = operation;
                expecting = Expecting::Operand;
                continue;
            }
        }
        // An operand is complete: the prefix operators just before it apply now, as they bind tightest.
        while (top_->waiting == Waiting::Negate || top_->waiting == Waiting::Plus) {
            if (top_->waiting == Waiting::Negate) value_ = Negate(format_, value_);
            --top_;
            --nesting_;
        }
        expecting = Expecting::Operator;
    }
}

}  // namespace

struct FloatExpressionEvaluator::State {
    std::vector<Pending> pending;
    std::string utf8;  // The UTF-16 text, converted.
    FloatExpressionOutcome outcome;
};

FloatExpressionEvaluator::FloatExpressionEvaluator() : state_(std::make_unique<State>()) {}
FloatExpressionEvaluator::~FloatExpressionEvaluator() = default;
FloatExpressionEvaluator::FloatExpressionEvaluator(FloatExpressionEvaluator&&) noexcept = default;
FloatExpressionEvaluator& FloatExpressionEvaluator::operator=(FloatExpressionEvaluator&&) noexcept = default;

const FloatExpressionOutcome& FloatExpressionEvaluator::Evaluate(std::string_view utf8,
                                                                 const FloatExpressionContext& context) {
    FloatExpressionOutcome& outcome = state_->outcome;
    outcome.result.reset();
    if (utf8.size() > kMaxExpressionBytes) {
        FailWith(outcome.error, 1, kTooLong);
        return outcome;
    }
    // Sized once to the most it can hold, so that evaluating allocates nothing after the first text.
    if (state_->pending.empty()) state_->pending.resize(kMaxPending + 1);
    Parser parser(utf8, context, state_->pending);
    if (!parser.Parse(outcome.result, outcome.error)) {
        outcome.result.reset();
        return outcome;
    }
    outcome.error.message.clear();
    outcome.error.column = 0;
    outcome.error.wording = {};
    outcome.error.argument.clear();
    return outcome;
}

const FloatExpressionOutcome& FloatExpressionEvaluator::Evaluate(std::u16string_view utf16,
                                                                 const FloatExpressionContext& context) {
    if (!ToUtf8Within(utf16, kMaxExpressionBytes, state_->utf8)) {
        state_->outcome.result.reset();
        FailWith(state_->outcome.error, 1, kTooLong);
        return state_->outcome;
    }
    return Evaluate(std::string_view(state_->utf8), context);
}

}  // namespace bexaro::core
