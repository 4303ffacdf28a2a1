// The programmer page's machine word: its size, how its bits are read (signed or unsigned) and
// the base it is shown in, with the constexpr bit arithmetic every other word file builds on.
// A word's value is always kept as a uint64_t pattern with the bits above the word size clear.
#pragma once

#include "core/NumberBase.h"

#include <cstdint>
#include <optional>

namespace bexaro::core {

// Any number of bits from 1 to 64 is a word size; the sizes with keys of their own have names.
// Make other sizes with WordSizeOfBits, which refuses what no word can be.
enum class WordSize : uint8_t { Bits8 = 8, Bits16 = 16, Bits32 = 32, Bits64 = 64 };
enum class Signedness : uint8_t { Signed, Unsigned };
using Radix = NumberBase;

inline constexpr unsigned kMinWordBits = 1;
inline constexpr unsigned kMaxWordBits = 64;

constexpr unsigned Bits(WordSize size) noexcept { return static_cast<unsigned>(size); }

constexpr std::optional<WordSize> WordSizeOfBits(unsigned bits) noexcept {
    if (bits < kMinWordBits || bits > kMaxWordBits) return std::nullopt;
    return static_cast<WordSize>(bits);
}

// Whether the word is made of whole bytes, which swapping its bytes needs.
constexpr bool HasWholeBytes(WordSize size) noexcept { return Bits(size) % 8 == 0; }

// The low W bits set. Shifting right by 64 - W keeps every shift count below 64, so W = 64 works.
constexpr uint64_t WordMask(WordSize size) noexcept { return ~uint64_t{0} >> (64 - Bits(size)); }

// The top bit of the word alone: the pattern of the most negative signed value.
constexpr uint64_t SignMask(WordSize size) noexcept { return uint64_t{1} << (Bits(size) - 1); }

constexpr bool SignBit(uint64_t pattern, WordSize size) noexcept { return ((pattern >> (Bits(size) - 1)) & 1u) != 0; }

// The pattern's low W bits copied to all 64, the sign bit repeated above them.
constexpr uint64_t SignExtend(uint64_t pattern, WordSize size) noexcept {
    const uint64_t mask = WordMask(size);
    return SignBit(pattern, size) ? (pattern | ~mask) : (pattern & mask);
}

// Changing the word size: narrowing keeps the low bits; widening keeps the value, sign-extended
// when signedness is Signed and zero-extended when Unsigned.
constexpr uint64_t Resize(uint64_t pattern, WordSize from, WordSize to, Signedness signedness) noexcept {
    const uint64_t wide = signedness == Signedness::Signed ? SignExtend(pattern, from) : pattern & WordMask(from);
    return wide & WordMask(to);
}

// Whether changing the word size changes the number the pattern stands for, not only its bits:
// narrowing 0x1FF to 8 bits does, narrowing a signed -1 does not, widening never does.
constexpr bool ResizeChangesValue(uint64_t pattern, WordSize from, WordSize to, Signedness signedness) noexcept {
    return Resize(Resize(pattern, from, to, signedness), to, from, signedness) != (pattern & WordMask(from));
}

// The pattern read as a two's-complement number of W bits. The conversion of a uint64_t above
// INT64_MAX to int64_t is modular in C++20, which is exactly two's complement.
constexpr int64_t AsSigned(uint64_t pattern, WordSize size) noexcept {
    return static_cast<int64_t>(SignExtend(pattern, size));
}

// The most negative and the largest signed values, as W-bit patterns.
constexpr uint64_t SignedMinPattern(WordSize size) noexcept { return SignMask(size); }
constexpr uint64_t SignedMaxPattern(WordSize size) noexcept { return WordMask(size) >> 1; }

}  // namespace bexaro::core
