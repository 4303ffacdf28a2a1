// A model of float rounding that shares nothing with the engine: exact rationals (GMP's mpq),
// the value of a pattern from its definition, and rounding by comparing with halves of a quantum.
// Slow, and only for finite values.
#pragma once

#include "core/FloatFormat.h"

#include <gmp.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

namespace bexaro::core::reference {

// Owns one GMP rational: the constructor initialises it to 0/1 and the destructor frees it.
// Declaring the copy operations leaves the class without moves, so even a temporary is copied in
// full and no two objects share storage.
class Rational {
public:
    Rational() { mpq_init(value_); }
    Rational(const Rational& other) : Rational() { mpq_set(value_, other.value_); }
    Rational& operator=(const Rational& other) {
        mpq_set(value_, other.value_);
        return *this;
    }
    ~Rational() { mpq_clear(value_); }
    mpq_ptr get() { return value_; }
    mpq_srcptr get() const { return value_; }

private:
    mpq_t value_;
};

inline Rational PowerOfTwo(long exponent) {
    Rational power;
    mpq_set_ui(power.get(), 1, 1);
    if (exponent >= 0) {
        mpq_mul_2exp(power.get(), power.get(), static_cast<mp_bitcnt_t>(exponent));
    } else {
        mpq_div_2exp(power.get(), power.get(), static_cast<mp_bitcnt_t>(-exponent));
    }
    return power;
}

// (−1)^s × 0.f × 2^(1 − bias) or (−1)^s × 1.f × 2^(e − bias), from the fields.
inline Rational ValueOf(FloatFormat format, uint64_t bits) {
    const uint64_t fraction = bits & format.FractionMask();
    const uint64_t exponent = (bits >> format.fractionBits) & format.MaxExponentField();
    Rational value;
    mpq_set_ui(value.get(), 0, 1);
    // The leading 1 is added only for a non-zero exponent field. An all-ones field is read like
    // any other, so a pattern that stands for infinity or NaN gets a plain number here.
    mpz_set_ui(mpq_numref(value.get()), exponent == 0 ? fraction : fraction + (uint64_t{1} << format.fractionBits));
    // Field 0 shares the scale of field 1. In single, 1.0 has field 127 and numerator 2^23, so the
    // scale is 127 − 127 − 23 = −23 and the product is 1.
    const long scale =
        (exponent == 0 ? 1 : static_cast<long>(exponent)) - format.Bias() - static_cast<long>(format.fractionBits);
    mpq_mul(value.get(), value.get(), PowerOfTwo(scale).get());
    // A rational has no −0, so the sign of a zero is lost here; callers that need it must read the
    // sign bit.
    if ((bits & format.SignBit()) != 0) {
        mpq_neg(value.get(), value.get());
    }
    return value;
}

// The integer a non-negative rational rounds to, in the mode, for a value of the given sign.
inline void RoundToInteger(mpz_ptr result, const Rational& value, RoundingMode mode, bool negative, bool& inexact) {
    mpz_t rest;
    mpz_init(rest);
    mpz_fdiv_qr(result, rest, mpq_numref(value.get()), mpq_denref(value.get()));
    inexact = mpz_sgn(rest) != 0;
    // Doubling the remainder compares it with one half in integers: 7/2 leaves quotient 3 and
    // remainder 1, and 2 against the denominator 2 is a tie, which ties-to-even takes to 4 because
    // 3 is odd.
    mpz_mul_2exp(rest, rest, 1);
    const int fromHalf = mpz_cmp(rest, mpq_denref(value.get()));
    mpz_clear(rest);
    bool up = false;
    switch (mode) {
    case RoundingMode::NearestEven: up = fromHalf > 0 || (fromHalf == 0 && mpz_odd_p(result)); break;
    case RoundingMode::NearestAway: up = fromHalf >= 0; break;
    case RoundingMode::TowardZero: break;
    // The value is a magnitude, so adding one moves a negative number down; the directed modes
    // therefore need the sign.
    case RoundingMode::Upward: up = inexact && !negative; break;
    case RoundingMode::Downward: up = inexact && negative; break;
    }
    if (up) {
        mpz_add_ui(result, result, 1);
    }
}

// The sign of value − 2^exponent, for a positive value.
inline int CompareWithPowerOfTwo(const Rational& value, long exponent) {
    mpz_t scaled;
    mpz_init(scaled);
    int order = 0;
    // One side is multiplied by the power so that only integers are compared: 3/4 against 2^−1
    // becomes 3 × 2 against 4.
    if (exponent >= 0) {
        mpz_mul_2exp(scaled, mpq_denref(value.get()), static_cast<mp_bitcnt_t>(exponent));
        order = mpz_cmp(mpq_numref(value.get()), scaled);
    } else {
        mpz_mul_2exp(scaled, mpq_numref(value.get()), static_cast<mp_bitcnt_t>(-exponent));
        order = mpz_cmp(scaled, mpq_denref(value.get()));
    }
    mpz_clear(scaled);
    return order;
}

// The pattern of every finite value, by its value; zero is +0.
class Patterns {
public:
    explicit Patterns(FloatFormat format) : format_(format) {}

    uint64_t Find(const Rational& value) const {
        if (format_.Width() <= 16) {  // every value is a double: look it up in a table
            const std::vector<double>& table = Table();
            const double magnitude = std::fabs(mpq_get_d(value.get()));
            // The table holds the value of pattern n at index n, so the position is the pattern.
            // This needs a value the format can represent; one in between would give the next
            // greater magnitude.
            const auto position =
                static_cast<uint64_t>(std::lower_bound(table.begin(), table.end(), magnitude) - table.begin());
            return position | (mpq_sgn(value.get()) < 0 ? format_.SignBit() : 0);
        }
        // Binary search over magnitudes: patterns of one sign are ordered like their values.
        const bool negative = mpq_sgn(value.get()) < 0;
        uint64_t low = 0;
        uint64_t high = format_.SignBit() - 1;
        Rational magnitude;
        mpq_abs(magnitude.get(), value.get());
        while (low < high) {
            const uint64_t middle = low + (high - low) / 2;
            if (mpq_cmp(ValueOf(format_, middle).get(), magnitude.get()) < 0) {
                low = middle + 1;
            } else {
                high = middle;
            }
        }
        return low | (negative ? format_.SignBit() : 0);
    }

private:
    const std::vector<double>& Table() const {
        static std::map<std::tuple<unsigned, unsigned, bool>, std::vector<double>> tables;
        // The tables are static because Round makes a new Patterns for each call.
        std::vector<double>& table = tables[{format_.exponentBits, format_.fractionBits, format_.finiteOnly}];
        if (table.empty()) {
            for (uint64_t bits = 0; bits < format_.SignBit(); ++bits) {
                table.push_back(mpq_get_d(ValueOf(format_, bits).get()));
            }
        }
        return table;
    }

    FloatFormat format_;
};

// The finite rational (+0 for zero) rounded once to the format in the mode, with its flags.
inline FloatResult Round(FloatFormat format, RoundingMode mode, const Rational& value) {
    // Zero must leave here: no power of two is below it, so the search for its exponent would not
    // end.
    if (mpq_sgn(value.get()) == 0) {
        return {0};
    }
    const bool negative = mpq_sgn(value.get()) < 0;
    Rational magnitude;
    mpq_abs(magnitude.get(), value.get());
    // The difference of bit lengths is the exponent or one more than it. For 1/3 it is 1 − 2 = −1,
    // and the first loop lowers it to −2, since 1/4 ≤ 1/3 < 1/2.
    long exponent = static_cast<long>(mpz_sizeinbase(mpq_numref(magnitude.get()), 2)) -
                    static_cast<long>(mpz_sizeinbase(mpq_denref(magnitude.get()), 2));
    while (CompareWithPowerOfTwo(magnitude, exponent) < 0) {
        --exponent;
    }
    while (CompareWithPowerOfTwo(magnitude, exponent + 1) >= 0) {
        ++exponent;
    }
    const long fractionBits = static_cast<long>(format.fractionBits);
    const long emin = 1 - format.Bias();
    // Rounds the magnitude to a multiple of 2^quantum by scaling, rounding to an integer and
    // scaling back: 5.5 at quantum 1 becomes 2.75, then 3, then 6 in the nearest modes.
    auto roundAt = [&](long quantum, bool& inexact) {
        Rational scaled;
        if (quantum >= 0) {
            mpq_div_2exp(scaled.get(), magnitude.get(), static_cast<mp_bitcnt_t>(quantum));
        } else {
            mpq_mul_2exp(scaled.get(), magnitude.get(), static_cast<mp_bitcnt_t>(-quantum));
        }
        Rational rounded;
        RoundToInteger(mpq_numref(rounded.get()), scaled, mode, negative, inexact);
        if (quantum >= 0) {
            mpq_mul_2exp(rounded.get(), rounded.get(), static_cast<mp_bitcnt_t>(quantum));
        } else {
            mpq_div_2exp(rounded.get(), rounded.get(), static_cast<mp_bitcnt_t>(-quantum));
        }
        return rounded;
    };
    bool inexact = false;
    const Rational unbounded = roundAt(exponent - fractionBits, inexact);
    const uint64_t maxFinite = MaxFinite(format, false);
    // Overflow is judged after rounding with no upper limit on the exponent. In half, 65520 is
    // 2047.5 quanta of 32; ties-to-even gives 65536, above the greatest value 65504, while toward
    // zero gives 65504 and no overflow.
    if (mpq_cmp(unbounded.get(), ValueOf(format, maxFinite).get()) > 0) {
        const bool toInfinity = mode == RoundingMode::NearestEven || mode == RoundingMode::NearestAway ||
                                (mode == RoundingMode::Upward && !negative) ||
                                (mode == RoundingMode::Downward && negative);
        return {toInfinity ? Infinity(format, negative) : MaxFinite(format, negative),
                static_cast<FloatFlags>(FlagOverflow | FlagInexact)};
    }
    // Tininess is also judged on the unbounded result, so a magnitude just below 2^emin that
    // rounds up to it is not tiny.
    const bool tiny = CompareWithPowerOfTwo(unbounded, emin) < 0;
    // Below emin the quantum stops shrinking, as it does for subnormals. This starts again from
    // the exact magnitude, not from the unbounded result, so nothing is rounded twice, and it
    // replaces the inexact flag.
    const Rational rounded = roundAt((exponent > emin ? exponent : emin) - fractionBits, inexact);
    FloatFlags flags = inexact ? FlagInexact : 0;
    if (inexact && tiny) {
        flags |= FlagUnderflow;
    }
    Rational signedValue = rounded;
    if (negative) {
        mpq_neg(signedValue.get(), signedValue.get());
    }
    uint64_t bits = Patterns(format).Find(signedValue);
    // A negative value that rounds to zero gives −0, which Find cannot tell from +0.
    if (mpq_sgn(rounded.get()) == 0 && negative) {
        bits = format.SignBit();
    }
    return {bits, flags};
}

}  // namespace bexaro::core::reference
