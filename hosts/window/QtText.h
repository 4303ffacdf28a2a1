#pragma once
// Conversions between the platform's UTF-16 text and QString, which share an
// encoding, so neither direction decodes anything.

#include "platform/String.h"

#include <QString>

#include <string_view>

namespace bexaro::hosts::window {

inline QString ToQString(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

inline platform::String FromQString(const QString& text) { return text.toStdU16String(); }

}  // namespace bexaro::hosts::window
