// Turns an expression's text into its postfix program, reading tokens only as it needs them, so
// that the first error in the text (of reading or of grammar) is the one reported. Evaluates
// nothing: the evaluator runs the program once the whole text has been read.
//
// An operator-precedence parser with its own stack instead of recursion: a long flat chain
// (1+1+…+1) keeps the stack short, and nesting is refused past kMaxExpressionNesting, so no text
// can exhaust the call stack and the work is linear in the text. A parser keeps its stack between
// texts, so that parsing allocates nothing once it has grown.
#pragma once

#include "core/ExpressionContext.h"
#include "core/ExpressionProgram.h"
#include "core/ExpressionReader.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace bexaro::core {

class ExpressionParser {
public:
    // Replaces program with the text's, or fills error and returns false. text must be at most
    // kMaxExpressionBytes long.
    bool Parse(std::string_view text, const ExpressionContext& context, ExpressionProgram& program,
               ExpressionError& error);

private:
    // What waits on the stack for its operands to be complete.
    enum class Waiting : uint8_t { Binary, Prefix, Parenthesis, Call };

    struct Pending {
        Waiting waiting;
        uint8_t level;  // Binary: its precedence.
        uint32_t column;
        BinaryOperation binary;
        PrefixOperation prefix;
        WordFunction function;
    };

    // Appends an instruction; the caller fills in its operand or operation. Built in place, field
    // by field, since copying a freshly built one stalls on reading back its narrow stores.
    ExpressionInstruction& Emit(ExpressionStep step, uint32_t column);
    void EmitPending(const Pending& pending);
    // An operand is complete: the prefix operators just before it apply now, as they bind tightest.
    void CloseOperand();
    // Emits the binary operators waiting at level or above, which bind at least as tightly.
    void PopBinaries(uint8_t level);

    std::vector<Pending> pending_;
    ExpressionProgram* program_ = nullptr;
    std::size_t stackDepth_ = 0;
    unsigned nesting_ = 0;
    unsigned openParentheses_ = 0;
};

}  // namespace bexaro::core
