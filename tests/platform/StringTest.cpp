// UTF-8 <-> UTF-16: text beyond the basic plane survives the round trip, and
// malformed input becomes replacement characters, never a read past the end.

#include "platform/String.h"

#include <gtest/gtest.h>

namespace bexaro::platform {
namespace {

TEST(String, RoundTripsUtf8) {
    struct Case {
        std::string_view utf8;
        std::u16string_view utf16;
    };
    const Case cases[] = {
        {"", u""},
        {"0x7F", u"0x7F"},
        {"\xc3\xb7", u"\u00f7"},              // ÷, two bytes
        {"\xe2\x88\x92", u"\u2212"},          // −, three bytes
        {"\xf0\x9f\x94\xa2", u"\U0001F522"},  // four bytes, a surrogate pair
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(FromUtf8(c.utf8), c.utf16);
        EXPECT_EQ(ToUtf8(c.utf16), c.utf8);
    }
}

TEST(String, ReplacesMalformedInput) {
    struct Case {
        std::string_view utf8;
        std::u16string_view utf16;
    };
    const Case cases[] = {
        {"\xff", u"\ufffd"},              // not a lead byte
        {"a\xe2\x88", u"a\ufffd\ufffd"},  // cut short at the end
        {"\xe2xyz", u"\ufffdxyz"},        // continuation missing
        {"\x80z", u"\ufffdz"},            // stray continuation
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.utf8)));
        EXPECT_EQ(FromUtf8(c.utf8), c.utf16);
    }
    EXPECT_EQ(ToUtf8(u"\xd800x"), "\xef\xbf\xbdx");  // a lone surrogate
}

}  // namespace
}  // namespace bexaro::platform
