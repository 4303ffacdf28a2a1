#pragma once
// The float page's calculation, without the page: the format and rounding mode,
// the value, the entry being typed, the pending operation, what equals would
// repeat, the flags of the last step and the history, and what each key does to
// them. The page turns clicks into these calls and shows the result; the
// arithmetic and the texts are the float engine's.

#include "core/ExpressionContext.h"
#include "core/FloatExpression.h"
#include "core/FloatFormat.h"
#include "page/KeyOutcome.h"
#include "platform/Message.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

namespace bexaro {

// The binary operations of the keys + - * /.
enum class FloatOperation : uint8_t { Add, Subtract, Multiply, Divide };
// The unary operations that act at once on the shown value (neg has a key of its own).
enum class FloatFunction : uint8_t { SquareRoot, Absolute, RoundToIntegral, NextUp, NextDown };

// "+", "−", "×", "÷": the history's and the expression line's symbols.
std::u16string_view Symbol(FloatOperation operation);

class FloatCalculator {
public:
    // The history keeps the newest evaluations up to this many.
    static constexpr std::size_t historyLimit = 1000;
    // An entry longer than this is refused key by key.
    static constexpr std::size_t longestEntry = 40;

    // One evaluation, kept as it was made: a later format changes nothing of it.
    struct HistoryEntry {
        std::u16string expression;   // "0.1 + 0.2", or the expression typed
        std::u16string shownResult;  // "0.30000000000000004"
        uint64_t result = 0;         // the result's pattern, in the entry's format
        core::FloatFormat format = core::Single;

        // "0.1 + 0.2 = 0.30000000000000004"
        std::u16string Text() const { return expression + u" = " + shownResult; }
    };

    // What a restart keeps of the calculation.
    struct Saved {
        core::FloatFormat format = core::Single;
        core::RoundingMode mode = core::RoundingMode::NearestEven;
        uint64_t value = 0;                // cut to the format's width
        std::deque<HistoryEntry> history;  // newest first
    };
    // Starts again from what was saved, as after Clear: flags clear, nothing
    // pending, the history cut to its limit.
    void Restore(Saved saved);

    // Entry keys.
    KeyOutcome Digit(unsigned digit);  // 0-9
    KeyOutcome Point();
    KeyOutcome Exponent();  // exp
    KeyOutcome Negate();    // neg: the entry's sign, or the value's sign bit
    KeyOutcome Back();
    KeyOutcome ClearEntry();
    KeyOutcome Clear();
    // A key-script number token ("12", "1.5", "2.5e-3", "1E5"), typed key by key:
    // `.` as Point, `e`/`E` as Exponent, a `-` after it as Negate. Refused only
    // when every key of it was refused; the caller checks the token's shape.
    KeyOutcome TypeNumber(std::u16string_view token);

    KeyOutcome Binary(FloatOperation operation);
    KeyOutcome Equals();
    KeyOutcome Unary(FloatFunction function);
    // A format converts the value, the pending left operand and what = would
    // repeat; the format in use only ends the entry.
    KeyOutcome SetFormat(core::FloatFormat format);
    KeyOutcome SetRounding(core::RoundingMode mode);
    // Refused for a bit at or above the format's width.
    KeyOutcome ToggleBit(unsigned bit);
    // bits:HEX. Empty when taken; else why it was refused.
    std::optional<platform::Message> SetBits(std::u16string_view hex);
    // paste:TEXT, with a sign and white space allowed. Empty when taken; else why.
    std::optional<platform::Message> Paste(std::u16string_view text);
    // recall:N, n = 1 the newest; converted when computed in another format.
    KeyOutcome Recall(std::size_t n);
    // expr:TEXT and the expression entry: evaluates in the format and mode with
    // ans the value. Its result becomes the value as a paste does, the flags the
    // expression's, and the history gets "TEXT = RESULT". Empty when taken;
    // else the error, and nothing changed.
    std::optional<core::ExpressionError> Expression(std::u16string_view text);
    // Forgets every entry of the history; what was recorded still counts.
    void ClearHistory() { history.clear(); }

    core::FloatFormat Format() const { return format; }
    core::RoundingMode Rounding() const { return mode; }
    // The value's pattern (while typing, the entry's value as last read).
    uint64_t Value() const { return value; }
    core::FloatFlags Flags() const { return flags; }
    // What the display shows: the entry exactly as typed, or the value text.
    std::u16string DisplayText() const;
    // "0.1 +" with an operation pending, else empty.
    std::u16string ExpressionText() const;
    bool HasPendingOperation() const { return pending.has_value(); }
    uint64_t LeftOperand() const { return leftOperand; }
    // Newest first.
    const std::deque<HistoryEntry>& History() const { return history; }
    // How many evaluations were ever recorded, trimmed ones included.
    uint64_t RecordedCount() const { return recordedCount; }

private:
    // A pattern's value text.
    std::u16string Shown(uint64_t pattern) const;
    // Sets a new shown value with the flags that made it; after an operation
    // key it is the right operand.
    void SetValue(core::FloatResult result);
    void Reset();
    void EndEntry();
    // Takes the entry's next text, or refuses it when it is too long, and reads it.
    KeyOutcome Type(std::u16string next);
    void ReadEntry();
    // Where the entry's `e` is, or npos.
    std::size_t ExponentStart() const;
    core::FloatResult Apply(FloatOperation operation, uint64_t left, uint64_t right) const;
    // Applies the operation and records it.
    void Evaluate(FloatOperation operation, uint64_t left, uint64_t right);
    void Record(std::u16string expression, uint64_t result);

    core::FloatFormat format = core::Single;
    core::RoundingMode mode = core::RoundingMode::NearestEven;
    uint64_t value = 0;
    core::FloatFlags flags = 0;
    bool entering = false;
    std::u16string entry;  // as typed: "-1.5e-3"
    std::optional<FloatOperation> pending;
    uint64_t leftOperand = 0;
    bool rightOperandGiven = false;
    struct Repeat {
        FloatOperation operation;
        uint64_t rightOperand;
    };
    std::optional<Repeat> repeat;
    std::deque<HistoryEntry> history;
    uint64_t recordedCount = 0;
    core::FloatExpressionEvaluator evaluator;
};

}  // namespace bexaro
