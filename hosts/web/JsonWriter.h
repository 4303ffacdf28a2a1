#pragma once
// Writes the JSON texts the browser's script reads: objects, arrays, texts,
// numbers and truth values, appended to one string as they come, with the
// commas in their places. The page's texts are UTF-16 and go out as UTF-8.
// It checks nothing of the shape: a caller opens and closes what it writes.

#include "platform/String.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace bexaro::hosts::web {

class JsonWriter {
public:
    JsonWriter& BeginObject();
    JsonWriter& EndObject();
    JsonWriter& BeginArray();
    JsonWriter& EndArray();
    // The name of the next member of an object.
    JsonWriter& Key(std::string_view name);

    JsonWriter& Text(std::u16string_view text);
    JsonWriter& Utf8(std::string_view text);
    JsonWriter& Number(int64_t value);
    JsonWriter& Number(double value);
    JsonWriter& Boolean(bool value);
    JsonWriter& Null();

    // A member in one call: Field("row", 2).
    JsonWriter& Field(std::string_view name, std::u16string_view text) { return Key(name).Text(text); }
    JsonWriter& Field(std::string_view name, const char16_t* text) { return Key(name).Text(text); }
    JsonWriter& Field(std::string_view name, int64_t value) { return Key(name).Number(value); }
    JsonWriter& Field(std::string_view name, int value) { return Key(name).Number(static_cast<int64_t>(value)); }
    JsonWriter& Field(std::string_view name, bool value) { return Key(name).Boolean(value); }

    const std::string& Json() const { return json_; }
    std::string Take() { return std::move(json_); }

private:
    // A comma before every value but the first of its object or array.
    void Separate();
    void Escaped(std::string_view utf8);

    std::string json_;
    bool first_ = true;
    bool afterKey_ = false;
};

}  // namespace bexaro::hosts::web
