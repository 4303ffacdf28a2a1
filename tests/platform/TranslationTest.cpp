// Tr(), TrPlural() and Translate() before any host turns translation on, and
// Format(), which fills the placeholders of a translated sentence.

#include "platform/Translation.h"

#include <gtest/gtest.h>

#include <string>

namespace bexaro::platform {
namespace {

TEST(TranslationTest, FormatPutsEachArgumentInItsPlace) {
    struct Case {
        const char* format;
        std::string expected;
    };
    const Case cases[] = {
        {"cannot open a window: %1", "cannot open a window: one"},
        {"%2 then %1", "two then one"},  // a translation may reorder
        {"%1%1", "oneone"},
        {"100%% of %1", "100% of one"},
        {"%3 is missing", " is missing"},  // no third argument: nothing in its place
        {"%0 and %a stay", "%0 and %a stay"},
        {"ends in %", "ends in %"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(Format(c.format, {"one", "two"}), c.expected);
    }
    EXPECT_EQ(Format(u"Nicht angenommen: %1", {u"zu groß"}), u"Nicht angenommen: zu groß");
}

TEST(TranslationTest, UntilTurnedOnEveryTextIsItself) {
    ASSERT_FALSE(TranslationEnabled());
    const char* text = "&View";
    EXPECT_EQ(Tr(text), text);  // the very pointer: nothing is copied or looked up
    EXPECT_STREQ(TrPlural("%1 more", "%1 more items", 1), "%1 more");
    EXPECT_STREQ(TrPlural("%1 more", "%1 more items", 2), "%1 more items");
    EXPECT_EQ(Translate(Message(u"Divide by zero")), u"Divide by zero");
    EXPECT_EQ(Translate(Message(u"too big for %1 bits", {Message::Value(u"8")}, 8)), u"too big for 8 bits");
    EXPECT_EQ(TranslationLanguage(), "");
}

}  // namespace
}  // namespace bexaro::platform
