// The value v = c·2^q has the rounding interval R of the doubles' round-to-nearest around it,
// [c − ½, c + ½]·2^q (closed when c is even), or [c − ¼, c + ½]·2^q at the bottom of a binade.
// With 10^k ≤ the interval's width < 10^(k+1), R holds one or two multiples of 10^k and at most
// one of 10^(k+1). So the shortest decimal is that multiple of 10^(k+1) when R holds it, and
// otherwise the multiple of 10^k in R nearest to v. v and R's ends, scaled by 10^−k, are computed
// with a 126-bit power of ten rounded up, and then rounded to odd: enough bits that every
// comparison below comes out as it would in exact arithmetic. The scaling is the one that the
// decimal reader's table of powers of five gives, 10^−k = 5^−k·2^−k.
#include "core/FloatShortestDouble.h"

#include "core/FloatPowersOfFive.h"
#include "core/FloatRounding.h"

namespace bexaro::core {
namespace {

constexpr int kFractionBits = 52;
constexpr int kLeastExponent = -1074;  // q of the binade's bottom at the least normal exponent.
constexpr uint64_t kHiddenBit = uint64_t{1} << kFractionBits;
constexpr uint64_t kLow63 = ~uint64_t{0} >> 1;

// floor(e·log10(2)), floor(log10(¾·2^e)) and floor(e·log2(10)), exact over the exponents met.
constexpr int FloorLog10Pow2(int e) { return static_cast<int>((int64_t{e} * 661'971'961'083) >> 41); }
constexpr int FloorLog10ThreeQuartersPow2(int e) {
    return static_cast<int>((int64_t{e} * 661'971'961'083 - 274'743'187'321) >> 41);
}
constexpr int FloorLog2Pow10(int e) { return static_cast<int>((int64_t{e} * 913'124'641'741) >> 38); }

constexpr uint64_t MultiplyHigh(uint64_t a, uint64_t b) { return static_cast<uint64_t>((UInt128{a} * b) >> 64); }

// 10^e = β·2^r with 2^125 ≤ β < 2^126; g = floor(β) + 1 as g1·2^63 + g0. The table's power of
// five is floor(5^e·2^−x) on 128 bits, so floor(β) is it shifted down by two.
struct PowerOfTen {
    uint64_t g1;
    uint64_t g0;
};

PowerOfTen ScaledPowerOfTen(int e) {
    const PowerOfFive& power = PowerOfFiveAt(e);
    const UInt128 g = ((UInt128{power.high} << 64 | power.low) >> 2) + 1;
    return {static_cast<uint64_t>(g >> 63), static_cast<uint64_t>(g) & kLow63};
}

// cp·g·2^−127, rounded to odd: its integer part with the lowest bit set when anything was cut.
uint64_t RoundToOdd(const PowerOfTen& g, uint64_t cp) {
    const uint64_t x1 = MultiplyHigh(g.g0, cp);
    const uint64_t y0 = g.g1 * cp;
    const uint64_t y1 = MultiplyHigh(g.g1, cp);
    const uint64_t z = (y0 >> 1) + x1;
    const uint64_t vbp = y1 + (z >> 63);
    return vbp | (((z & kLow63) + kLow63) >> 63);
}

// In quarters of 2^q: cb = 4c, and R from cbl to cbr; out = 1 when R's ends are outside it.
ShortestDecimal ToDecimal(int q, uint64_t c) {
    const uint64_t out = c & 1;
    const uint64_t cb = c << 2;
    const uint64_t cbr = cb + 2;
    uint64_t cbl = cb - 2;
    int k = FloorLog10Pow2(q);
    if (c == kHiddenBit && q != kLeastExponent) {
        // The binade's bottom: the double below is half as far.
        cbl = cb - 1;
        k = FloorLog10ThreeQuartersPow2(q);
    }
    const int h = q + FloorLog2Pow10(-k) + 2;
    const PowerOfTen g = ScaledPowerOfTen(-k);
    const uint64_t vb = RoundToOdd(g, cb << h);
    const uint64_t vbl = RoundToOdd(g, cbl << h);
    const uint64_t vbr = RoundToOdd(g, cbr << h);
    // s: v in units of 10^k, at least 16 digits for a normal double.
    const uint64_t s = vb >> 2;
    // floor(s / 10)·10 for s below 10^17.
    const uint64_t sp10 = 10 * MultiplyHigh(s, 115'292'150'460'684'698ull << 4);
    const uint64_t tp10 = sp10 + 10;
    const bool upin = vbl + out <= sp10 << 2;
    const bool wpin = (tp10 << 2) + out <= vbr;
    if (upin != wpin) return {upin ? sp10 : tp10, k};
    const uint64_t t = s + 1;
    const bool uin = vbl + out <= s << 2;
    const bool win = (t << 2) + out <= vbr;
    if (uin != win) return {uin ? s : t, k};
    // Both: the nearer to v, the even one of a tie.
    const auto cmp = static_cast<int64_t>(vb - ((s + t) << 1));
    return {cmp < 0 || (cmp == 0 && (s & 1) == 0) ? s : t, k};
}

// Trailing zeros out, the largest steps first: results such as 0.1 come with fifteen, and at
// most seventeen digits have sixteen.
ShortestDecimal WithoutTrailingZeros(ShortestDecimal decimal) {
    if (decimal.significand % 10'000'000'000'000'000 == 0) {
        decimal.significand /= 10'000'000'000'000'000;
        decimal.exponent += 16;
    }
    if (decimal.significand % 100'000'000 == 0) {
        decimal.significand /= 100'000'000;
        decimal.exponent += 8;
    }
    if (decimal.significand % 10'000 == 0) {
        decimal.significand /= 10'000;
        decimal.exponent += 4;
    }
    if (decimal.significand % 100 == 0) {
        decimal.significand /= 100;
        decimal.exponent += 2;
    }
    if (decimal.significand % 10 == 0) {
        decimal.significand /= 10;
        decimal.exponent += 1;
    }
    return decimal;
}

}  // namespace

ShortestDecimal ShortestNormalDouble(uint64_t bits) {
    const int field = static_cast<int>((bits >> kFractionBits) & 0x7FF);
    const uint64_t c = kHiddenBit | (bits & (kHiddenBit - 1));
    const int q = field - 1075;
    // Integers below 2^53 are their own shortest decimal.
    if (q < 0 && q > -53 && (c & ((uint64_t{1} << -q) - 1)) == 0) return WithoutTrailingZeros({c >> -q, 0});
    return WithoutTrailingZeros(ToDecimal(q, c));
}

}  // namespace bexaro::core
