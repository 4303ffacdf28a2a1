#include "platform/MarkupXml.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace bexaro::platform::markup {
namespace {

// rapidxml leaves the text as it is (no terminators written, no references expanded): the
// document's names and values are the text's own bytes, and their values are decoded here.
constexpr int parseFlags = rapidxml::parse_no_string_terminators | rapidxml::parse_no_entity_translation |
                           rapidxml::parse_no_element_values | rapidxml::parse_validate_closing_tags;

// rapidxml's classes of characters, which the scan below must share to see the text as it does.
bool IsWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool IsNameCharacter(char c) { return c != '\0' && !IsWhiteSpace(c) && c != '/' && c != '>' && c != '?'; }
bool IsAttributeNameCharacter(char c) { return IsNameCharacter(c) && c != '<' && c != '=' && c != '!'; }

bool StartsWith(const char* text, std::string_view prefix) {
    // Compared character by character, so that the end of the text stops it.
    for (const char c : prefix) {
        if (*text++ != c) return false;
    }
    return true;
}

// Follows rapidxml's reading of the text step by step, building nothing, to find where an element
// would start deeper than maxDepth. On the way it turns text outside the root element into spaces
// (its line ends kept), which rapidxml would refuse and XML readers commonly pass over. Gives the
// '<' of that element, with the names of the elements open there; nullptr where rapidxml stops
// at an error, or at the end, before any.
class DepthScan {
public:
    DepthScan(char* text, int maxDepth) : p_(text), maxDepth_(maxDepth) {}

    char* FindTooDeep() {
        if (StartsWith(p_, "\xEF\xBB\xBF")) p_ += 3;
        for (;;) {
            if (open_.empty()) {
                SkipWhiteSpace();
                if (*p_ == '\0') return nullptr;
                if (*p_ != '<') {
                    for (; *p_ != '\0' && *p_ != '<'; ++p_) {
                        if (*p_ != '\n') *p_ = ' ';
                    }
                    continue;
                }
            } else {
                // Element content: character data runs to the next '<'.
                while (*p_ != '\0' && *p_ != '<') ++p_;
                if (*p_ == '\0') return nullptr;
                if (p_[1] == '/') {
                    p_ += 2;
                    SkipNameCharacters();
                    SkipWhiteSpace();
                    if (*p_ != '>') return nullptr;
                    ++p_;
                    open_.pop_back();
                    continue;
                }
            }
            char* const start = p_++;
            switch (Node()) {
            case Step::Stop: return nullptr;
            case Step::Leaf: break;
            case Step::Opened:
                if (static_cast<int>(open_.size()) > maxDepth_) {
                    open_.pop_back();
                    return start;
                }
                break;
            }
        }
    }

    const std::vector<std::string_view>& Open() const { return open_; }

private:
    enum class Step : uint8_t { Stop, Leaf, Opened };

    // After '<': a declaration, an instruction, a comment, character data, a document type, a
    // declaration rapidxml skips, or an element, whose name is pushed when it has content.
    Step Node() {
        if (*p_ == '?') {
            ++p_;
            return SkipPast("?>");
        }
        if (*p_ == '!') {
            if (StartsWith(p_, "!--")) {
                p_ += 3;
                return SkipPast("-->");
            }
            if (StartsWith(p_, "![CDATA[")) {
                p_ += 8;
                return SkipPast("]]>");
            }
            if (StartsWith(p_, "!DOCTYPE") && IsWhiteSpace(p_[8])) {
                p_ += 9;
                return SkipDocumentType();
            }
            return SkipPast(">");
        }
        const char* const name = p_;
        SkipNameCharacters();
        if (p_ == name) return Step::Stop;
        const std::string_view elementName(name, static_cast<std::size_t>(p_ - name));
        SkipWhiteSpace();
        while (IsAttributeNameCharacter(*p_)) {
            while (IsAttributeNameCharacter(*p_)) ++p_;
            SkipWhiteSpace();
            if (*p_ != '=') return Step::Stop;
            ++p_;
            SkipWhiteSpace();
            const char quote = *p_;
            if (quote != '"' && quote != '\'') return Step::Stop;
            ++p_;
            while (*p_ != '\0' && *p_ != quote) ++p_;
            if (*p_ != quote) return Step::Stop;
            ++p_;
            SkipWhiteSpace();
        }
        if (*p_ == '>') {
            ++p_;
            open_.push_back(elementName);
            return Step::Opened;
        }
        if (p_[0] == '/' && p_[1] == '>') {
            p_ += 2;
            return Step::Leaf;
        }
        return Step::Stop;
    }

    Step SkipPast(std::string_view end) {
        while (!StartsWith(p_, end)) {
            if (*p_ == '\0') return Step::Stop;
            ++p_;
        }
        p_ += end.size();
        return Step::Leaf;
    }

    // To the '>' that ends it, over brackets nested within.
    Step SkipDocumentType() {
        while (*p_ != '>') {
            if (*p_ == '\0') return Step::Stop;
            if (*p_++ != '[') continue;
            for (int depth = 1; depth > 0; ++p_) {
                if (*p_ == '\0') return Step::Stop;
                if (*p_ == '[') ++depth;
                if (*p_ == ']') --depth;
            }
        }
        ++p_;
        return Step::Leaf;
    }

    void SkipWhiteSpace() {
        while (IsWhiteSpace(*p_)) ++p_;
    }
    void SkipNameCharacters() {
        while (IsNameCharacter(*p_)) ++p_;
    }

    char* p_;
    int maxDepth_;
    std::vector<std::string_view> open_;
};

// The UTF-8 of a character XML may hold (a reference to anything else stays as written).
std::size_t WriteUtf8(char* out, uint32_t code) {
    if (code < 0x80) {
        out[0] = static_cast<char>(code);
        return 1;
    }
    if (code < 0x800) {
        out[0] = static_cast<char>(0xC0 | (code >> 6));
        out[1] = static_cast<char>(0x80 | (code & 0x3F));
        return 2;
    }
    if (code < 0x10000) {
        out[0] = static_cast<char>(0xE0 | (code >> 12));
        out[1] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (code & 0x3F));
        return 3;
    }
    out[0] = static_cast<char>(0xF0 | (code >> 18));
    out[1] = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out[2] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out[3] = static_cast<char>(0x80 | (code & 0x3F));
    return 4;
}

int DigitValue(char c, unsigned radix) {
    if (c >= '0' && c <= '9') return c - '0';
    if (radix == 16 && ((c | 0x20) >= 'a' && (c | 0x20) <= 'f')) return (c | 0x20) - 'a' + 10;
    return -1;
}

// A reference at text (its '&') before end: its length and the character it stands for, or 0.
std::size_t ReadReference(const char* text, const char* end, char (&character)[4], std::size_t& characterLength) {
    const std::string_view rest(text, static_cast<std::size_t>(end - text));
    constexpr std::pair<std::string_view, char> named[] = {
        {"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}, {"&apos;", '\''}, {"&quot;", '"'}};
    for (const auto& [reference, value] : named) {
        if (rest.starts_with(reference)) {
            character[0] = value;
            characterLength = 1;
            return reference.size();
        }
    }
    if (!rest.starts_with("&#")) return 0;
    const unsigned radix = rest.starts_with("&#x") ? 16 : 10;
    std::size_t i = radix == 16 ? 3 : 2;
    const std::size_t firstDigit = i;
    uint32_t code = 0;
    for (; i < rest.size(); ++i) {
        const int digit = DigitValue(rest[i], radix);
        if (digit < 0) break;
        // Past the last character there is nothing a longer run of digits could name.
        code = code > 0x10FFFF ? code : code * radix + static_cast<uint32_t>(digit);
    }
    if (i == firstDigit || i == rest.size() || rest[i] != ';') return 0;
    if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    characterLength = WriteUtf8(character, code);
    return i + 1;
}

// An attribute's value as XML reads it, written over the raw one (never longer): references to
// characters are replaced, and each tab, line end or carriage return-line feed pair becomes one space.
std::size_t DecodeValue(char* value, std::size_t size) {
    const char* in = value;
    const char* const end = value + size;
    char* out = value;
    while (in != end) {
        char character[4];
        std::size_t characterLength = 0;
        if (*in == '&') {
            if (const std::size_t length = ReadReference(in, end, character, characterLength)) {
                for (std::size_t i = 0; i < characterLength; ++i) *out++ = character[i];
                in += length;
                continue;
            }
        }
        if (*in == '\r' && in + 1 != end && in[1] == '\n') ++in;
        *out++ = IsWhiteSpace(*in) ? ' ' : *in;
        ++in;
    }
    return static_cast<std::size_t>(out - value);
}

void DecodeValues(XmlNode& element) {
    for (XmlAttribute* attribute = element.first_attribute(); attribute; attribute = attribute->next_attribute()) {
        attribute->value(attribute->value(), DecodeValue(attribute->value(), attribute->value_size()));
    }
    for (XmlNode* child = element.first_node(); child; child = child->next_sibling()) {
        if (child->type() == rapidxml::node_element) DecodeValues(*child);
    }
}

}  // namespace

XmlDocument::XmlDocument(std::string text, int maxDepth) : text_(std::move(text)) {
    DepthScan scan(text_.data(), maxDepth);
    if (const char* tooDeep = scan.FindTooDeep()) {
        // What follows the cut cannot change what the reader reports: it stops inside the cut element's
        // ancestors. The closing tags written in take the names from a copy of the text.
        const auto cut = static_cast<std::size_t>(tooDeep - text_.data());
        std::string closing;
        for (auto name = scan.Open().rbegin(); name != scan.Open().rend(); ++name) {
            closing.append("</").append(*name).append(">");
        }
        text_.resize(cut);
        text_ += closing;
    }
    try {
        // The text's own terminator ends it for rapidxml, which reads no further than that.
        document_.parse<parseFlags>(text_.data());
    } catch (const rapidxml::parse_error& error) {
        // A closing tag that names another element is said in the words XML readers commonly use.
        const std::string_view what = error.what();
        // An error at the end of the text is on the line of its last character, not after it.
        std::ptrdiff_t offset = error.where<char>() ? OffsetOf(error.where<char>()) : 0;
        if (offset == Size() && offset > 0) --offset;
        throw XmlError{offset, what == "invalid closing tag name" ? "Start-end tags mismatch" : std::string(what)};
    }
    bool hasElement = false;
    for (XmlNode* node = document_.first_node(); node; node = node->next_sibling()) {
        if (node->type() != rapidxml::node_element) continue;
        hasElement = true;
        DecodeValues(*node);
    }
    // As other readers do, the end of the text is where an element was looked for last.
    if (!hasElement) throw XmlError{text_.empty() ? 0 : Size() - 1, "No document element found"};
}

}  // namespace bexaro::platform::markup
