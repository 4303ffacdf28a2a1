#pragma once
// A value of the application data store: a switch, a whole number, a text, a
// list of texts, a record (named fields of the first three kinds) or a list of
// records. Settings and saved state are made of these, and a file can hold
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
using FieldValue = std::variant<bool, std::int64_t, std::uint64_t, String>;
// One thing kept whole, such as a history entry: its fields by name. Records
// do not nest, so that a file stays flat enough to read at a glance.
using Record = std::map<String, FieldValue, std::less<>>;
using RecordList = std::vector<Record>;

using PropertyValue = std::variant<bool, std::int64_t, std::uint64_t, String, StringList, Record, RecordList>;

// The values of one container, by key, in key order so that a file written
// twice from the same values is the same file.
using PropertyMap = std::map<String, PropertyValue, std::less<>>;

// The field with its number in the held form described above.
inline FieldValue CanonicalField(FieldValue field) {
    if (const auto* number = std::get_if<std::uint64_t>(&field); number && std::in_range<std::int64_t>(*number)) {
        return static_cast<std::int64_t>(*number);
    }
    return field;
}

inline Record CanonicalRecord(Record record) {
    for (auto& entry : record) entry.second = CanonicalField(std::move(entry.second));
    return record;
}

// The value with its numbers in the held form described above.
inline PropertyValue Canonical(PropertyValue value) {
    if (const auto* number = std::get_if<std::uint64_t>(&value); number && std::in_range<std::int64_t>(*number)) {
        return static_cast<std::int64_t>(*number);
    }
    if (auto* record = std::get_if<Record>(&value)) *record = CanonicalRecord(std::move(*record));
    if (auto* records = std::get_if<RecordList>(&value)) {
        for (Record& record : *records) record = CanonicalRecord(std::move(record));
    }
    return value;
}

template <class T, class Variant>
struct HoldsKind;
template <class T, class... Kinds>
struct HoldsKind<T, std::variant<Kinds...>> : std::bool_constant<(std::is_same_v<T, Kinds> || ...)> {};

// The value as a T (bool, an integer type, String, StringList, Record or
// RecordList), or nothing when it is of another kind or a number that T cannot
// hold. It takes a record's field as well.
template <class T, class Value>
std::optional<T> ValueAs(const Value& value) {
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, String> || std::is_same_v<T, StringList> ||
                  std::is_same_v<T, Record> || std::is_same_v<T, RecordList>) {
        if constexpr (HoldsKind<T, Value>::value) {
            if (const T* held = std::get_if<T>(&value)) return *held;
        }
        return std::nullopt;
    } else {
        static_assert(std::is_integral_v<T>, "a store value is a bool, an integer, a text, a list or a record");
        if (const auto* number = std::get_if<std::int64_t>(&value)) {
            if (std::in_range<T>(*number)) return static_cast<T>(*number);
        } else if (const auto* large = std::get_if<std::uint64_t>(&value)) {
            if (std::in_range<T>(*large)) return static_cast<T>(*large);
        }
        return std::nullopt;
    }
}

// The record's field as a T, or the fallback when it has none of that kind.
template <class T>
T FieldOr(const Record& record, std::u16string_view name, std::type_identity_t<T> fallback) {
    const auto found = record.find(name);
    if (found == record.end()) return fallback;
    std::optional<T> typed = ValueAs<T>(found->second);
    return typed ? std::move(*typed) : std::move(fallback);
}

}  // namespace bexaro::platform
