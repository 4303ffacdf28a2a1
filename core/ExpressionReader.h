// Splits an expression's UTF-8 text into tokens, one at a time as the parser asks for them, so
// that the leftmost error of reading is the one reported. Knows words, numbers and symbols; how
// tokens combine is the parser's business.
//
// Only ASCII can make a token (names and numbers are ASCII words, the white space is space and
// tab), so the first character outside ASCII ends the reading with "unexpected character". Every
// column the reader reports therefore lies in an ASCII prefix of the text, where the byte offset
// + 1 is the column in code points.
#pragma once

#include "core/ExpressionContext.h"
#include "core/WordOperations.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace bexaro::core {

enum class ExpressionTokenKind : uint8_t { End, Number, Operator, Function, OpenParenthesis, CloseParenthesis };

// The operators of an operand's position: unary plus does nothing.
enum class PrefixOperation : uint8_t { Plus, Negate, Not };

struct ExpressionToken {
    ExpressionTokenKind kind = ExpressionTokenKind::End;
    uint32_t column = 0;
    uint64_t number = 0;  // Number: the W-bit pattern (`ans` too).
    // Operator: what it means between two operands (isBinary, at precedence level 1, the
    // loosest, to 6) and before one (isPrefix). `-` is both; `*` only binary; `~` only prefix.
    bool isBinary = false;
    bool isPrefix = false;
    uint8_t level = 0;
    BinaryOperation binary = BinaryOperation::Add;
    PrefixOperation prefix = PrefixOperation::Plus;
    WordFunction function = WordFunction::PopCount;  // Function.
};

class ExpressionReader {
public:
    // text must outlive the reader and be at most kMaxExpressionBytes long.
    ExpressionReader(std::string_view text, const ExpressionContext& context) noexcept;

    // Reads the next token; at the end of the text, End at the text's length + 1 (and again on
    // every later call). On an error of reading, fills error and returns false.
    bool Next(ExpressionToken& token, ExpressionError& error);

    // What the digits of a word came to.
    enum class NumberReading : uint8_t { Number, NotANumber, TooBig };

private:
    bool ReadWord(ExpressionToken& token, ExpressionError& error);
    bool ReadNumber(std::string_view word, std::string_view digits, unsigned base, ExpressionToken& token,
                    ExpressionError& error) const;
    bool FinishNumber(std::string_view word, unsigned base, NumberReading reading, uint64_t value,
                      ExpressionToken& token, ExpressionError& error) const;
    bool ReadSymbol(ExpressionToken& token, ExpressionError& error);

    std::string_view text_;
    std::size_t position_ = 0;
    WordSize size_;
    Signedness signedness_;
    Radix radix_;
    uint64_t ans_;
};

}  // namespace bexaro::core
