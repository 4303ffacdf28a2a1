// Every reason the page gives for a refused input, its own or the core's, has
// its wording in the list the message catalogue learns the page's words from:
// a reason that changes, or a new one, must go into page/DisplayedWords.cpp, or
// every language would show it in English.

#include "page/DisplayedWords.h"
#include "page/ProgrammerPage.h"
#include "platform/Translation.h"
#include "platform/Window.h"
#include "support/PageDriver.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace bexaro {
namespace {

// The wording of every part of a message that is words, not a value.
void CollectWordings(const platform::Message& message, std::vector<std::string>& wordings) {
    if (message.IsValue()) return;
    wordings.push_back(platform::ToUtf8(message.Format()));
    for (const platform::Message& argument : message.Arguments()) CollectWordings(argument, wordings);
}

TEST(DisplayedWordsTest, EveryRefusalHasItsWordingInTheList) {
    std::set<std::string> listed;
    for (const DisplayedWord& word : DisplayedWords()) listed.insert(word.text);

    struct Case {
        const char* keys;        // pressed first, on a fresh page
        const char16_t* prefix;  // then this text input
        const char16_t* text;
        const char* reason;
    };
    const Case cases[] = {
        {"", u"paste:", u"", "nothing to paste"},
        {"", u"paste:", u"0x", "no digits"},
        {"", u"paste:", u"zz", "not a decimal number"},
        {"hex", u"paste:", u"zz", "not a hexadecimal number"},
        {"oct", u"paste:", u"9", "not an octal number"},
        {"bin", u"paste:", u"2", "not a binary number"},
        {"w8", u"paste:", u"300", "too big for 8-bit signed"},
        {"w8", u"paste:", u"-300", "too small for 8-bit signed"},
        {"w8 unsigned", u"paste:", u"-1", "negative numbers need signed mode"},
        {"w8 unsigned", u"paste:", u"300", "too big for 8 bits"},
        {"w8 1 2 7 1", u"paste:", u"1", nullptr},
        {"", u"recall:", u"5", "there is no such entry in the history"},
        {"", u"w", u"65", "no such word size"},
        {"", u"expr:", u"(1", "expected ')' (column 3)"},
        {"", u"expr:", u"1 +", "expected a number or '(' (column 4)"},
        {"", u"expr:", u"1 2", "expected an operator (column 3)"},
        {"", u"expr:", u"", "empty expression (column 1)"},
        {"", u"expr:", u"zz", "unknown name 'zz' (column 1)"},
        {"", u"expr:", u"1 $ 2", "unexpected character '$' (column 3)"},
        {"", u"expr:", u"0b12", "not a binary number: '0b12' (column 1)"},
        {"w8", u"expr:", u"0x100", "too big for 8 bits (column 1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.keys) + " " + platform::ToUtf8(std::u16string(c.prefix) + c.text));
        platform::Window::Current(std::make_shared<platform::Window>());
        auto page = std::make_shared<ProgrammerPage>();
        page->OnNavigatedTo(platform::NavigationEventArgs{});
        std::vector<platform::Message> refused;
        page->InputRefused([&](const platform::Message& reason) { refused.push_back(reason); });
        testing::PageDriver(page).Press(c.keys);
        const auto reason = page->EnterText(c.prefix, c.text);
        // A key's refusal, or the text's.
        ASSERT_TRUE(c.reason ? reason.has_value() : !refused.empty());
        const platform::Message said = c.reason ? *reason : refused.back();
        if (c.reason) {
            EXPECT_EQ(platform::ToUtf8(said.Text()), c.reason);
        }
        // Its words, and none of its values, are what the catalogue knows.
        std::vector<std::string> wordings;
        CollectWordings(said, wordings);
        ASSERT_FALSE(wordings.empty());
        for (const std::string& wording : wordings) {
            EXPECT_TRUE(listed.count(wording)) << "'" << wording << "' is not in page/DisplayedWords.cpp";
        }
    }
}

}  // namespace
}  // namespace bexaro
