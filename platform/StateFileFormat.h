#pragma once
// The text of a store file: a JSON object that names its format and version
// and holds the values, {"format": "<program>-state", "version": 1, "values":
// {...}}, indented so that a person can read it. Reading never throws: it gives
// the values, or the reason the text is of no use. Files and their names are
// StoreFile's business.

#include "platform/PropertyValue.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace bexaro::platform {

// Far above a full history (about 100 KiB), and small enough that a runaway
// file cannot take the program's memory at start.
inline constexpr std::size_t kMaxStoreFileSize = 4 * 1024 * 1024;
inline constexpr std::int64_t kStoreFileVersion = 1;

struct StoreFileContent {
    PropertyMap values;
    // Empty when the text is good, else why it is not: "not valid JSON at byte 12".
    std::string damage;
};

// The values of a good text. A value of a kind the store does not have (a
// fraction, null, an object, a list holding more than texts) is left out alone;
// a text that is not JSON, not an object, of another format or version, or
// larger than kMaxStoreFileSize is damaged as a whole.
StoreFileContent ReadStoreFile(std::string_view text, std::string_view formatName);

std::string WriteStoreFile(const PropertyMap& values, std::string_view formatName);

}  // namespace bexaro::platform
