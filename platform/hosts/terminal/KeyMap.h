#pragma once
// Turns one key from the terminal into what the host does with it: press a key
// of the page (by the token PageKeys::Find knows), share, quit, suspend, or
// handle a resize or a mouse event; and pasted text into the keys it presses.
// Knows nothing of the page or of drawing.

#include <cstdint>
#include <string_view>
#include <vector>

namespace platform::hosts {

enum class CommandKind { None, Press, Share, Quit, Suspend, Resize, Mouse };

struct KeyCommand {
    CommandKind kind = CommandKind::None;
    std::u16string_view token;  // for Press
};

// `isKeyCode` tells a curses key code (KEY_F(5), KEY_MOUSE...) from a character.
KeyCommand MapKey(bool isKeyCode, std::uint32_t key);

// The tokens of the page keys that pasted text presses, in order: digits (either
// case), operators (ASCII or as the keys show them: − × ÷) and =. Anything else
// is skipped, above all what would run a command (q, y, Enter, Escape).
std::vector<std::u16string_view> PastedKeyTokens(std::u16string_view text);

// One line that tells the keys MapKey knows.
constexpr std::string_view keyHelp =
    "0-9 A-F  + - * /  Enter =  Esc Del clear  F5 hex F6 dec F8 bin  y share  q quit";

}  // namespace platform::hosts
