/*
 * Splits a script into tokens and replaces each with its index in one fixed table, so later code
 * can use the index instead of comparing strings again. Parsing is all or nothing: the first
 * unknown token empties the result and is the only thing reported.
 */
#include "platform/hosts/script/KeyScript.h"

#include <array>

namespace platform::hosts {

const std::vector<std::string_view>& KnownTokens() {
    static const std::vector<std::string_view> tokens{
        "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "A", "B", "C", "D", "E", "F", "a", "b", "c", "d", "e", "f",
        "+", "-", "*", "/", "=", "clear", "dec", "hex", "bin", std::string_view(shareToken)};
    return tokens;
}

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::optional<uint8_t> Lookup(std::string_view token) {
    const auto& known = KnownTokens();
    for (std::size_t i = 0; i < known.size(); ++i) {
        // The position is the action, so reordering the table renumbers the actions; "0" gives 0
        // and "A" gives 10.
        if (known[i] == token) return static_cast<uint8_t>(i);
    }
    return std::nullopt;
}

}  // namespace

KeyScript ParseKeyScript(std::string_view script) {
    KeyScript result;
    // Tokens need a space between them, so this is always enough: "1 + 2" has 5 characters and
    // reserves 3.
    result.tokens.reserve(script.size() / 2 + 1);
    std::size_t i = 0;
    while (i < script.size()) {
        while (i < script.size() && IsSpace(script[i])) ++i;
        const std::size_t start = i;
        while (i < script.size() && !IsSpace(script[i])) ++i;
        // Only the end of the script gives an empty token, after trailing space or in a blank
        // script.
        if (start == i) break;
        const std::string_view token = script.substr(start, i - start);
        const auto action = Lookup(token);
        if (!action) {
            result.unknownToken = std::string(token);
            result.tokens.clear();
            return result;
        }
        result.tokens.push_back({token, *action});
    }
    return result;
}

}  // namespace platform::hosts
