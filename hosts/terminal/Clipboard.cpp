/*
 * Frames the text as Base64, so no byte of it ends the sequence.
 */
#include "hosts/terminal/Clipboard.h"

#include "hosts/terminal/Base64.h"

namespace bexaro::hosts::terminal {

std::string ClipboardSequence(std::string_view utf8) { return "\x1b]52;c;" + Base64Encode(utf8) + "\a"; }

}  // namespace bexaro::hosts::terminal
