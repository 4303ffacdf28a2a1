// Keyboard keys to page input tokens: digits and letters by key code, so either
// case and the keypad work alike; operators from the main keyboard or the keypad.

#include "hosts/window/KeyTokens.h"

#include <array>

namespace bexaro::hosts::window {
namespace {

constexpr std::array<KeyBinding, 15> basicKeys{{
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

// The programmer page types its operators as C writes them; the function
// keys pick the base (as on the basic page), negate, and pick the word size.
constexpr std::array<KeyBinding, 29> programmerKeys{{
    {Qt::Key_Plus, u"+"},          {Qt::Key_Minus, u"-"},        {Qt::Key_Asterisk, u"*"},
    {Qt::Key_multiply, u"*"},      {Qt::Key_Slash, u"/"},        {Qt::Key_division, u"/"},
    {Qt::Key_Percent, u"mod"},     {Qt::Key_Ampersand, u"and"},  {Qt::Key_Bar, u"or"},
    {Qt::Key_AsciiCircum, u"xor"}, {Qt::Key_AsciiTilde, u"not"}, {Qt::Key_Less, u"shl"},
    {Qt::Key_Greater, u"shr"},     {Qt::Key_Equal, u"="},        {Qt::Key_Return, u"="},
    {Qt::Key_Enter, u"="},         {Qt::Key_Backspace, u"back"}, {Qt::Key_Delete, u"ce"},
    {Qt::Key_Escape, u"clear"},    {Qt::Key_Clear, u"clear"},    {Qt::Key_F5, u"hex"},
    {Qt::Key_F6, u"dec"},          {Qt::Key_F7, u"oct"},         {Qt::Key_F8, u"bin"},
    {Qt::Key_F9, u"neg"},          {Qt::Key_F12, u"w64"},        {Qt::Key_F2, u"w32"},
    {Qt::Key_F3, u"w16"},          {Qt::Key_F4, u"w8"},
}};

constexpr KeyMap basicMap{basicKeys};
constexpr KeyMap programmerMap{programmerKeys};

constexpr std::u16string_view digits = u"0123456789ABCDEF";

}  // namespace

const KeyMap& KeyMapFor(std::u16string_view pageName) { return pageName == u"programmer" ? programmerMap : basicMap; }

std::u16string_view KeyToken(const KeyMap& map, int key, Qt::KeyboardModifiers modifiers) {
    // Shift is part of typing "+" or "*" on many layouts; the other modifiers
    // make a shortcut, not a key of the page.
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return {};
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return digits.substr(static_cast<std::size_t>(key - Qt::Key_0), 1);
    if (key >= Qt::Key_A && key <= Qt::Key_F) return digits.substr(static_cast<std::size_t>(key - Qt::Key_A + 10), 1);
    for (const auto& [code, token] : map.named) {
        if (key == code) return token;
    }
    return {};
}

}  // namespace bexaro::hosts::window
