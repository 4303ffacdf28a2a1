// Decimal digits of a float value. The shortest digits search the grid of powers of ten for the
// coarsest one with a point inside the value's rounding interval, in exact integers; normal
// doubles take core/FloatShortestDouble.h's way, the other doubles and the singles libstdc++'s
// shortest conversion, which the tests hold to the same answer.
#include "core/FloatBigInteger.h"
#include "core/FloatRounding.h"
#include "core/FloatShortestDouble.h"
#include "core/FloatText.h"

#include <bit>
#include <charconv>
#include <cmath>

namespace bexaro::core {
namespace {

// Digits and exponent out of "d.ddde±x"; the count of digits, trailing zeros dropped.
size_t FromScientific(const char* begin, const char* end, char (&digits)[32], int& exponent) {
    size_t count = 0;
    const char* p = begin;
    for (; p != end && *p != 'e'; ++p) {
        if (*p != '.') {
            digits[count++] = *p;
        }
    }
    std::from_chars(p + (p[1] == '+' ? 2 : 1), end, exponent);
    while (count > 1 && digits[count - 1] == '0') {
        --count;
    }
    return count;
}

template <typename Machine, typename Pattern>
size_t MachineShortest(uint64_t bits, char (&digits)[32], int& exponent) {
    const Machine value = std::bit_cast<Machine>(static_cast<Pattern>(bits));
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
    return FromScientific(buffer, result.ptr, digits, exponent);
}

void PowerOfTen(BigInteger& result, int exponent) { result.AssignPower(10, static_cast<uint64_t>(exponent)); }

bool IsFiniteNonZero(FloatFormat format, uint64_t bits) {
    const FloatClass kind = Classify(format, bits);
    return kind == FloatClass::Normal || kind == FloatClass::Subnormal;
}

// The value and its rounding interval as numerators over one power-of-two denominator.
struct Interval {
    BigInteger value, low, high, denominator;
    bool inclusive;
};

}  // namespace

size_t detail::MachineShortestDigits(FloatFormat format, uint64_t bits, char (&digits)[32], int& exponent) {
    if (!IsFiniteNonZero(format, bits)) {
        return 0;
    }
    if (format == Double && Classify(format, bits) == FloatClass::Normal) {
        const ShortestDecimal shortest = ShortestNormalDouble(bits);
        const auto count = static_cast<size_t>(std::to_chars(digits, digits + 32, shortest.significand).ptr - digits);
        exponent = shortest.exponent + static_cast<int>(count) - 1;
        return count;
    }
    if (format == Double) {
        return MachineShortest<double, uint64_t>(bits, digits, exponent);
    }
    if (format == Single) {
        return MachineShortest<float, uint32_t>(bits, digits, exponent);
    }
    return 0;
}

DecimalDigits ShortestDigits(FloatFormat format, uint64_t bits) {
    char digits[32];
    int exponent = 0;
    if (const size_t count = detail::MachineShortestDigits(format, bits, digits, exponent)) {
        return {std::string(digits, count), exponent};
    }
    return ShortestDigitsSlowly(format, bits);
}

DecimalDigits ShortestDigitsSlowly(FloatFormat format, uint64_t bits) {
    if (!IsFiniteNonZero(format, bits)) {
        return {"0", 0};
    }
    const ExactValue exact = Unpack(format, bits);
    const auto significand = static_cast<uint64_t>(exact.significand);
    const FloatFields fields = Fields(format, bits);
    // In quarters of the value's quantum: the interval reaches half a quantum up, and half a
    // quantum down except below a power of two, where the quantum below is half as large.
    const bool narrowBelow = fields.fraction == 0 && fields.exponent > 1;
    Interval interval;
    interval.inclusive = (significand & 1) == 0;
    const int exponent = exact.exponent - 2;
    const auto scale = static_cast<uint64_t>(exponent > 0 ? exponent : 0);
    interval.value.Assign(significand);
    interval.value.ShiftLeft(interval.value, 2);
    interval.low.Subtract(interval.value, narrowBelow ? 1 : 2);
    interval.high.Add(interval.value, 2);
    for (BigInteger* numerator : {&interval.value, &interval.low, &interval.high}) {
        numerator->ShiftLeft(*numerator, scale);
    }
    interval.denominator.Assign(1);
    interval.denominator.ShiftLeft(interval.denominator, static_cast<uint64_t>(exponent < 0 ? -exponent : 0));

    // The decimal exponent of the first digit, estimated then made exact.
    int first =
        static_cast<int>(std::floor(std::log10(std::ldexp(static_cast<long double>(significand), exact.exponent))));
    BigInteger power, scaled;
    auto below = [&](int decimalExponent) {  // value < 10^decimalExponent
        if (decimalExponent >= 0) {
            PowerOfTen(power, decimalExponent);
            scaled.Multiply(power, interval.denominator);
            return interval.value.Compare(scaled) < 0;
        }
        PowerOfTen(power, -decimalExponent);
        scaled.Multiply(interval.value, power);
        return scaled.Compare(interval.denominator) < 0;
    };
    while (below(first)) {
        --first;
    }
    while (!below(first + 1)) {
        ++first;
    }

    // For the grid of multiples of 10^j: the numerators times p over the denominator times q.
    BigInteger p, q, low, high, value, quotient, remainder, product;
    auto setGrid = [&](int j) {
        q.Assign(interval.denominator);
        p.Assign(1);
        if (j >= 0) {
            PowerOfTen(power, j);
            q.Multiply(q, power);
        } else {
            PowerOfTen(p, -j);
        }
        low.Multiply(interval.low, p);
        high.Multiply(interval.high, p);
        value.Multiply(interval.value, p);
    };
    auto inside = [&](const BigInteger& multiple) {  // multiple × q within [low, high]
        product.Multiply(multiple, q);
        const int fromLow = product.Compare(low);
        const int fromHigh = product.Compare(high);
        return interval.inclusive ? fromLow >= 0 && fromHigh <= 0 : fromLow > 0 && fromHigh < 0;
    };
    // Whether the value rounded down or up to a multiple of 10^j lies inside.
    auto gridHasPoint = [&](int j) {
        setGrid(j);
        BigInteger::Divide(quotient, remainder, value, q);
        if (remainder.IsZero() || inside(quotient)) {
            return true;
        }
        quotient.Add(quotient, 1);
        return inside(quotient);
    };
    // Those have first − j + 1 digits or fewer, and more digits never lose a point: search for
    // the coarsest grid, knowing that 10^(first − 17) is fine enough for 53 bits.
    int coarse = first + 1;
    int fine = first - 17;
    while (coarse - fine > 1) {
        const int middle = fine + (coarse - fine) / 2;
        (gridHasPoint(middle) ? fine : coarse) = middle;
    }
    setGrid(fine);
    BigInteger::Divide(quotient, remainder, value, q);
    if (!remainder.IsZero()) {
        BigInteger up;
        up.Add(quotient, 1);
        const bool downInside = inside(quotient);
        const bool upInside = inside(up);
        product.ShiftLeft(remainder, 1);
        const int fromHalf = product.Compare(q);
        const bool takeUp = !downInside || (upInside && (fromHalf > 0 || (fromHalf == 0 && quotient.IsOdd())));
        if (takeUp) {
            quotient.Swap(up);
        }
    }
    DecimalDigits decimal{quotient.Decimal(), 0};
    decimal.exponent = fine + static_cast<int>(decimal.digits.size()) - 1;
    decimal.digits.erase(decimal.digits.find_last_not_of('0') + 1);
    return decimal;
}

DecimalDigits ExactDigits(FloatFormat format, uint64_t bits) {
    if (!IsFiniteNonZero(format, bits)) {
        return {"0", 0};
    }
    const ExactValue exact = Unpack(format, bits);
    BigInteger number;
    number.Assign(static_cast<uint64_t>(exact.significand));
    int exponent = 0;
    if (exact.exponent >= 0) {
        number.ShiftLeft(number, static_cast<uint64_t>(exact.exponent));
    } else {
        // m × 2^−k = m × 5^k × 10^−k
        BigInteger five;
        five.AssignPower(5, static_cast<uint64_t>(-exact.exponent));
        number.Multiply(number, five);
        exponent = exact.exponent;
    }
    DecimalDigits decimal{number.Decimal(), 0};
    decimal.exponent = exponent + static_cast<int>(decimal.digits.size()) - 1;
    decimal.digits.erase(decimal.digits.find_last_not_of('0') + 1);
    return decimal;
}

}  // namespace bexaro::core
