// The four calculator operations on 32-bit values, wrapping the way the hardware does.
#pragma once

#include <cassert>
#include <cstdint>

namespace bexaro::core {

// Each operation runs in uint32_t, where overflow is defined, and reads the bits back as int32_t.
constexpr int32_t WrappingAdd(int32_t left, int32_t right) noexcept {
    return static_cast<int32_t>(static_cast<uint32_t>(left) + static_cast<uint32_t>(right));
}

constexpr int32_t WrappingSubtract(int32_t left, int32_t right) noexcept {
    return static_cast<int32_t>(static_cast<uint32_t>(left) - static_cast<uint32_t>(right));
}

constexpr int32_t WrappingMultiply(int32_t left, int32_t right) noexcept {
    return static_cast<int32_t>(static_cast<uint32_t>(left) * static_cast<uint32_t>(right));
}

// Rounds toward zero. The caller must rule out a zero divisor.
constexpr int32_t TruncatingDivide(int32_t dividend, int32_t divisor) noexcept {
    assert(divisor != 0);
    // INT32_MIN / -1 would trap; dividing by -1 is negation, which wraps INT32_MIN to itself.
    if (divisor == -1) {
        return static_cast<int32_t>(0u - static_cast<uint32_t>(dividend));
    }
    return dividend / divisor;
}

}  // namespace bexaro::core
