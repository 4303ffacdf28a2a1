// Notation and the texts that need no decimal digits of their own.
#include "core/FloatText.h"

#include <cstdlib>

namespace bexaro::core {
namespace {

// Fixed width: pads with leading zeros and drops anything above the requested digits. `digits`
// must not exceed 16, or the shift would reach the width of the value.
std::string Hex(uint64_t value, unsigned digits, bool upper) {
    const char* alphabet = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string text(digits, '0');
    for (unsigned i = 0; i < digits; ++i) {
        text[digits - 1 - i] = alphabet[(value >> (4 * i)) & 15];
    }
    return text;
}

// The text of zeros, infinities and NaNs, or nothing for other values.
std::string SpecialText(FloatFormat format, uint64_t bits) {
    const bool negative = (bits & format.SignBit()) != 0;
    const std::string sign = negative ? "-" : "";
    switch (Classify(format, bits)) {
    case FloatClass::Zero: return sign + "0";
    case FloatClass::Infinity: return sign + "inf";
    case FloatClass::QuietNaN: return sign + "nan";
    case FloatClass::SignalingNaN: return sign + "snan";
    default: return {};
    }
}

bool IsFiniteNonZero(FloatFormat format, uint64_t bits) {
    const FloatClass kind = Classify(format, bits);
    return kind == FloatClass::Normal || kind == FloatClass::Subnormal;
}

}  // namespace

std::string DecimalNotation(bool negative, const DecimalDigits& decimal) {
    return DecimalNotation(negative, decimal.digits, decimal.exponent);
}

// The digits stand for d.ddd × 10^exponent and must not be empty. `125` gives 12.5 at exponent 1,
// 1250 at 3, 0.0125 at −2 and 1.25e+20 at 20.
std::string DecimalNotation(bool negative, std::string_view digits, int exponent) {
    const auto count = static_cast<int>(digits.size());
    std::string text;
    // Reserves for the digits, the zeros that plain notation may add, and 8 characters for sign,
    // point and exponent. It only saves reallocations and does not limit the length.
    text.reserve(digits.size() + 8 + static_cast<size_t>(exponent >= -5 && exponent <= 15 ? std::abs(exponent) : 0));
    if (negative) {
        text += '-';
    }
    if (exponent >= -5 && exponent <= 15) {
        if (exponent < 0) {
            text += "0.";
            text.append(static_cast<size_t>(-exponent - 1), '0');
            text += digits;
        } else if (count <= exponent + 1) {
            text += digits;
            text.append(static_cast<size_t>(exponent + 1 - count), '0');
        } else {
            text += digits.substr(0, static_cast<size_t>(exponent + 1));
            text += '.';
            text += digits.substr(static_cast<size_t>(exponent + 1));
        }
        return text;
    }
    text += digits[0];
    if (count > 1) {
        text += '.';
        text += digits.substr(1);
    }
    text += exponent < 0 ? "e-" : "e+";
    text += std::to_string(exponent < 0 ? -exponent : exponent);
    return text;
}

std::string ValueText(FloatFormat format, uint64_t bits) {
    if (!IsFiniteNonZero(format, bits)) {
        return SpecialText(format, bits);
    }
    const bool negative = (bits & format.SignBit()) != 0;
    char digits[32];
    int exponent = 0;
    // A count of 0 means no digits were produced here, and the value goes on to ShortestDigits.
    // The view is bounded by the count, so the buffer needs no terminator.
    if (const size_t count = detail::MachineShortestDigits(format, bits, digits, exponent)) {
        return DecimalNotation(negative, std::string_view(digits, count), exponent);
    }
    return DecimalNotation(negative, ShortestDigits(format, bits));
}

std::string ExactText(FloatFormat format, uint64_t bits) {
    if (!IsFiniteNonZero(format, bits)) {
        return SpecialText(format, bits);
    }
    return DecimalNotation((bits & format.SignBit()) != 0, ExactDigits(format, bits));
}

std::string HexFloatText(FloatFormat format, uint64_t bits) {
    const FloatClass kind = Classify(format, bits);
    if (kind != FloatClass::Normal && kind != FloatClass::Subnormal) {
        // Zeros are handled here because SpecialText would write them as a plain `0`, without the
        // hex prefix and exponent.
        return kind == FloatClass::Zero ? ((bits & format.SignBit()) != 0 ? "-0x0p+0" : "0x0p+0")
                                        : SpecialText(format, bits);
    }
    const FloatFields fields = Fields(format, bits);
    std::string text = fields.sign ? "-0x" : "0x";
    text += kind == FloatClass::Normal ? '1' : '0';
    const unsigned digits = (format.fractionBits + 3) / 4;
    // Shifts the fraction left to fill whole hex digits, so the first digit holds the four bits
    // right after the point. With 23 fraction bits the shift is 1: for 1.5, 0x400000 becomes
    // 0x800000, and the text is 0x1.8p+0.
    std::string fraction = Hex(fields.fraction << (4 * digits - format.fractionBits), digits, false);
    // For a fraction of all zeros the search returns npos, and npos + 1 wraps to 0, so the whole
    // text is erased and no point is written.
    fraction.erase(fraction.find_last_not_of('0') + 1);
    if (!fraction.empty()) {
        text += '.';
        text += fraction;
    }
    // Subnormals have exponent field 0 but the scale of field 1; their leading digit 0 shows the
    // difference.
    const int exponent = (kind == FloatClass::Normal ? static_cast<int>(fields.exponent) : 1) - format.Bias();
    text += exponent < 0 ? "p-" : "p+";
    text += std::to_string(exponent < 0 ? -exponent : exponent);
    return text;
}

std::string BitsText(FloatFormat format, uint64_t bits) { return Hex(bits, (format.Width() + 3) / 4, true); }

// The fraction is right-aligned as it lies in the pattern, unlike in HexFloatText: 1.5 with 23
// fraction bits gives 400000, not 800000.
std::string FractionText(FloatFormat format, uint64_t bits) {
    return Hex(bits & format.FractionMask(), (format.fractionBits + 3) / 4, true);
}

std::string_view ClassName(FloatClass kind) {
    switch (kind) {
    case FloatClass::Zero: return "zero";
    case FloatClass::Subnormal: return "subnormal";
    case FloatClass::Normal: return "normal";
    case FloatClass::Infinity: return "infinity";
    case FloatClass::QuietNaN: return "nan";
    case FloatClass::SignalingNaN: return "snan";
    }
    // Reached only by a value that is none of the enumerators. The switch has no default, so
    // compilers can warn when an enumerator is added without a name.
    return "nan";
}

}  // namespace bexaro::core
