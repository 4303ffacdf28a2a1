/*
 * Turns calculator keys into changes of one shared state: a value held as a bit pattern in the
 * current format, the entry text, a pending operation with its left operand, and the history.
 * Typing keys build the next entry text and hand it to Type, which bounds it and has the whole
 * number read again into the value. Keys that calculate end the entry first and work on the value
 * already read. SetValue also marks the value as right operand while an operation waits, which is
 * how Binary tells a chain from a change of operator.
 */
#include "page/FloatCalculator.h"

#include "page/DisplayedWords.h"

#include "core/FloatOperations.h"
#include "core/FloatReader.h"
#include "core/FloatText.h"
#include "platform/String.h"

#include <utility>

namespace bexaro {
namespace {

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f'; }

// Returns a view into the caller's text, empty when the text is all blanks.
std::u16string_view Trimmed(std::u16string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Gives -1 for anything but a hexadecimal digit; SetBits tests for that before it shifts the digit
// in.
int HexDigitValue(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

}  // namespace

std::u16string_view Symbol(FloatOperation operation) {
    switch (operation) {
    case FloatOperation::Add: return u"+";
    case FloatOperation::Subtract: return u"\u2212";
    case FloatOperation::Multiply: return u"\u00D7";
    case FloatOperation::Divide: return u"\u00F7";
    }
    return u"?";  // only a value cast in from outside the enum
}

std::u16string FloatCalculator::Shown(uint64_t pattern) const {
    return platform::FromUtf8(core::ValueText(format, pattern));
}

// The entry can be empty while typing goes on, after Back took its last character; the display
// then shows 0, which is also the value ReadEntry sets.
std::u16string FloatCalculator::DisplayText() const {
    if (!entering) return Shown(value);
    return entry.empty() ? u"0" : entry;
}

std::u16string FloatCalculator::ExpressionText() const {
    if (!pending) return {};
    std::u16string text = Shown(leftOperand);
    text += u' ';
    text += Symbol(*pending);
    return text;
}

// The mark separates "2 + 3 ×", which adds first, from "2 + ×", which only swaps the operator. It
// is set by any new value, not just a typed one.
void FloatCalculator::SetValue(core::FloatResult result) {
    value = result.bits;
    flags = result.flags;
    if (pending) rightOperandGiven = true;
}

// Leaves the format, the rounding mode, the history and its count as they are, so Clear keeps them
// and Restore has to set them itself.
void FloatCalculator::Reset() {
    value = 0;
    flags = 0;
    entering = false;
    entry.clear();
    pending.reset();
    leftOperand = 0;
    rightOperandGiven = false;
    repeat.reset();
}

void FloatCalculator::EndEntry() {
    entering = false;
    entry.clear();
}

// Shows the result in the current format and stores that format beside it, so the entry stays
// readable after SetFormat. The count goes on rising when the oldest entry is dropped.
void FloatCalculator::Record(std::u16string expression, uint64_t result) {
    history.push_front({std::move(expression), Shown(result), result, format});
    if (history.size() > historyLimit) history.pop_back();
    ++recordedCount;
}

// Reset comes first because it zeroes the value set below. Each history result is masked by its
// own format, not the restored one, and the count starts again from the entries kept.
void FloatCalculator::Restore(Saved saved) {
    Reset();
    format = saved.format;
    mode = saved.mode;
    value = saved.value & format.Mask();
    if (saved.history.size() > historyLimit) saved.history.resize(historyLimit);
    for (auto& recorded : saved.history) recorded.result &= recorded.format.Mask();
    history = std::move(saved.history);
    recordedCount = history.size();
}

// The entry is read whole after every key, its sign included, so that a
// directed rounding sees the number as typed: under rdn, -0.1 is rounded
// down, not 0.1 rounded down and negated.
void FloatCalculator::ReadEntry() {
    if (entry.empty()) {
        SetValue({0});
        return;
    }
    std::string text = platform::ToUtf8(entry);
    // An exponent begun but without digits yet counts as 0.
    if (text.back() == 'e' || text.back() == '-') text += '0';
    SetValue(core::ReadFloat(text, format, mode, true).result);
}

// A text over the limit is refused before anything changes, so the entry and value stay as they
// were.
KeyOutcome FloatCalculator::Type(std::u16string next) {
    if (next.size() > longestEntry) return KeyOutcome::Refused;
    entering = true;
    entry = std::move(next);
    ReadEntry();
    return KeyOutcome::Acted;
}

std::size_t FloatCalculator::ExponentStart() const { return entry.find(u'e'); }

KeyOutcome FloatCalculator::Digit(unsigned digit) {
    if (digit > 9) return KeyOutcome::Refused;
    std::u16string next = entering ? entry : std::u16string();
    const auto character = static_cast<char16_t>(u'0' + digit);
    const std::size_t exponent = entering ? ExponentStart() : std::u16string::npos;
    if (exponent != std::u16string::npos) {
        // Counts the exponent's digits without its sign, up to four: "1e-123" has three and takes
        // one more, while "1e-1234" refuses the next.
        std::size_t digits = next.size() - exponent - 1;
        if (digits > 0 && next[exponent + 1] == u'-') --digits;
        if (digits >= 4) return KeyOutcome::Refused;
    } else if (next == u"0" || next == u"-0") {
        // A leading zero goes as the next digit comes.
        next.pop_back();
    }
    next += character;
    return Type(std::move(next));
}

KeyOutcome FloatCalculator::Point() {
    // With no entry under way, or an emptied one, the point starts a new number as "0." rather
    // than extending the value shown.
    if (!entering || entry.empty()) return Type(u"0.");
    if (entry.find(u'.') != std::u16string::npos || ExponentStart() != std::u16string::npos) {
        return KeyOutcome::Refused;
    }
    return Type(entry + u'.');
}

KeyOutcome FloatCalculator::Exponent() {
    if (!entering || entry.empty() || ExponentStart() != std::u16string::npos) return KeyOutcome::Refused;
    return Type(entry + u'e');
}

KeyOutcome FloatCalculator::Negate() {
    if (entering && !entry.empty()) {
        std::u16string next = entry;
        const std::size_t exponent = ExponentStart();
        // The sign belongs to the part being typed: "1.5" becomes "-1.5", but "1.5e3" becomes
        // "1.5e-3". Right after the e the position equals the text's length, so the minus is
        // appended and a second press removes it.
        const std::size_t sign = exponent == std::u16string::npos ? 0 : exponent + 1;
        if (sign < next.size() && next[sign] == u'-') {
            next.erase(sign, 1);
        } else {
            next.insert(sign, 1, u'-');
        }
        return Type(std::move(next));
    }
    EndEntry();
    SetValue({core::Negate(format, value)});
    return KeyOutcome::Acted;
}

KeyOutcome FloatCalculator::Back() {
    // A computed or pasted value is not an entry, so there is no character to take from it.
    if (!entering) return KeyOutcome::NoEffect;
    std::u16string next = entry;
    if (!next.empty()) next.pop_back();
    if (next == u"-") next.clear();
    return Type(std::move(next));
}

// The pending operation stays, and the zero counts as its right operand: after "2 +", this key and
// then an operator evaluate 2 + 0.
KeyOutcome FloatCalculator::ClearEntry() {
    EndEntry();
    SetValue({0});
    return KeyOutcome::Acted;
}

KeyOutcome FloatCalculator::Clear() {
    Reset();
    return KeyOutcome::Acted;
}

KeyOutcome FloatCalculator::TypeNumber(std::u16string_view token) {
    bool taken = false;
    // For "2.5e-3" the minus comes after the e and so goes to the exponent. Keys taken before a
    // refused one stay in the entry.
    for (const char16_t c : token) {
        KeyOutcome outcome = KeyOutcome::Refused;
        if (c >= u'0' && c <= u'9') {
            outcome = Digit(static_cast<unsigned>(c - u'0'));
        } else if (c == u'.') {
            outcome = Point();
        } else if (c == u'e' || c == u'E') {
            outcome = Exponent();
        } else if (c == u'-') {
            outcome = Negate();
        }
        if (outcome != KeyOutcome::Refused) taken = true;
    }
    return taken ? KeyOutcome::Acted : KeyOutcome::Refused;
}

core::FloatResult FloatCalculator::Apply(FloatOperation operation, uint64_t left, uint64_t right) const {
    switch (operation) {
    case FloatOperation::Add: return core::Add(format, mode, left, right);
    case FloatOperation::Subtract: return core::Subtract(format, mode, left, right);
    case FloatOperation::Multiply: return core::Multiply(format, mode, left, right);
    case FloatOperation::Divide: return core::Divide(format, mode, left, right);
    }
    return {left};
}

// Sets the value directly instead of through SetValue, so that a result is not marked as a right
// operand; both callers settle the mark and the pending operation afterwards.
void FloatCalculator::Evaluate(FloatOperation operation, uint64_t left, uint64_t right) {
    const core::FloatResult result = Apply(operation, left, right);
    std::u16string line = Shown(left);
    line += u' ';
    line += Symbol(operation);
    line += u' ';
    line += Shown(right);
    Record(std::move(line), result.bits);
    value = result.bits;
    flags = result.flags;
}

KeyOutcome FloatCalculator::Binary(FloatOperation operation) {
    EndEntry();
    repeat.reset();
    // Operations run strictly left to right: "2 + 3 ×" records 2 + 3 and makes 5 the new left
    // operand. With no right operand given, only the operator is replaced and the left operand
    // stands.
    if (pending && rightOperandGiven) {
        Evaluate(*pending, leftOperand, value);
        leftOperand = value;
    } else if (!pending) {
        leftOperand = value;
    }
    pending = operation;
    rightOperandGiven = false;
    return KeyOutcome::Acted;
}

KeyOutcome FloatCalculator::Equals() {
    EndEntry();
    if (pending) {
        const FloatOperation operation = *pending;
        // Without a right operand the value is still the left one, so "2 + =" gives 4. The operand
        // is kept for repeating: another equals gives 6, and typing 10 and then equals gives 12.
        const uint64_t right = value;
        Evaluate(operation, leftOperand, right);
        pending.reset();
        rightOperandGiven = false;
        repeat = Repeat{operation, right};
    } else if (repeat) {
        Evaluate(repeat->operation, value, repeat->rightOperand);
    }
    return KeyOutcome::Acted;
}

// With an operation pending the result becomes its right operand, even straight after the
// operator: "9 +" and then the square root leaves 9 + 3 to be evaluated.
KeyOutcome FloatCalculator::Unary(FloatFunction function) {
    EndEntry();
    switch (function) {
    case FloatFunction::SquareRoot: SetValue(core::SquareRoot(format, mode, value)); break;
    case FloatFunction::Absolute: SetValue({core::Absolute(format, value)}); break;
    case FloatFunction::RoundToIntegral: SetValue(core::RoundToIntegral(format, mode, value)); break;
    case FloatFunction::NextUp: SetValue(core::NextUp(format, value)); break;
    case FloatFunction::NextDown: SetValue(core::NextDown(format, value)); break;
    }
    return KeyOutcome::Acted;
}

KeyOutcome FloatCalculator::SetFormat(core::FloatFormat newFormat) {
    EndEntry();
    if (newFormat == format) return KeyOutcome::Acted;
    // Captures by reference and converts from the current format, so the format may only be
    // replaced after all the patterns are converted. The flags kept are those of the value's
    // conversion alone, and the right operand mark does not change.
    const auto convert = [&](uint64_t pattern) { return core::Convert(format, newFormat, mode, pattern); };
    const core::FloatResult converted = convert(value);
    value = converted.bits;
    flags = converted.flags;
    leftOperand = convert(leftOperand).bits;
    if (repeat) repeat->rightOperand = convert(repeat->rightOperand).bits;
    format = newFormat;
    return KeyOutcome::Acted;
}

// The value keeps the rounding it was read or computed with; the new mode counts from the next
// step.
KeyOutcome FloatCalculator::SetRounding(core::RoundingMode newMode) {
    EndEntry();
    mode = newMode;
    return KeyOutcome::Acted;
}

KeyOutcome FloatCalculator::ToggleBit(unsigned bit) {
    // The width check also keeps the shift below within the 64-bit pattern.
    if (bit >= format.Width()) return KeyOutcome::Refused;
    EndEntry();
    SetValue({value ^ (uint64_t{1} << bit)});
    return KeyOutcome::Acted;
}

std::optional<platform::Message> FloatCalculator::SetBits(std::u16string_view hex) {
    std::u16string_view digits = hex;
    if (digits.size() >= 2 && digits[0] == u'0' && (digits[1] == u'x' || digits[1] == u'X')) digits.remove_prefix(2);
    // Leading zeros cost nothing, since the pattern stays 0 through them. With a 32-bit mask the
    // bound in the loop is 0x0FFFFFFF, so 3F800000 is taken whole and a ninth digit after it is
    // refused.
    uint64_t pattern = 0;
    bool fits = !digits.empty();
    for (const char16_t c : digits) {
        const int digit = HexDigitValue(c);
        // Checked before each shift, so that a long text cannot wrap around.
        if (digit < 0 || pattern > (format.Mask() >> 4)) {
            fits = false;
            break;
        }
        pattern = pattern << 4 | static_cast<uint64_t>(digit);
    }
    if (!fits || pattern > format.Mask()) return Words("not a pattern of %1 bits", std::to_string(format.Width()));
    EndEntry();
    SetValue({pattern});
    return std::nullopt;
}

std::optional<platform::Message> FloatCalculator::Paste(std::u16string_view text) {
    const std::u16string_view number = Trimmed(text);
    // Counted in characters before anything else, so that a long text is too
    // long whatever its characters.
    if (number.size() > core::MaxNumberLength) return Words("number too long");
    // Past this loop each character is one UTF-8 byte, so the length checked above still holds for
    // the text passed to the reader.
    for (const char16_t c : number) {
        if (c > 0x7F) return Words("not a number");
    }
    const core::FloatReading reading = core::ReadFloat(platform::ToUtf8(number), format, mode, true);
    switch (reading.error) {
    case core::FloatReadError::None: break;
    case core::FloatReadError::NotANumber: return Words("not a number");
    case core::FloatReadError::TooLong: return Words("number too long");
    }
    // Reached only when the number was read, so a refused paste leaves the entry, value and flags
    // alone.
    EndEntry();
    SetValue(reading.result);
    return std::nullopt;
}

KeyOutcome FloatCalculator::Recall(std::size_t n) {
    if (n == 0 || n > history.size()) return KeyOutcome::Refused;
    EndEntry();
    // Counted from 1 at the front of the history, so n - 1 is the index; the check above also
    // keeps 0 from wrapping around.
    const HistoryEntry& recalled = history[n - 1];
    SetValue(recalled.format == format ? core::FloatResult{recalled.result}
                                       : core::Convert(recalled.format, format, mode, recalled.result));
    return KeyOutcome::Acted;
}

std::optional<core::ExpressionError> FloatCalculator::Expression(std::u16string_view text) {
    const core::FloatExpressionContext context{format, mode, value};
    const core::FloatExpressionOutcome& outcome = evaluator.Evaluate(text, context);
    if (!outcome.result) return outcome.error;
    EndEntry();
    SetValue(*outcome.result);
    // Must follow SetValue, because it records the value just set. The history gets the text
    // without its outer blanks.
    Record(std::u16string(Trimmed(text)), value);
    return std::nullopt;
}

}  // namespace bexaro
