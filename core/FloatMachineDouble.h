// The four operations of double in rne by the machine's own arithmetic, where an x86-64
// processor's SSE gives by definition the bits the float engine computes: for finite operands
// whose result is neither tiny nor a division by zero, with the flags worked out exactly (only
// inexact and overflow can arise there). std::nullopt leaves every other case, and every machine
// whose double is not IEEE 754's binary64 evaluated as such, to the engine.
#pragma once

#include "core/FloatFormat.h"

#include <cstdint>
#include <optional>

namespace bexaro::core {

std::optional<FloatResult> MachineAdd(uint64_t a, uint64_t b);
std::optional<FloatResult> MachineSubtract(uint64_t a, uint64_t b);
std::optional<FloatResult> MachineMultiply(uint64_t a, uint64_t b);
std::optional<FloatResult> MachineDivide(uint64_t a, uint64_t b);

// significand × 10^scale read as the machine reads it, for a non-zero significand below 2^53 and
// a scale from −22 to 22: both are then doubles, so one product or quotient rounds it once, and
// whether that was exact follows from the integers. std::nullopt for the others.
std::optional<FloatResult> MachineDecimal(uint64_t significand, int scale);

}  // namespace bexaro::core
