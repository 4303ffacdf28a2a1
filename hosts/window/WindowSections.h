#pragma once
// The window's own sections of what the program keeps: its geometry in the saved
// state, and what the user chose for it (Keep on top, a part put away, digit
// grouping) among the view options. No other owner reads or writes them.

#include "platform/ApplicationData.h"

#include <string_view>

namespace bexaro::hosts::window {

inline constexpr std::u16string_view windowSection = u"Window";

inline platform::ApplicationDataContainerSettings& WindowState() {
    return platform::ApplicationData::Current()->LocalState()->CreateContainer(windowSection)->Values();
}

inline platform::ApplicationDataContainerSettings& WindowSettings() {
    return platform::ApplicationData::Current()->LocalSettings()->CreateContainer(windowSection)->Values();
}

}  // namespace bexaro::hosts::window
