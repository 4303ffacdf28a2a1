#pragma once
// Short names for word sizes, signednesses and bases, so that the core's test
// tables read as rows of values.

#include "core/Word.h"

namespace bexaro::core::word_names {

inline constexpr WordSize kW8 = WordSize::Bits8;
inline constexpr WordSize kW16 = WordSize::Bits16;
inline constexpr WordSize kW32 = WordSize::Bits32;
inline constexpr WordSize kW64 = WordSize::Bits64;
inline constexpr WordSize kAllSizes[] = {kW8, kW16, kW32, kW64};
inline constexpr Signedness kS = Signedness::Signed;
inline constexpr Signedness kU = Signedness::Unsigned;
inline constexpr Radix kHex = Radix::Hexadecimal;
inline constexpr Radix kDec = Radix::Decimal;
inline constexpr Radix kOct = Radix::Octal;
inline constexpr Radix kBin = Radix::Binary;

}  // namespace bexaro::core::word_names
