#pragma once
// The platform's names for keyboard keys, both ways: a Qt key event to the
// names a page declares its keys with ("Enter", "F5", "%", "Ctrl+E"), and a
// declared name to the words the desktop shows for it ("Return, Enter", "Esc").
// It knows no page: which key a name presses is the page automation's to say.

#include "platform/Button.h"
#include "platform/PageAutomation.h"
#include "platform/String.h"

#include <QKeyEvent>
#include <QString>

#include <memory>
#include <string_view>
#include <vector>

namespace bexaro::hosts::window {

// The names a key stands for, most telling first: a named key ("Enter",
// "Escape", "F5"), a combination with Ctrl or Alt ("Ctrl+E", "Alt+1"), or the
// character it types, then the character printed on it when that differs.
// None for a key with Meta held, or one that names nothing (Tab, Shift alone).
// Shift alone is part of typing a character ("+", ">"), and is left out.
std::vector<platform::String> KeyNames(int key, Qt::KeyboardModifiers modifiers, const QString& text);

// The page's key that a key event presses, enabled or not, or nullptr.
std::shared_ptr<platform::Button> PressedKey(const platform::PageAutomation& keys, const QKeyEvent& event);

// A declared key name in the desktop's own words: "Enter" is "Return, Enter",
// "Escape" is "Esc", "Ctrl+E" stays, and a character stands for itself.
QString NativeKeyName(std::u16string_view name);

}  // namespace bexaro::hosts::window
