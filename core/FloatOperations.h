// The float engine's operations on patterns of any format: each computes its result exactly (or
// with a sticky bit that keeps it exact enough), rounds once in the mode and reports the flags,
// with IEEE 754's special cases and NaN rules as an x86-64 processor applies them: an operation
// with NaN operands gives the first of them, left to right, made quiet; one that creates a NaN
// gives the format's default NaN. In E4M3, which has no infinities, its NaN of the same sign
// stands wherever an infinity would be the result. Pure functions: no state, no allocation.
#pragma once

#include "core/FloatFormat.h"

#include <cstdint>

namespace bexaro::core {

FloatResult Add(FloatFormat format, RoundingMode mode, uint64_t a, uint64_t b);
FloatResult Subtract(FloatFormat format, RoundingMode mode, uint64_t a, uint64_t b);
FloatResult Multiply(FloatFormat format, RoundingMode mode, uint64_t a, uint64_t b);
FloatResult Divide(FloatFormat format, RoundingMode mode, uint64_t a, uint64_t b);
// a × b + c, rounded once.
FloatResult FusedMultiplyAdd(FloatFormat format, RoundingMode mode, uint64_t a, uint64_t b, uint64_t c);
FloatResult SquareRoot(FloatFormat format, RoundingMode mode, uint64_t a);
// The integral value nearest in the mode's direction; inexact when that changes the value.
FloatResult RoundToIntegral(FloatFormat format, RoundingMode mode, uint64_t a);
// The neighbouring values towards +∞ and −∞; they raise invalid for a signaling NaN only.
FloatResult NextUp(FloatFormat format, uint64_t a);
FloatResult NextDown(FloatFormat format, uint64_t a);
// Sign-bit changes: exact for every pattern, NaNs included, and raise nothing.
uint64_t Negate(FloatFormat format, uint64_t a);
uint64_t Absolute(FloatFormat format, uint64_t a);
// A pattern of one format as the nearest of another. A NaN keeps its sign and the top bits of its
// fraction (cut, or padded with zeros), made quiet; E4M3's NaN counts as fraction bits 1…1.
FloatResult Convert(FloatFormat from, FloatFormat to, RoundingMode mode, uint64_t a);

}  // namespace bexaro::core
