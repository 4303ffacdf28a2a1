// What a terminal key comes to: a command of the host's, or the platform's name
// of the keyboard key, and then which key of each page that name presses.

#include "hosts/terminal/KeyMap.h"

#include "GadgetPage.h"
#include "page/MainPage.h"
#include "page/ProgrammerPage.h"
#include "platform/PageAutomation.h"
#include "platform/String.h"
#include "platform/Window.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <string>

namespace bexaro::hosts::terminal {

using namespace platform;
namespace {

struct TerminalInput {
    bool isKeyCode;
    std::uint32_t key;
};

std::string Describe(const TerminalInput& input) {
    return (input.isKeyCode ? "key code " : "character ") + std::to_string(input.key);
}

TEST(KeyMap, KeysBecomeThePlatformsKeyNames) {
    struct Case {
        TerminalInput input;
        std::u16string_view name;
    };
    const Case cases[] = {
        {{true, KEY_ENTER}, u"Enter"},
        {{false, '\r'}, u"Enter"},
        {{false, '\n'}, u"Enter"},
        {{true, KEY_DC}, u"Delete"},
        {{true, KEY_BACKSPACE}, u"Backspace"},
        {{false, 0x7F}, u"Backspace"},
        {{false, 0x08}, u"Backspace"},  // Ctrl+H
        {{false, 0x1B}, u"Escape"},
        {{true, KEY_F(1)}, u"F1"},
        {{true, KEY_F(5)}, u"F5"},
        {{true, KEY_F(10)}, u"F10"},
        {{true, KEY_F(12)}, u"F12"},
        // A character is itself, in the case typed: the page finds letters in either.
        {{false, '7'}, u"7"},
        {{false, 'a'}, u"a"},
        {{false, 'Q'}, u"Q"},
        {{false, '%'}, u"%"},
        {{false, '='}, u"="},
        {{false, ' '}, u" "},
        {{false, 0xF7}, u"÷"},
        {{false, 0x2212}, u"−"},
        {{false, 0x1F600}, u"\U0001F600"},
        // A control character no command takes is Ctrl and its letter.
        {{false, 0x05}, u"Ctrl+E"},
        {{false, 0x01}, u"Ctrl+A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Describe(c.input));
        const KeyCommand command = MapKey(c.input.isKeyCode, c.input.key);
        EXPECT_EQ(command.kind, CommandKind::Press);
        EXPECT_EQ(command.text, c.name);
    }
}

TEST(KeyMap, TheHostsOwnCommandsComeFirst) {
    struct Case {
        TerminalInput input;
        CommandKind want;
    };
    const Case cases[] = {
        {{false, 'y'}, CommandKind::Share},
        {{false, 0x19}, CommandKind::Share},  // Ctrl+Y
        {{false, 'q'}, CommandKind::Quit},
        {{false, 0x03}, CommandKind::Quit},     // Ctrl+C
        {{false, 0x1A}, CommandKind::Suspend},  // Ctrl+Z
        {{true, KEY_RESIZE}, CommandKind::Resize},
        {{true, KEY_MOUSE}, CommandKind::Mouse},
        {{true, KEY_NPAGE}, CommandKind::Scroll},
        {{true, KEY_PPAGE}, CommandKind::Scroll},
        {{false, 0x16}, CommandKind::Note},  // Ctrl+V
        // Copy as, grouping digits and clearing the history: keys no page of ours declares.
        {{false, 'Y'}, CommandKind::CopyAs},
        {{false, 'g'}, CommandKind::GroupDigits},
        {{false, 'X'}, CommandKind::ClearHistory},
        {{false, 'G'}, CommandKind::Press},
        {{false, 'x'}, CommandKind::Press},
        // No name for these: a key code is never read as the character of its value,
        // and the platform names no function key past F12, no Tab, no C1 control.
        {{true, '5'}, CommandKind::None},
        {{true, KEY_F(13)}, CommandKind::None},
        {{true, KEY_IC}, CommandKind::None},
        {{false, '\t'}, CommandKind::None},
        {{false, 0x1C}, CommandKind::None},
        {{false, 0x85}, CommandKind::None},
        {{false, 0xD800}, CommandKind::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Describe(c.input));
        EXPECT_EQ(MapKey(c.input.isKeyCode, c.input.key).kind, c.want);
    }
    // Page Down goes to older items, further down the list.
    EXPECT_EQ(MapKey(true, KEY_NPAGE).scrollPages, 1);
    EXPECT_EQ(MapKey(true, KEY_PPAGE).scrollPages, -1);
}

// No page has a use for the arrows, Home or End in the terminal: they choose
// among the list's items. The prompt's line keeps them while it is open.
TEST(KeyMap, TheArrowsHomeAndEndChooseAListItem) {
    struct Case {
        std::uint32_t key;
        ChoiceMove want;
        LineKey onTheLine;
    };
    const Case cases[] = {
        {KEY_UP, ChoiceMove::Up, LineKey::Up},
        {KEY_DOWN, ChoiceMove::Down, LineKey::Down},
        {KEY_HOME, ChoiceMove::First, LineKey::Home},
        {KEY_END, ChoiceMove::Last, LineKey::End},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Describe({true, c.key}));
        const KeyCommand command = MapKey(true, c.key);
        EXPECT_EQ(command.kind, CommandKind::Choose);
        EXPECT_EQ(command.move, c.want);
        EXPECT_EQ(MapLineKey(true, c.key), c.onTheLine);
    }
}

// Left and right, which no page has either, go back and on through the page's
// text that wraps, a line at a time; the prompt's line keeps them too.
TEST(KeyMap, LeftAndRightScrollTheTextThatWraps) {
    struct Case {
        std::uint32_t key;
        int wantLines;
        LineKey onTheLine;
    };
    const Case cases[] = {{KEY_LEFT, -1, LineKey::Left}, {KEY_RIGHT, 1, LineKey::Right}};
    for (const auto& c : cases) {
        SCOPED_TRACE(Describe({true, c.key}));
        const KeyCommand command = MapKey(true, c.key);
        EXPECT_EQ(command.kind, CommandKind::ScrollText);
        EXPECT_EQ(command.scrollLines, c.wantLines);
        EXPECT_EQ(MapLineKey(true, c.key), c.onTheLine);
    }
}

TEST(KeyMap, AltAndCtrlDigitsShowThePagesByNumber) {
    struct Case {
        bool afterEscape;
        TerminalInput input;
        std::size_t page;
    };
    const Case cases[] = {
        {true, {false, '1'}, 1},
        {true, {false, '2'}, 2},
        {true, {false, '9'}, 9},
        // Ctrl+2 arrives as Ctrl+@.
        {false, {false, 0}, 2},
        // Alt with the eighth bit.
        {false, {false, 0xB1}, 1},
        {false, {false, 0xB2}, 2},
        {false, {false, 0xB9}, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Describe(c.input) + (c.afterEscape ? " after Escape" : ""));
        const KeyCommand command =
            c.afterEscape ? MapAltKey(c.input.isKeyCode, c.input.key) : MapKey(c.input.isKeyCode, c.input.key);
        EXPECT_EQ(command.kind, CommandKind::ShowPage);
        EXPECT_EQ(command.page, c.page);
    }
}

TEST(KeyMap, OtherKeysRightBehindEscapeAreAltKeys) {
    struct Case {
        TerminalInput input;
        CommandKind want;
        std::u16string_view name;
    };
    const Case cases[] = {
        {{false, 'x'}, CommandKind::Press, u"Alt+X"},
        {{false, 'X'}, CommandKind::Press, u"Alt+X"},
        {{false, '0'}, CommandKind::Press, u"Alt+0"},
        {{false, '%'}, CommandKind::Press, u"Alt+%"},
        // Escape then a key code, or a control character, is Escape and that key, each alone.
        {{true, '1'}, CommandKind::None, {}},
        {{true, KEY_F(1)}, CommandKind::None, {}},
        {{false, 0x1B}, CommandKind::None, {}},
        {{false, '\r'}, CommandKind::None, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Describe(c.input));
        const KeyCommand command = MapAltKey(c.input.isKeyCode, c.input.key);
        EXPECT_EQ(command.kind, c.want);
        EXPECT_EQ(command.text, c.name);
    }
}

TEST(KeyMap, ThePromptsLineTakesEditingKeysAndTypesEveryCharacter) {
    struct Case {
        TerminalInput input;
        LineKey want;
    };
    const Case cases[] = {
        {{false, 'q'}, LineKey::Type},
        {{false, 'y'}, LineKey::Type},
        {{false, ':'}, LineKey::Type},
        {{false, 0x00E9}, LineKey::Type},
        {{false, 0x1F600}, LineKey::Type},
        {{true, KEY_LEFT}, LineKey::Left},
        {{true, KEY_RIGHT}, LineKey::Right},
        {{true, KEY_HOME}, LineKey::Home},
        {{false, 0x01}, LineKey::Home},
        {{true, KEY_END}, LineKey::End},
        {{false, 0x05}, LineKey::End},
        {{true, KEY_UP}, LineKey::Up},
        {{true, KEY_DOWN}, LineKey::Down},
        {{true, KEY_BACKSPACE}, LineKey::Backspace},
        {{false, 0x7F}, LineKey::Backspace},
        {{false, 0x08}, LineKey::Backspace},
        {{true, KEY_DC}, LineKey::Delete},
        {{false, '\r'}, LineKey::Enter},
        {{true, KEY_ENTER}, LineKey::Enter},
        {{false, 0x1B}, LineKey::Escape},
        // Left to the host: quit, suspend, a resize, a function key.
        {{false, 0x03}, LineKey::Other},
        {{false, 0x1A}, LineKey::Other},
        {{true, KEY_RESIZE}, LineKey::Other},
        {{true, static_cast<std::uint32_t>(KEY_F(5))}, LineKey::Other},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Describe(c.input));
        EXPECT_EQ(MapLineKey(c.input.isKeyCode, c.input.key), c.want);
    }
    EXPECT_EQ(ToUtf8(KeyCharacter(0x1F600)), "😀");
}

TEST(KeyMap, TellsWhichKeyNamesATerminalSends) {
    struct Case {
        std::u16string_view name;
        bool sent;
    };
    const Case cases[] = {
        {u"Enter", true},   {u"Escape", true},        {u"Delete", true},  {u"Backspace", true},
        {u"F1", true},      {u"F12", true},           {u"%", true},       {u"A", true},
        {u"÷", true},       {u"Alt+X", true},         {u"Alt+%", true},   {u"Ctrl+E", true},
        {u"Clear", false},  {u"F13", false},          {u"F0", false},     {u"Alt+1", false},
        {u"Alt+x", false},  {u"Ctrl+C", false},       {u"Ctrl+Y", false}, {u"Ctrl+H", false},
        {u"Ctrl+e", false}, {u"Ctrl+Shift+E", false}, {u"±", false},      {u"", false},
        {u"ab", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "key name '" << ToUtf8(c.name) << "'");
        EXPECT_EQ(TerminalSends(c.name), c.sent);
    }
}

// The help trusts TerminalSends to tell of every key that the map can press.
TEST(KeyMap, EveryNameTheMapMakesCountsAsSent) {
    std::vector<KeyCommand> commands;
    for (std::uint32_t c = 0; c < 0x3000; ++c) {
        commands.push_back(MapKey(false, c));
        commands.push_back(MapAltKey(false, c));
    }
    for (int code = KEY_MIN; code <= KEY_MAX; ++code)
        commands.push_back(MapKey(true, static_cast<std::uint32_t>(code)));
    for (const KeyCommand& command : commands) {
        if (command.kind != CommandKind::Press) continue;
        EXPECT_TRUE(TerminalSends(command.text)) << ToUtf8(command.text);
    }
}

// Real pages from their markup: which key of each a terminal key presses, by
// what each key declares.
class KeysOnPages : public ::testing::Test {
protected:
    void SetUp() override { Window::Current(std::make_shared<Window>()); }

    static std::u16string Pressed(const PageAutomation& keys, const TerminalInput& input) {
        const KeyCommand command = MapKey(input.isKeyCode, input.key);
        if (command.kind != CommandKind::Press) return u"(no press)";
        const auto button = keys.FindByShortcut(command.text);
        return button ? String(button->AutomationId()) : u"(none)";
    }
};

TEST_F(KeysOnPages, EachPageGetsTheKeysItDeclares) {
    const PageAutomation basic(std::make_shared<bexaro::MainPage>());
    const PageAutomation programmer(std::make_shared<bexaro::ProgrammerPage>());
    struct Case {
        TerminalInput input;
        std::u16string_view onBasic, onProgrammer;
    };
    const Case cases[] = {
        {{false, '7'}, u"7", u"7"},
        {{false, 'c'}, u"C", u"C"},
        {{false, '+'}, u"+", u"+"},
        {{false, '/'}, u"/", u"/"},
        {{false, 0xD7}, u"*", u"*"},  // ×
        {{false, '\r'}, u"=", u"="},
        {{true, KEY_ENTER}, u"=", u"="},
        {{false, '='}, u"=", u"="},
        {{false, '%'}, u"(none)", u"mod"},
        {{false, '&'}, u"(none)", u"and"},
        {{false, '|'}, u"(none)", u"or"},
        {{false, '^'}, u"(none)", u"xor"},
        {{false, '~'}, u"(none)", u"not"},
        {{false, '<'}, u"(none)", u"shl"},
        {{false, '>'}, u"(none)", u"shr"},
        {{true, KEY_BACKSPACE}, u"(none)", u"back"},
        {{false, 0x7F}, u"(none)", u"back"},
        {{false, 0x08}, u"(none)", u"back"},
        // Each page says what Delete does: clear all where there is no entry to clear apart.
        {{true, KEY_DC}, u"clear", u"ce"},
        {{false, 0x1B}, u"clear", u"clear"},
        {{true, KEY_F(5)}, u"hex", u"hex"},
        {{true, KEY_F(6)}, u"dec", u"dec"},
        {{true, KEY_F(7)}, u"(none)", u"oct"},
        {{true, KEY_F(8)}, u"bin", u"bin"},
        {{true, KEY_F(9)}, u"(none)", u"neg"},
        {{true, KEY_F(4)}, u"(none)", u"w8"},
        {{true, KEY_F(3)}, u"(none)", u"w16"},
        {{true, KEY_F(2)}, u"(none)", u"w32"},
        {{true, KEY_F(12)}, u"(none)", u"w64"},
        {{true, KEY_F(10)}, u"(none)", u"(none)"},
        {{false, 'q'}, u"(no press)", u"(no press)"},
        {{false, 'Y'}, u"(no press)", u"(no press)"},
        {{false, 'g'}, u"(no press)", u"(no press)"},
        {{false, 'X'}, u"(no press)", u"(no press)"},
        // Neither page has a key on the letters its copy-as key is followed by but b.
        {{false, 'x'}, u"(none)", u"(none)"},
        {{false, 'o'}, u"(none)", u"(none)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Describe(c.input));
        EXPECT_EQ(Pressed(basic, c.input), c.onBasic);
        EXPECT_EQ(Pressed(programmer, c.input), c.onProgrammer);
    }
}

// A page the host has never heard of: its key answers to what its markup declares.
TEST_F(KeysOnPages, AKeyOnlyItsMarkupKnowsIsPressedByItsDeclaredKeys) {
    const PageAutomation gadget(std::make_shared<bexaro::testing::GadgetPage>());
    EXPECT_EQ(Pressed(gadget, {true, KEY_F(10)}), u"ping");
    EXPECT_EQ(Pressed(gadget, {false, '!'}), u"ping");
    EXPECT_EQ(Pressed(gadget, {true, KEY_F(9)}), u"(none)");
}

}  // namespace
}  // namespace bexaro::hosts::terminal

namespace bexaro::hosts::terminal {
namespace {

// The key after the copy-as key picks the format whose key it is; any other cancels.
TEST(KeyMap, TheKeyAfterCopyAsPicksAFormat) {
    const std::vector<CopyFormat> formats{
        {u"x", u"Hex (0x…)", u"0xFF", 16}, {u"b", u"Binary (0b…)", u"0b11111111", 2}, {u"a", u"All", u"0xFF\n255", 0}};
    struct Case {
        TerminalInput input;
        const char* want;
    };
    const Case cases[] = {
        {{false, 'x'}, "0xFF"},   {{false, 'b'}, "0b11111111"},  {{false, 'a'}, "0xFF\n255"},
        {{false, 'X'}, "(none)"}, {{false, 'o'}, "(none)"},      {{false, 0x1B}, "(none)"},
        {{true, 'x'}, "(none)"},  {{true, KEY_ENTER}, "(none)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Describe(c.input));
        const CopyFormat* picked = PickedCopyFormat(formats, c.input.isKeyCode, c.input.key);
        EXPECT_EQ(picked ? ToUtf8(picked->text) : std::string("(none)"), c.want);
    }
}

}  // namespace
}  // namespace bexaro::hosts::terminal
