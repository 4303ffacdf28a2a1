// The table, from exact multi-word integers: 5^q for q ≥ 0 by repeated multiplication, and
// floor(2^1024 / 5^n) for the negative powers by repeated division, which stays exact because
// floor(floor(x / a) / b) = floor(x / (a·b)). Either is then cut to its top 128 bits.
#include "core/FloatPowersOfFive.h"

#include <array>
#include <bit>
#include <cstddef>

namespace bexaro::core {
namespace {

// 32-bit limbs, least significant first: 1024 bits and one more for 2^1024 itself.
constexpr std::size_t kLimbs = 33;
using Limbs = std::array<uint32_t, kLimbs>;

constexpr int BitLength(const Limbs& number) {
    for (std::size_t i = kLimbs; i-- > 0;) {
        if (number[i] != 0) return static_cast<int>(32 * i + std::bit_width(number[i]));
    }
    return 0;
}

// The 32 bits of the number from bit index up, zeros below bit 0.
constexpr uint64_t BitsFrom(const Limbs& number, int index) {
    const auto limb = [&](int i) -> uint64_t {
        return i >= 0 && i < static_cast<int>(kLimbs) ? number[static_cast<std::size_t>(i)] : 0;
    };
    const int whole = index >= 0 ? index / 32 : -((-index + 31) / 32);
    const int shift = index - 32 * whole;
    return ((limb(whole) | limb(whole + 1) << 32) >> shift) & 0xFFFF'FFFF;
}

// The number's top 128 bits, padded with zeros below a shorter number, and the exponent of the
// last of them.
constexpr PowerOfFive Top(const Limbs& number, int scale) {
    const int last = BitLength(number) - 128;
    return {BitsFrom(number, last + 96) << 32 | BitsFrom(number, last + 64),
            BitsFrom(number, last + 32) << 32 | BitsFrom(number, last), last + scale};
}

constexpr std::size_t kCount = kGreatestPowerOfFive - kLeastPowerOfFive + 1;

constexpr std::array<PowerOfFive, kCount> kPowers = [] {
    std::array<PowerOfFive, kCount> powers{};
    Limbs number{};
    number[0] = 1;
    for (int q = 0; q <= kGreatestPowerOfFive; ++q) {
        powers[static_cast<std::size_t>(q - kLeastPowerOfFive)] = Top(number, 0);
        uint64_t carry = 0;
        for (uint32_t& limb : number) {
            const uint64_t product = uint64_t{limb} * 5 + carry;
            limb = static_cast<uint32_t>(product);
            carry = product >> 32;
        }
    }
    Limbs quotient{};
    quotient[kLimbs - 1] = 1;  // 2^1024
    for (int n = 1; n <= -kLeastPowerOfFive; ++n) {
        uint64_t remainder = 0;
        for (std::size_t i = kLimbs; i-- > 0;) {
            const uint64_t dividend = remainder << 32 | quotient[i];
            quotient[i] = static_cast<uint32_t>(dividend / 5);
            remainder = dividend % 5;
        }
        powers[static_cast<std::size_t>(-n - kLeastPowerOfFive)] = Top(quotient, -1024);
    }
    return powers;
}();

}  // namespace

const PowerOfFive& PowerOfFiveAt(int q) { return kPowers[static_cast<std::size_t>(q - kLeastPowerOfFive)]; }

}  // namespace bexaro::core
