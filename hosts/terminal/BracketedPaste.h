#pragma once
// Tells pasted text from typed keys. A terminal in bracketed paste mode sends a
// paste between two marks, which the session has curses report as the key codes
// below; everything between them is collected, never acted on as a key, and
// handed over whole when the paste ends. What the text then does is the host's
// (and the page's) business. Knows nothing of curses or of the page.

#include <cstdint>
#include <string>

namespace bexaro::hosts::terminal {

// The key codes of the paste's marks (ESC [ 200 ~ and ESC [ 201 ~), chosen
// above every code curses has.
constexpr std::uint32_t pasteStartKey = 0x1000;
constexpr std::uint32_t pasteEndKey = 0x1001;

class BracketedPaste {
public:
    enum class Step {
        Key,     // typed: the host handles it as a key
        Pasted,  // part of a paste: the host does nothing with it
        Ended,   // the paste just ended: TakeText() gives it
    };

    // `isKeyCode` tells a curses key code from a character, as for MapKey.
    Step Take(bool isKeyCode, std::uint32_t key);

    bool IsOpen() const { return open_; }
    // Ends a paste whose end mark never came, so that it cannot swallow every
    // key that follows; TakeText() gives what arrived.
    void Close() { open_ = false; }

    // The text of the paste that ended, once.
    std::u16string TakeText();

private:
    bool open_ = false;
    std::u16string text_;
};

}  // namespace bexaro::hosts::terminal
