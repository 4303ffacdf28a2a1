#pragma once
// A value of the application data store: a switch, a whole number, a text or a
// list of texts. Settings and saved state are made of these, and a file can hold
// nothing else; a reader asks for the kind it expects and gets nothing otherwise.

#include "platform/String.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace bexaro::platform {

using StringList = std::vector<String>;

// A whole number is one kind of value, from INT64_MIN to UINT64_MAX: it is held
// as int64_t whenever it fits and as uint64_t only above, because a file (JSON)
// does not tell the two apart and a value must read back as it was written.
using PropertyValue = std::variant<bool, std::int64_t, std::uint64_t, String, StringList>;

// The values of one container, by key, in key order so that a file written
// twice from the same values is the same file.
using PropertyMap = std::map<String, PropertyValue, std::less<>>;

// The value with its number in the held form described above.
inline PropertyValue Canonical(PropertyValue value) {
    if (const auto* number = std::get_if<std::uint64_t>(&value); number && std::in_range<std::int64_t>(*number)) {
        return static_cast<std::int64_t>(*number);
    }
    return value;
}

// The value as a T (bool, an integer type, String or StringList), or nothing
// when it is of another kind or a number that T cannot hold.
template <class T>
std::optional<T> ValueAs(const PropertyValue& value) {
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, String> || std::is_same_v<T, StringList>) {
        if (const T* held = std::get_if<T>(&value)) return *held;
        return std::nullopt;
    } else {
        static_assert(std::is_integral_v<T>, "a store value is a bool, an integer, a String or a StringList");
        if (const auto* number = std::get_if<std::int64_t>(&value)) {
            if (std::in_range<T>(*number)) return static_cast<T>(*number);
        } else if (const auto* large = std::get_if<std::uint64_t>(&value)) {
            if (std::in_range<T>(*large)) return static_cast<T>(*large);
        }
        return std::nullopt;
    }
}

}  // namespace bexaro::platform
