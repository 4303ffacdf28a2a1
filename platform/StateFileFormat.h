#pragma once
// The text of a store file: a JSON object that names its format and version
// and holds each owner's values in a section of its own, {"format":
// "<program>-state", "version": 2, "sections": {"Programmer": {...}}}, with
// whatever belongs to no owner under "values", indented so that a person can
// read it. Version 1 kept every value under "values", its key led by the
// owner's name ("Programmer.WordSize"); such a text reads as the same sections.
// Reading never throws: it gives the values, or the reason the text is of no
// use. Files and their names are StoreFile's business.

#include "platform/PropertyValue.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace bexaro::platform {

// Far above a full history (about 100 KiB), and small enough that a runaway
// file cannot take the program's memory at start.
inline constexpr std::size_t kMaxStoreFileSize = 4 * 1024 * 1024;
inline constexpr std::int64_t kStoreFileVersion = 2;

// Each owner's values, by the owner's name.
using SectionMap = std::map<String, PropertyMap, std::less<>>;

// What a store file holds.
struct StoreContent {
    PropertyMap values;
    SectionMap sections;

    bool empty() const { return values.empty() && sections.empty(); }
    bool operator==(const StoreContent&) const = default;
};

struct StoreFileContent {
    PropertyMap values;
    SectionMap sections;
    // Empty when the text is good, else why it is not: "not valid JSON at byte 12".
    std::string damage;
    // The version of a text that a later program wrote, which this one cannot
    // read and must not write over; 0 for a text of a version it knows.
    std::uint64_t laterVersion = 0;
    // Whether the text is of an earlier version, to be written again in this one.
    bool earlierVersion = false;
};

// The values of a good text. A value of a kind the store does not have (a
// fraction, null, a list holding more than texts or records, a record inside a
// record) is left out alone; a text that is not JSON, not an object, of another
// format or an unknown version, or larger than kMaxStoreFileSize is damaged as
// a whole.
StoreFileContent ReadStoreFile(std::string_view text, std::string_view formatName);

std::string WriteStoreFile(const StoreContent& content, std::string_view formatName);
inline std::string WriteStoreFile(const PropertyMap& values, std::string_view formatName) {
    return WriteStoreFile(StoreContent{values, {}}, formatName);
}

}  // namespace bexaro::platform
