/*
 * Wraps Base64-encoded text in the OSC 52 escape sequence that sets the terminal's clipboard.
 */
#include "platform/hosts/terminal/Clipboard.h"

#include "platform/hosts/terminal/Base64.h"

namespace bexaro::platform::hosts {

std::string ClipboardSequence(std::string_view utf8) { return "\x1b]52;c;" + Base64Encode(utf8) + "\a"; }

}  // namespace bexaro::platform::hosts
