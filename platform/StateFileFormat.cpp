#include "platform/StateFileFormat.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace bexaro::platform {
namespace {

using Json = nlohmann::json;

// Most of a state is ASCII (digits, operators, names), which widens as it is,
// a good part faster than the general conversion that the rest takes.
String Widen(std::string_view text) {
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) return FromUtf8(text);
    }
    return String(text.begin(), text.end());
}

// Reads the text as it is parsed, into the values and what the envelope says,
// building no document: a state with a full history loads in well under a
// millisecond so. Depth counts the containers open around an event: 1 in the
// envelope, 2 in "values", 3 in a list that is a value. A container that can
// hold nothing of use is skipped whole. A key given twice counts the last time,
// as JSON readers commonly have it.
class StoreReader {
public:
    bool null() { return Scalar(std::nullopt); }
    bool boolean(bool value) { return Scalar(value); }
    bool number_integer(Json::number_integer_t value) { return Scalar(value); }
    bool number_unsigned(Json::number_unsigned_t value) { return Scalar(Canonical(value)); }
    bool number_float(Json::number_float_t, const std::string&) { return Scalar(std::nullopt); }
    bool binary(Json::binary_t&) { return Scalar(std::nullopt); }
    bool string(std::string& text) {
        if (skipFrom_ == 0 && depth_ == 1 && envelopeKey_ == "format") {
            format_ = std::move(text);
            return true;
        }
        return Scalar(Widen(text));
    }
    bool key(std::string& key) {
        if (skipFrom_ != 0) return true;
        if (depth_ == 1) envelopeKey_ = std::move(key);
        if (depth_ == 2) key_ = Widen(key);
        return true;
    }
    bool start_object(std::size_t) { return Open(true); }
    bool start_array(std::size_t) { return Open(false); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t byte, const std::string&, const nlohmann::detail::exception&) {
        // The parser counts the end of the text as one more byte read.
        damage_ = byte > size_ ? "JSON cut short" : "not valid JSON at byte " + std::to_string(byte);
        return false;
    }

    explicit StoreReader(std::size_t size) : size_(size) {}

    StoreFileContent Content(std::string_view formatName) && {
        if (!damage_.empty()) return Damaged(std::move(damage_));
        if (format_ != formatName) return Damaged("not a " + std::string(formatName) + " file");
        if (!version_) return Damaged("no version number");
        if (*version_ != std::to_string(kStoreFileVersion)) return Damaged("unknown version " + *version_);
        if (!valuesAreAnObject_) return Damaged("\"values\" is not an object");
        return {std::move(values_), {}};
    }

private:
    static StoreFileContent Damaged(std::string reason) { return {{}, std::move(reason)}; }

    bool Scalar(std::optional<PropertyValue> value) {
        if (skipFrom_ != 0) return true;
        switch (depth_) {
        case 0: return NotAnObject();
        case 1: Envelope(value ? &*value : nullptr); return true;
        case 2: Keep(std::move(value)); return true;
        default:
            if (auto* text = value ? std::get_if<String>(&*value) : nullptr) {
                list_.push_back(std::move(*text));
            } else {
                listIsGood_ = false;
            }
            return true;
        }
    }

    // What the envelope says under its key, from a value that is not the
    // values object (null for a container).
    void Envelope(const PropertyValue* value) {
        if (envelopeKey_ == "format") {
            format_.reset();
        } else if (envelopeKey_ == "version") {
            version_.reset();
            if (const auto* number = value ? std::get_if<std::int64_t>(value) : nullptr) {
                version_ = std::to_string(*number);
            } else if (const auto* large = value ? std::get_if<std::uint64_t>(value) : nullptr) {
                version_ = std::to_string(*large);
            }
        } else if (envelopeKey_ == "values") {
            valuesAreAnObject_ = false;
        }
    }

    void Keep(std::optional<PropertyValue> value) {
        if (value) {
            values_.insert_or_assign(key_, std::move(*value));
        } else {
            values_.erase(key_);
        }
    }

    bool Open(bool isObject) {
        ++depth_;
        if (skipFrom_ != 0) return true;
        switch (depth_) {
        case 1:
            if (!isObject) return NotAnObject();
            return true;
        case 2:
            if (isObject && envelopeKey_ == "values") {
                values_.clear();
                valuesAreAnObject_ = true;
                return true;
            }
            Envelope(nullptr);
            break;
        case 3:
            if (!isObject) {
                list_.clear();
                listIsGood_ = true;
                return true;
            }
            Keep(std::nullopt);
            break;
        default: listIsGood_ = false; break;
        }
        skipFrom_ = depth_;
        return true;
    }

    bool Close() {
        if (skipFrom_ == depth_) {
            skipFrom_ = 0;
        } else if (skipFrom_ == 0 && depth_ == 3) {
            Keep(listIsGood_ ? std::optional<PropertyValue>(std::move(list_)) : std::nullopt);
            list_ = {};
        }
        --depth_;
        return true;
    }

    bool NotAnObject() {
        damage_ = "not a JSON object";
        return false;
    }

    std::size_t size_;
    std::size_t depth_ = 0;
    // The depth of the container being skipped, 0 when none is.
    std::size_t skipFrom_ = 0;
    std::string envelopeKey_;
    String key_;
    StringList list_;
    bool listIsGood_ = true;
    std::optional<std::string> format_;
    std::optional<std::string> version_;
    bool valuesAreAnObject_ = true;
    PropertyMap values_;
    std::string damage_;
};

// Ordered, so that the format and the version open the file for whoever reads it.
using OrderedJson = nlohmann::ordered_json;

OrderedJson ToJson(const PropertyValue& value) {
    return std::visit(
        [](const auto& held) -> OrderedJson {
            using Held = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<Held, String>) {
                return ToUtf8(held);
            } else if constexpr (std::is_same_v<Held, StringList>) {
                OrderedJson list = OrderedJson::array();
                for (const String& item : held) list.push_back(ToUtf8(item));
                return list;
            } else {
                return held;
            }
        },
        value);
}

}  // namespace

StoreFileContent ReadStoreFile(std::string_view text, std::string_view formatName) {
    if (text.empty()) return {{}, "empty file"};
    if (text.size() > kMaxStoreFileSize) return {{}, "larger than 4 MiB"};
    StoreReader reader(text.size());
    try {
        Json::sax_parse(text.begin(), text.end(), &reader);
    } catch (const std::exception& error) {
        // The parser reports through the reader; should anything else come,
        // the file is still only a file, and the program must start.
        return {{}, std::string("unreadable: ") + error.what()};
    }
    return std::move(reader).Content(formatName);
}

std::string WriteStoreFile(const PropertyMap& values, std::string_view formatName) {
    OrderedJson document;
    document["format"] = formatName;
    document["version"] = kStoreFileVersion;
    OrderedJson& out = document["values"] = OrderedJson::object();
    for (const auto& [key, value] : values) out[ToUtf8(key)] = ToJson(value);
    // Text made by ToUtf8 is valid UTF-8; replacing keeps a write from ever throwing over it.
    return document.dump(2, ' ', false, OrderedJson::error_handler_t::replace) + "\n";
}

}  // namespace bexaro::platform
