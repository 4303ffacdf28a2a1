#pragma once
// Which page key a keyboard key presses, as the input token PageKeys::Find
// takes. Knows nothing of which keys the page has or which are enabled.

#include <QKeyEvent>

#include <string_view>

namespace platform::hosts {

// The token for a key ("7", "C", "+", "=", "clear", "hex", ...), or an empty
// view for a key that presses nothing, such as any key held with Ctrl or Alt.
std::u16string_view KeyToken(int key, Qt::KeyboardModifiers modifiers);

}  // namespace platform::hosts
