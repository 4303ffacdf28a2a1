// Pasted text told from typed keys: collected whole between the marks, never a key.

#include "hosts/terminal/BracketedPaste.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bexaro::hosts::terminal {
namespace {

using Step = BracketedPaste::Step;

struct Input {
    bool isKeyCode;
    std::uint32_t key;
};

constexpr Input start{true, pasteStartKey};
constexpr Input end{true, pasteEndKey};
constexpr Input Char(char32_t c) { return {false, static_cast<std::uint32_t>(c)}; }

std::vector<Step> Feed(BracketedPaste& paste, const std::vector<Input>& inputs) {
    std::vector<Step> steps;
    for (const Input& input : inputs) steps.push_back(paste.Take(input.isKeyCode, input.key));
    return steps;
}

TEST(BracketedPaste, KeysOutsideAPasteAreKeys) {
    BracketedPaste paste;
    EXPECT_EQ(Feed(paste, {Char('q'), {true, KEY_F(5)}, {true, KEY_RESIZE}}),
              (std::vector{Step::Key, Step::Key, Step::Key}));
    EXPECT_FALSE(paste.IsOpen());
}

TEST(BracketedPaste, TextBetweenTheMarksComesWholeAtTheEnd) {
    BracketedPaste paste;
    EXPECT_EQ(Feed(paste, {start, Char('1'), Char('q'), Char(U'×'), Char(U'\U0001F600'), Char('\r')}),
              (std::vector(6, Step::Pasted)));
    EXPECT_TRUE(paste.IsOpen());
    EXPECT_EQ(paste.Take(end.isKeyCode, end.key), Step::Ended);
    EXPECT_EQ(paste.TakeText(), u"1q×\U0001F600\r");
    EXPECT_EQ(paste.TakeText(), u"");
    // Typing goes on as before.
    EXPECT_EQ(paste.Take(false, 'q'), Step::Key);
}

TEST(BracketedPaste, KeyCodesInsideAPasteAreNeitherKeysNorText) {
    // An escape sequence in the pasted text that curses decoded as F5.
    BracketedPaste paste;
    EXPECT_EQ(Feed(paste, {start, Char('1'), {true, KEY_F(5)}, {true, KEY_MOUSE}, Char('2'), end}),
              (std::vector{Step::Pasted, Step::Pasted, Step::Pasted, Step::Pasted, Step::Pasted, Step::Ended}));
    EXPECT_EQ(paste.TakeText(), u"12");
}

TEST(BracketedPaste, StrayMarksDoNoHarm) {
    BracketedPaste paste;
    // An end with no start (what is left of a paste closed for its silence) is swallowed.
    EXPECT_EQ(Feed(paste, {end, Char('5')}), (std::vector{Step::Pasted, Step::Key}));
    // A second start inside a paste changes nothing.
    EXPECT_EQ(Feed(paste, {start, Char('1'), start, Char('2'), end}),
              (std::vector{Step::Pasted, Step::Pasted, Step::Pasted, Step::Pasted, Step::Ended}));
    EXPECT_EQ(paste.TakeText(), u"12");
}

TEST(BracketedPaste, APasteWhoseEndNeverComesCanBeClosed) {
    BracketedPaste paste;
    Feed(paste, {start, Char('4'), Char('2')});
    paste.Close();
    EXPECT_FALSE(paste.IsOpen());
    EXPECT_EQ(paste.TakeText(), u"42");
    EXPECT_EQ(paste.Take(false, 'q'), Step::Key);
}

}  // namespace
}  // namespace bexaro::hosts::terminal
