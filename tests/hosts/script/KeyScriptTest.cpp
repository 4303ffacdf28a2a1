// Reading key scripts: every known token passes, anything else is named.

#include "platform/hosts/script/KeyScript.h"

#include <gtest/gtest.h>

namespace platform::hosts {
namespace {

std::string Texts(const KeyScript& script) {
    std::string texts;
    for (const auto& token : script.tokens) (texts += token.text) += '|';
    return texts;
}

TEST(KeyScript, SplitsOnAnyWhiteSpace) {
    const KeyScript script = ParseKeyScript(" 1\t2\n+ \r\n3  =  share clear dec hex bin a F ");
    EXPECT_FALSE(script.unknownToken);
    EXPECT_EQ(Texts(script), "1|2|+|3|=|share|clear|dec|hex|bin|a|F|");
}

TEST(KeyScript, LowerAndUpperLettersPressTheSameKeyButKeepTheirSpelling) {
    const KeyScript script = ParseKeyScript("a A");
    ASSERT_EQ(script.tokens.size(), 2u);
    EXPECT_EQ(script.tokens[0].text, "a");
    EXPECT_NE(script.tokens[0].action, script.tokens[1].action);  // Distinct tokens, resolved to one key later.
}

TEST(KeyScript, AnEmptyScriptHasNoTokens) {
    EXPECT_TRUE(ParseKeyScript("").tokens.empty());
    EXPECT_TRUE(ParseKeyScript(" \n\t").tokens.empty());
}

TEST(KeyScript, TheFirstUnknownTokenIsNamedAndNothingRuns) {
    struct Case {
        std::string_view script;
        std::string unknown;
    };
    const Case cases[] = {
        {"1 2 x 3", "x"}, {"12", "12"}, {"1 G", "G"}, {"Clear", "Clear"}, {"1 + 2 == y", "=="}, {"×", "×"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.script));
        const KeyScript script = ParseKeyScript(c.script);
        ASSERT_TRUE(script.unknownToken);
        EXPECT_EQ(*script.unknownToken, c.unknown);
        EXPECT_TRUE(script.tokens.empty());
    }
}

}  // namespace
}  // namespace platform::hosts
