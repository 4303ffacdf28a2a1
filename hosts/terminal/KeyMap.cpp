#include "hosts/terminal/KeyMap.h"
#include "platform/Translation.h"

#include <curses.h>

#include <array>
#include <string>

namespace bexaro::hosts::terminal {

using platform::String;
namespace {

constexpr std::uint32_t lastFunctionKey = 12;

constexpr std::uint32_t Control(char letter) { return static_cast<std::uint32_t>(letter - 'A' + 1); }

// The control characters that are the host's, or that a terminal sends for a
// named key: none of them is ever "Ctrl+<letter>" to a page.
constexpr std::array<char, 8> claimedControlLetters{'C', 'H', 'I', 'J', 'M', 'V', 'Y', 'Z'};

bool IsClaimedControlLetter(char16_t letter) {
    for (const char claimed : claimedControlLetters) {
        if (letter == static_cast<char16_t>(claimed)) return true;
    }
    return false;
}

// A terminal that sets the eighth bit for Alt, as xterm may, sends Alt+1 to
// Alt+9 as the characters 0xB1 to 0xB9.
constexpr std::uint32_t eighthBitAltOne = 0xB1;
constexpr std::uint32_t eighthBitAltNine = 0xB9;

bool IsEighthBitAltDigit(std::uint32_t c) { return c >= eighthBitAltOne && c <= eighthBitAltNine; }

// Whether a character stands for itself: neither a control character nor half
// of a surrogate pair.
bool IsPrintable(std::uint32_t c) {
    if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0)) return false;
    if (c >= 0xD800 && c <= 0xDFFF) return false;
    return c <= 0x10FFFF;
}

String Character(std::uint32_t c) {
    String text;
    if (c > 0xFFFF) {
        c -= 0x10000;
        text += static_cast<char16_t>(0xD800 + (c >> 10));
        text += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    } else {
        text += static_cast<char16_t>(c);
    }
    return text;
}

// Whether the name is one character, a lone one or a surrogate pair, and which.
bool OneCharacter(std::u16string_view name, std::uint32_t& c) {
    if (name.size() == 1) {
        c = name[0];
        return true;
    }
    if (name.size() == 2 && platform::IsHighSurrogate(name[0]) && platform::IsLowSurrogate(name[1])) {
        c = 0x10000 + ((static_cast<std::uint32_t>(name[0]) - 0xD800) << 10) +
            (static_cast<std::uint32_t>(name[1]) - 0xDC00);
        return true;
    }
    return false;
}

// Letters are named in upper case in combinations, as the platform names the key ("Ctrl+E").
char16_t KeyLetter(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; }

// Built by appending: g++ 12 warns falsely of overlapping copies on "F" + String.
String FunctionKeyName(std::uint32_t n) {
    String name(u"F");
    name += platform::FromUtf8(std::to_string(n));
    return name;
}

KeyCommand Command(CommandKind kind, String text = {}) { return {kind, std::move(text), 0}; }

KeyCommand Press(String name) { return Command(CommandKind::Press, std::move(name)); }

KeyCommand ShowPage(std::size_t page) { return {CommandKind::ShowPage, {}, page}; }

KeyCommand Choose(ChoiceMove move) { return {CommandKind::Choose, {}, 0, 0, move}; }

KeyCommand ScrollText(int lines) { return {CommandKind::ScrollText, {}, 0, 0, ChoiceMove::Down, lines}; }

KeyCommand MapKeyCode(std::uint32_t key) {
    if (key >= static_cast<std::uint32_t>(KEY_F(1)) &&
        key <= static_cast<std::uint32_t>(KEY_F(static_cast<int>(lastFunctionKey)))) {
        return Press(FunctionKeyName(key - KEY_F0));
    }
    switch (key) {
    case KEY_ENTER: return Press(u"Enter");
    case KEY_DC: return Press(u"Delete");
    case KEY_BACKSPACE: return Press(u"Backspace");
    case KEY_RESIZE: return Command(CommandKind::Resize);
    case KEY_MOUSE: return Command(CommandKind::Mouse);
    case KEY_NPAGE: return {CommandKind::Scroll, {}, 0, 1};
    case KEY_PPAGE: return {CommandKind::Scroll, {}, 0, -1};
    // No page has a use for the arrows in the terminal: they go to the list.
    case KEY_UP: return Choose(ChoiceMove::Up);
    case KEY_DOWN: return Choose(ChoiceMove::Down);
    case KEY_HOME: return Choose(ChoiceMove::First);
    case KEY_END: return Choose(ChoiceMove::Last);
    // Nor for left and right, which the prompt's line alone edits with: they
    // go back and on through a text that wraps, a line at a time.
    case KEY_LEFT: return ScrollText(-1);
    case KEY_RIGHT: return ScrollText(1);
    default: return {};
    }
}

}  // namespace

KeyCommand MapKey(bool isKeyCode, std::uint32_t key) {
    if (isKeyCode) return MapKeyCode(key);
    switch (key) {
    case 'y':
    case Control('Y'): return Command(CommandKind::Share);
    case 'Y': return Command(CommandKind::CopyAs);
    case 'g': return Command(CommandKind::GroupDigits);
    case 'X': return Command(CommandKind::ClearHistory);
    case 'q':
    case Control('C'): return Command(CommandKind::Quit);
    case Control('Z'): return Command(CommandKind::Suspend);
    // Ctrl+2 is Ctrl+@ on most terminals; Ctrl+1 reaches a program as a plain 1.
    case 0: return ShowPage(2);
    // A terminal keeps its clipboard to itself: only its own paste brings it in.
    case Control('V'):
        return Command(CommandKind::Note,
                       platform::FromUtf8(platform::Tr("Ctrl+V: paste with the terminal's own paste (Ctrl+Shift+V)")));
    case '\n':
    case '\r': return Press(u"Enter");
    case 0x7F:  // what most terminals send for Backspace
    case Control('H'): return Press(u"Backspace");
    case 0x1B: return Press(u"Escape");
    default: break;
    }
    if (IsEighthBitAltDigit(key)) return ShowPage(key - eighthBitAltOne + 1);
    if (key >= Control('A') && key <= Control('Z')) {
        const auto letter = static_cast<char16_t>(u'A' + key - Control('A'));
        return IsClaimedControlLetter(letter) ? KeyCommand{} : Press(String(u"Ctrl+") + letter);
    }
    if (IsPrintable(key)) return Press(Character(key));
    return {};
}

KeyCommand MapAltKey(bool isKeyCode, std::uint32_t key) {
    if (isKeyCode || !IsPrintable(key)) return {};
    if (key >= '1' && key <= '9') return ShowPage(key - '0');
    String name(u"Alt+");
    name += Character(key);
    name.back() = KeyLetter(name.back());
    return Press(std::move(name));
}

String KeyCharacter(std::uint32_t c) { return Character(c); }

const platform::CopyFormat* PickedCopyFormat(const std::vector<platform::CopyFormat>& formats, bool isKeyCode,
                                             std::uint32_t key) {
    if (isKeyCode || !IsPrintable(key)) return nullptr;
    const String typed = Character(key);
    for (const platform::CopyFormat& format : formats) {
        if (format.key == typed) return &format;
    }
    return nullptr;
}

LineKey MapLineKey(bool isKeyCode, std::uint32_t key) {
    if (isKeyCode) {
        switch (key) {
        case KEY_BACKSPACE: return LineKey::Backspace;
        case KEY_DC: return LineKey::Delete;
        case KEY_LEFT: return LineKey::Left;
        case KEY_RIGHT: return LineKey::Right;
        case KEY_HOME: return LineKey::Home;
        case KEY_END: return LineKey::End;
        case KEY_UP: return LineKey::Up;
        case KEY_DOWN: return LineKey::Down;
        case KEY_ENTER: return LineKey::Enter;
        default: return LineKey::Other;
        }
    }
    switch (key) {
    case '\n':
    case '\r': return LineKey::Enter;
    case 0x7F:
    case Control('H'): return LineKey::Backspace;
    case Control('A'): return LineKey::Home;
    case Control('E'): return LineKey::End;
    case 0x1B: return LineKey::Escape;
    default: break;
    }
    if (IsPrintable(key) && !IsEighthBitAltDigit(key)) return LineKey::Type;
    return LineKey::Other;
}

bool TerminalSends(std::u16string_view keyName) {
    for (const std::u16string_view named : {u"Enter", u"Escape", u"Delete", u"Backspace"}) {
        if (keyName == named) return true;
    }
    for (std::uint32_t n = 1; n <= lastFunctionKey; ++n) {
        if (keyName == FunctionKeyName(n)) return true;
    }
    std::uint32_t c = 0;
    if (keyName.starts_with(u"Alt+") && OneCharacter(keyName.substr(4), c)) {
        return IsPrintable(c) && !(c >= '1' && c <= '9') && !(c >= 'a' && c <= 'z');
    }
    if (keyName.starts_with(u"Ctrl+") && keyName.size() == 6) {
        const char16_t letter = keyName[5];
        return letter >= u'A' && letter <= u'Z' && !IsClaimedControlLetter(letter);
    }
    return OneCharacter(keyName, c) && IsPrintable(c) && !IsEighthBitAltDigit(c);
}

}  // namespace bexaro::hosts::terminal
