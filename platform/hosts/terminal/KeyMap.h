#pragma once
// Turns one key from the terminal into what the host does with it: press a key
// of the page (by the token PageKeys::Find knows), share, quit, suspend, or
// handle a resize or a mouse event. Knows nothing of the page or of drawing.

#include <cstdint>
#include <string_view>

namespace platform::hosts {

enum class CommandKind { None, Press, Share, Quit, Suspend, Resize, Mouse };

struct KeyCommand {
    CommandKind kind = CommandKind::None;
    std::u16string_view token;  // for Press
};

// `isKeyCode` tells a curses key code (KEY_F(5), KEY_MOUSE...) from a character.
KeyCommand MapKey(bool isKeyCode, std::uint32_t key);

// One line that tells the keys MapKey knows.
constexpr std::string_view keyHelp =
    "0-9 A-F  + - * /  Enter =  Esc Del clear  F5 hex F6 dec F8 bin  y share  q quit";

}  // namespace platform::hosts
