// The programmer page's operations on W-bit words: arithmetic, bitwise, shifts and rotates, each
// with the machine's carry (C) and the overflow (V) that says the exact result does not fit the
// word in the current signedness. Pure functions: no state, no allocation, no undefined behaviour
// for any operand, shift count or word size.
#pragma once

#include "core/Word.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace bexaro {

enum class BinaryOperation : uint8_t {
  Add,
  Subtract,
  Multiply,
  Divide,
  Modulo,
  And,
  Or,
  Xor,
  Nand,
  Nor,
  ShiftLeft,
  ShiftRight,
  ShiftArithmeticRight,
  RotateLeft,
  RotateRight
};

enum class UnaryOperation : uint8_t { Not, Negate, RotateLeftThroughCarry, RotateRightThroughCarry };

struct WordResult {
  uint64_t value;
  bool carry;
  bool overflow;

  friend constexpr bool operator==(const WordResult&, const WordResult&) = default;
};

// a and b are W-bit patterns; only their low W bits are read. The result value is always within
// W bits. For the shifts and rotates the count is b read as unsigned, however large.
// Division and MOD by zero give std::nullopt.
std::optional<WordResult> Apply(BinaryOperation operation, uint64_t a, uint64_t b, WordSize size,
                                Signedness signedness) noexcept;

// carryIn is the current C flag, which the rotates through the carry shift in.
WordResult Apply(UnaryOperation operation, uint64_t x, bool carryIn, WordSize size,
                 Signedness signedness) noexcept;

// The symbol shown in the history and the expression line: "+", "−" (U+2212), "×", "÷", "MOD",
// "AND", "OR", "XOR", "NAND", "NOR", "SHL", "SHR", "SAR", "ROL", "ROR".
std::u16string_view Symbol(BinaryOperation operation) noexcept;

}  // namespace bexaro
