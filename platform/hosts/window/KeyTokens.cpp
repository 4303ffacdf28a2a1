// Keyboard keys to page input tokens: digits and letters by key code, so either
// case and the keypad work alike; operators from the main keyboard or the keypad.

#include "platform/hosts/window/KeyTokens.h"

#include <array>
#include <utility>

namespace platform::hosts {
namespace {

constexpr std::array<std::pair<int, std::u16string_view>, 15> namedKeys{{
    {Qt::Key_Plus, u"+"},
    {Qt::Key_Minus, u"-"},
    {Qt::Key_Asterisk, u"*"},
    {Qt::Key_multiply, u"*"},
    {Qt::Key_Slash, u"/"},
    {Qt::Key_division, u"/"},
    {Qt::Key_Equal, u"="},
    {Qt::Key_Return, u"="},
    {Qt::Key_Enter, u"="},
    {Qt::Key_Escape, u"clear"},
    {Qt::Key_Delete, u"clear"},
    {Qt::Key_F5, u"hex"},
    {Qt::Key_F6, u"dec"},
    {Qt::Key_F8, u"bin"},
    {Qt::Key_Clear, u"clear"},
}};

constexpr std::u16string_view digits = u"0123456789ABCDEF";

}  // namespace

std::u16string_view KeyToken(int key, Qt::KeyboardModifiers modifiers) {
    // Shift is part of typing "+" or "*" on many layouts; the other modifiers
    // make a shortcut, not a key of the page.
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return {};
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return digits.substr(static_cast<std::size_t>(key - Qt::Key_0), 1);
    if (key >= Qt::Key_A && key <= Qt::Key_F) return digits.substr(static_cast<std::size_t>(key - Qt::Key_A + 10), 1);
    for (const auto& [code, token] : namedKeys) {
        if (key == code) return token;
    }
    return {};
}

}  // namespace platform::hosts
