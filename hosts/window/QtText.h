#pragma once
// Conversions between the platform's UTF-16 text and QString, which share an
// encoding, so neither direction decodes anything; and the window's way to the
// message catalogue, which is gettext's, not Qt's.

#include "platform/FrameworkElement.h"
#include "platform/Message.h"
#include "platform/String.h"
#include "platform/Translation.h"

#include <QString>

#include <string_view>

namespace bexaro::hosts::window {

inline QString ToQString(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

inline platform::String FromQString(const QString& text) { return text.toStdU16String(); }

// A text of the window's own, marked for the catalogue (xgettext --keyword=Tr),
// in the user's language.
inline QString Tr(const char* text) { return QString::fromUtf8(platform::Tr(text)); }

// Words of the page (an accessible name, a help text, a note), as the window shows them.
inline QString WordsQString(const platform::Message& words) { return ToQString(platform::Translate(words)); }
// Words of the page without arguments: a page's name, a copy format's label.
inline QString WordQString(std::u16string_view word) { return ToQString(platform::TranslateWord(word)); }

// What an element goes by: its accessible name, or else its automation id, as it is.
inline QString ElementName(const platform::FrameworkElement& element) {
    return element.AutomationName().empty() ? ToQString(element.AutomationId())
                                            : WordsQString(element.AutomationNameWords());
}

}  // namespace bexaro::hosts::window
