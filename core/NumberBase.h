// The number bases a value can be shown and typed in.
#pragma once

#include <cstdint>

namespace bexaro::core {

enum class NumberBase : int32_t { Decimal = 0, Hexadecimal = 1, Binary = 2 };

}  // namespace bexaro::core
