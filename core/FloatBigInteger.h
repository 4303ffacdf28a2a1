// GMP's integers with their lifetime tied to a scope, for the float engine's exact decimal work.
#pragma once

#include <gmp.h>

namespace bexaro::core {

class BigInteger {
public:
    BigInteger() { mpz_init(value_); }
    BigInteger(const BigInteger&) = delete;
    BigInteger& operator=(const BigInteger&) = delete;
    ~BigInteger() { mpz_clear(value_); }

    mpz_ptr get() { return value_; }
    mpz_srcptr get() const { return value_; }

private:
    mpz_t value_;
};

}  // namespace bexaro::core
