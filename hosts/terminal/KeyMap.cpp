#include "hosts/terminal/KeyMap.h"

#include <curses.h>

#include <array>

namespace bexaro::hosts::terminal {
namespace {

constexpr std::array<std::u16string_view, 16> digitTokens{u"0", u"1", u"2", u"3", u"4", u"5", u"6", u"7",
                                                          u"8", u"9", u"A", u"B", u"C", u"D", u"E", u"F"};

constexpr std::uint32_t Control(char letter) { return static_cast<std::uint32_t>(letter - 'A' + 1); }

KeyCommand Press(std::u16string_view token) { return {CommandKind::Press, token}; }

// The operators as the keys show them, for text copied from a screen.
char16_t AsciiOperator(char16_t c) {
    switch (c) {
    case u'\u2212': return u'-';
    case u'\u00D7': return u'*';
    case u'\u00F7': return u'/';
    default: return c;
    }
}

KeyCommand MapKeyCode(std::uint32_t key) {
    switch (key) {
    case KEY_ENTER: return Press(u"=");
    // Delete clears the entry where the page tells it from clearing all.
    case KEY_DC: return {CommandKind::Press, u"ce", u"clear"};
    case KEY_BACKSPACE: return Press(u"back");
    case KEY_F(2): return Press(u"w32");
    case KEY_F(3): return Press(u"w16");
    case KEY_F(4): return Press(u"w8");
    case KEY_F(5): return Press(u"hex");
    case KEY_F(6): return Press(u"dec");
    case KEY_F(7): return Press(u"oct");
    case KEY_F(8): return Press(u"bin");
    case KEY_F(9): return Press(u"neg");
    case KEY_F(12): return Press(u"w64");
    case KEY_RESIZE: return {CommandKind::Resize, {}};
    case KEY_MOUSE: return {CommandKind::Mouse, {}};
    default: return {};
    }
}

}  // namespace

KeyCommand MapKey(bool isKeyCode, std::uint32_t key) {
    if (isKeyCode) return MapKeyCode(key);
    if (key >= '0' && key <= '9') return Press(digitTokens[key - '0']);
    if (key >= 'A' && key <= 'F') return Press(digitTokens[key - 'A' + 10]);
    if (key >= 'a' && key <= 'f') return Press(digitTokens[key - 'a' + 10]);
    switch (key) {
    case '+': return Press(u"+");
    case '-': return Press(u"-");
    case '*': return Press(u"*");
    case '/': return Press(u"/");
    case '%': return Press(u"mod");
    case '&': return Press(u"and");
    case '|': return Press(u"or");
    case '^': return Press(u"xor");
    case '~': return Press(u"not");
    case '<': return Press(u"shl");
    case '>': return Press(u"shr");
    case 0x7F:  // what most terminals send for Backspace
    case Control('H'): return Press(u"back");
    case '=':
    case '\n':
    case '\r': return Press(u"=");
    case 0x1B: return Press(u"clear");  // Escape
    case 'y':
    case Control('Y'): return {CommandKind::Share, {}};
    case 'q':
    case Control('C'): return {CommandKind::Quit, {}};
    case Control('Z'): return {CommandKind::Suspend, {}};
    // Ctrl+2 is Ctrl+@ on most terminals; Ctrl+1 reaches a program as a plain 1.
    case 0: return {CommandKind::ShowPage, u"programmer"};
    // A terminal that sets the eighth bit for Alt, as xterm may, sends
    // Alt+1 and Alt+2 as the characters 0xB1 and 0xB2.
    case 0xB1: return {CommandKind::ShowPage, u"basic"};
    case 0xB2: return {CommandKind::ShowPage, u"programmer"};
    // A terminal keeps its clipboard to itself: only its own paste brings it in.
    case Control('V'): return {CommandKind::Note, u"Ctrl+V: paste with the terminal's own paste (Ctrl+Shift+V)"};
    default: return {};
    }
}

KeyCommand MapAltKey(bool isKeyCode, std::uint32_t key) {
    if (isKeyCode) return {};
    switch (key) {
    case '1': return {CommandKind::ShowPage, u"basic"};
    case '2': return {CommandKind::ShowPage, u"programmer"};
    default: return {};
    }
}

std::vector<std::u16string_view> PastedKeyTokens(std::u16string_view text) {
    std::vector<std::u16string_view> tokens;
    for (char16_t c : text) {
        c = AsciiOperator(c);
        const KeyCommand command = MapKey(false, c);
        // A character counts when it presses the key it names: Enter presses =
        // and Escape clears, but neither is text.
        const char16_t upper = c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c;
        if (command.kind == CommandKind::Press && command.token.size() == 1 && command.token[0] == upper) {
            tokens.push_back(command.token);
        }
    }
    return tokens;
}

}  // namespace bexaro::hosts::terminal
