#pragma once
// Which page key a keyboard key presses, as the input token PageAutomation::Find
// takes: one table per page, read both by the key handling and by the list of
// shortcuts the help shows, so the two never disagree. Knows nothing of which
// keys a page has or which are enabled.

#include <QKeyEvent>

#include <span>
#include <string_view>

namespace bexaro::hosts::window {

struct KeyBinding {
    int key;  // a Qt::Key
    std::u16string_view token;
};

struct KeyMap {
    // Besides these, the digit and letter keys type 0-9 and A-F on every page,
    // in either case and from the keypad too.
    std::span<const KeyBinding> named;
};

// The map of the page of that short name; the basic page's for any other page.
const KeyMap& KeyMapFor(std::u16string_view pageName);

// The token for a key ("7", "C", "+", "=", "clear", "hex", ...), or an empty
// view for a key that presses nothing, such as any key held with Ctrl or Alt.
std::u16string_view KeyToken(const KeyMap& map, int key, Qt::KeyboardModifiers modifiers);

}  // namespace bexaro::hosts::window
