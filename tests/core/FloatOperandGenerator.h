// Random operands that reach the cases where float arithmetic goes wrong: subnormals, values at
// the ends of the range, NaNs quiet and signaling with payloads, infinities, short significands
// whose sums and products are ties or exact, and partners close to one another for cancellation.
#pragma once

#include "core/FloatFormat.h"

#include <cstdint>
#include <random>

namespace bexaro::core {

class FloatOperandGenerator {
public:
    FloatOperandGenerator(FloatFormat format, uint64_t seed) : format_(format), random_(seed) {}

    // Always a pattern of the format, however narrow it is.
    uint64_t Next() { return Pick(Below(100)) & format_.Mask(); }

    // An operand for an operation whose other operand is near: often of a nearby exponent.
    uint64_t NextNear(uint64_t other) {
        const unsigned kind = Below(100);
        if (kind >= 40) {
            return Pick(kind) & format_.Mask();
        }
        const int field =
            static_cast<int>(Fields(format_, other).exponent) +
            Between(-static_cast<int>(format_.fractionBits) - 3, static_cast<int>(format_.fractionBits) + 3);
        const int top = static_cast<int>(format_.MaxExponentField()) - 1;
        const auto clamped = static_cast<uint64_t>(field < 0 ? 0 : (field > top ? top : field));
        return Sign() | clamped << format_.fractionBits | Fraction(kind < 20);
    }

private:
    uint64_t Pick(unsigned kind) {
        const uint64_t exponentAllOnes = uint64_t{format_.MaxExponentField()} << format_.fractionBits;
        if (kind < 30) {
            return random_() & format_.Mask();
        }
        if (kind < 40) {  // specials
            switch (Below(8)) {
            case 0: return Sign();
            case 1: return Sign() | exponentAllOnes;
            case 2: return Sign() | exponentAllOnes | format_.QuietBit() | (random_() & (format_.QuietBit() - 1));
            case 3: return Sign() | exponentAllOnes | (1 + (random_() & (format_.QuietBit() - 2)));
            case 4: return Sign() | (exponentAllOnes - 1);
            case 5: return Sign() | (uint64_t{1} << format_.fractionBits);
            case 6: return Sign() | 1;
            default: return Sign() | ((uint64_t{1} << format_.fractionBits) - 1);
            }
        }
        if (kind < 50) {  // subnormal
            return Sign() | Fraction(Below(2) == 0);
        }
        if (kind < 65) {  // short significand, moderate exponent
            const uint64_t field = Moderate(20);
            return Sign() | field << format_.fractionBits | Fraction(true);
        }
        if (kind < 80) {  // close to overflow or to underflow
            const uint64_t field = Below(2) == 0 ? 1 + Below(static_cast<unsigned>(format_.fractionBits) + 4)
                                                 : format_.MaxExponentField() - 1 - Below(8);
            return Sign() | field << format_.fractionBits | Fraction(Below(2) == 0);
        }
        // a moderate exponent and a full fraction
        const uint64_t field = Moderate(60);
        return Sign() | field << format_.fractionBits | Fraction(false);
    }

    // An exponent field within spread of the middle, and within the normal fields of a narrow format.
    uint64_t Moderate(unsigned spread) {
        const int middle = static_cast<int>(format_.MaxExponentField() / 2);
        const int field = middle - static_cast<int>(spread) + static_cast<int>(Below(2 * spread));
        const int top = static_cast<int>(format_.MaxExponentField()) - 1;
        return static_cast<uint64_t>(field < 1 ? 1 : (field > top ? top : field));
    }

    // A fraction, when short with only a few leading bits.
    uint64_t Fraction(bool shortOne) {
        const uint64_t fraction = random_() & format_.FractionMask();
        if (!shortOne) {
            return fraction;
        }
        const unsigned kept = Below(5) % (format_.fractionBits + 1);
        return fraction >> (format_.fractionBits - kept) << (format_.fractionBits - kept);
    }

    uint64_t Sign() { return (random_() & 1) != 0 ? format_.SignBit() : 0; }
    unsigned Below(unsigned bound) { return static_cast<unsigned>(random_() % bound); }
    int Between(int low, int high) { return low + static_cast<int>(Below(static_cast<unsigned>(high - low + 1))); }

    FloatFormat format_;
    std::mt19937_64 random_;
};

}  // namespace bexaro::core
