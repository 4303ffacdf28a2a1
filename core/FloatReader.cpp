// Reading: the grammar first, into significant digits and an exponent, then the exact value rounded
// once. Up to 19 decimal digits with a power of ten below 10^20 are exact in 128 bits; longer texts
// and larger powers go through the engine's big integers.
#include "core/FloatReader.h"

#include "core/FloatBigInteger.h"
#include "core/FloatRounding.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

namespace bexaro::core {
namespace {

bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }

bool IsHexDigit(char c) { return IsDecimalDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// The argument must already have passed IsHexDigit. Setting bit 0x20 folds upper case to lower, so
// 'B' and 'b' both give 11.
unsigned HexValue(char c) {
    if (IsDecimalDigit(c)) {
        return static_cast<unsigned>(c - '0');
    }
    return static_cast<unsigned>((c | 0x20) - 'a' + 10);
}

// The second text must be lower-case letters, since only the first is folded. Sizes are compared
// first, so std::equal cannot run past the shorter text.
bool EqualsIgnoringCase(std::string_view text, std::string_view lower) {
    return text.size() == lower.size() &&
           std::equal(text.begin(), text.end(), lower.begin(), [](char a, char b) { return (a | 0x20) == b; });
}

// The digits of a number, which is never longer than MaxNumberLength: no allocation.
class Digits {
public:
    size_t size() const { return size_; }
    void operator+=(char c) { data_[size_++] = c; }
    char operator[](size_t i) const { return data_[i]; }
    std::string_view View() const { return {data_.data(), size_}; }
    // Keeps [first, last), NUL-terminated for the big integers.
    const char* Keep(size_t first, size_t last) {
        // Overwrites whatever stood at last, so a digit there is lost, and size_ stays as it was:
        // take positions from View before calling this.
        data_[last] = '\0';
        return data_.data() + first;
    }

private:
    // The extra byte leaves room for the NUL when all MaxNumberLength characters are digits.
    // Appending checks no bounds; the length test in ReadFloat is what keeps it inside.
    std::array<char, MaxNumberLength + 1> data_;
    size_t size_ = 0;
};

// A run of digits from pos, where `_` or `'` may stand between two of them; appends the digits.
template <typename IsDigit>
size_t ReadRun(std::string_view text, size_t& pos, Digits& digits, IsDigit isDigit) {
    // The buffer may already hold an earlier run, so a separator is judged against this run's own
    // start: in "1._5" the `_` has no digit of its run before it and ends the run. "1__0" stops at
    // the first `_`; the caller then finds text left over and refuses it.
    const size_t start = digits.size();
    while (pos < text.size()) {
        const char c = text[pos];
        if (isDigit(c)) {
            digits += c;
            ++pos;
        } else if ((c == '_' || c == '\'') && digits.size() > start && pos + 1 < text.size() &&
                   isDigit(text[pos + 1])) {
            ++pos;
        } else {
            break;
        }
    }
    return digits.size() - start;
}

// A decimal exponent's digits, held within ±10^9 (enough to overflow or vanish in every format).
bool ReadExponent(std::string_view text, size_t& pos, int64_t& exponent) {
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    Digits digits;
    // Separators work here too, so "1e1_0" means 1e10. No digits at all, as in "1e" or "1e+",
    // makes the caller refuse the whole text.
    if (ReadRun(text, pos, digits, IsDecimalDigit) == 0) {
        return false;
    }
    int64_t value = 0;
    for (char c : digits.View()) {
        // Clamping at each digit, not after the loop, keeps the product near 10^10 at most, so an
        // exponent of a thousand digits cannot overflow.
        value = std::min<int64_t>(value * 10 + (c - '0'), 1'000'000'000);
    }
    exponent = negative ? -value : value;
    return true;
}

// 10^19 is the last power below 2^64. The multiplication after it wraps, harmlessly, as that
// product is never stored.
constexpr std::array<uint64_t, 20> PowersOfTen = [] {
    std::array<uint64_t, 20> powers{};
    uint64_t power = 1;
    for (uint64_t& entry : powers) {
        entry = power;
        power *= 10;
    }
    return powers;
}();

// The top 64 bits of a positive integer times 2^exponent, the rest as sticky.
ExactValue TopBits(bool negative, const BigInteger& number, int exponent, bool sticky) {
    // A number of 70 bits drops 6 and raises the exponent by 6. A set bit below the cut means that
    // the shift loses part of the value, which sticky must then record.
    const auto length = static_cast<int>(number.BitLength());
    const int drop = std::max(length - 64, 0);
    const bool lost = drop > 0 && number.LowestSetBit() < static_cast<uint64_t>(drop);
    BigInteger top;
    top.ShiftRight(number, static_cast<uint64_t>(drop));
    return {negative, top.Low64(), exponent + drop, sticky || lost};
}

// digits × 10^exponent, the digits without leading or trailing zeros.
FloatResult RoundDecimal(FloatFormat format, RoundingMode mode, bool negative, const char* digits, size_t size,
                         int64_t exponent) {
    // 19 digits stay below 10^19 and so fit in 64 bits; a 20th could overflow.
    if (size <= 19) {
        uint64_t significand = 0;
        for (size_t i = 0; i < size; ++i) {
            significand = significand * 10 + static_cast<uint64_t>(digits[i] - '0');
        }
        // Both factors are at most 10^19, so the product is at most 10^38, below 2^128, and exact.
        if (exponent >= 0 && exponent < 20) {
            return Round(format, mode,
                         {negative, UInt128{significand} * PowersOfTen[static_cast<size_t>(exponent)], 0});
        }
        if (exponent < 0 && exponent > -20) {
            // Shifting the significand's top bit to bit 126 leaves a quotient of at least 63 bits
            // even for 10^19. For 0.5, the digit 5 with exponent −1, shift is 124 and the quotient
            // 5 × 2^124 / 10 = 2^123 is exact; times 2^−124 it is 0.5 again.
            const int shift = 127 - BitLength(significand);
            const UInt128 dividend = UInt128{significand} << shift;
            const uint64_t divisor = PowersOfTen[static_cast<size_t>(-exponent)];
            const UInt128 quotient = dividend / divisor;
            return Round(format, mode, {negative, quotient, -shift, quotient * divisor != dividend});
        }
    }
    // Beyond 10^400 every format overflows, and below 10^−400 every value rounds alike.
    const auto count = static_cast<int64_t>(size);
    // The lower bound includes the digit count because the digits' integer may itself approach
    // 10^count: 1,000 digits times 10^−1000 is an ordinary value below 1 and must not be cut to
    // 10^−400.
    exponent = std::clamp<int64_t>(exponent, -400 - count, 400);
    BigInteger number, power;
    number.AssignDecimal(digits);
    if (exponent >= 0) {
        power.AssignPower(10, static_cast<uint64_t>(exponent));
        number.Multiply(number, power);
        return Round(format, mode, TopBits(negative, number, 0, false));
    }
    power.AssignPower(10, static_cast<uint64_t>(-exponent));
    // Makes the dividend at least 66 bits longer than the divisor, so the quotient has at least 66
    // bits: TopBits then always has a full 64 to keep, and the remainder matters only as sticky.
    const auto shift =
        std::max<int64_t>(0, static_cast<int64_t>(power.BitLength()) - static_cast<int64_t>(number.BitLength()) + 66);
    number.ShiftLeft(number, static_cast<uint64_t>(shift));
    BigInteger remainder;
    BigInteger::Divide(number, remainder, number, power);
    return Round(format, mode, TopBits(negative, number, static_cast<int>(-shift), !remainder.IsZero()));
}

// Both runs go into one buffer, and the point only lowers the exponent. "12.50e1" gives digits
// 1250 and exponent 1 − 2 = −1; dropping the trailing zero makes that 125 × 10^0.
std::optional<FloatResult> ReadDecimal(std::string_view text, FloatFormat format, RoundingMode mode, bool negative) {
    size_t pos = 0;
    Digits digits;
    const size_t whole = ReadRun(text, pos, digits, IsDecimalDigit);
    size_t fraction = 0;
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        fraction = ReadRun(text, pos, digits, IsDecimalDigit);
    }
    // "5." and ".5" pass; a lone point or an empty text does not.
    if (whole + fraction == 0) {
        return std::nullopt;
    }
    int64_t exponent = 0;
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        ++pos;
        if (!ReadExponent(text, pos, exponent)) {
            return std::nullopt;
        }
    }
    if (pos != text.size()) {
        return std::nullopt;
    }
    exponent -= static_cast<int64_t>(fraction);
    // Zero leaves here whatever its exponent, keeping its sign, so RoundDecimal can rely on a
    // non-zero first digit.
    const size_t last = digits.View().find_last_not_of('0');
    if (last == std::string_view::npos) {
        return FloatResult{negative ? format.SignBit() : 0};
    }
    exponent += static_cast<int64_t>(digits.size() - 1 - last);
    const size_t first = digits.View().find_first_not_of('0');
    return RoundDecimal(format, mode, negative, digits.Keep(first, last + 1), last + 1 - first, exponent);
}

// Takes the text after the `0x`. In "0x1.8p3" the digits give 0x18 = 24 and the one fraction digit
// takes 4 from the exponent: 24 × 2^−1 = 12.
std::optional<FloatResult> ReadHex(std::string_view text, FloatFormat format, RoundingMode mode, bool negative) {
    size_t pos = 0;
    Digits digits;
    const size_t whole = ReadRun(text, pos, digits, IsHexDigit);
    size_t fraction = 0;
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        fraction = ReadRun(text, pos, digits, IsHexDigit);
    }
    if (whole + fraction == 0) {
        return std::nullopt;
    }
    int64_t exponent = 0;
    if (pos < text.size() && (text[pos] == 'p' || text[pos] == 'P')) {
        ++pos;
        if (!ReadExponent(text, pos, exponent)) {
            return std::nullopt;
        }
    }
    if (pos != text.size()) {
        return std::nullopt;
    }
    // 16 significant hex digits keep at least 61 bits; the rest only count as sticky.
    const size_t first = std::min(digits.View().find_first_not_of('0'), digits.size());
    const size_t kept = std::min<size_t>(digits.size() - first, 16);
    uint64_t significand = 0;
    for (size_t i = first; i < first + kept; ++i) {
        significand = significand << 4 | HexValue(digits[i]);
    }
    const bool sticky = digits.View().find_first_not_of('0', first + kept) != std::string_view::npos;
    const int64_t dropped = static_cast<int64_t>(digits.size() - first - kept);
    // Clamping first keeps the sum within int: the digit counts add at most 4 × 1,100 either way.
    exponent = std::clamp<int64_t>(exponent, -100'000, 100'000) + 4 * (dropped - static_cast<int64_t>(fraction));
    return Round(format, mode, {negative, significand, static_cast<int>(exponent), sticky});
}

// The word must be one of ReadFloat's lower-case spellings.
FloatResult Special(FloatFormat format, std::string_view word, bool negative) {
    const uint64_t sign = negative ? format.SignBit() : 0;
    const uint64_t top = sign | uint64_t{format.MaxExponentField()} << format.fractionBits;
    if (word == "inf" || word == "infinity") {
        return {Infinity(format, negative), format.finiteOnly ? FloatFlags{FlagInvalid} : FloatFlags{0}};
    }
    if (format.finiteOnly) {
        return {Infinity(format, negative)};
    }
    // For snan, bit 0 keeps the fraction non-zero, without which the pattern would be infinity's,
    // and leaves the quiet bit clear.
    return {top | (word == "nan" ? format.QuietBit() : 1)};
}

}  // namespace

FloatReading ReadFloat(std::string_view text, FloatFormat format, RoundingMode mode, bool allowSign) {
    // Must come before any parsing, because the digit buffers have a fixed size.
    if (text.size() > MaxNumberLength) {
        return {{}, FloatReadError::TooLong};
    }
    bool negative = false;
    if (allowSign && !text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    // Runs after the sign is removed, so "-inf" matches when signs are allowed. Special gets the
    // list's word, not the text, and can compare it exactly.
    for (std::string_view word : {"inf", "infinity", "nan", "snan"}) {
        if (EqualsIgnoringCase(text, word)) {
            return {Special(format, word, negative)};
        }
    }
    std::optional<FloatResult> result;
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        result = ReadHex(text.substr(2), format, mode, negative);
    } else {
        result = ReadDecimal(text, format, mode, negative);
    }
    // Also the outcome for a sign without allowSign, or a second sign, since neither reader
    // accepts one in front.
    if (!result) {
        return {{}, FloatReadError::NotANumber};
    }
    return {*result};
}

}  // namespace bexaro::core
