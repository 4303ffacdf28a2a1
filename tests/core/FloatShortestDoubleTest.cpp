// The shortest decimal of a normal double against libstdc++'s shortest conversion: every binade's
// ends and their neighbours (where the interval is lopsided), integers around 2^53, the doubles
// nearest to powers of ten (where a tie between two shortest candidates is likeliest), and random
// patterns.
#include "core/FloatShortestDouble.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <random>
#include <string>

namespace bexaro::core {
namespace {

// What std::to_chars gives, as significand × 10^exponent without trailing zeros.
ShortestDecimal Expected(uint64_t bits) {
    char buffer[64];
    // The sign is dropped because the result compared here holds only a significand and an
    // exponent.
    const double value = std::fabs(std::bit_cast<double>(bits));
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    uint64_t significand = 0;
    int digitsAfterPoint = 0;
    bool afterPoint = false;
    const char* p = buffer;
    // The scan ends at the 'e', which scientific text has for finite values only, so bits must not
    // be an infinity or a NaN. For 1.25e-03 it leaves 125 with two digits after the point, and the
    // exponent becomes -3 - 2 = -5.
    for (; *p != 'e'; ++p) {
        if (*p == '.') {
            afterPoint = true;
            continue;
        }
        significand = significand * 10 + static_cast<unsigned>(*p - '0');
        digitsAfterPoint += afterPoint ? 1 : 0;
    }
    int exponent = 0;
    // std::from_chars accepts a minus but no plus, so a plus is stepped over.
    std::from_chars(p + (p[1] == '+' ? 2 : 1), written.ptr, exponent);
    exponent -= digitsAfterPoint;
    // Needs a nonzero significand, or the loop would not end; the callers pass normal values only.
    while (significand % 10 == 0) {
        significand /= 10;
        ++exponent;
    }
    return {significand, exponent};
}

void ExpectShortest(uint64_t bits) {
    const ShortestDecimal expected = Expected(bits);
    const ShortestDecimal shortest = ShortestNormalDouble(bits);
    EXPECT_EQ(shortest.significand, expected.significand) << std::hex << bits;
    EXPECT_EQ(shortest.exponent, expected.exponent) << std::hex << bits;
}

TEST(FloatShortestDoubleTest, BinadeEndsAndTheirNeighbours) {
    // Fields 0 and 2047 are left out: they hold zero, subnormals, infinities and NaNs.
    for (uint64_t field = 1; field <= 2046; ++field) {
        for (const uint64_t fraction : {uint64_t{0}, uint64_t{1}, uint64_t{2}, (uint64_t{1} << 52) - 1,
                                        (uint64_t{1} << 52) - 2, uint64_t{1} << 51}) {
            ExpectShortest(field << 52 | fraction);
            ExpectShortest(uint64_t{1} << 63 | field << 52 | fraction);
        }
    }
}

TEST(FloatShortestDoubleTest, IntegersAndPowersOfTen) {
    // Runs through 2^k - 1 and 2^k. After 2^53 - 1 the sum no longer fits in 53 bits and rounds to
    // the power itself, so both calls then see the same value.
    for (double value = 1; value < 0x1p60; value = value * 2 + 1) {
        ExpectShortest(std::bit_cast<uint64_t>(value));
        ExpectShortest(std::bit_cast<uint64_t>(value + 1));
    }
    for (int e = -307; e <= 308; ++e) {
        // 1e-308 would already be subnormal, hence the start at -307.
        const double power = std::stod("1e" + std::to_string(e));
        const uint64_t bits = std::bit_cast<uint64_t>(power);
        for (uint64_t near = bits - 2; near <= bits + 2; ++near) {
            if (std::isnormal(std::bit_cast<double>(near))) ExpectShortest(near);
        }
    }
    EXPECT_EQ(ShortestNormalDouble(std::bit_cast<uint64_t>(0.1)).significand, 1u);
    EXPECT_EQ(ShortestNormalDouble(std::bit_cast<uint64_t>(1e16)).exponent, 16);
}

TEST(FloatShortestDoubleTest, RandomNormals) {
    std::mt19937_64 random(20270105);
    for (int i = 0; i < 2'000'000; ++i) {
        const uint64_t bits = random();
        if (std::isnormal(std::bit_cast<double>(bits))) ExpectShortest(bits);
    }
}

}  // namespace
}  // namespace bexaro::core
