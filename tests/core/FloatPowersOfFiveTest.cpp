// Every power of the table against GMP: the truncated top 128 bits of 5^q at its exponent.
#include "core/FloatPowersOfFive.h"

#include <gmp.h>
#include <gtest/gtest.h>

namespace bexaro::core {
namespace {

TEST(FloatPowersOfFiveTest, EachIsTheTruncatedPower) {
    mpz_t numerator, denominator, expected, entry;
    mpz_inits(numerator, denominator, expected, entry, nullptr);
    for (int q = kLeastPowerOfFive; q <= kGreatestPowerOfFive; ++q) {
        SCOPED_TRACE(q);
        const PowerOfFive& power = PowerOfFiveAt(q);
        // floor(5^q / 2^exponent) as numerator / denominator.
        mpz_set_ui(numerator, 1);
        mpz_set_ui(denominator, 1);
        mpz_ui_pow_ui(q >= 0 ? numerator : denominator, 5, static_cast<unsigned long>(q >= 0 ? q : -q));
        if (power.exponent < 0) {
            mpz_mul_2exp(numerator, numerator, static_cast<mp_bitcnt_t>(-power.exponent));
        } else {
            mpz_mul_2exp(denominator, denominator, static_cast<mp_bitcnt_t>(power.exponent));
        }
        mpz_fdiv_q(expected, numerator, denominator);
        mpz_set_ui(entry, power.high);
        mpz_mul_2exp(entry, entry, 64);
        mpz_add_ui(entry, entry, power.low);
        EXPECT_EQ(mpz_cmp(entry, expected), 0);
        EXPECT_EQ(power.high >> 63, 1u);
        // Exact where 5^q has at most 128 bits.
        mpz_fdiv_r(expected, numerator, denominator);
        EXPECT_EQ(mpz_sgn(expected) == 0, q >= 0 && q <= 55);
    }
    mpz_clears(numerator, denominator, expected, entry, nullptr);
}

}  // namespace
}  // namespace bexaro::core
