#pragma once
// The tokens of a key script and what each asks for, page by page: the
// scripted host's contract. Looking a token up costs the same whatever the
// vocabulary's size. Which key a token presses is the page's to say: a key
// token names the key whose automation id it is.

#include <cstdint>
#include <optional>
#include <string_view>

namespace bexaro::hosts::script {

// The pages a script can be on.
enum class ScriptPage : uint8_t { Basic, Programmer };

enum class TokenKind : uint8_t {
    Key,         // presses the page's key of that automation id ("a"-"f" press "A"-"F")
    Share,       // a share request from the platform
    SwitchPage,  // "basic" or "programmer"
    Paste,       // "paste:TEXT": the page reads TEXT as pasted text
    Recall,      // "recall:N": clicks the N-th newest history entry
};

struct TokenMeaning {
    TokenKind kind;
    ScriptPage page = ScriptPage::Basic;  // for SwitchPage: the page to show
    uint64_t number = 0;                  // for Recall: N
};

// What the token means on that page, or nothing when the page has no such token.
std::optional<TokenMeaning> LookUpToken(std::string_view token, ScriptPage page);

std::string_view PageName(ScriptPage page);

}  // namespace bexaro::hosts::script
