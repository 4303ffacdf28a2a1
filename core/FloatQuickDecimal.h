// Reads the decimal numbers that most texts hold without big integers: digits with an optional
// point and an optional exponent, at most 19 significant digits, no separators, a power of ten
// from 10^−342 to 10^308. Their value comes exactly enough for Round (core/FloatRounding.h) to
// give, in any format and mode, what ReadFloat gives; any other text, and the rare value that the
// table of powers cannot place exactly enough, is left to ReadFloat.
#pragma once

#include "core/FloatFormat.h"
#include "core/FloatRounding.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace bexaro::core {

// Such a number as it is written: significand × 10^scale.
struct QuickDecimal {
    uint64_t significand;
    int scale;
};

// The number that starts at start in text (positive, or zero), and in end where it stops; what
// follows it is the caller's to judge. std::nullopt when it is not such a number.
std::optional<QuickDecimal> ScanQuickDecimal(std::string_view text, std::size_t start, std::size_t& end);

// Its value for Round, or std::nullopt in the rare case that the table cannot place it.
std::optional<ExactValue> QuickDecimalValue(const QuickDecimal& number);

// Both in one.
std::optional<ExactValue> ReadQuickDecimal(std::string_view text, std::size_t start, std::size_t& end);

// Such a value rounded to nearest, ties to even, as a double, when the result is a normal number;
// std::nullopt for a zero and a result that may overflow or lie below the normal range, which
// Round then takes. The same as Round(Double, RoundingMode::NearestEven, value) in a few
// instructions.
std::optional<FloatResult> RoundToNormalDouble(const ExactValue& value);

}  // namespace bexaro::core
