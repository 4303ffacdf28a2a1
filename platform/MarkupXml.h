#pragma once
// The XML under the markup loader: a document read in place by rapidxml, with attribute values
// decoded as XML has them (character references, white space as spaces), text outside the root
// element left out, and elements never nested deeper than the reader can follow. It knows nothing of
// pages or elements; what the document means is the loader's to judge.

// A page's tree fits the pool that the document carries; a bigger one takes blocks from the heap.
#define RAPIDXML_STATIC_POOL_SIZE (16 * 1024)
#include <rapidxml/rapidxml.hpp>

#include <cstddef>
#include <string>
#include <string_view>

namespace bexaro::platform::markup {

using XmlNode = rapidxml::xml_node<char>;
using XmlAttribute = rapidxml::xml_attribute<char>;

// Text that is no well-formed XML: the offset where reading stopped, and why.
struct XmlError {
    std::ptrdiff_t offset;
    std::string text;
};

inline std::string_view NameOf(const XmlNode& node) { return {node.name(), node.name_size()}; }
inline std::string_view NameOf(const XmlAttribute& attribute) { return {attribute.name(), attribute.name_size()}; }
inline std::string_view ValueOf(const XmlNode& node) { return {node.value(), node.value_size()}; }
inline std::string_view ValueOf(const XmlAttribute& attribute) { return {attribute.value(), attribute.value_size()}; }

class XmlDocument {
public:
    // Reads the text, which the document keeps and writes into. Elements nested deeper than
    // maxDepth are left out, their ancestors closed where the first of them starts, so that a reader
    // that refuses shallower nesting still finds the place where it is too deep, and rapidxml, which
    // reads an element's children by calling itself, never runs out of stack. Throws XmlError.
    XmlDocument(std::string text, int maxDepth);
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    // The nodes at the top level: elements, and sections of character data.
    const XmlNode* FirstNode() const { return document_.first_node(); }
    // Where a name or a value of the document starts, as an offset into the text.
    std::ptrdiff_t OffsetOf(const char* place) const { return place - text_.data(); }

private:
    std::ptrdiff_t Size() const { return static_cast<std::ptrdiff_t>(text_.size()); }

    std::string text_;
    rapidxml::xml_document<char> document_;
};

}  // namespace bexaro::platform::markup
