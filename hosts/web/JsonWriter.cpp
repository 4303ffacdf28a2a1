/*
 * Builds JSON text in one string, with two flags in place of a stack of open containers. Every
 * value and key passes through Separate, which reads the flags to decide on a comma; the methods
 * that open, close or name something set them for whatever comes next.
 */
#include "hosts/web/JsonWriter.h"

#include <cmath>
#include <cstdio>

namespace bexaro::hosts::web {

// For {"a":1,"b":2}: the brace sets first_, so "a" gets no comma; its key sets afterKey_, so 1
// gets none either; "b" finds both flags clear and gets one.
void JsonWriter::Separate() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!first_) json_ += ',';
    first_ = false;
}

JsonWriter& JsonWriter::BeginObject() {
    Separate();
    json_ += '{';
    first_ = true;
    return *this;
}

JsonWriter& JsonWriter::EndObject() {
    json_ += '}';
    // The closed object is itself a value of what encloses it, so whatever follows there needs a
    // comma, even after an empty object.
    first_ = false;
    return *this;
}

JsonWriter& JsonWriter::BeginArray() {
    Separate();
    json_ += '[';
    first_ = true;
    return *this;
}

JsonWriter& JsonWriter::EndArray() {
    json_ += ']';
    first_ = false;
    return *this;
}

JsonWriter& JsonWriter::Key(std::string_view name) {
    Separate();
    json_ += '"';
    Escaped(name);
    json_ += "\":";
    afterKey_ = true;
    return *this;
}

void JsonWriter::Escaped(std::string_view utf8) {
    static constexpr char hex[] = "0123456789abcdef";
    for (const char c : utf8) {
        // Unsigned, since a plain char may be negative for UTF-8 bytes from 0x80 up, which must
        // not pass for control characters below.
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '"': json_ += "\\\""; continue;
        case '\\': json_ += "\\\\"; continue;
        case '\n': json_ += "\\n"; continue;
        case '\r': json_ += "\\r"; continue;
        case '\t': json_ += "\\t"; continue;
        default: break;
        }
        if (byte < 0x20) {
            json_ += "\\u00";
            json_ += hex[byte >> 4];
            json_ += hex[byte & 0xF];
        } else {
            json_ += c;
        }
    }
}

JsonWriter& JsonWriter::Text(std::u16string_view text) { return Utf8(platform::ToUtf8(text)); }

JsonWriter& JsonWriter::Utf8(std::string_view text) {
    Separate();
    json_ += '"';
    Escaped(text);
    json_ += '"';
    return *this;
}

JsonWriter& JsonWriter::Number(int64_t value) {
    Separate();
    json_ += std::to_string(value);
    return *this;
}

JsonWriter& JsonWriter::Number(double value) {
    Separate();
    // Sizes from the markup: a few digits are all they have. JSON has no infinity.
    if (!std::isfinite(value)) {
        json_ += '0';
        return *this;
    }
    // Six significant digits with sign and exponent fit easily: 1234567.0 gives 1.23457e+06, which
    // JSON accepts.
    char text[32];
    const int length = std::snprintf(text, sizeof text, "%.6g", value);
    json_.append(text, static_cast<std::size_t>(length > 0 ? length : 0));
    return *this;
}

JsonWriter& JsonWriter::Boolean(bool value) {
    Separate();
    json_ += value ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::Null() {
    Separate();
    json_ += "null";
    return *this;
}

}  // namespace bexaro::hosts::web
