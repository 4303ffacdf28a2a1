// The value text of a pattern, as ValueText (core/FloatText.h) gives it, written into the caller's
// buffer without allocating, for streams of results such as --eval's: single and double straight
// from the machine's shortest conversion, other formats and the special values through ValueText.
#pragma once

#include "core/FloatFormat.h"

#include <cstddef>
#include <cstdint>

namespace bexaro::core {

// The longest value text of any format: a sign, 17 digits, "0.0000" before them or a point and
// an exponent such as "e-308" around them.
inline constexpr std::size_t kMaxValueTextLength = 24;

// Writes the text into out, which has room for kMaxValueTextLength bytes; returns its length.
std::size_t WriteValueText(FloatFormat format, uint64_t bits, char* out);

}  // namespace bexaro::core
