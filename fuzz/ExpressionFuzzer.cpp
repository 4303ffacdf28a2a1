// Feeds arbitrary text to the expression evaluator at every word size, signedness and base, and
// checks what must hold for any text: a result fits the word; an error is one of the known
// messages, one printable line of valid UTF-8, at a column within the text or just after it; the
// same text gives the same outcome again from an evaluator that has just read something else, and
// from its UTF-16 form; and parentheses around a text that evaluates change nothing.
//
// Input: the first byte picks the word size (1 to 64) and the signedness, the second the base,
// the value of `ans` and whether the text goes in as UTF-16; the rest is the text, as UTF-8 (and
// so also invalid UTF-8).

#include "core/Expression.h"
#include "core/ExpressionErrorText.h"
#include "core/Utf8.h"
#include "core/WordText.h"
#include "fuzz/InputCap.h"
#include "fuzz/TextChecks.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

using namespace bexaro::core;

constexpr Radix kRadixes[] = {Radix::Hexadecimal, Radix::Decimal, Radix::Octal, Radix::Binary};

constexpr std::string_view kMessages[] = {
    "empty expression", "expected a number or '('", "expected ')'",        "expected an operator",    "expected '('",
    "Divide by zero",   "too deeply nested",        "expression too long", "bswap needs whole bytes",
};
constexpr std::string_view kQuotingMessages[] = {
    "unknown name '",         "unexpected character '",  "not a binary number: '",
    "not an octal number: '", "not a decimal number: '", "not a hexadecimal number: '",
};

BEXARO_UNCOVERED void Check(bool condition) {
    if (!condition) std::abort();
}

BEXARO_UNCOVERED bool KnownMessage(std::string_view message, WordSize size) {
    for (const std::string_view known : kMessages) {
        if (message == known) return true;
    }
    if (message == TooBigForWord(size)) return true;
    for (const std::string_view start : kQuotingMessages) {
        if (message.starts_with(start) && message.ends_with('\'') && message.size() > start.size()) return true;
    }
    return false;
}

BEXARO_UNCOVERED bool Same(const ExpressionOutcome& a, const ExpressionOutcome& b) {
    return a.result == b.result && a.error.message == b.error.message && a.error.column == b.error.column;
}

// The text in UTF-16 unit by unit, when it is ASCII.
BEXARO_UNCOVERED std::optional<std::u16string> AsciiToUtf16(std::string_view text) {
    std::u16string ascii;
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) return std::nullopt;
        ascii += static_cast<char16_t>(c);
    }
    return ascii;
}

ExpressionEvaluator& Evaluator() {
    static ExpressionEvaluator evaluator;
    return evaluator;
}

}  // namespace

// 1 KiB holds the deepest nesting the reader takes (256 openers) with the longest numbers around it.
// Only the refusal of text past kMaxExpressionBytes needs more, and that is one comparison made
// before any reading.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    bexaro::fuzz::CapInputLength(argc, argv, 1024);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const WordSize wordSize = *WordSizeOfBits((data[0] & 63u) + 1);
    const Signedness signedness = (data[0] & 64u) != 0 ? Signedness::Unsigned : Signedness::Signed;
    const std::array<uint64_t, 4> answers = {0, 1, WordMask(wordSize), SignMask(wordSize) | 0x5A5A'5A5A'5A5A'5A5A};
    const ExpressionContext context{wordSize, signedness, kRadixes[data[1] & 3u], answers[(data[1] >> 2) & 3u]};
    const bool asUtf16 = (data[1] & 16u) != 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);

    ExpressionEvaluator& evaluator = Evaluator();
    const std::u16string wide = asUtf16 ? bexaro::fuzz::ToUtf16(text) : std::u16string();
    const ExpressionOutcome outcome = asUtf16 ? evaluator.Evaluate(wide, context) : evaluator.Evaluate(text, context);

    if (outcome.result) {
        Check(outcome.result->value <= WordMask(wordSize));
        Check(outcome.error.message.empty());
        // Parentheses around it change nothing, unless they are one opener too many or two bytes
        // too many. (Text that evaluates is valid UTF-8, so the UTF-16 form had the same characters.)
        std::string wrapped = "(";
        wrapped += text;
        wrapped += ')';
        const ExpressionOutcome& inParentheses = evaluator.Evaluate(wrapped, context);
        Check(Same(inParentheses, outcome) || inParentheses.error.message == "too deeply nested" ||
              inParentheses.error.message == "expression too long");
    } else {
        Check(KnownMessage(outcome.error.message, wordSize));
        Check(bexaro::fuzz::PrintableLine(outcome.error.message));
        // The wording with its argument put in is the message; only a wording with "%1" has one.
        const std::size_t at = outcome.error.wording.find("%1");
        std::string message(outcome.error.wording);
        if (at != std::string_view::npos) message.replace(at, 2, outcome.error.argument);
        Check(message == outcome.error.message);
        Check(at != std::string_view::npos || outcome.error.argument.empty());
        Check(outcome.error.column >= 1);
        // Invalid UTF-8 went in as U+FFFD when the text went in as UTF-16, which counts the same.
        Check(bexaro::fuzz::ColumnWithin(outcome.error.column, text));
    }

    // Reading something else in between leaves nothing behind.
    evaluator.Evaluate(std::string_view("((1 + 2) * 3"), context);
    Check(Same(asUtf16 ? evaluator.Evaluate(wide, context) : evaluator.Evaluate(text, context), outcome));
    // Converted text reads as it was, as long as the conversion kept it.
    if (!asUtf16 && text.size() <= kMaxExpressionBytes) {
        if (const auto ascii = AsciiToUtf16(text)) Check(Same(EvaluateExpression(*ascii, context), outcome));
    }
    return 0;
}
