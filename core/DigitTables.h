// The digit tables every writer of numbers shares.
#pragma once

#include <array>
#include <cstddef>

namespace bexaro::core::digits {

// "00" to "99", so decimal output needs one division per two digits.
inline constexpr std::array<char16_t, 200> kPairs = [] {
    std::array<char16_t, 200> pairs{};
    for (std::size_t i = 0; i < 100; ++i) {
        pairs[2 * i] = static_cast<char16_t>(u'0' + i / 10);
        pairs[2 * i + 1] = static_cast<char16_t>(u'0' + i % 10);
    }
    return pairs;
}();

inline constexpr std::array<char16_t, 16> kLower = {u'0', u'1', u'2', u'3', u'4', u'5', u'6', u'7',
                                                    u'8', u'9', u'a', u'b', u'c', u'd', u'e', u'f'};
inline constexpr std::array<char16_t, 16> kUpper = {u'0', u'1', u'2', u'3', u'4', u'5', u'6', u'7',
                                                    u'8', u'9', u'A', u'B', u'C', u'D', u'E', u'F'};

}  // namespace bexaro::core::digits
