// Reads decimal and hex-float text into a float format, rounded once in a mode with the flags that
// raises. The grammar: digits with an optional point and an optional exponent `e`; or `0x` hex digits
// with an optional point and an optional binary exponent `p`; or inf, infinity, nan, snan in any
// case. `_` and `'` may stand between two digits of one run. Longer than 1,100 characters is refused.
#pragma once

#include "core/FloatFormat.h"

#include <cstdint>
#include <string_view>

namespace bexaro::core {

enum class FloatReadError : uint8_t { None, NotANumber, TooLong };

struct FloatReading {
    FloatResult result;
    FloatReadError error = FloatReadError::None;
};

inline constexpr size_t MaxNumberLength = 1100;

// With allowSign, a leading `+` or `-` is part of the number.
FloatReading ReadFloat(std::string_view text, FloatFormat format, RoundingMode mode, bool allowSign = false);

}  // namespace bexaro::core
