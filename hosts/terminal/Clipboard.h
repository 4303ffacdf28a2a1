#pragma once
// The sequence that puts text on the terminal's clipboard (OSC 52), which
// terminals and tmux accept from the program they run. Builds the bytes only;
// the host writes them.

#include <string>
#include <string_view>

namespace bexaro::hosts::terminal {

std::string ClipboardSequence(std::string_view utf8);

}  // namespace bexaro::hosts::terminal
