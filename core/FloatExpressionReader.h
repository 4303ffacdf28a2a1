// Splits a float expression's UTF-8 text into tokens, one at a time as the parser asks for them,
// so that the leftmost error of reading is the one reported. Numbers are read into the page's
// format and mode as soon as they are met, with the flags their rounding raised; names are looked
// up (case does not matter) into constants, `ans`, the functions and the format tokens. What the
// tokens mean together is the parser's business.
#pragma once

#include "core/ExpressionContext.h"
#include "core/FloatFormat.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace bexaro::core {

enum class FloatTokenKind : uint8_t {
    End,
    Number,  // A number or inf, infinity, nan, snan: value holds its pattern and flags.
    Ans,
    Function,  // function (and format, for a format token) say which.
    Plus,
    Minus,
    Times,
    Divide,
    OpenParenthesis,
    CloseParenthesis,
    Comma
};

// A format token as a function (f16(x)) rounds its argument to that format and back.
enum class FloatExpressionFunction : uint8_t {
    SquareRoot,
    Absolute,
    RoundToIntegral,
    NextUp,
    NextDown,
    FusedMultiplyAdd,
    ToFormat
};

struct FloatToken {
    FloatResult value{0};         // Number
    FloatFormat format = Single;  // Function ToFormat
    uint32_t start = 0;           // Where it starts, in bytes of the text.
    FloatTokenKind kind = FloatTokenKind::End;
    FloatExpressionFunction function = FloatExpressionFunction::SquareRoot;
};

class FloatExpressionReader {
public:
    // text must outlive the reader and be at most kMaxExpressionBytes long.
    FloatExpressionReader(std::string_view text, FloatFormat format, RoundingMode mode) noexcept
        : text_(text), format_(format), mode_(mode),
          nearestDouble_(format == Double && mode == RoundingMode::NearestEven) {}

    // Reads the next token; at the end of the text, End (and again on every later call). On an
    // error of reading, fills error and returns false.
    bool Next(FloatToken& token, ExpressionError& error);

    // The 1-based column, in characters, of a token's start or of the text's end.
    std::size_t Column(std::size_t offset) const noexcept;

private:
    bool ReadNumber(FloatToken& token, ExpressionError& error);
    bool ReadName(FloatToken& token, ExpressionError& error);
    bool ReadSymbol(FloatToken& token, ExpressionError& error);
    bool FailQuoting(const FloatToken& token, ExpressionError& error, std::string_view wording) const;

    std::string_view text_;
    std::size_t position_ = 0;
    FloatFormat format_;
    RoundingMode mode_;
    bool nearestDouble_;  // Numbers that round to a normal double then take a shorter way.
};

}  // namespace bexaro::core
