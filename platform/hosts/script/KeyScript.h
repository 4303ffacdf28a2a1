#pragma once
// A key script: the tokens of `bexaro --keys`, checked against the tokens the
// scripted host knows before anything runs, so that a bad script prints nothing.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::hosts {

// What a token asks for: a key, named by the token that presses it, or a share request.
struct ScriptToken {
    std::string_view text;  // as written, e.g. "a" or "clear"
    uint8_t action;         // index into KnownTokens()
};

// Every token a script may hold; "share" is the last one.
const std::vector<std::string_view>& KnownTokens();
constexpr std::string_view shareToken = "share";

struct KeyScript {
    std::vector<ScriptToken> tokens;
    // The first token that is not known, if any.
    std::optional<std::string> unknownToken;
};

// Splits on white space; the views point into the script text.
KeyScript ParseKeyScript(std::string_view script);

}  // namespace platform::hosts
