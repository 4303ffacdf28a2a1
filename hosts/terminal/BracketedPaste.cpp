#include "hosts/terminal/BracketedPaste.h"

#include <utility>

namespace bexaro::hosts::terminal {

BracketedPaste::Step BracketedPaste::Take(bool isKeyCode, std::uint32_t key) {
    if (isKeyCode && key == pasteStartKey) {
        open_ = true;
        return Step::Pasted;
    }
    if (isKeyCode && key == pasteEndKey) {
        // An end with no start is what is left of a paste already closed.
        if (!open_) return Step::Pasted;
        open_ = false;
        return Step::Ended;
    }
    if (!open_) return Step::Key;
    // Inside a paste a key code is an escape sequence in the pasted text that
    // curses decoded (F5, say): it is no text, and must not run as a key.
    if (isKeyCode || key > 0x10FFFF) return Step::Pasted;
    if (key > 0xFFFF) {
        key -= 0x10000;
        text_ += static_cast<char16_t>(0xD800 + (key >> 10));
        text_ += static_cast<char16_t>(0xDC00 + (key & 0x3FF));
    } else {
        text_ += static_cast<char16_t>(key);
    }
    return Step::Pasted;
}

std::u16string BracketedPaste::TakeText() { return std::exchange(text_, {}); }

}  // namespace bexaro::hosts::terminal
