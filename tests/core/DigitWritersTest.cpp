// The shared digit writers, at compile time where they can be: the length each
// writer works out must be exactly the digits it fills, at every width's edges.

#include "core/DigitWriters.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace bexaro::core::digits {
namespace {

// A writer's text held by value, so that it can be compared at compile time.
struct Written {
    std::array<char16_t, 64> buffer{};
    std::size_t length = 0;
    constexpr bool operator==(std::u16string_view expected) const { return Text() == expected; }
    constexpr std::u16string_view Text() const { return {buffer.data(), length}; }
};

template <typename Unsigned>
constexpr Written Decimal(Unsigned value) {
    Written written;
    written.length = static_cast<std::size_t>(WriteDecimal(value, written.buffer.data()) - written.buffer.data());
    return written;
}

constexpr Written UnbranchedDecimal(uint32_t value) {
    Written written;
    written.length =
        static_cast<std::size_t>(WriteDecimalUnbranched(value, written.buffer.data()) - written.buffer.data());
    return written;
}

template <typename Unsigned>
constexpr Written PowerOfTwo(Unsigned value, unsigned bitsPerDigit) {
    Written written;
    written.length = static_cast<std::size_t>(WritePowerOfTwo(value, bitsPerDigit, kUpper, written.buffer.data()) -
                                              written.buffer.data());
    return written;
}

static_assert(Decimal(0u) == u"0");
static_assert(Decimal(9u) == u"9");
static_assert(Decimal(10u) == u"10");
static_assert(Decimal(99u) == u"99");
static_assert(Decimal(100u) == u"100");
static_assert(Decimal(10000u) == u"10000");
static_assert(Decimal(std::numeric_limits<uint32_t>::max()) == u"4294967295");
static_assert(Decimal(std::numeric_limits<uint64_t>::max()) == u"18446744073709551615");

static_assert(UnbranchedDecimal(0) == u"0");
static_assert(UnbranchedDecimal(7) == u"7");
static_assert(UnbranchedDecimal(10) == u"10");
static_assert(UnbranchedDecimal(std::numeric_limits<uint32_t>::max()) == u"4294967295");

static_assert(PowerOfTwo(0u, 4) == u"0");
static_assert(PowerOfTwo(0xFFu, 4) == u"FF");
static_assert(PowerOfTwo(0x100u, 4) == u"100");
static_assert(PowerOfTwo(8u, 3) == u"10");
static_assert(PowerOfTwo(5u, 1) == u"101");
static_assert(PowerOfTwo(std::numeric_limits<uint64_t>::max(), 3) == u"1777777777777777777777");
static_assert(PowerOfTwo(std::numeric_limits<uint64_t>::max(), 4) == u"FFFFFFFFFFFFFFFF");

// Every power of ten and its neighbours, against the standard library's own text.
TEST(DigitWriters, DecimalLengthMatchesEveryPowerOfTen) {
    for (uint64_t power = 1; power <= 10'000'000'000'000'000'000u; power *= 10) {
        for (const uint64_t value : {power - 1, power, power + 1}) {
            const std::string expected = std::to_string(value);
            EXPECT_EQ(Decimal(value).Text(), std::u16string(expected.begin(), expected.end())) << value;
        }
        if (power > std::numeric_limits<uint64_t>::max() / 10) break;
    }
}

// The unbranched writer finds the length from the bit width: every power of ten and every power
// of two, and their neighbours, are where an estimate from one would be off by one.
TEST(DigitWriters, UnbranchedDecimalMatchesTheLoopAtEveryEdge) {
    std::vector<uint32_t> values;
    for (uint64_t power = 1; power <= std::numeric_limits<uint32_t>::max(); power *= 10) {
        values.insert(values.end(), {static_cast<uint32_t>(power - 1), static_cast<uint32_t>(power),
                                     static_cast<uint32_t>(power + 1)});
    }
    for (unsigned bits = 0; bits < 32; ++bits) {
        const uint32_t power = uint32_t{1} << bits;
        values.insert(values.end(), {power - 1, power, power + 1});
    }
    values.push_back(std::numeric_limits<uint32_t>::max());
    for (const uint32_t value : values) {
        EXPECT_EQ(UnbranchedDecimal(value).Text(), Decimal(value).Text()) << value;
        std::array<char, kUnbranchedDecimalRoom> bytes{};
        char* end = WriteDecimalUnbranched(value, bytes.data());
        EXPECT_EQ(std::string(bytes.data(), end), std::to_string(value));
    }
}

}  // namespace
}  // namespace bexaro::core::digits
