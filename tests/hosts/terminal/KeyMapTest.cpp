// Which terminal key does what.

#include "platform/hosts/terminal/KeyMap.h"

#include "platform/String.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform::hosts {
namespace {

TEST(KeyMap, KeysPressThePagesKeysByToken) {
    struct Case {
        bool isKeyCode;
        std::uint32_t key;
        std::u16string_view token;
    };
    const Case cases[] = {
        {false, '0', u"0"},          {false, '9', u"9"},         {false, 'A', u"A"},      {false, 'f', u"F"},
        {false, '+', u"+"},          {false, '-', u"-"},         {false, '*', u"*"},      {false, '/', u"/"},
        {false, '=', u"="},          {false, '\r', u"="},        {false, '\n', u"="},     {true, KEY_ENTER, u"="},
        {false, 0x1B, u"clear"},     {true, KEY_DC, u"clear"},   {true, KEY_F(5), u"hex"},
        {true, KEY_F(6), u"dec"},    {true, KEY_F(8), u"bin"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.isKeyCode ? "key code " : "character ") << c.key);
        const KeyCommand command = MapKey(c.isKeyCode, c.key);
        EXPECT_EQ(command.kind, CommandKind::Press);
        EXPECT_EQ(std::u16string(command.token), std::u16string(c.token));
    }
}

TEST(KeyMap, OtherCommands) {
    struct Case {
        bool isKeyCode;
        std::uint32_t key;
        CommandKind want;
    };
    const Case cases[] = {
        {false, 'y', CommandKind::Share},   {false, 0x19, CommandKind::Share},    // Ctrl+Y
        {false, 'q', CommandKind::Quit},    {false, 0x03, CommandKind::Quit},     // Ctrl+C
        {false, 0x1A, CommandKind::Suspend},                                      // Ctrl+Z
        {true, KEY_RESIZE, CommandKind::Resize}, {true, KEY_MOUSE, CommandKind::Mouse},
        // Letters past F are no digits, and a key code is never read as the character of its value.
        {false, 'g', CommandKind::None},    {false, 'Q', CommandKind::None},      {true, KEY_F(7), CommandKind::None},
        {true, '5', CommandKind::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.isKeyCode ? "key code " : "character ") << c.key);
        EXPECT_EQ(MapKey(c.isKeyCode, c.key).kind, c.want);
    }
}

TEST(KeyMap, PastedTextPressesOnlyTheKeysItNames) {
    struct Case {
        std::u16string_view text;
        std::vector<std::u16string_view> want;
    };
    const Case cases[] = {
        // q would quit and y share if typed; a, in both words, is the digit A.
        {u"total 12 + 30 = quantity 5", {u"A", u"1", u"2", u"+", u"3", u"0", u"=", u"A", u"5"}},
        {u"ff-0A*9/b", {u"F", u"F", u"-", u"0", u"A", u"*", u"9", u"/", u"B"}},
        // The signs as the keys show them, copied from the screen.
        {u"6 × 7 − 2 ÷ 5", {u"6", u"*", u"7", u"-", u"2", u"/", u"5"}},
        // Enter, a line break and Escape press = and clear when typed; pasted they are no keys.
        {u"1\r\n2\x1b[15~", {u"1", u"2", u"1", u"5"}},
        {u"", {}},
        {u"hello, world", {u"E", u"D"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "text " << ToUtf8(c.text));
        EXPECT_EQ(PastedKeyTokens(c.text), c.want);
    }
}

}  // namespace
}  // namespace platform::hosts
