#pragma once
// Turns one key from the terminal into what the host does with it: press a key
// of the page (by the token PageAutomation::Find knows, or a second token for a page
// without the first), share, quit, suspend, show another page, or handle a
// resize or a mouse event; and pasted text into the keys it presses. One map
// serves every page: a token the page has no key for presses nothing. Knows
// nothing of the page or of drawing.

#include <cstdint>
#include <string_view>
#include <vector>

namespace bexaro::hosts::terminal {

enum class CommandKind { None, Press, Share, Quit, Suspend, Resize, Mouse, ShowPage, Note };

struct KeyCommand {
    CommandKind kind = CommandKind::None;
    // Press: the key's token; ShowPage: the page's name; Note: what to say.
    std::u16string_view token;
    // Press: the token to press when the page has no key for the first.
    std::u16string_view fallback = {};
};

// `isKeyCode` tells a curses key code (KEY_F(5), KEY_MOUSE...) from a character.
KeyCommand MapKey(bool isKeyCode, std::uint32_t key);

// The key a Press command presses, given how to find a key by its token: the
// token's, else the fallback's.
template <class FindKey>
auto KeyFor(const KeyCommand& command, const FindKey& find) {
    auto key = find(command.token);
    if (!key && !command.fallback.empty()) key = find(command.fallback);
    return key;
}

// A key that came right behind Escape: Alt+1 and Alt+2 show the pages; anything
// else is no command of its own (the Escape and the key each count alone).
KeyCommand MapAltKey(bool isKeyCode, std::uint32_t key);

// The tokens of the page keys that pasted text presses, in order: digits (either
// case), operators (ASCII or as the keys show them: − × ÷) and =. Anything else
// is skipped, above all what would run a command (q, y, Enter, Escape).
std::vector<std::u16string_view> PastedKeyTokens(std::u16string_view text);

// The lines that tell the keys MapKey knows: the help line, and the line shown
// in the status line while it has nothing to say. The basic page's, then the
// programmer page's.
constexpr std::string_view keyHelp = "0-9 A-F  + - * /  Enter =  Esc Del clear  F5 hex F6 dec F8 bin  y share  q quit";
constexpr std::string_view keyHelpMore = "Alt+2 or Ctrl+2: the programmer page";
constexpr std::string_view programmerKeyHelp =
    "0-9 A-F + - * / % & | ^ ~ < > =  BS back  Del CE  Esc clear  y share  q quit";
constexpr std::string_view programmerKeyHelpMore =
    "F5-F8 hex dec oct bin  F4 F3 F2 F12 8-64 bit  F9 neg  Alt+1 basic page";

}  // namespace bexaro::hosts::terminal
