// Key names in both directions, from one table of the keys that have names, so
// that what the window takes and what its help shows never disagree.

#include "hosts/window/KeyNames.h"

#include "hosts/window/QtText.h"

#include <QKeySequence>
#include <QStringList>

namespace bexaro::hosts::window {

using namespace platform;
namespace {

struct NamedKey {
    std::u16string_view name;
    Qt::Key key;
};

// Return and the keypad's Enter do the same everywhere, so a page names them once.
constexpr NamedKey namedKeys[] = {
    {u"Enter", Qt::Key_Return},  {u"Enter", Qt::Key_Enter},         {u"Escape", Qt::Key_Escape},
    {u"Delete", Qt::Key_Delete}, {u"Backspace", Qt::Key_Backspace}, {u"Clear", Qt::Key_Clear},
};
constexpr int functionKeys = 12;

struct NamedModifier {
    std::u16string_view prefix;
    Qt::KeyboardModifier modifier;
};

// In the order a combination's name spells them.
constexpr NamedModifier namedModifiers[] = {
    {u"Ctrl+", Qt::ControlModifier},
    {u"Alt+", Qt::AltModifier},
    {u"Shift+", Qt::ShiftModifier},
};

String NameOfKey(int key) {
    for (const NamedKey& named : namedKeys) {
        if (named.key == key) return String(named.name);
    }
    if (key >= Qt::Key_F1 && key < Qt::Key_F1 + functionKeys)
        return FromQString(QStringLiteral("F%1").arg(key - Qt::Key_F1 + 1));
    return {};
}

// The Qt keys a name stands for: one, or Return and Enter for "Enter".
std::vector<Qt::Key> KeysOfName(std::u16string_view name) {
    std::vector<Qt::Key> keys;
    for (const NamedKey& named : namedKeys) {
        if (named.name == name) keys.push_back(named.key);
    }
    if (keys.empty() && name.size() >= 2 && name[0] == u'F') {
        bool number = false;
        const int function = ToQString(name.substr(1)).toInt(&number);
        if (number && function >= 1 && function <= functionKeys)
            keys.push_back(static_cast<Qt::Key>(Qt::Key_F1 + function - 1));
    }
    return keys;
}

// The character a key's code stands for, which Qt gives Latin-1 keys (letters
// in upper case), or nothing: a key's text can be empty while its code is
// still a character, as for a key event that a program made up.
String CharacterOnKey(int key) {
    const bool latin = (key > 0x20 && key < 0x7F) || (key > 0xA0 && key <= 0xFF && key != 0xAD);
    return latin ? String(1, static_cast<char16_t>(key)) : String();
}

// The one visible character a key typed, or nothing for a control character,
// a space (which no declaration can name) or the text of a compose sequence.
String TypedCharacter(const QString& text) {
    const QList<uint> characters = text.toUcs4();
    if (characters.size() != 1 || !QChar::isPrint(characters[0]) || QChar::isSpace(characters[0])) return {};
    return FromQString(text);
}

}  // namespace

std::vector<String> KeyNames(int key, Qt::KeyboardModifiers modifiers, const QString& text) {
    if (modifiers & Qt::MetaModifier) return {};
    String named = NameOfKey(key);
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier)) {
        // A combination is named after the key, not after the control character it types.
        if (named.empty()) named = CharacterOnKey(key);
        if (named.empty()) return {};
        String combination;
        for (const NamedModifier& each : namedModifiers) {
            if (modifiers & each.modifier) combination += each.prefix;
        }
        return {combination + named};
    }
    if (!named.empty()) return {named};
    std::vector<String> names;
    if (String typed = TypedCharacter(text); !typed.empty()) names.push_back(std::move(typed));
    const String printed = CharacterOnKey(key);
    if (!printed.empty() &&
        (names.empty() || ToQString(names.front()).compare(ToQString(printed), Qt::CaseInsensitive) != 0))
        names.push_back(printed);
    return names;
}

std::shared_ptr<Button> PressedKey(const PageAutomation& keys, const QKeyEvent& event) {
    for (const String& name : KeyNames(event.key(), event.modifiers(), event.text())) {
        if (auto key = keys.FindByShortcut(name)) return key;
    }
    return nullptr;
}

QString NativeKeyName(std::u16string_view name) {
    // A character stands for itself, "+" among them.
    if (name.size() == 1) return ToQString(name);
    Qt::KeyboardModifiers modifiers;
    std::u16string_view key = name;
    for (const NamedModifier& each : namedModifiers) {
        if (key.size() > each.prefix.size() && key.starts_with(each.prefix)) {
            modifiers |= each.modifier;
            key.remove_prefix(each.prefix.size());
        }
    }
    std::vector<Qt::Key> keys = KeysOfName(key);
    if (keys.empty() && key.size() == 1) keys.push_back(static_cast<Qt::Key>(QChar(key[0]).toUpper().unicode()));
    // A name this host does not know is shown as the page wrote it.
    if (keys.empty()) return ToQString(name);
    QStringList shown;
    for (const Qt::Key each : keys)
        shown += QKeySequence(QKeyCombination(modifiers, each)).toString(QKeySequence::NativeText);
    return shown.join(QStringLiteral(", "));
}

}  // namespace bexaro::hosts::window
