#pragma once
// Base64 (RFC 4648, with padding) for the terminal's clipboard sequence, which
// carries its text that way. Encodes only; the terminal never sends text back.

#include <string>
#include <string_view>

namespace bexaro::hosts::terminal {

std::string Base64Encode(std::string_view bytes);

}  // namespace bexaro::hosts::terminal
