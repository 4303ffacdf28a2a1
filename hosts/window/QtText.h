#pragma once
// Conversions between the platform's UTF-16 text and QString, which share an
// encoding, so neither direction decodes anything; and the window's way to the
// message catalogue, which is gettext's, not Qt's.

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

// A text of the page (a caption, an accessible name, a help text), as the window shows it.
inline QString DisplayQString(std::u16string_view text) { return ToQString(platform::DisplayText(text)); }

}  // namespace bexaro::hosts::window
