/*
 * Maps a key to a command in two separate tables, one for curses key codes and one for characters,
 * with no state between calls. Keys found in neither give a default KeyCommand, whose kind is
 * None. Press tokens view string literals, so they stay valid for the whole program.
 */
#include "platform/hosts/terminal/KeyMap.h"

#include <curses.h>

#include <array>

namespace platform::hosts {
namespace {

constexpr std::array<std::u16string_view, 16> digitTokens{u"0", u"1", u"2", u"3", u"4", u"5", u"6", u"7",
                                                          u"8", u"9", u"A", u"B", u"C", u"D", u"E", u"F"};

// A terminal sends Ctrl with a letter as the letter's place in the alphabet: 'C' gives 3, 'Z'
// gives 26. Takes capitals only.
constexpr std::uint32_t Control(char letter) { return static_cast<std::uint32_t>(letter - 'A' + 1); }

KeyCommand Press(std::u16string_view token) { return {CommandKind::Press, token}; }

KeyCommand MapKeyCode(std::uint32_t key) {
    switch (key) {
        case KEY_ENTER: return Press(u"=");
        case KEY_DC: return Press(u"clear");
        case KEY_F(5): return Press(u"hex");
        case KEY_F(6): return Press(u"dec");
        case KEY_F(8): return Press(u"bin");
        case KEY_RESIZE: return {CommandKind::Resize, {}};
        case KEY_MOUSE: return {CommandKind::Mouse, {}};
        default: return {};
    }
}

}  // namespace

KeyCommand MapKey(bool isKeyCode, std::uint32_t key) {
    // Key codes and characters share one number range, so the flag must decide before any
    // comparison.
    if (isKeyCode) return MapKeyCode(key);
    if (key >= '0' && key <= '9') return Press(digitTokens[key - '0']);
    if (key >= 'A' && key <= 'F') return Press(digitTokens[key - 'A' + 10]);
    // Both cases press the same key: 'b' is 98 - 97 + 10 = 11, "B". Letters a to f are therefore
    // taken and cannot serve as commands below.
    if (key >= 'a' && key <= 'f') return Press(digitTokens[key - 'a' + 10]);
    switch (key) {
        case '+': return Press(u"+");
        case '-': return Press(u"-");
        case '*': return Press(u"*");
        case '/': return Press(u"/");
        case '=':
        case '\n':
        case '\r': return Press(u"=");
        case 0x1B: return Press(u"clear");  // Escape
        case 'y':
        case Control('Y'): return {CommandKind::Share, {}};
        case 'q':
        case Control('C'): return {CommandKind::Quit, {}};
        case Control('Z'): return {CommandKind::Suspend, {}};
        default: return {};
    }
}

}  // namespace platform::hosts
