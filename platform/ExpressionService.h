#pragma once
// Typed expressions as a page evaluates them, for a front end with no page on
// screen: the page layer publishes an evaluator at start-up, and a host opens
// sessions on it without knowing which page answers or how it computes.
//
// A session is made for streams of many lines: one call per expression, and
// an answer whose texts live in the session, so that nothing is allocated per
// line once the longest text has been seen.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace bexaro::platform {

// What expressions are read and shown in: a fresh page's word unless told otherwise.
struct ExpressionSettings {
    // Spelt out, so that the word's settings alone can be given as {8, true, 16}.
    ExpressionSettings(unsigned bits = 32, bool unsignedWord = false, unsigned base = 10, std::string format = {},
                       std::string mode = {})
        : wordBits(bits), isUnsigned(unsignedWord), radix(base), floatFormat(std::move(format)),
          rounding(std::move(mode)) {}

    unsigned wordBits = 32;  // 1 to 64
    bool isUnsigned = false;
    unsigned radix = 10;  // 16, 10, 8 or 2: numbers without a prefix, and the result shown
    // A float format's token ("f64") and a rounding mode's ("rne"): the expressions are then read
    // and computed in that format and mode, and the word is not used. Empty: expressions on words.
    std::string floatFormat;
    std::string rounding;
};

// The radices of ExpressionAnswer::texts, in that order.
inline constexpr std::array<unsigned, 4> kAnswerRadices{16, 10, 8, 2};

// Index of radix in kAnswerRadices; that of 10 for a radix not among them.
constexpr std::size_t AnswerTextIndex(unsigned radix) noexcept {
    for (std::size_t i = 0; i < kAnswerRadices.size(); ++i) {
        if (kAnswerRadices[i] == radix) return i;
    }
    return 1;
}

// The longest text of a result: 64 binary digits.
inline constexpr std::size_t kMaxAnswerTextLength = 64;

// One field of a result's JSON object, after "expression": a text (written as a JSON string), a
// truth value or a whole number.
struct ExpressionField {
    enum class Kind : uint8_t { Text, Boolean, Integer };
    std::string_view name;
    Kind kind = Kind::Text;
    std::string_view text;
    bool boolean = false;
    int64_t integer = 0;
};

struct ExpressionAnswer {
    bool evaluated = false;
    // The result as the page's display shows it, in each radix of kAnswerRadices that was
    // written (ASCII, at most kMaxAnswerTextLength characters); the others are left as they were.
    std::array<std::string_view, 4> texts{};
    // The flags of the last operation performed.
    bool carry = false;
    bool overflow = false;
    // When not empty, a result's JSON object is these fields in this order, in place of the
    // radix texts, the flags and the word; valid while the answer is.
    std::span<const ExpressionField> fields;
    // When not evaluated: one line of UTF-8 ("expected ')'"), and the 1-based column in
    // characters where the text went wrong.
    std::string_view error;
    std::size_t column = 0;
};

// A run of expressions in one word (or float format): `ans` is the last result. Not for two
// threads at once.
class ExpressionSession {
public:
    virtual ~ExpressionSession() = default;

    // The word and reading the session evaluates in: the settings it was opened with, or the
    // fresh page's where they asked for a word (a float format, a rounding mode) that no page has.
    virtual ExpressionSettings Settings() const = 0;
    // Longer text (in UTF-8 bytes) is refused whole, without being read.
    virtual std::size_t LongestText() const = 0;
    // Evaluates utf8 (bytes that are not UTF-8 read as U+FFFD). With resultText, a result is
    // written only in the settings' radix, there, where kMaxAnswerTextLength characters must
    // fit: a caller that prints line after line gets it where the line goes, with no copy.
    // Without, it is written in every radix, into the session. The answer and the texts in the
    // session are valid until the next call.
    virtual const ExpressionAnswer& Evaluate(std::string_view utf8, char* resultText = nullptr) = 0;
};

using ExpressionSessionMaker = std::unique_ptr<ExpressionSession> (*)(const ExpressionSettings& settings);

// What an evaluator computes on: words, or floats (settings with a float format).
enum class ExpressionNumbers : uint8_t { Words, Floats };

// The page layer names its evaluators here at start-up, one for each kind of number; nullptr
// withdraws one.
void PublishExpressions(ExpressionSessionMaker maker, ExpressionNumbers numbers = ExpressionNumbers::Words);

// A session of the evaluator published for the settings' kind of number, or nullptr when none is.
std::unique_ptr<ExpressionSession> OpenExpressionSession(const ExpressionSettings& settings);

}  // namespace bexaro::platform
