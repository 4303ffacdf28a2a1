#pragma once
// The operation that equals applies to the first operand and the display.

#include <cstdint>

namespace bexaro {

enum class Operation : int32_t { Add = 0, Subtract = 1, Multiply = 2, Divide = 3, None = 4 };

}  // namespace bexaro
