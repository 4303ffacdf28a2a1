// The XML under the markup loader: attribute values as XML decodes them, text outside the root
// passed over, nesting cut off at the depth asked for, and malformed text refused at its offset.

#include "platform/MarkupXml.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bexaro::platform::markup {
namespace {

std::string ValueOfFirst(const std::string& text) {
    const XmlDocument document(text, 64);
    return std::string(ValueOf(*document.FirstNode()->first_attribute()));
}

TEST(MarkupXml, DecodesAttributeValues) {
    struct Case {
        std::string value;
        std::string want;
    };
    const Case cases[] = {
        {"&lt;&lt; 3 &gt; &amp;&apos;&quot;", "<< 3 > &'\""},
        {"&#65;&#x42;&#x6a;&#x6A;", "ABjj"},
        {"&#8722;&#x2212;", "\u2212\u2212"},
        {"&#x1F600;", "\U0001F600"},
        // White space written in the value is a space; written as a reference, it is kept.
        {"a\tb\nc\r\nd\re", "a b c d e"},
        {"&#10;&#x9;", "\n\t"},
        // What names no character stays as written.
        {"&nbsp; & x &;", "&nbsp; & x &;"},
        {"&#; &#x; &#X41; &#x4G; &#12", "&#; &#x; &#X41; &#x4G; &#12"},
        {"&#0; &#x110000; &#xD800; &#99999999999999;", "&#0; &#x110000; &#xD800; &#99999999999999;"},
        {"&am&lt;", "&am<"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "value " << c.value);
        EXPECT_EQ(ValueOfFirst("<a v=\"" + c.value + "\"/>"), c.want);
    }
    EXPECT_EQ(ValueOfFirst("<a v='say \"&#x41;\"'/>"), "say \"A\"");
}

TEST(MarkupXml, PassesOverTextOutsideTheRoot) {
    const XmlDocument document("stray\n<!-- note --><a>\n<b/></a>\ntext & more", 64);
    const XmlNode* root = document.FirstNode();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(NameOf(*root), "a");
    EXPECT_EQ(NameOf(*root->first_node()), "b");
    EXPECT_EQ(root->next_sibling(), nullptr);
}

std::vector<std::string> Chain(const XmlNode* node) {
    std::vector<std::string> names;
    for (; node; node = node->first_node()) names.emplace_back(NameOf(*node));
    return names;
}

TEST(MarkupXml, CutsOffWhatNestsTooDeep) {
    // The third level is left out, and with it the rest of the text, malformed as it is.
    const XmlDocument deep("<a x=\"1\">\n<b>\n<c>\n<d/></c></b>\n<e/>\n</a> <oops", 2);
    EXPECT_THAT(Chain(deep.FirstNode()), testing::ElementsAre("a", "b"));
    EXPECT_EQ(deep.FirstNode()->first_node()->next_sibling(), nullptr);
    // Where the text keeps to the depth, nothing is cut.
    const XmlDocument fits("<a><b><c/></b></a>", 2);
    EXPECT_THAT(Chain(fits.FirstNode()), testing::ElementsAre("a", "b", "c"));
    // Far deeper than a recursive reader's stack would take.
    std::string text;
    for (int i = 0; i < 200000; ++i) text += "<a>";
    const XmlDocument deeper(text, 100);
    EXPECT_EQ(Chain(deeper.FirstNode()).size(), 100u);
}

TEST(MarkupXml, RefusesMalformedTextAtItsOffset) {
    struct Case {
        std::string text;
        std::ptrdiff_t offset;
        std::string message;
    };
    const Case cases[] = {
        {"", 0, "No document element found"},
        {"<!-- nothing -->\n", 16, "No document element found"},
        {"<a>\n<b>\n</a>", 11, "Start-end tags mismatch"},
        // An error at the end of the text is at its last character.
        {"<a>\n<b/>\n", 8, "unexpected end of data"},
        {"<a>\n<!-- open", 12, "unexpected end of data"},
        {"<a b/>", 4, "expected ="},
        {"<a b=1/>", 5, "expected ' or \""},
        {"<a b=\"1/>", 8, "expected ' or \""},
        {"<a/ >", 3, "expected >"},
        {"</a>", 1, "expected element name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "text " << c.text);
        try {
            const XmlDocument document(c.text, 64);
            ADD_FAILURE() << "read";
        } catch (const XmlError& error) {
            EXPECT_EQ(error.offset, c.offset);
            EXPECT_EQ(error.text, c.message);
        }
    }
}

}  // namespace
}  // namespace bexaro::platform::markup
