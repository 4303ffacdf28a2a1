#include "platform/StateFileFormat.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace bexaro::platform {
namespace {

using Json = nlohmann::json;

std::optional<PropertyValue> ToValue(const Json& json) {
    switch (json.type()) {
    case Json::value_t::boolean: return json.get<bool>();
    case Json::value_t::number_integer: return json.get<std::int64_t>();
    case Json::value_t::number_unsigned: return Canonical(json.get<std::uint64_t>());
    case Json::value_t::string: return FromUtf8(json.get_ref<const std::string&>());
    case Json::value_t::array: {
        StringList list;
        list.reserve(json.size());
        for (const Json& item : json) {
            if (!item.is_string()) return std::nullopt;
            list.push_back(FromUtf8(item.get_ref<const std::string&>()));
        }
        return list;
    }
    case Json::value_t::null:
    case Json::value_t::object:
    case Json::value_t::number_float:
    case Json::value_t::binary:
    case Json::value_t::discarded: return std::nullopt;
    }
    return std::nullopt;
}

Json ToJson(const PropertyValue& value) {
    return std::visit(
        [](const auto& held) -> Json {
            using Held = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<Held, String>) {
                return ToUtf8(held);
            } else if constexpr (std::is_same_v<Held, StringList>) {
                Json list = Json::array();
                for (const String& item : held) list.push_back(ToUtf8(item));
                return list;
            } else {
                return held;
            }
        },
        value);
}

std::string ParseFailure(const Json::parse_error& error, std::size_t size) {
    // The parser counts the end of the text as one more byte read.
    if (error.byte > size) return "JSON cut short";
    return "not valid JSON at byte " + std::to_string(error.byte);
}

StoreFileContent Damaged(std::string reason) { return {{}, std::move(reason)}; }

}  // namespace

StoreFileContent ReadStoreFile(std::string_view text, std::string_view formatName) {
    if (text.empty()) return Damaged("empty file");
    if (text.size() > kMaxStoreFileSize) return Damaged("larger than 4 MiB");
    try {
        const Json document = Json::parse(text);
        if (!document.is_object()) return Damaged("not a JSON object");
        const auto format = document.find("format");
        if (format == document.end() || !format->is_string() || format->get_ref<const std::string&>() != formatName) {
            return Damaged("not a " + std::string(formatName) + " file");
        }
        const auto version = document.find("version");
        if (version == document.end() || !version->is_number_integer()) return Damaged("no version number");
        if (version->get<std::int64_t>() != kStoreFileVersion) {
            return Damaged("unknown version " + version->dump());
        }
        StoreFileContent content;
        const auto values = document.find("values");
        if (values == document.end()) return content;
        if (!values->is_object()) return Damaged("\"values\" is not an object");
        for (const auto& [key, json] : values->items()) {
            if (auto value = ToValue(json)) content.values.emplace(FromUtf8(key), std::move(*value));
        }
        return content;
    } catch (const Json::parse_error& error) {
        return Damaged(ParseFailure(error, text.size()));
    } catch (const std::exception& error) {
        // Nothing else is expected of a parsed document; should it come, the
        // file is still only a file, and the program must start.
        return Damaged(std::string("unreadable: ") + error.what());
    }
}

std::string WriteStoreFile(const PropertyMap& values, std::string_view formatName) {
    // Ordered, so that the format and the version open the file for whoever reads it.
    nlohmann::ordered_json document;
    document["format"] = formatName;
    document["version"] = kStoreFileVersion;
    nlohmann::ordered_json& out = document["values"] = nlohmann::ordered_json::object();
    for (const auto& [key, value] : values) out[ToUtf8(key)] = ToJson(value);
    // Text made by ToUtf8 is valid UTF-8; replacing keeps a write from ever throwing over it.
    return document.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

}  // namespace bexaro::platform
