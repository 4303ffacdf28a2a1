// Feeds arbitrary text to the float expression evaluator in every kind of format and mode, and
// checks what must hold for any text: a result is a pattern of the format with known flags; an
// error is one of the known messages, one printable line of valid UTF-8, its wording with the
// argument put in, at a column within the text or just after it; the same text gives the same
// outcome again after something else, and from its UTF-16 form; parentheses around a text that
// evaluates change nothing, and a minus before them flips the sign bit alone.
//
// Input: the first byte picks the format and the rounding mode, the second the value of `ans` and
// whether the text goes in as UTF-16; the rest is the text, as UTF-8 (and so also invalid UTF-8).

#include "core/ExpressionErrorText.h"
#include "core/FloatExpression.h"
#include "core/FloatOperations.h"
#include "core/Utf8.h"
#include "fuzz/InputCap.h"
#include "fuzz/TextChecks.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using namespace bexaro::core;

constexpr std::array<FloatFormat, 16> kFormats = {
    Half,
    BFloat16,
    Single,
    Double,
    E5M2,
    E4M3,
    FloatFormat{2, 1},
    FloatFormat{3, 2},
    FloatFormat{11, 1},
    FloatFormat{2, 52},
    FloatFormat{6, 9},
    FloatFormat{4, 4},
    FloatFormat{5, 2},
    FloatFormat{8, 30},
    FloatFormat{10, 40},
    Single,
};

constexpr std::string_view kMessages[] = {
    "empty expression",     "expected a number or '('", "expected ')'",        "expected ','",    "expected '('",
    "expected an operator", "too deeply nested",        "expression too long", "number too long",
};
constexpr std::string_view kQuotingMessages[] = {"unknown name '", "unexpected character '", "not a number: '"};

BEXARO_UNCOVERED void Check(bool condition) {
    if (!condition) std::abort();
}

BEXARO_UNCOVERED bool KnownMessage(std::string_view message) {
    for (const std::string_view known : kMessages) {
        if (message == known) return true;
    }
    for (const std::string_view start : kQuotingMessages) {
        if (message.starts_with(start) && message.ends_with('\'') && message.size() > start.size()) return true;
    }
    return false;
}

BEXARO_UNCOVERED bool Same(const FloatExpressionOutcome& a, const FloatExpressionOutcome& b) {
    return a.result == b.result && a.error.message == b.error.message && a.error.column == b.error.column;
}

BEXARO_UNCOVERED bool RefusedForItsSize(const FloatExpressionOutcome& outcome) {
    return outcome.error.message == "too deeply nested" || outcome.error.message == "expression too long";
}

// Built once: a fresh one per input would cost its stack's allocation every time.
FloatExpressionEvaluator& Evaluator() {
    static FloatExpressionEvaluator evaluator;
    return evaluator;
}

}  // namespace

// 2 KiB holds the deepest nesting (256 openers) with long numbers around it; only the refusal of
// text past kMaxExpressionBytes needs more, and that is one comparison made before any reading.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    bexaro::fuzz::CapInputLength(argc, argv, 2048);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const FloatFormat format = kFormats[data[0] & 15u];
    const auto mode = static_cast<RoundingMode>((data[0] >> 4) % 5);
    const std::array<uint64_t, 8> answers = {
        0,
        format.Mask(),
        DefaultNaN(format),
        Infinity(format, false) | 1,  // A signaling NaN (or E4M3's NaN).
        MaxFinite(format, true),
        1,
        format.SignBit() | 0x5A5A'5A5A'5A5A'5A5A,
        uint64_t{0x3FF} << (format.fractionBits - 1),
    };
    const FloatExpressionContext context{format, mode, answers[data[1] & 7u]};
    const bool asUtf16 = (data[1] & 8u) != 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);

    FloatExpressionEvaluator& evaluator = Evaluator();
    const std::u16string wide = asUtf16 ? bexaro::fuzz::ToUtf16(text) : std::u16string();
    const auto evaluate = [&] {
        return asUtf16 ? evaluator.Evaluate(wide, context) : evaluator.Evaluate(text, context);
    };
    const FloatExpressionOutcome outcome = evaluate();

    if (outcome.result) {
        Check(outcome.result->bits <= format.Mask());
        Check(outcome.result->flags < 32);
        Check(outcome.error.message.empty());
        // Text that evaluates is valid UTF-8, so the UTF-16 form had the same characters.
        std::string wrapped = "(";
        wrapped += text;
        wrapped += ')';
        const FloatExpressionOutcome& inParentheses = evaluator.Evaluate(wrapped, context);
        Check(Same(inParentheses, outcome) || RefusedForItsSize(inParentheses));
        wrapped.insert(0, "-");
        const FloatExpressionOutcome& negated = evaluator.Evaluate(wrapped, context);
        Check(RefusedForItsSize(negated) ||
              (negated.result && negated.result->bits == Negate(format, outcome.result->bits) &&
               negated.result->flags == outcome.result->flags));
    } else {
        Check(KnownMessage(outcome.error.message));
        Check(bexaro::fuzz::PrintableLine(outcome.error.message));
        const std::size_t at = outcome.error.wording.find("%1");
        std::string message(outcome.error.wording);
        if (at != std::string_view::npos) message.replace(at, 2, outcome.error.argument);
        Check(message == outcome.error.message);
        Check(at != std::string_view::npos || outcome.error.argument.empty());
        Check(outcome.error.column >= 1);
        Check(bexaro::fuzz::ColumnWithin(outcome.error.column, text));
    }

    // Reading something else in between leaves nothing behind.
    evaluator.Evaluate(std::string_view("fma((1 + 2, 3"), context);
    Check(Same(evaluate(), outcome));
    return 0;
}
