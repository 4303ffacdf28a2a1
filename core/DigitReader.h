// The one place where characters become digits and digits become numbers: the value of a digit of
// a base up to 16, and a number built digit by digit up to a limit without ever wrapping. Every
// reader of numbers in core builds on it; signs, prefixes, separators and the words of a refusal
// are each reader's own business.
#pragma once

#include <cstdint>
#include <optional>

namespace bexaro::core {

namespace detail {

// A digit's value, or 16 for a character that is no digit. The readers' loops get a plain
// number to compare with their base: GCC passes a copied std::optional through memory, which
// made a decimal reader eight times slower. A base of 10 or less never looks at letters, so a
// decimal loop is a subtraction and a comparison.
constexpr unsigned DigitOrSixteen(char32_t c, unsigned base) noexcept {
    const auto decimal = static_cast<unsigned>(c - U'0');  // Wraps to a huge value below '0'.
    if (decimal < 10) return decimal;
    if (base <= 10) return 16;
    // Setting bit 5 folds A-F onto a-f and sends no other character into a-f.
    const auto letter = static_cast<unsigned>((c | 0x20) - U'a');
    return letter < 6 ? letter + 10 : 16;
}

}  // namespace detail

// The value of 0-9, A-F or a-f; std::nullopt for any other character.
constexpr std::optional<unsigned> DigitValue(char32_t c) noexcept {
    const unsigned digit = detail::DigitOrSixteen(c, 16);
    if (digit < 16) return digit;
    return std::nullopt;
}

// The value of c as a digit of base (2 to 16), or std::nullopt when the base has no such digit.
constexpr std::optional<unsigned> DigitValue(char32_t c, unsigned base) noexcept {
    const unsigned digit = detail::DigitOrSixteen(c, base);
    if (digit < base) return digit;
    return std::nullopt;
}

// value × base + digit, or std::nullopt when that would pass limit. Comparing value with
// (limit - digit) / base first means nothing can wrap, for any limit, base and digit.
constexpr std::optional<uint64_t> AppendDigitWithin(uint64_t value, unsigned digit, unsigned base,
                                                    uint64_t limit) noexcept {
    if (digit > limit || value > (limit - digit) / base) return std::nullopt;
    return value * base + digit;
}

// A number read one digit at a time. Past the limit it stops growing and only remembers that it
// went too far, so that a reader can still check every character after it, in linear time.
// The limit is divided by the base once, not at every digit.
class DigitAccumulator {
public:
    constexpr DigitAccumulator(unsigned base, uint64_t limit) noexcept
        : quotient_(limit / base), remainder_(static_cast<unsigned>(limit % base)), base_(base) {}

    // Going on from the value of digits already read.
    constexpr DigitAccumulator(unsigned base, uint64_t limit, uint64_t value) noexcept
        : value_(value <= limit ? value : 0), quotient_(limit / base), remainder_(static_cast<unsigned>(limit % base)),
          base_(base), tooBig_(value > limit) {}

    // digit must be below the base. value × base + digit stays within limit exactly when value
    // is below limit / base, or equal to it with digit at most limit % base.
    constexpr void Append(unsigned digit) noexcept {
        if (tooBig_) return;
        if (value_ < quotient_ || (value_ == quotient_ && digit <= remainder_)) {
            value_ = value_ * base_ + digit;
        } else {
            tooBig_ = true;
        }
    }

    constexpr uint64_t Value() const noexcept { return value_; }
    constexpr bool TooBig() const noexcept { return tooBig_; }

private:
    uint64_t value_ = 0;
    uint64_t quotient_;
    unsigned remainder_;
    unsigned base_;
    bool tooBig_ = false;
};

}  // namespace bexaro::core
