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

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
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

void Check(bool condition) {
    if (!condition) std::abort();
}

bool KnownMessage(std::string_view message, WordSize size) {
    for (const std::string_view known : kMessages) {
        if (message == known) return true;
    }
    if (message == TooBigForWord(size)) return true;
    for (const std::string_view start : kQuotingMessages) {
        if (message.starts_with(start) && message.ends_with('\'') && message.size() > start.size()) return true;
    }
    return false;
}

// Valid UTF-8 with no control character, so that a host can print it as one line.
bool PrintableLine(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const char32_t c = Utf8CharacterAt(text, i);
        if (c < 0x20 || (c >= 0x7F && c <= 0x9F) || IsInvisibleCharacter(c)) return false;
        if (c == kReplacementCharacter && text.substr(i, 3) != "\xEF\xBF\xBD") return false;
        std::string encoded;
        AppendUtf8(encoded, c);
        if (text.substr(i, encoded.size()) != encoded) return false;
        i += encoded.size();
    }
    return true;
}

std::size_t CountCharacters(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++count) {
        std::string encoded;
        AppendUtf8(encoded, Utf8CharacterAt(text, i));
        // A bad byte is one character of one byte.
        i += text.substr(i, encoded.size()) == encoded ? encoded.size() : 1;
    }
    return count;
}

bool Same(const ExpressionOutcome& a, const ExpressionOutcome& b) {
    return a.result == b.result && a.error.message == b.error.message && a.error.column == b.error.column;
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
    std::u16string wide;
    if (asUtf16) {
        for (std::size_t i = 0; i < text.size();) {
            const char32_t c = Utf8CharacterAt(text, i);
            std::string encoded;
            AppendUtf8(encoded, c);
            i += text.substr(i, encoded.size()) == encoded ? encoded.size() : 1;
            if (c >= 0x10000) {
                wide += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
                wide += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
            } else {
                wide += static_cast<char16_t>(c);
            }
        }
    }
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
        Check(PrintableLine(outcome.error.message));
        // The wording with its argument put in is the message; only a wording with "%1" has one.
        const std::size_t at = outcome.error.wording.find("%1");
        std::string message(outcome.error.wording);
        if (at != std::string_view::npos) message.replace(at, 2, outcome.error.argument);
        Check(message == outcome.error.message);
        Check(at != std::string_view::npos || outcome.error.argument.empty());
        Check(outcome.error.column >= 1);
        // Invalid UTF-8 went in as U+FFFD when the text went in as UTF-16, which counts the same.
        Check(outcome.error.column <= CountCharacters(text) + 1);
    }

    // Reading something else in between leaves nothing behind.
    evaluator.Evaluate(std::string_view("((1 + 2) * 3"), context);
    Check(Same(asUtf16 ? evaluator.Evaluate(wide, context) : evaluator.Evaluate(text, context), outcome));
    // Converted text reads as it was, as long as the conversion kept it.
    if (!asUtf16 && text.size() <= kMaxExpressionBytes) {
        std::u16string ascii;
        bool isAscii = true;
        for (const char c : text) {
            isAscii = isAscii && static_cast<unsigned char>(c) < 0x80;
            ascii += static_cast<char16_t>(static_cast<unsigned char>(c));
        }
        if (isAscii) Check(Same(EvaluateExpression(ascii, context), outcome));
    }
    return 0;
}
