#pragma once
// Turns one key from the terminal into what the host does with it: one of the
// host's own commands (share, quit, suspend, show the N-th page, scroll the
// page's list or choose among its items, scroll its text that wraps, a resize,
// a mouse event, a note), or
// a press of the keyboard key by its platform name ("Enter", "F5", "%",
// "Alt+X"), which the page's declarations then find a key for; or, while the
// prompt has the keyboard, an editing key. Knows no page and no key of any
// page, and nothing of drawing.

#include "platform/Page.h"
#include "platform/String.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace bexaro::hosts::terminal {

enum class CommandKind {
    None,
    Press,
    Share,
    Quit,
    Suspend,
    Resize,
    Mouse,
    ShowPage,
    Note,
    Scroll,
    CopyAs,        // the next key picks one of the page's copy formats
    GroupDigits,   // numbers' digits grouped, or no longer
    ClearHistory,  // the page forgets its history
    Choose,        // the keyboard moves among the items of the page's list
    ScrollText,    // the page's text that wraps shows earlier or later lines
};

// Where a Choose command moves: a step up or down (to older items), or to either end.
enum class ChoiceMove { Up, Down, First, Last };

struct KeyCommand {
    CommandKind kind = CommandKind::None;
    // Press: the keyboard key's platform name; Note: what to say.
    platform::String text;
    // ShowPage: which page, counting from 1 in the application's order.
    std::size_t page = 0;
    // Scroll: by how many pages of the page's list, down (to older items) when positive.
    int scrollPages = 0;
    ChoiceMove move = ChoiceMove::Down;
    // ScrollText: by how many lines, down (to later lines) when positive.
    int scrollLines = 0;
};

// `isKeyCode` tells a curses key code (KEY_F(5), KEY_MOUSE...) from a character.
// The host's own commands come first: a page cannot take q, y, Y, g, X or Ctrl+C away.
KeyCommand MapKey(bool isKeyCode, std::uint32_t key);

// A key that came right behind Escape, as Alt+key reaches a program: Alt+1 to
// Alt+9 show the pages, Alt+another character presses "Alt+<character>"; anything
// else is no command of its own (the Escape and the key each count alone).
KeyCommand MapAltKey(bool isKeyCode, std::uint32_t key);

// What a key does to the prompt's line while the prompt has the keyboard.
// Other: not an editing key; the host's own commands may still answer to it.
enum class LineKey { Type, Backspace, Delete, Left, Right, Home, End, Up, Down, Enter, Escape, Other };

// Printable characters are typed, q and y too; Ctrl+A and Ctrl+E go home and to
// the end, as in a shell.
LineKey MapLineKey(bool isKeyCode, std::uint32_t key);

// The copy format the key after the copy-as key picks: the one whose key is
// that character; nothing for any other key, which cancels the copy.
const platform::CopyFormat* PickedCopyFormat(const std::vector<platform::CopyFormat>& formats, bool isKeyCode,
                                             std::uint32_t key);

// The character as the platform's text holds it (a surrogate pair past U+FFFF).
platform::String KeyCharacter(std::uint32_t c);

// Whether MapKey or MapAltKey can ever press the keyboard key of this platform
// name: the help tells only of keys that a terminal can send.
bool TerminalSends(std::u16string_view keyName);

}  // namespace bexaro::hosts::terminal
