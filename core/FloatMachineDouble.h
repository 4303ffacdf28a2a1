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

}  // namespace bexaro::core
