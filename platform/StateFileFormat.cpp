#include "platform/StateFileFormat.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <utility>
#include <vector>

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
// building no document: a state with a full history loads in under a
// millisecond so. Each open container has a frame that says what it is to the
// store; one that can hold nothing of use is skipped whole. A key given twice
// counts the last time, as JSON readers commonly have it.
class StoreReader {
public:
    bool null() { return Scalar(std::nullopt); }
    bool boolean(bool value) { return Field(value); }
    bool number_integer(Json::number_integer_t value) { return Field(value); }
    bool number_unsigned(Json::number_unsigned_t value) {
        if (std::in_range<std::int64_t>(value)) return Field(static_cast<std::int64_t>(value));
        return Field(value);
    }
    bool number_float(Json::number_float_t, const std::string&) { return Scalar(std::nullopt); }
    bool binary(Json::binary_t&) { return Scalar(std::nullopt); }
    bool string(std::string& text) {
        if (Top() == Role::Envelope && envelopeKey_ == "format") {
            format_ = std::move(text);
            return true;
        }
        return Field(Widen(text));
    }
    bool key(std::string& key) {
        switch (Top()) {
        case Role::Envelope: envelopeKey_ = std::move(key); break;
        case Role::Skip: break;
        default: frames_.back().key = Widen(key); break;
        }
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
        if (version_->later) {
            StoreFileContent later;
            later.laterVersion = version_->number;
            return later;
        }
        if (version_->number < 1 || version_->number > static_cast<std::uint64_t>(kStoreFileVersion))
            return Damaged("unknown version " + version_->text);
        if (!valuesAreAnObject_) return Damaged("\"values\" is not an object");
        if (version_->number == 1) {
            StoreFileContent content = FromFirstVersion(std::move(values_));
            content.earlierVersion = true;
            return content;
        }
        if (!sectionsAreAnObject_) return Damaged("\"sections\" is not an object");
        return {std::move(values_), std::move(sections_), {}, 0, false};
    }

private:
    // What an open container is to the store.
    enum class Role { None, Envelope, Values, Sections, Section, List, Record, Skip };
    struct Frame {
        Role role;
        // Where a value made of it goes, and under which key.
        PropertyMap* target = nullptr;
        String at;
        // The key of the value being read, in an object of values or a record.
        String key = {};
    };
    struct Version {
        std::uint64_t number = 0;
        std::string text;
        // Above what this program writes, or negative: a number no reader of
        // this version could have written.
        bool later = false;
    };

    static StoreFileContent Damaged(std::string reason) { return {{}, {}, std::move(reason), 0, false}; }

    // Version 1 led each key with its owner's name: "Programmer.WordSize" is
    // the key "WordSize" of the section "Programmer". A key without one
    // belongs to no owner.
    static StoreFileContent FromFirstVersion(PropertyMap flat) {
        StoreFileContent content;
        for (auto& [key, value] : flat) {
            const std::size_t dot = key.find(u'.');
            if (dot == String::npos || dot == 0 || dot + 1 == key.size()) {
                content.values.insert_or_assign(key, std::move(value));
            } else {
                content.sections[key.substr(0, dot)].insert_or_assign(key.substr(dot + 1), std::move(value));
            }
        }
        return content;
    }

    Role Top() const { return frames_.empty() ? Role::None : frames_.back().role; }

    // A value that a record's field can hold. A history is most of a file, and
    // its records most of a history: their fields go straight in, after the
    // field before them as a file written by this program has them.
    template <class Value>
    bool Field(Value&& value) {
        if (Top() == Role::Record) {
            record_.insert_or_assign(record_.end(), std::move(frames_.back().key), std::forward<Value>(value));
            return true;
        }
        return Scalar(PropertyValue(std::forward<Value>(value)));
    }

    bool Scalar(std::optional<PropertyValue> value) {
        switch (Top()) {
        case Role::None: return NotAnObject();
        case Role::Envelope: Envelope(value ? &*value : nullptr); return true;
        case Role::Values:
        case Role::Section: Keep(*frames_.back().target, std::move(frames_.back().key), std::move(value)); return true;
        case Role::List:
            if (auto* text = value ? std::get_if<String>(&*value) : nullptr) {
                texts_.push_back(std::move(*text));
            } else {
                listIsGood_ = false;
            }
            return true;
        case Role::Record:
            if (auto field = value ? AsField(std::move(*value)) : std::nullopt) {
                record_.insert_or_assign(std::move(frames_.back().key), std::move(*field));
            } else {
                record_.erase(frames_.back().key);
            }
            return true;
        case Role::Sections:
        case Role::Skip: return true;
        }
        return true;
    }

    static std::optional<FieldValue> AsField(PropertyValue value) {
        return std::visit(
            [](auto&& held) -> std::optional<FieldValue> {
                using Held = std::decay_t<decltype(held)>;
                if constexpr (HoldsKind<Held, FieldValue>::value) {
                    return FieldValue(std::move(held));
                } else {
                    return std::nullopt;
                }
            },
            std::move(value));
    }

    // What the envelope says under its key, from a value that is not an object
    // the store reads (null for a container).
    void Envelope(const PropertyValue* value) {
        if (envelopeKey_ == "format") {
            format_.reset();
        } else if (envelopeKey_ == "version") {
            version_.reset();
            if (const auto* number = value ? std::get_if<std::int64_t>(value) : nullptr) {
                version_ = Version{static_cast<std::uint64_t>(*number), std::to_string(*number), false};
                if (*number < 0) version_->number = 0;
            } else if (const auto* large = value ? std::get_if<std::uint64_t>(value) : nullptr) {
                version_ = Version{*large, std::to_string(*large), true};
            }
            if (version_ && version_->number > static_cast<std::uint64_t>(kStoreFileVersion)) version_->later = true;
        } else if (envelopeKey_ == "values") {
            valuesAreAnObject_ = false;
        } else if (envelopeKey_ == "sections") {
            sectionsAreAnObject_ = false;
        }
    }

    // Each key names one value, so that a value read takes its key along.
    static void Keep(PropertyMap& target, String&& key, std::optional<PropertyValue> value) {
        if (value) {
            target.insert_or_assign(std::move(key), std::move(*value));
        } else {
            target.erase(key);
        }
    }

    bool Open(bool isObject) {
        Frame frame{Role::Skip, nullptr, {}};
        switch (Top()) {
        case Role::None:
            if (!isObject) return NotAnObject();
            frame.role = Role::Envelope;
            break;
        case Role::Envelope:
            if (isObject && envelopeKey_ == "values") {
                values_.clear();
                valuesAreAnObject_ = true;
                frame = {Role::Values, &values_, {}};
            } else if (isObject && envelopeKey_ == "sections") {
                sections_.clear();
                sectionsAreAnObject_ = true;
                frame.role = Role::Sections;
            } else {
                Envelope(nullptr);
            }
            break;
        case Role::Sections:
            // A section that is not an object holds nothing.
            if (isObject) {
                PropertyMap& section = sections_[frames_.back().key];
                section.clear();
                frame = {Role::Section, &section, {}};
            } else {
                sections_.erase(frames_.back().key);
            }
            break;
        case Role::Values:
        case Role::Section:
            frame = {isObject ? Role::Record : Role::List, frames_.back().target, std::move(frames_.back().key)};
            texts_.clear();
            records_.clear();
            record_.clear();
            listIsGood_ = true;
            break;
        case Role::List:
            if (isObject) {
                record_.clear();
                frame.role = Role::Record;
            } else {
                listIsGood_ = false;
            }
            break;
        case Role::Record: record_.erase(frames_.back().key); break;
        case Role::Skip: break;
        }
        frames_.push_back(std::move(frame));
        return true;
    }

    bool Close() {
        Frame frame = std::move(frames_.back());
        frames_.pop_back();
        if (frame.role == Role::List) {
            // A list holds texts or records, not both.
            std::optional<PropertyValue> list;
            if (listIsGood_ && records_.empty()) {
                list = std::move(texts_);
            } else if (listIsGood_ && texts_.empty()) {
                list = std::move(records_);
            }
            Keep(*frame.target, std::move(frame.at), std::move(list));
            texts_ = {};
            records_ = {};
        } else if (frame.role == Role::Record) {
            if (Top() == Role::List) {
                records_.push_back(std::move(record_));
            } else {
                Keep(*frame.target, std::move(frame.at), PropertyValue(std::move(record_)));
            }
            record_ = {};
        }
        return true;
    }

    bool NotAnObject() {
        damage_ = "not a JSON object";
        return false;
    }

    std::size_t size_;
    std::vector<Frame> frames_;
    std::string envelopeKey_;
    StringList texts_;
    RecordList records_;
    Record record_;
    bool listIsGood_ = true;
    std::optional<std::string> format_;
    std::optional<Version> version_;
    bool valuesAreAnObject_ = true;
    bool sectionsAreAnObject_ = true;
    PropertyMap values_;
    SectionMap sections_;
    std::string damage_;
};

// Writes a text indented by two spaces a level, as a person reads it, with
// each record on a line of its own: a history of records stays about as
// compact as one of lines, and quick to read back.
class StoreWriter {
public:
    std::string Text(const StoreContent& content, std::string_view formatName) && {
        out_ += "{\n  \"format\": ";
        Quote(formatName);
        out_ += ",\n  \"version\": " + std::to_string(kStoreFileVersion);
        if (!content.values.empty()) {
            out_ += ",\n  \"values\": ";
            Object(content.values, 1);
        }
        out_ += ",\n  \"sections\": {";
        bool first = true;
        for (const auto& [name, values] : content.sections) {
            if (values.empty()) continue;
            Key(name, 2, first);
            Object(values, 2);
        }
        out_ += first ? "}" : "\n  }";
        out_ += "\n}\n";
        return std::move(out_);
    }

private:
    void Indent(int depth) { out_.append(static_cast<std::size_t>(2 * depth), ' '); }

    // Text made by ToUtf8 is valid UTF-8; replacing keeps a write from ever throwing over it.
    void Quote(std::string_view text) { out_ += Json(text).dump(-1, ' ', false, Json::error_handler_t::replace); }
    void Quote(const String& text) { Quote(ToUtf8(text)); }

    void Key(const String& key, int depth, bool& first) {
        out_ += first ? "\n" : ",\n";
        first = false;
        Indent(depth);
        Quote(key);
        out_ += ": ";
    }

    void Object(const PropertyMap& values, int depth) {
        out_ += '{';
        bool first = true;
        for (const auto& [key, value] : values) {
            Key(key, depth + 1, first);
            Value(value, depth + 1);
        }
        if (!first) {
            out_ += '\n';
            Indent(depth);
        }
        out_ += '}';
    }

    template <class Item, class WriteItem>
    void List(const std::vector<Item>& items, int depth, WriteItem write) {
        out_ += '[';
        for (std::size_t i = 0; i < items.size(); ++i) {
            out_ += i == 0 ? "\n" : ",\n";
            Indent(depth + 1);
            write(items[i]);
        }
        if (!items.empty()) {
            out_ += '\n';
            Indent(depth);
        }
        out_ += ']';
    }

    // A record on one line, with no spaces: {"signed":true,"word":8}.
    void OneLine(const Record& record) {
        out_ += '{';
        bool first = true;
        for (const auto& [name, field] : record) {
            if (!first) out_ += ',';
            first = false;
            Quote(name);
            out_ += ':';
            std::visit([this](const auto& held) { Scalar(held); }, field);
        }
        out_ += '}';
    }

    void Scalar(bool value) { out_ += value ? "true" : "false"; }
    void Scalar(std::int64_t value) { out_ += std::to_string(value); }
    void Scalar(std::uint64_t value) { out_ += std::to_string(value); }
    void Scalar(const String& text) { Quote(text); }

    void Value(const PropertyValue& value, int depth) {
        std::visit(
            [&](const auto& held) {
                using Held = std::decay_t<decltype(held)>;
                if constexpr (std::is_same_v<Held, StringList>) {
                    List(held, depth, [this](const String& text) { Quote(text); });
                } else if constexpr (std::is_same_v<Held, Record>) {
                    OneLine(held);
                } else if constexpr (std::is_same_v<Held, RecordList>) {
                    List(held, depth, [this](const Record& record) { OneLine(record); });
                } else {
                    Scalar(held);
                }
            },
            value);
    }

    std::string out_;
};

}  // namespace

StoreFileContent ReadStoreFile(std::string_view text, std::string_view formatName) {
    if (text.empty()) return {{}, {}, "empty file", 0, false};
    if (text.size() > kMaxStoreFileSize) return {{}, {}, "larger than 4 MiB", 0, false};
    StoreReader reader(text.size());
    try {
        Json::sax_parse(text.begin(), text.end(), &reader);
    } catch (const std::exception& error) {
        // The parser reports through the reader; should anything else come,
        // the file is still only a file, and the program must start.
        return {{}, {}, std::string("unreadable: ") + error.what(), 0, false};
    }
    return std::move(reader).Content(formatName);
}

std::string WriteStoreFile(const StoreContent& content, std::string_view formatName) {
    return StoreWriter().Text(content, formatName);
}

}  // namespace bexaro::platform
