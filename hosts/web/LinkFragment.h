#pragma once
// The part of a link after '#' that says what the calculator opens with:
// "page=programmer&word=16&expr=(0x1F<<3)|7". Each field becomes the key
// script token that does the same on the page (word=16 is "w16", base=hex is
// "hex", expr=TEXT is "expr:TEXT", keys=TOKENS are the tokens themselves), so
// that what a link can do is what the page's own keys and text inputs can do,
// and nothing else: no field is ever run as code or shown as markup. Reading
// checks the fragment whole, its fields and the shape of their values; which
// of the tokens the page takes is for the one who runs them to check.

#include "platform/String.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bexaro::hosts::web {

struct LinkRequest {
    // The page to show first; empty for the one on screen.
    platform::String page;
    // What to enter on it, in order.
    std::vector<platform::String> tokens;
};

struct ReadLink {
    std::optional<LinkRequest> request;
    // When there is no request: why, in the user's language, with the values as the link has them.
    platform::String problem;
};

// Reads the fragment as the address has it, percent-encoded, without its '#'.
// An empty fragment is a request for nothing.
ReadLink ReadLinkFragment(std::string_view fragment);

// What a link gives of what a page shows.
struct LinkState {
    platform::String page;
    std::optional<int64_t> word;
    std::optional<bool> isSigned;
    platform::String base;
    platform::String format;
    platform::String rounding;
    // The value as an expression, or as the keys that type it; at most one.
    platform::String expression;
    std::vector<platform::String> keys;
};

// The fragment, without its '#', percent-encoded where an address must be.
std::string WriteLinkFragment(const LinkState& state);

}  // namespace bexaro::hosts::web
