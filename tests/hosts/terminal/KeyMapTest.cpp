// Which terminal key does what, on each page.

#include "hosts/terminal/KeyMap.h"

#include "page/MainPage.h"
#include "page/ProgrammerPage.h"
#include "platform/PageAutomation.h"
#include "platform/String.h"
#include "platform/Window.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace bexaro::hosts::terminal {

using namespace platform;
namespace {

TEST(KeyMap, KeysPressThePagesKeysByToken) {
    struct Case {
        bool isKeyCode;
        std::uint32_t key;
        std::u16string_view token;
    };
    const Case cases[] = {
        {false, '0', u"0"},       {false, '9', u"9"},       {false, 'A', u"A"},       {false, 'f', u"F"},
        {false, '+', u"+"},       {false, '-', u"-"},       {false, '*', u"*"},       {false, '/', u"/"},
        {false, '=', u"="},       {false, '\r', u"="},      {false, '\n', u"="},      {true, KEY_ENTER, u"="},
        {false, 0x1B, u"clear"},  {true, KEY_DC, u"clear"}, {true, KEY_F(5), u"hex"}, {true, KEY_F(6), u"dec"},
        {true, KEY_F(8), u"bin"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.isKeyCode ? "key code " : "character ") << c.key);
        const KeyCommand command = MapKey(c.isKeyCode, c.key);
        EXPECT_EQ(command.kind, CommandKind::Press);
        // What the basic page's keys answer to: Delete clears there, having no CE.
        const auto basicToken = KeyFor(command, [](std::u16string_view token) -> std::optional<std::u16string_view> {
            if (token == u"ce") return std::nullopt;
            return token;
        });
        ASSERT_TRUE(basicToken);
        EXPECT_EQ(std::u16string(*basicToken), std::u16string(c.token));
    }
}

// Both real pages from their markup: which key of each page a terminal key presses.
class KeysOnRealPages : public testing::Test {
protected:
    void SetUp() override { Window::Current(std::make_shared<Window>()); }

    static std::u16string Pressed(const PageAutomation& keys, bool isKeyCode, std::uint32_t key) {
        const KeyCommand command = MapKey(isKeyCode, key);
        if (command.kind != CommandKind::Press) return u"(no press)";
        const auto button = KeyFor(command, [&](std::u16string_view token) { return keys.Find(token); });
        return button ? String(button->AutomationId()) : u"(none)";
    }
};

TEST_F(KeysOnRealPages, EachPageGetsTheKeysItHasAndTheBasicPageKeepsItsOwn) {
    const PageAutomation basic(std::make_shared<bexaro::MainPage>());
    const PageAutomation programmer(std::make_shared<bexaro::ProgrammerPage>());
    struct Case {
        bool isKeyCode;
        std::uint32_t key;
        std::u16string_view onBasic, onProgrammer;
    };
    const Case cases[] = {
        {false, '7', u"7", u"7"},
        {false, 'c', u"C", u"C"},
        {false, '+', u"+", u"+"},
        {false, '/', u"/", u"/"},
        {false, '\r', u"=", u"="},
        {true, KEY_ENTER, u"=", u"="},
        {false, '=', u"=", u"="},
        {false, '%', u"(none)", u"mod"},
        {false, '&', u"(none)", u"and"},
        {false, '|', u"(none)", u"or"},
        {false, '^', u"(none)", u"xor"},
        {false, '~', u"(none)", u"not"},
        {false, '<', u"(none)", u"shl"},
        {false, '>', u"(none)", u"shr"},
        {true, KEY_BACKSPACE, u"(none)", u"back"},
        {false, 0x7F, u"(none)", u"back"},
        {false, 0x08, u"(none)", u"back"},
        // Delete clears the entry where there is one to clear apart; Escape clears all.
        {true, KEY_DC, u"clear", u"ce"},
        {false, 0x1B, u"clear", u"clear"},
        {true, KEY_F(5), u"hex", u"hex"},
        {true, KEY_F(6), u"dec", u"dec"},
        {true, KEY_F(7), u"(none)", u"oct"},
        {true, KEY_F(8), u"bin", u"bin"},
        {true, KEY_F(9), u"(none)", u"neg"},
        {true, KEY_F(4), u"(none)", u"w8"},
        {true, KEY_F(3), u"(none)", u"w16"},
        {true, KEY_F(2), u"(none)", u"w32"},
        {true, KEY_F(12), u"(none)", u"w64"},
        {true, KEY_F(10), u"(no press)", u"(no press)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.isKeyCode ? "key code " : "character ") << c.key);
        EXPECT_EQ(Pressed(basic, c.isKeyCode, c.key), c.onBasic);
        EXPECT_EQ(Pressed(programmer, c.isKeyCode, c.key), c.onProgrammer);
    }
}

TEST(KeyMap, AltAndCtrlDigitsShowThePages) {
    struct Case {
        bool afterEscape;
        bool isKeyCode;
        std::uint32_t key;
        CommandKind want;
        std::u16string_view page;
    };
    const Case cases[] = {
        {true, false, '1', CommandKind::ShowPage, u"basic"},
        {true, false, '2', CommandKind::ShowPage, u"programmer"},
        // Ctrl+2 arrives as Ctrl+@.
        {false, false, 0, CommandKind::ShowPage, u"programmer"},
        // Alt with the eighth bit.
        {false, false, 0xB1, CommandKind::ShowPage, u"basic"},
        {false, false, 0xB2, CommandKind::ShowPage, u"programmer"},
        // Escape then another key is Escape and that key, each alone.
        {true, false, '3', CommandKind::None, {}},
        {true, false, 'q', CommandKind::None, {}},
        {true, true, '1', CommandKind::None, {}},
        {true, true, KEY_F(1), CommandKind::None, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.afterEscape ? "Alt+" : "") << c.key);
        const KeyCommand command = c.afterEscape ? MapAltKey(c.isKeyCode, c.key) : MapKey(c.isKeyCode, c.key);
        EXPECT_EQ(command.kind, c.want);
        EXPECT_EQ(std::u16string(command.token), std::u16string(c.page));
    }
}

TEST(KeyMap, HelpLinesFitACommonTerminal) {
    for (const std::string_view line : {keyHelp, keyHelpMore, programmerKeyHelp, programmerKeyHelpMore}) {
        EXPECT_LE(line.size(), 80u) << line;
    }
}

TEST(KeyMap, OtherCommands) {
    struct Case {
        bool isKeyCode;
        std::uint32_t key;
        CommandKind want;
    };
    const Case cases[] = {
        {false, 'y', CommandKind::Share},
        {false, 0x19, CommandKind::Share},  // Ctrl+Y
        {false, 'q', CommandKind::Quit},
        {false, 0x03, CommandKind::Quit},     // Ctrl+C
        {false, 0x1A, CommandKind::Suspend},  // Ctrl+Z
        {true, KEY_RESIZE, CommandKind::Resize},
        {true, KEY_MOUSE, CommandKind::Mouse},
        {false, 0x16, CommandKind::Note},  // Ctrl+V
        // Letters past F are no digits, and a key code is never read as the character of its value.
        {false, 'g', CommandKind::None},
        {false, 'Q', CommandKind::None},
        {true, KEY_F(10), CommandKind::None},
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
}  // namespace bexaro::hosts::terminal
