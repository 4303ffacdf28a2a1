#pragma once
// The programmer page's calculation, without the page: the value and the word
// it lives in, the entry being typed, the pending operation, what equals would
// repeat, the flags and the history, and what each key does to them. The page
// turns clicks into these calls and shows the result; the arithmetic itself is
// core's.

#include "core/Expression.h"
#include "core/PasteReader.h"
#include "core/Word.h"
#include "core/WordOperations.h"
#include "page/KeyOutcome.h"
#include "platform/Message.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

namespace bexaro {

class ProgrammerCalculator {
public:
    // The history keeps the newest evaluations up to this many.
    static constexpr std::size_t historyLimit = 1000;

    // One evaluation, kept as it was made: a later word size or signedness
    // changes nothing of it.
    struct HistoryEntry {
        std::u16string expression;   // "12 + 3", as shown when it was recorded
        std::u16string shownResult;  // "15", likewise
        uint64_t result;             // the result's pattern, in the entry's own word
        core::WordSize wordSize = core::WordSize::Bits32;
        core::Signedness signedness = core::Signedness::Signed;
        // The base the text's numbers are written in; unknown for an entry
        // restored from a store that did not keep it.
        std::optional<core::Radix> radix = std::nullopt;
        // Whether the result was cut to a narrower word before entries were
        // kept whole (an entry from a file of an earlier version): recalling it
        // gives another number than the text shows.
        bool narrowed = false;

        // "12 + 3 = 15"
        std::u16string Text() const { return expression + u" = " + shownResult; }
    };

    // What a restart keeps of the calculation.
    struct Saved {
        core::WordSize wordSize = core::WordSize::Bits32;
        core::Signedness signedness = core::Signedness::Signed;
        core::Radix radix = core::Radix::Decimal;
        uint64_t value = 0;
        std::deque<HistoryEntry> history;  // newest first
    };
    // Starts again from what was saved, as after Clear: the value is cut to
    // the word, each result to its entry's word, the history to its limit.
    void Restore(Saved saved);

    KeyOutcome Digit(unsigned digit);
    KeyOutcome Back();
    KeyOutcome ClearEntry();
    KeyOutcome Clear();
    KeyOutcome Binary(core::BinaryOperation operation);
    KeyOutcome Equals();
    KeyOutcome Unary(core::UnaryOperation operation);
    KeyOutcome ToggleBit(unsigned bit);
    KeyOutcome SetRadix(core::Radix radix);
    KeyOutcome SetWordSize(core::WordSize size);
    KeyOutcome SetSignedness(core::Signedness signedness);
    // Empty when the text was taken; else why it was refused.
    std::optional<platform::Message> Paste(std::u16string_view text);
    // n = 1 is the newest entry. Its result comes to the current word as a
    // new word size would bring it, from the entry's own word and signedness.
    KeyOutcome Recall(std::size_t n);
    // Forgets every entry of the history; what was recorded still counts.
    void ClearHistory() { history.clear(); }
    // Evaluates typed text in the word, signedness and base, with ans the
    // value shown (0 over an error). Its result becomes the value as a paste
    // does, C and V become the expression's, and the history gets "TEXT =
    // RESULT". Empty when taken; else the error, and nothing changed.
    std::optional<core::ExpressionError> Expression(std::u16string_view text);

    uint64_t Value() const { return value; }
    core::WordSize WordSize() const { return wordSize; }
    core::Signedness Signedness() const { return signedness; }
    core::Radix Radix() const { return radix; }
    bool Carry() const { return carry; }
    bool Overflow() const { return overflow; }
    // Whether the display shows "Divide by zero" instead of the value.
    bool ErrorShown() const { return errorShown; }
    bool HasPendingOperation() const { return pending.has_value(); }
    uint64_t LeftOperand() const { return leftOperand; }
    core::BinaryOperation PendingOperation() const { return pending.value_or(core::BinaryOperation::Add); }
    // Newest first.
    const std::deque<HistoryEntry>& History() const { return history; }
    // How many evaluations were ever recorded, trimmed ones included.
    uint64_t RecordedCount() const { return recordedCount; }

    std::u16string Format(uint64_t pattern) const;

private:
    // Every key that does something ends what the display showed of an error.
    void BeginAction() { errorShown = false; }
    // Sets a new shown value; after an operation key it is the right operand.
    void SetValue(uint64_t pattern);
    // Applies the operation and records it; false after a division by zero,
    // which resets the calculation and shows the error.
    bool Evaluate(core::BinaryOperation operation, uint64_t left, uint64_t right);
    void Reset();
    void Record(std::u16string expression, uint64_t result);

    core::WordSize wordSize = core::WordSize::Bits32;
    core::Signedness signedness = core::Signedness::Signed;
    core::Radix radix = core::Radix::Decimal;
    uint64_t value = 0;
    bool entering = false;
    uint64_t entry = 0;
    std::optional<core::BinaryOperation> pending;
    uint64_t leftOperand = 0;
    bool rightOperandGiven = false;
    struct Repeat {
        core::BinaryOperation operation;
        uint64_t rightOperand;
    };
    std::optional<Repeat> repeat;
    bool carry = false;
    bool overflow = false;
    bool errorShown = false;
    std::deque<HistoryEntry> history;
    uint64_t recordedCount = 0;
    core::ExpressionEvaluator evaluator;
};

}  // namespace bexaro
