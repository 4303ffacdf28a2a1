// Non-negative integers of any size, for the float engine's exact decimal work: reading long
// decimals, and the exact and shortest digits of a value. GMP's integers are behind them, except
// where GMP cannot be linked (the WebAssembly build), where Boost.Multiprecision's cpp_int is.
// As GMP's, each operation writes its result into the integer it is called on, which may also be
// an operand, so that a loop reuses the integers it has.
#pragma once

#ifdef BEXARO_BIG_INTEGER_CPP_INT
#include <boost/multiprecision/cpp_int.hpp>
#else
#include <gmp.h>
#endif

#include <cstdint>
#include <cstring>
#include <string>

namespace bexaro::core {

#ifdef BEXARO_BIG_INTEGER_CPP_INT

class BigInteger {
public:
    BigInteger() = default;
    BigInteger(const BigInteger&) = delete;
    BigInteger& operator=(const BigInteger&) = delete;

    void Assign(uint64_t value) { value_ = value; }
    void Assign(const BigInteger& other) { value_ = other.value_; }
    // NUL-terminated decimal digits.
    void AssignDecimal(const char* digits) { value_.assign(digits); }
    void AssignPower(uint64_t base, uint64_t exponent) {
        value_ = boost::multiprecision::pow(Integer(base), static_cast<unsigned>(exponent));
    }

    void Add(const BigInteger& a, uint64_t b) { value_ = a.value_ + b; }
    // b is at most a.
    void Subtract(const BigInteger& a, uint64_t b) { value_ = a.value_ - b; }
    void Multiply(const BigInteger& a, const BigInteger& b) { value_ = a.value_ * b.value_; }
    void ShiftLeft(const BigInteger& a, uint64_t bits) { value_ = a.value_ << static_cast<unsigned>(bits); }
    void ShiftRight(const BigInteger& a, uint64_t bits) { value_ = a.value_ >> static_cast<unsigned>(bits); }
    // The quotient rounded toward zero and what remains; the dividend may be the quotient.
    static void Divide(BigInteger& quotient, BigInteger& remainder, const BigInteger& dividend,
                       const BigInteger& divisor) {
        boost::multiprecision::divide_qr(dividend.value_, divisor.value_, quotient.value_, remainder.value_);
    }
    void Swap(BigInteger& other) { value_.swap(other.value_); }

    bool IsZero() const { return value_.is_zero(); }
    bool IsOdd() const { return boost::multiprecision::bit_test(value_, 0); }
    // Below zero, zero or above zero as this integer is below, equal to or above the other.
    int Compare(const BigInteger& other) const { return value_.compare(other.value_); }
    // The count of bits up to the highest set one: 0 for zero.
    uint64_t BitLength() const { return value_.is_zero() ? 0 : boost::multiprecision::msb(value_) + 1; }
    // Of an integer that is not zero.
    uint64_t LowestSetBit() const { return boost::multiprecision::lsb(value_); }
    uint64_t Low64() const { return static_cast<uint64_t>(value_ & UINT64_MAX); }
    std::string Decimal() const { return value_.str(); }

private:
    using Integer = boost::multiprecision::cpp_int;
    Integer value_;
};

#else

class BigInteger {
public:
    BigInteger() { mpz_init(value_); }
    BigInteger(const BigInteger&) = delete;
    BigInteger& operator=(const BigInteger&) = delete;
    ~BigInteger() { mpz_clear(value_); }

    void Assign(uint64_t value) { mpz_set_ui(value_, value); }
    void Assign(const BigInteger& other) { mpz_set(value_, other.value_); }
    // NUL-terminated decimal digits.
    void AssignDecimal(const char* digits) { mpz_set_str(value_, digits, 10); }
    void AssignPower(uint64_t base, uint64_t exponent) { mpz_ui_pow_ui(value_, base, exponent); }

    void Add(const BigInteger& a, uint64_t b) { mpz_add_ui(value_, a.value_, b); }
    // b is at most a.
    void Subtract(const BigInteger& a, uint64_t b) { mpz_sub_ui(value_, a.value_, b); }
    void Multiply(const BigInteger& a, const BigInteger& b) { mpz_mul(value_, a.value_, b.value_); }
    void ShiftLeft(const BigInteger& a, uint64_t bits) { mpz_mul_2exp(value_, a.value_, bits); }
    void ShiftRight(const BigInteger& a, uint64_t bits) { mpz_tdiv_q_2exp(value_, a.value_, bits); }
    // The quotient rounded toward zero and what remains; the dividend may be the quotient.
    static void Divide(BigInteger& quotient, BigInteger& remainder, const BigInteger& dividend,
                       const BigInteger& divisor) {
        mpz_tdiv_qr(quotient.value_, remainder.value_, dividend.value_, divisor.value_);
    }
    void Swap(BigInteger& other) { mpz_swap(value_, other.value_); }

    bool IsZero() const { return mpz_sgn(value_) == 0; }
    bool IsOdd() const { return mpz_odd_p(value_) != 0; }
    // Below zero, zero or above zero as this integer is below, equal to or above the other.
    int Compare(const BigInteger& other) const { return mpz_cmp(value_, other.value_); }
    // The count of bits up to the highest set one: 0 for zero (where GMP's size in base 2 is 1).
    uint64_t BitLength() const { return IsZero() ? 0 : mpz_sizeinbase(value_, 2); }
    // Of an integer that is not zero.
    uint64_t LowestSetBit() const { return mpz_scan1(value_, 0); }
    uint64_t Low64() const { return mpz_get_ui(value_); }
    std::string Decimal() const {
        // GMP's size in base 10 may be one more than the digits it writes.
        std::string digits(mpz_sizeinbase(value_, 10) + 1, '\0');
        mpz_get_str(digits.data(), 10, value_);
        digits.resize(std::strlen(digits.c_str()));
        return digits;
    }

private:
    mpz_t value_;
};

#endif

}  // namespace bexaro::core
