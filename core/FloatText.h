// The texts of a float pattern: its value (the shortest decimal that reads back as the same value),
// its exact decimal value, its hex float, its bits and its fields. Reading text is FloatReader's.
#pragma once

#include "core/FloatFormat.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace bexaro::core {

// Significant decimal digits (no leading or trailing zeros) and the decimal exponent of the first.
struct DecimalDigits {
    std::string digits;
    int exponent;
};

// The fewest digits that read back (to nearest, ties to even) as the finite non-zero value; of
// several, the nearest to it; of two equally near, the one ending in an even digit.
DecimalDigits ShortestDigits(FloatFormat format, uint64_t bits);
// The same without the fast path that single and double take.
DecimalDigits ShortestDigitsSlowly(FloatFormat format, uint64_t bits);
// All the digits of the finite non-zero value. Both give "0" for zeros, infinities and NaNs.
DecimalDigits ExactDigits(FloatFormat format, uint64_t bits);

// "d.ddd" positional for exponents −5 to 15, "d.ddde±x" otherwise.
std::string DecimalNotation(bool negative, std::string_view digits, int exponent);
std::string DecimalNotation(bool negative, const DecimalDigits& decimal);

namespace detail {
// The shortest digits of a single or double, written into the buffer without allocating; their
// count, or 0 for other formats.
size_t MachineShortestDigits(FloatFormat format, uint64_t bits, char (&digits)[32], int& exponent);
}  // namespace detail

std::string ValueText(FloatFormat format, uint64_t bits);
std::string ExactText(FloatFormat format, uint64_t bits);
std::string HexFloatText(FloatFormat format, uint64_t bits);
std::string BitsText(FloatFormat format, uint64_t bits);
std::string FractionText(FloatFormat format, uint64_t bits);
std::string_view ClassName(FloatClass kind);

}  // namespace bexaro::core
