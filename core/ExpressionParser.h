// Reads an expression's text and evaluates it as it reads, asking for tokens only as it needs
// them, so that the first error in the text (of reading or of grammar) is the one reported.
// Operators wait on a stack, with their left operand's value, until what follows them shows they
// can be applied; each is applied then, which is the order of evaluation: operands left to right,
// an operation after its operands. A division by zero is only remembered until the whole text has
// read cleanly, since an error of reading anywhere in the text wins over it.
//
// An operator-precedence parser with its own stack instead of recursion: a long flat chain
// (1+1+…+1) keeps the stack short, and nesting is refused past kMaxExpressionNesting, so no text
// can exhaust the call stack and the work is linear in the text. A parser keeps its stack between
// texts, so that reading allocates nothing once it has grown.
#pragma once

#include "core/ExpressionContext.h"
#include "core/ExpressionReader.h"
#include "core/Operators.h"
#include "core/WordOperations.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

namespace bexaro::core {

class ExpressionParser {
public:
    // Reads and evaluates text, or fills error and returns false. What a text that reads cleanly
    // comes to: its W-bit result, with the carry and overflow of the last operation performed (both
    // clear when none was), meaningless when divisionByZeroColumn, the column of the first division
    // by zero's operator, is not 0. text must be at most kMaxExpressionBytes long.
    bool Parse(std::string_view text, const ExpressionContext& context, std::optional<WordResult>& result,
               std::size_t& divisionByZeroColumn, ExpressionError& error);

private:
    // What waits on the stack for its operands to be complete.
    enum class Waiting : uint8_t { Binary, Prefix, Parenthesis, Call };

    // Without member initializers, so that sizing the stack is one clearing of its bytes rather than
    // a constructor run for each of its thousands of entries. A push writes the fields its entry
    // is read for.
    struct Pending {
        uint64_t left;   // Binary: the value of its left operand.
        uint32_t start;  // Where its token starts in the text, in bytes.
        Waiting waiting;
        // Binary: its precedence, 1 to 6; 0 for the others, so that waiting binaries are taken
        // off down to a level of at least 1 with one comparison per entry.
        uint8_t level;
        BinaryOperation binary;
        PrefixOperation prefix;
        WordFunction function;
    };

    // The most entries the stack can hold: below each opener (and above the bottom), binaries of
    // strictly rising levels, so at most one per level.
    static constexpr std::size_t kMaxPending = (kMaxExpressionNesting + 1) * (kMultiplyLevel + 1);

    // Made at the first text with kMaxPending entries, so that the loop pushes through a plain
    // pointer, with no check of room and no reload of a vector's bounds after every narrow store.
    // An array, cleared by one memset where a vector's resize fills entry by entry.
    std::unique_ptr<Pending[]> pending_;
};

}  // namespace bexaro::core
