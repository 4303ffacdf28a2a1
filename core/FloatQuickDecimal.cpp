// The digits go into one 64-bit integer as they are read; times 5^q from the table (two 64×128-bit
// products) and 2^q they give the value's top 64 bits and whether any bit below them is set,
// which is all that rounding in any mode needs. Where the table's power is truncated, the true
// product lies less than 2^64 above the computed one: the top bits are certain unless every bit
// between them and the last 64 is set, which also happens whenever the value is in fact exact
// (0.5 is 5 × 10^−1), so that case alone asks for an exact division.
#include "core/FloatQuickDecimal.h"

#include "core/ExpressionReader.h"
#include "core/FloatPowersOfFive.h"
#include "core/FloatReader.h"
#include "core/FloatRounding.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace bexaro::core {
namespace {

constexpr int kMostDigits = 19;  // Any 19 digits fit in 64 bits.

constexpr int kExactPowers = kGreatestSmallPowerOfFive;

// Past 10^308 every number overflows every format; ReadFloat takes those.
constexpr int kGreatestQuickPower = 308;

// The table holds 5^q exactly up to here (5^55 < 2^128).
constexpr int kExactTable = 55;

constexpr bool IsDigit(char c) { return static_cast<unsigned char>(c - '0') < 10; }

constexpr std::array<uint64_t, kMostDigits + 1> kPowersOfTen = [] {
    std::array<uint64_t, kMostDigits + 1> powers{};
    uint64_t power = 1;
    for (uint64_t& entry : powers) {
        entry = power;
        power *= 10;
    }
    return powers;
}();

// A run of decimal digits from position: its value (wrapped past 19 digits) and where it stops.
// Eight bytes at a time, as the integer expressions read theirs: a loop that stops at the first
// byte that is no digit mispredicts its end at almost every number of varied length.
struct DigitRun {
    uint64_t value;
    std::size_t end;
};

[[gnu::always_inline]] inline DigitRun ReadDigitRun(std::string_view text, std::size_t position) {
    const char* const data = text.data();
    const std::size_t size = text.size();
    uint64_t value = 0;
    for (;;) {
        const std::size_t left = size - position;
        uint64_t chunk = 0;
        if constexpr (std::endian::native == std::endian::little) {
            if (left >= 8) {
                std::memcpy(&chunk, data + position, sizeof chunk);
            } else if (left > 0 && size >= 8) {
                // The text's last eight bytes, shifted down past those before position: the zero
                // bytes that come in are no digits.
                std::memcpy(&chunk, data + size - 8, sizeof chunk);
                chunk >>= 8 * (8 - left);
            } else {
                for (std::size_t i = 0; i < left; ++i) {
                    chunk |= uint64_t{static_cast<unsigned char>(data[position + i])} << (8 * i);
                }
            }
        } else {
            for (std::size_t i = 0; i < std::min<std::size_t>(left, 8); ++i) {
                chunk |= uint64_t{static_cast<unsigned char>(data[position + i])} << (8 * i);
            }
        }
        uint64_t chunkValue = 0;
        const unsigned count = detail::LeadingDecimalDigits(chunk, chunkValue);
        value = value * detail::kPowersOfTen[count] + chunkValue;
        position += count;
        if (count < 8) return {value, position};
    }
}

// The significant digits of a mantissa longer than 19 digits, one at a time: most such texts
// have fewer once their leading and trailing zeros are dropped. The value is then significand ×
// 10^power; false when there are more.
bool ReadLongMantissa(std::string_view text, std::size_t start, uint64_t& significand, int& power) {
    int digits = 0;
    int zeros = 0;  // After the last significant digit so far.
    bool afterPoint = false;
    significand = 0;
    power = 0;
    for (std::size_t p = start; p < text.size() && (IsDigit(text[p]) || (text[p] == '.' && !afterPoint)); ++p) {
        if (text[p] == '.') {
            afterPoint = true;
            continue;
        }
        power -= afterPoint ? 1 : 0;
        if (text[p] == '0') {
            zeros += digits > 0 ? 1 : 0;
            continue;
        }
        digits += zeros + 1;
        if (digits > kMostDigits) return false;
        significand =
            significand * kPowersOfTen[static_cast<std::size_t>(zeros) + 1] + static_cast<unsigned>(text[p] - '0');
        zeros = 0;
    }
    power += zeros;
    return true;
}

// significand × 10^q as the exact value rounding takes, or nothing when the table cannot place it.
std::optional<ExactValue> Scale(uint64_t significand, int q) {
    if (q >= 0 && q <= kExactPowers) {
        return ExactValue{false, UInt128{significand} * kSmallPowersOfFive[static_cast<std::size_t>(q)], q};
    }
    const PowerOfFive& power = PowerOfFiveAt(q);
    const int shift = std::countl_zero(significand);
    const uint64_t normal = significand << shift;
    // The product P = normal × power, 2^190 or more: its top 128 bits and its last 64.
    const UInt128 low = UInt128{normal} * power.low;
    const UInt128 top = UInt128{normal} * power.high + static_cast<uint64_t>(low >> 64);
    const bool full = (top >> 127) != 0;
    const auto kept = static_cast<uint64_t>(full ? top >> 64 : top >> 63);
    // The bits of P between the kept ones and its last 64.
    const uint64_t between = static_cast<uint64_t>(top) & (full ? ~uint64_t{0} : ~uint64_t{0} >> 1);
    const bool truncated = q < 0 || q > kExactTable;
    if (truncated && between == (full ? ~uint64_t{0} : ~uint64_t{0} >> 1)) {
        if (q < 0 && q >= -kExactPowers) {
            const uint64_t divisor = kSmallPowersOfFive[static_cast<std::size_t>(-q)];
            if (significand % divisor == 0) return ExactValue{false, significand / divisor, q};
        }
        return std::nullopt;
    }
    // A truncated power stands for a value that no 64 bits hold exactly.
    const bool sticky = truncated || between != 0 || static_cast<uint64_t>(low) != 0;
    return ExactValue{false, kept, (full ? 128 : 127) + power.exponent + q - shift, sticky};
}

}  // namespace

std::optional<QuickDecimal> ScanQuickDecimal(std::string_view text, std::size_t start, std::size_t& end) {
    const DigitRun whole = ReadDigitRun(text, start);
    uint64_t significand = whole.value;
    std::size_t digits = whole.end - start;
    std::size_t p = whole.end;
    int power = 0;  // Of ten, by which the digits' integer falls short of the mantissa.
    if (p < text.size() && text[p] == '.') {
        const DigitRun part = ReadDigitRun(text, p + 1);
        const std::size_t count = part.end - (p + 1);
        if (count <= kMostDigits) {
            significand = significand * kPowersOfTen[count] + part.value;
            power = -static_cast<int>(count);
        }
        digits += count;
        p = part.end;
    }
    if (digits == 0) return std::nullopt;
    if (digits > kMostDigits && !ReadLongMantissa(text, start, significand, power)) return std::nullopt;
    int64_t exponent = 0;
    if (p < text.size() && (text[p] | 0x20) == 'e') {
        std::size_t first = p + 1;
        const bool negative = first < text.size() && text[first] == '-';
        if (first < text.size() && (text[first] == '+' || text[first] == '-')) ++first;
        const DigitRun run = ReadDigitRun(text, first);
        // "1e" and "1e+" are ReadFloat's to refuse; an exponent of more digits than fit is too.
        if (run.end == first || run.end - first > kMostDigits) return std::nullopt;
        exponent = static_cast<int64_t>(std::min<uint64_t>(run.value, 1'000'000'000));
        if (negative) exponent = -exponent;
        p = run.end;
    }
    end = p;
    if (end - start > MaxNumberLength) return std::nullopt;
    if (significand == 0) return QuickDecimal{0, 0};
    const int64_t scale = exponent + power;
    if (scale < kLeastPowerOfFive || scale > kGreatestQuickPower) return std::nullopt;
    return QuickDecimal{significand, static_cast<int>(scale)};
}

std::optional<ExactValue> QuickDecimalValue(const QuickDecimal& number) {
    if (number.significand == 0) return ExactValue{false, 0, 0};
    return Scale(number.significand, number.scale);
}

std::optional<ExactValue> ReadQuickDecimal(std::string_view text, std::size_t start, std::size_t& end) {
    const std::optional<QuickDecimal> number = ScanQuickDecimal(text, start, end);
    if (!number) return std::nullopt;
    return QuickDecimalValue(*number);
}

std::optional<FloatResult> RoundToNormalDouble(const ExactValue& value) {
    const auto high = static_cast<uint64_t>(value.significand >> 64);
    auto top = static_cast<uint64_t>(value.significand);
    bool sticky = value.sticky;
    int exponent = value.exponent;
    if (high != 0) {
        const int shift = 64 - std::countl_zero(high);
        sticky = sticky || (value.significand & ((UInt128{1} << shift) - 1)) != 0;
        top = static_cast<uint64_t>(value.significand >> shift);
        exponent += shift;
    }
    if (top == 0) return std::nullopt;
    const int zeros = std::countl_zero(top);
    top <<= zeros;
    exponent -= zeros;
    // top × 2^exponent with bit 63 set: 53 bits kept, the 54th decides, the rest only break a tie.
    const uint64_t kept = top >> 11;
    const bool half = (top >> 10 & 1) != 0;
    const bool rest = (top & 0x3FF) != 0 || sticky;
    uint64_t rounded = kept + (half && (rest || (kept & 1) != 0) ? 1 : 0);
    int field = exponent + 63 + 1023;
    if (rounded >> 53 != 0) {
        rounded >>= 1;
        ++field;
    }
    if (field < 1 || field > 2046) return std::nullopt;
    const uint64_t sign = value.negative ? uint64_t{1} << 63 : 0;
    return FloatResult{sign | uint64_t(field) << 52 | (rounded & ((uint64_t{1} << 52) - 1)),
                       half || rest ? FlagInexact : FloatFlags{0}};
}

}  // namespace bexaro::core
