// An expression read whole: the postfix program the parser writes and the evaluator runs. Numbers
// (and `ans`) are pushed; each operation takes its operands from the top of the stack and leaves
// its result there, in the order the text asks for them, so running the program left to right
// evaluates operands left to right and every operation after its operands.
#pragma once

#include "core/WordOperations.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace bexaro::core {

enum class ExpressionStep : uint8_t { Push, Binary, Unary, Function };

struct ExpressionInstruction {
    uint64_t number = 0;  // Push: the W-bit pattern.
    uint32_t column = 0;  // Binary: the operator's column, where a division by zero is reported.
    ExpressionStep step = ExpressionStep::Push;
    BinaryOperation binary = BinaryOperation::Add;
    UnaryOperation unary = UnaryOperation::Not;
    WordFunction function = WordFunction::PopCount;
};

struct ExpressionProgram {
    std::vector<ExpressionInstruction> instructions;
    std::size_t stackDepth = 0;  // The most values on the stack at once while it runs.

    void Clear() noexcept {
        instructions.clear();
        stackDepth = 0;
    }
};

}  // namespace bexaro::core
