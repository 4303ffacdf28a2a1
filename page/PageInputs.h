#pragma once
// What the pages read out of a key script's text inputs and their saved state
// alike: a run of decimal digits ("recall:12"), and a bit pattern kept as
// hexadecimal text. Plain functions, no state.

#include "platform/String.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace bexaro {

// Digits 0-9 only, at least one.
bool IsDecimalNumber(std::u16string_view text);

// The N of "recall:N"; a number too large for any history is no entry either,
// and reads as the largest.
std::optional<uint64_t> EntryNumber(std::u16string_view text);

// A pattern as lower-case hexadecimal digits without leading zeros ("3f800000"), and back: at
// most 16 ASCII hex digits of either case, nothing else.
platform::String HexadecimalPattern(uint64_t pattern);

// A token's text as the bytes core's readers take: ASCII as it is, any other character as DEL,
// which no token holds, so that it is refused rather than read as another letter.
std::string TokenBytes(std::u16string_view text);
std::optional<uint64_t> PatternOfHexadecimal(std::u16string_view text);

}  // namespace bexaro
