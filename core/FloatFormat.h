// The float engine's vocabulary: a binary floating-point layout as data (exponent and fraction
// widths, and whether the all-ones exponent holds infinities and NaNs as IEEE 754 has it or only
// one NaN per sign as in the finite 8-bit E4M3), the five rounding modes and the five exception
// flags. Patterns are at most 64 bits and live in uint64_t, the sign bit at 1 + E + M - 1.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace bexaro::core {

struct FloatFormat {
    unsigned exponentBits;  // E, 2 to 11
    unsigned fractionBits;  // M, 1 to 52
    // No infinities: every exponent field holds finite numbers except S.1…1.1…1, the only NaN.
    bool finiteOnly = false;

    constexpr unsigned Width() const { return 1 + exponentBits + fractionBits; }
    constexpr int Bias() const { return (1 << (exponentBits - 1)) - 1; }
    constexpr uint64_t SignBit() const { return uint64_t{1} << (exponentBits + fractionBits); }
    constexpr uint64_t FractionMask() const { return (uint64_t{1} << fractionBits) - 1; }
    constexpr uint64_t QuietBit() const { return uint64_t{1} << (fractionBits - 1); }
    constexpr unsigned MaxExponentField() const { return (1u << exponentBits) - 1; }
    constexpr uint64_t Mask() const { return SignBit() | (SignBit() - 1); }

    friend constexpr bool operator==(const FloatFormat&, const FloatFormat&) = default;
};

inline constexpr FloatFormat Half{5, 10};
inline constexpr FloatFormat BFloat16{8, 7};
inline constexpr FloatFormat Single{8, 23};
inline constexpr FloatFormat Double{11, 52};
inline constexpr FloatFormat E5M2{5, 2};
inline constexpr FloatFormat E4M3{4, 3, true};

// "f16", "bf16", "f32", "f64", "e5m2", "e4m3" or "eNmM" (2 ≤ N ≤ 11, 1 ≤ M ≤ 52, no leading
// zeros, lower case); the custom tokens of a listed layout select it.
std::optional<FloatFormat> ParseFloatFormat(std::string_view token);
std::string FloatFormatToken(FloatFormat format);

enum class RoundingMode : uint8_t { NearestEven, NearestAway, TowardZero, Upward, Downward };

std::optional<RoundingMode> ParseRoundingMode(std::string_view token);  // rne rna rtz rup rdn
std::string_view RoundingModeToken(RoundingMode mode);

// The exceptions one step raised, as a set of bits.
using FloatFlags = uint8_t;
inline constexpr FloatFlags FlagInvalid = 1;
inline constexpr FloatFlags FlagDivideByZero = 2;
inline constexpr FloatFlags FlagOverflow = 4;
inline constexpr FloatFlags FlagUnderflow = 8;
inline constexpr FloatFlags FlagInexact = 16;

// A pattern with the flags that producing it raised.
struct FloatResult {
    uint64_t bits;
    FloatFlags flags = 0;

    friend constexpr bool operator==(const FloatResult&, const FloatResult&) = default;
};

enum class FloatClass : uint8_t { Zero, Subnormal, Normal, Infinity, QuietNaN, SignalingNaN };

// A pattern taken apart; the pattern is assumed to lie below 2^width.
struct FloatFields {
    bool sign;
    unsigned exponent;  // the biased field
    uint64_t fraction;
};

constexpr FloatFields Fields(FloatFormat format, uint64_t bits) {
    return {(bits & format.SignBit()) != 0,
            static_cast<unsigned>((bits >> format.fractionBits) & format.MaxExponentField()),
            bits & format.FractionMask()};
}

constexpr FloatClass Classify(FloatFormat format, uint64_t bits) {
    const FloatFields fields = Fields(format, bits);
    if (fields.exponent == 0) {
        return fields.fraction == 0 ? FloatClass::Zero : FloatClass::Subnormal;
    }
    if (fields.exponent != format.MaxExponentField()) {
        return FloatClass::Normal;
    }
    if (format.finiteOnly) {
        return fields.fraction == format.FractionMask() ? FloatClass::QuietNaN : FloatClass::Normal;
    }
    if (fields.fraction == 0) {
        return FloatClass::Infinity;
    }
    return (fields.fraction & format.QuietBit()) != 0 ? FloatClass::QuietNaN : FloatClass::SignalingNaN;
}

// e − bias for normal numbers, 1 − bias for subnormals; nothing for zeros, infinities and NaNs.
constexpr std::optional<int> UnbiasedExponent(FloatFormat format, uint64_t bits) {
    switch (Classify(format, bits)) {
    case FloatClass::Normal: return static_cast<int>(Fields(format, bits).exponent) - format.Bias();
    case FloatClass::Subnormal: return 1 - format.Bias();
    default: return std::nullopt;
    }
}

constexpr bool IsNaN(FloatFormat format, uint64_t bits) {
    const FloatClass kind = Classify(format, bits);
    return kind == FloatClass::QuietNaN || kind == FloatClass::SignalingNaN;
}

// The NaN an invalid operation creates: sign set, the fraction's top bit alone (E4M3: its NaN).
constexpr uint64_t DefaultNaN(FloatFormat format) {
    const uint64_t exponent = uint64_t{format.MaxExponentField()} << format.fractionBits;
    return format.SignBit() | exponent | (format.finiteOnly ? format.FractionMask() : format.QuietBit());
}

// What stands for an infinity: the infinity itself, or E4M3's NaN of that sign.
constexpr uint64_t Infinity(FloatFormat format, bool negative) {
    const uint64_t exponent = uint64_t{format.MaxExponentField()} << format.fractionBits;
    return (negative ? format.SignBit() : 0) | exponent | (format.finiteOnly ? format.FractionMask() : 0);
}

constexpr uint64_t MaxFinite(FloatFormat format, bool negative) { return Infinity(format, negative) - 1; }

}  // namespace bexaro::core
