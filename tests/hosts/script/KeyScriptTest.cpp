// Reading key scripts: tokens split on any white space, from a whole text or a
// stream in any split of reads; each token is looked up on the page it would
// run on; a bad token is named safely, with its place.

#include "hosts/script/KeyScript.h"
#include "hosts/script/TokenListing.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace bexaro::hosts::script {
namespace {

std::string Texts(TokenSource& tokens) {
    // The bar after each token makes the cuts visible: "12|" is one token, "1|2|" is two.
    std::string texts;
    while (const auto token = tokens.Next()) (texts += token->text) += '|';
    return texts;
}

TEST(KeyScript, SplitsOnAnyWhiteSpace) {
    const auto tokens = TokensOfText(" 1\t2\n+ \r\n3  =  share clear dec hex bin a F ");
    EXPECT_EQ(Texts(*tokens), "1|2|+|3|=|share|clear|dec|hex|bin|a|F|");
}

TEST(KeyScript, AnEmptyScriptHasNoTokens) {
    EXPECT_FALSE(TokensOfText("")->Next());
    EXPECT_FALSE(TokensOfText(" \n\t")->Next());
}

// Numbers count from 1 and offsets from 0, in bytes. Two spaces put "12" at offset 2; its two
// bytes and one more space put "+" at 5.
TEST(KeyScript, TokensKnowTheirPlace) {
    const auto tokens = TokensOfText("  12 +");
    const auto first = tokens->Next();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->number, 1u);
    EXPECT_EQ(first->offset, 2u);
    EXPECT_EQ(first->size, 2u);
    const auto second = tokens->Next();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->number, 2u);
    EXPECT_EQ(second->offset, 5u);
}

// Writes the bytes into a pipe in the given pieces, from another thread, and
// reads the tokens back from the other end.
std::vector<std::string> ReadThroughPipe(const std::vector<std::string>& pieces) {
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    // Writing from a thread lets reads and writes interleave, and keeps input larger than the pipe
    // from blocking before anyone reads.
    std::thread writer([&] {
        for (const auto& piece : pieces) {
            EXPECT_EQ(write(fds[1], piece.data(), piece.size()), static_cast<ssize_t>(piece.size()));
        }
        // Closing the write end is what gives the reader its end of input; otherwise the last Next
        // would wait forever.
        close(fds[1]);
    });
    std::vector<std::string> texts;
    const auto tokens = TokensOfStream(fds[0]);
    while (const auto token = tokens->Next()) texts.emplace_back(token->text);
    // The thread uses fds and pieces by reference, so it must finish before this function returns.
    writer.join();
    close(fds[0]);
    return texts;
}

TEST(KeyScript, StreamGivesTheSameTokensForAnySplitOfTheInput) {
    const std::string script = "1 2 + 3 =\nshare clear  programmer paste:-0x1F recall:2\n";
    const std::vector<std::string> whole{"1",     "2",     "+",          "3",           "=",
                                         "share", "clear", "programmer", "paste:-0x1F", "recall:2"};
    // The cut runs from 0 to the full size inclusive, so at either end one piece is empty, and in
    // between each token is split at every position.
    for (std::size_t cut = 0; cut <= script.size(); ++cut) {
        SCOPED_TRACE(cut);
        EXPECT_EQ(ReadThroughPipe({script.substr(0, cut), script.substr(cut)}), whole);
    }
    // One write per byte, the finest split there is.
    std::vector<std::string> bytes;
    for (const char c : script) bytes.emplace_back(1, c);
    EXPECT_EQ(ReadThroughPipe(bytes), whole);
}

TEST(KeyScript, StreamGivesTheSameTokensAndPlacesForAnyReadSize) {
    // The long token starts at offset 19 and ends at 2018, so small reads cut it many times. The
    // trailing space means the last token ends at white space and not at the end of input.
    const std::string script = "  1 2\t+ 30 =\nshare " + std::string(2000, 'z') + " programmer paste:-0x1F ";
    const auto whole = TokensOfText(script);
    // The whole-text source sets the standard: a streamed token must agree in text, number, offset
    // and size, the long one included.
    std::vector<std::tuple<std::string, uint64_t, uint64_t, uint64_t>> expected;
    while (const auto token = whole->Next())
        expected.emplace_back(token->text, token->number, token->offset, token->size);
    // Sizes 1024 and 1025 end their first read inside the long token, while 4096 holds the whole
    // 2,043-byte script.
    for (const std::size_t readSize : {1u, 2u, 3u, 5u, 8u, 1024u, 1025u, 4096u}) {
        SCOPED_TRACE(readSize);
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        // No writer thread here: the script is small enough to fit in the empty pipe, so write
        // returns before anything is read.
        ASSERT_EQ(write(fds[1], script.data(), script.size()), static_cast<ssize_t>(script.size()));
        close(fds[1]);
        const auto streamed = TokensOfStream(fds[0], readSize);
        std::vector<std::tuple<std::string, uint64_t, uint64_t, uint64_t>> actual;
        while (const auto token = streamed->Next())
            actual.emplace_back(token->text, token->number, token->offset, token->size);
        close(fds[0]);
        EXPECT_EQ(actual, expected);
    }
}

TEST(KeyScript, StreamKeepsLongTokensInFixedMemory) {
    // Far more than a pipe usually holds, so the write below blocks until the reader drains it and
    // has to run on its own thread.
    const std::string huge(300'000, 'x');
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    std::thread writer([&] {
        const std::string script = "1 " + huge + " 2";
        EXPECT_EQ(write(fds[1], script.data(), script.size()), static_cast<ssize_t>(script.size()));
        close(fds[1]);
    });
    const auto tokens = TokensOfStream(fds[0]);
    ASSERT_EQ(tokens->Next()->text, "1");
    const auto long_token = tokens->Next();
    ASSERT_TRUE(long_token);
    // The size counts all 300,000 bytes, though the text keeps just maxTokenLength + 1 of them.
    // That one extra byte keeps a cut token from passing for one of permitted length.
    EXPECT_EQ(long_token->size, huge.size());
    EXPECT_EQ(long_token->text.size(), maxTokenLength + 1);
    EXPECT_EQ(long_token->offset, 2u);
    // What was dropped of the long token does not come back as a token of its own; the next one is
    // "2".
    EXPECT_EQ(tokens->Next()->text, "2");
    EXPECT_FALSE(tokens->Next());
    writer.join();
    close(fds[0]);
}

TEST(KeyScript, ReadingAClosedDescriptorIsAnError) {
    // Making the source does not fail on a bad descriptor; the error comes from the first Next,
    // which reads.
    const auto tokens = TokensOfStream(-1);
    EXPECT_THROW(tokens->Next(), ScriptReadError);
}

// Two pages with words of their own, as pages declare them.
Vocabulary TwoPages() {
    return Vocabulary({"basic", "programmer"}, [](std::size_t page) {
        PageWords words;
        words.keys = {"0", "1", "2", "3", "4", "5", "6", "7", "8",     "9",   "A",   "B",  "C",
                      "D", "E", "F", "+", "-", "*", "/", "=", "clear", "dec", "hex", "bin"};
        // Page 0 is basic and page 1 programmer, in the order of the names above. Words added here
        // are the ones basic must refuse.
        if (page == 1) {
            for (const char* key : {"mod", "oct", "back", "w16"}) words.keys.emplace_back(key);
            // Each bit is a key with an exact name, bit0 to bit63, so neither "bit64" nor "bit07"
            // matches.
            for (int bit = 0; bit < 64; ++bit) words.keys.push_back("bit" + std::to_string(bit));
            // The function judges what follows the prefix. This one takes anything, so a bare
            // "paste:" is valid, while "recall:" below needs at least one character and decimal
            // digits alone.
            words.texts.push_back({"paste:", [](std::string_view) { return true; }});
            words.texts.push_back({"recall:", [](std::string_view text) {
                                       return !text.empty() && text.find_first_not_of("0123456789") == text.npos;
                                   }});
        }
        return words;
    });
}

TEST(KeyScript, TokensAreLookedUpOnThePageTheyRunOn) {
    struct Case {
        std::string_view token;
        bool onBasic;
        bool onProgrammer;
    };
    // Some accepted tokens are not in TwoPages' key lists: "share", the page names, and runs of
    // hex digits in either case, such as "12" and "0ff". One wrong character spoils a run, as in
    // "0fg". Other words must match in case, so "Clear" is refused.
    const Case cases[] = {
        {"7", true, true},          {"f", true, true},           {"G", false, false},       {"+", true, true},
        {"mod", false, true},       {"oct", false, true},        {"back", false, true},     {"bit0", false, true},
        {"bit63", false, true},     {"bit64", false, false},     {"bit07", false, false},   {"w16", false, true},
        {"paste:", false, true},    {"paste:0x1F", false, true}, {"recall:1", false, true}, {"recall:0", false, true},
        {"recall:x", false, false}, {"share", true, true},       {"basic", true, true},     {"programmer", true, true},
        {"0ff", true, true},        {"0fg", false, false},       {"1+2", false, false},     {"dec", true, true},
        {"Clear", false, false},    {"==", false, false},        {"12", true, true},        {"×", false, false},
    };
    const Vocabulary vocabulary = TwoPages();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.token));
        EXPECT_EQ(vocabulary.LookUp(c.token, 0).has_value(), c.onBasic);
        EXPECT_EQ(vocabulary.LookUp(c.token, 1).has_value(), c.onProgrammer);
    }
}

TEST(KeyScript, CheckingFollowsPageSwitches) {
    const Vocabulary vocabulary = TwoPages();
    // No message means the script is good. "mod" passes because "programmer" has switched the page
    // before it, although the check starts on basic.
    EXPECT_FALSE(CheckScript("1 programmer mod 3 basic 4", vocabulary, 0));
    // value_or turns a missing message into "", so a script wrongly accepted fails the comparison
    // instead of reading an empty optional.
    EXPECT_EQ(CheckScript("1 mod 3", vocabulary, 0).value_or(""),
              "key token 'mod' (token 2) is not on the basic page (see --help)");
    EXPECT_FALSE(CheckScript("1 mod 3", vocabulary, 1));
    // The switch works in both directions: "oct" would pass on programmer, but token 3 has gone
    // back to basic.
    EXPECT_EQ(CheckScript("programmer 1 basic oct", vocabulary, 0).value_or(""),
              "key token 'oct' (token 4) is not on the basic page (see --help)");
}

TEST(KeyScript, BadTokensAreNamedSafely) {
    struct Case {
        // A std::string, since one script holds a zero byte that must count as part of the token.
        std::string script;
        std::string message;
    };
    // Control bytes and bytes above 0x7F appear as escapes, so a token cannot send the terminal a
    // sequence. The backslash is doubled, which keeps a typed "\x1b" apart from an escaped ESC.
    // The bytes C2 A0, a no-break space, do not split tokens. An overlong token is cut, with its
    // full byte count given.
    const Case cases[] = {
        {"1 2 x 3", "unknown key token 'x' (token 3) (see --help)"},
        {"\x1b]0;pwned\a", "unknown key token '\\x1b]0;pwned\\x07' (token 1) (see --help)"},
        {std::string("=\0", 2), "unknown key token '=\\0' (token 1) (see --help)"},
        {"1\xc2\xa0"
         "2",
         "unknown key token '1\\xc2\\xa02' (token 1) (see --help)"},
        {"a\\b", "unknown key token 'a\\\\b' (token 1) (see --help)"},
        {"1 " + std::string(10'000'000, 'y'),
         "unknown key token 'yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy'... (10000000 bytes) (token 2) (see --help)"},
    };
    const Vocabulary vocabulary = TwoPages();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(CheckScript(c.script, vocabulary, 0).value_or(""), c.message);
    }
}

}  // namespace
}  // namespace bexaro::hosts::script

namespace bexaro::hosts::script {
namespace {

TEST(TokenListing, CompactsDigitsAndNumberedRuns) {
    struct Case {
        std::vector<std::string> tokens;
        std::vector<std::string> compact;
    };
    std::vector<std::string> bits;
    // Listed from 63 down to 0, yet expected as "bit0-bit63": the order inside a run does not
    // matter. The words around it show that the run stays in its place between them.
    for (int bit = 63; bit >= 0; --bit) bits.push_back("bit" + std::to_string(bit));
    std::vector<std::string> withBits{"and"};
    withBits.insert(withBits.end(), bits.begin(), bits.end());
    withBits.emplace_back("w8");
    // In the first case the digits and letters are complete but scattered, and their ranges come
    // out ahead of "+". Three numbers in a row are enough for a run, as x1 to x3 show; x1 and x2
    // alone are not.
    const Case cases[] = {
        {{"A", "B", "C", "D", "E", "F", "1", "2", "+", "3", "4", "5", "6", "7", "8", "9", "0", "="},
         {"0-9", "A-F", "+", "="}},
        // Not all of them: each stays as it is.
        {{"1", "A", "+"}, {"1", "A", "+"}},
        {withBits, {"and", "bit0-bit63", "w8"}},
        // A gap, or too few, makes no run; neither does a leading zero.
        {{"w8", "w16", "w32", "w64"}, {"w8", "w16", "w32", "w64"}},
        {{"x1", "x2", "x4"}, {"x1", "x2", "x4"}},
        {{"x1", "x2", "x3", "x03"}, {"x1-x3", "x03"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.compact.front());
        EXPECT_EQ(CompactTokens(c.tokens), c.compact);
    }
}

TEST(TokenListing, WrapsWithinTheWidth) {
    // "  basic: 0-9" takes 12 columns and " clear" would make it 18, past 16, so the word moves to
    // a line indented by four. "    bbbb cccc" is 13 wide and stays together.
    const std::string text = WrapTokenLines({{"basic", {"0-9", "clear"}}, {"other", {"aaaa", "bbbb", "cccc"}}}, 16);
    EXPECT_EQ(text, "  basic: 0-9\n    clear\n  other: aaaa\n    bbbb cccc\n");
}

}  // namespace
}  // namespace bexaro::hosts::script
