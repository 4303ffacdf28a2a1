#pragma once
// Turns one key from the terminal into what the host does with it: one of the
// host's own commands (share, quit, suspend, show the N-th page, a resize, a
// mouse event, a note), or a press of the keyboard key by its platform name
// ("Enter", "F5", "%", "Alt+X"), which the page's declarations then find a key
// for. Knows no page and no key of any page, and nothing of drawing.

#include "platform/String.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace bexaro::hosts::terminal {

enum class CommandKind { None, Press, Share, Quit, Suspend, Resize, Mouse, ShowPage, Note };

struct KeyCommand {
    CommandKind kind = CommandKind::None;
    // Press: the keyboard key's platform name; Note: what to say.
    platform::String text;
    // ShowPage: which page, counting from 1 in the application's order.
    std::size_t page = 0;
};

// `isKeyCode` tells a curses key code (KEY_F(5), KEY_MOUSE...) from a character.
// The host's own commands come first: a page cannot take q, y or Ctrl+C away.
KeyCommand MapKey(bool isKeyCode, std::uint32_t key);

// A key that came right behind Escape, as Alt+key reaches a program: Alt+1 to
// Alt+9 show the pages, Alt+another character presses "Alt+<character>"; anything
// else is no command of its own (the Escape and the key each count alone).
KeyCommand MapAltKey(bool isKeyCode, std::uint32_t key);

// Whether MapKey or MapAltKey can ever press the keyboard key of this platform
// name: the help tells only of keys that a terminal can send.
bool TerminalSends(std::u16string_view keyName);

}  // namespace bexaro::hosts::terminal
