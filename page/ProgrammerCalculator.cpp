/*
 * Runs the calculation as a state machine over one bit pattern, read in the current word size,
 * signedness and base. A call that is taken first ends any error notice, then changes the state,
 * usually through SetValue, which also marks the right operand as given while an operation waits.
 * Binary and Equals go through Evaluate, which sets the flags, records a history line and stores
 * the result. Refusals are decided before any of this, so a refused call leaves value, flags and
 * history as they were.
 */
#include "page/ProgrammerCalculator.h"

#include "page/DisplayedWords.h"

#include "core/WordText.h"

namespace bexaro {

std::u16string ProgrammerCalculator::Format(uint64_t pattern) const {
    return core::FormatWord(pattern, wordSize, signedness, radix);
}

void ProgrammerCalculator::SetValue(uint64_t pattern) {
    value = pattern;
    if (pending) rightOperandGiven = true;
}

// Word size, signedness, base and history survive. The old entry may stay too, because Digit
// ignores it while entering is false.
void ProgrammerCalculator::Reset() {
    value = 0;
    entering = false;
    pending.reset();
    rightOperandGiven = false;
    leftOperand = 0;
    repeat.reset();
    carry = false;
    overflow = false;
}

// The operands come by value, so the reset on failure cannot change them. That reset also drops
// the pending operation, so a caller has to stop when this returns false.
bool ProgrammerCalculator::Evaluate(core::BinaryOperation operation, uint64_t left, uint64_t right) {
    const auto result = Apply(operation, left, right, wordSize, signedness);
    if (!result) {
        Reset();
        errorShown = true;
        return false;
    }
    carry = result->carry;
    overflow = result->overflow;
    std::u16string line = Format(left);
    line += u' ';
    line += Symbol(operation);
    line += u' ';
    line += Format(right);
    Record(std::move(line), result->value);
    value = result->value;
    return true;
}

void ProgrammerCalculator::Record(std::u16string expression, uint64_t result) {
    // The newest entry sits at index 0, which Recall relies on, and the oldest falls off the back.
    history.push_front({std::move(expression), Format(result), result, wordSize, signedness, radix});
    if (history.size() > historyLimit) history.pop_back();
    ++recordedCount;
}

void ProgrammerCalculator::Restore(Saved saved) {
    Reset();
    errorShown = false;
    wordSize = saved.wordSize;
    signedness = saved.signedness;
    radix = saved.radix;
    // The word size must already be the saved one, as it decides the mask: 0x1FF in an 8-bit word
    // becomes 0xFF.
    value = saved.value & core::WordMask(wordSize);
    if (saved.history.size() > historyLimit) saved.history.resize(historyLimit);
    for (auto& recorded : saved.history) recorded.result &= core::WordMask(recorded.wordSize);
    history = std::move(saved.history);
    recordedCount = history.size();
}

KeyOutcome ProgrammerCalculator::Digit(unsigned digit) {
    if (digit >= core::RadixValue(radix)) return KeyOutcome::Refused;
    // Outside an entry the number starts from 0; within one, decimal 12 and the key 3 give 123.
    const auto next = core::AppendDigit(entering ? entry : 0, digit, radix, wordSize, signedness);
    if (!next) return KeyOutcome::Refused;
    BeginAction();
    entering = true;
    entry = *next;
    SetValue(entry);
    return KeyOutcome::Acted;
}

KeyOutcome ProgrammerCalculator::Back() {
    if (!entering) return KeyOutcome::NoEffect;
    BeginAction();
    // Integer division drops the last digit in the current base: decimal 123 becomes 12,
    // hexadecimal AB becomes A, and 0 stays 0.
    entry /= core::RadixValue(radix);
    SetValue(entry);
    return KeyOutcome::Acted;
}

KeyOutcome ProgrammerCalculator::ClearEntry() {
    BeginAction();
    entering = false;
    // While an operation waits, this 0 counts as a given right operand, so the next operation key
    // evaluates with it.
    SetValue(0);
    return KeyOutcome::Acted;
}

KeyOutcome ProgrammerCalculator::Clear() {
    BeginAction();
    Reset();
    return KeyOutcome::Acted;
}

KeyOutcome ProgrammerCalculator::Binary(core::BinaryOperation operation) {
    BeginAction();
    entering = false;
    repeat.reset();
    // Chains run left to right: 2 + 3 followed by times first makes 5, then waits to multiply it.
    // With no right operand given yet, the new operation just replaces the waiting one.
    if (pending && rightOperandGiven) {
        if (!Evaluate(*pending, leftOperand, value)) return KeyOutcome::Acted;
        leftOperand = value;
    } else if (!pending) {
        leftOperand = value;
    }
    pending = operation;
    rightOperandGiven = false;
    return KeyOutcome::Acted;
}

KeyOutcome ProgrammerCalculator::Equals() {
    BeginAction();
    entering = false;
    if (pending) {
        const core::BinaryOperation operation = *pending;
        // The shown value serves even if nothing was typed after the operation, so 5 + equals
        // gives 10.
        const uint64_t right = value;
        if (!Evaluate(operation, leftOperand, right)) return KeyOutcome::Acted;
        pending.reset();
        rightOperandGiven = false;
        // Kept for further presses: 2 + 3 equals 5, and equals again adds 3 to make 8.
        repeat = Repeat{operation, right};
    } else if (repeat) {
        Evaluate(repeat->operation, value, repeat->rightOperand);
    }
    return KeyOutcome::Acted;
}

KeyOutcome ProgrammerCalculator::Unary(core::UnaryOperation operation) {
    BeginAction();
    entering = false;
    // The carry of the previous operation is an input here as well as a result, so it is passed
    // before being overwritten.
    const core::WordResult result = Apply(operation, value, carry, wordSize, signedness);
    carry = result.carry;
    overflow = result.overflow;
    SetValue(result.value);
    return KeyOutcome::Acted;
}

KeyOutcome ProgrammerCalculator::ToggleBit(unsigned bit) {
    if (bit >= Bits(wordSize)) return KeyOutcome::Refused;
    BeginAction();
    entering = false;
    // The one is 64 bits wide because bit can reach 63, and the range check above keeps the shift
    // defined. Toggling bit 1 of 5 gives 7.
    SetValue(value ^ (uint64_t{1} << bit));
    return KeyOutcome::Acted;
}

KeyOutcome ProgrammerCalculator::SetRadix(core::Radix newRadix) {
    BeginAction();
    // The typed digits belong to the old base, so the next digit starts a new number. The value
    // itself keeps its pattern.
    entering = false;
    radix = newRadix;
    return KeyOutcome::Acted;
}

KeyOutcome ProgrammerCalculator::SetWordSize(core::WordSize newSize) {
    BeginAction();
    entering = false;
    if (newSize == wordSize) return KeyOutcome::Acted;
    // The lambda reads wordSize as the old size at each call, so wordSize may change only after
    // every operand has been converted.
    const auto resize = [&](uint64_t pattern) { return core::Resize(pattern, wordSize, newSize, signedness); };
    value = resize(value);
    leftOperand = resize(leftOperand);
    if (repeat) repeat->rightOperand = resize(repeat->rightOperand);
    wordSize = newSize;
    return KeyOutcome::Acted;
}

KeyOutcome ProgrammerCalculator::SetSignedness(core::Signedness newSignedness) {
    BeginAction();
    entering = false;
    // Only the reading changes: the 8-bit pattern 0xFF goes from -1 to 255.
    signedness = newSignedness;
    return KeyOutcome::Acted;
}

std::optional<platform::Message> ProgrammerCalculator::Paste(std::u16string_view text) {
    core::PasteResult pasted = core::ReadPaste(text, radix, wordSize, signedness);
    if (!pasted.value) return Words(pasted.wording, pasted.argument);
    BeginAction();
    entering = false;
    SetValue(*pasted.value);
    return std::nullopt;
}

std::optional<core::ExpressionError> ProgrammerCalculator::Expression(std::u16string_view text) {
    // Built before BeginAction, which would clear the errorShown that decides between 0 and the
    // value.
    const core::ExpressionContext context{wordSize, signedness, radix, errorShown ? 0 : value};
    const core::ExpressionOutcome& outcome = evaluator.Evaluate(text, context);
    if (!outcome.result) return outcome.error;
    BeginAction();
    entering = false;
    SetValue(outcome.result->value);
    // The flags come from the expression alone, replacing those of the last key.
    carry = outcome.result->carry;
    overflow = outcome.result->overflow;
    // The text as typed, without the white space around it.
    const auto isBlank = [](char16_t c) { return c == u' ' || c == u'\t'; };
    std::size_t first = 0, last = text.size();
    while (first < last && isBlank(text[first])) ++first;
    while (last > first && isBlank(text[last - 1])) --last;
    Record(std::u16string(text.substr(first, last - first)), value);
    return std::nullopt;
}

KeyOutcome ProgrammerCalculator::Recall(std::size_t n) {
    // Zero is refused first because n is unsigned and n - 1 would wrap to a huge index.
    if (n == 0 || n > history.size()) return KeyOutcome::Refused;
    BeginAction();
    entering = false;
    const HistoryEntry& recalled = history[n - 1];
    SetValue(core::Resize(recalled.result, recalled.wordSize, wordSize, recalled.signedness));
    return KeyOutcome::Acted;
}

}  // namespace bexaro
