/*
 * Shows each page in turn and gathers the tokens of its keys and text inputs. CompactTokens
 * shortens each page's list, and WrapTokenLines lays all the pages out as text. The result is
 * stored only after the last page, so a Dispatch that returns false leaves text_ as it was.
 */
#include "hosts/script/TokenListing.h"

#include "platform/Application.h"
#include "platform/PageAutomation.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

namespace bexaro::hosts::script {
namespace {

// "bit12" -> {"bit", 12}; a token with no number at its end, or one with a
// leading zero, has none.
std::optional<std::pair<std::string, unsigned>> Numbered(const std::string& token) {
    // For a token of digits alone the search gives npos, and npos + 1 wraps to 0, so "12" is
    // rejected below for want of a prefix.
    const std::size_t digits = token.find_last_not_of("0123456789") + 1;
    // At most four digits, so stoul cannot overflow; "bit12345" counts as unnumbered.
    if (digits == 0 || digits == token.size() || token.size() - digits > 4) return std::nullopt;
    if (token[digits] == '0' && token.size() - digits > 1) return std::nullopt;
    return std::pair{token.substr(0, digits), static_cast<unsigned>(std::stoul(token.substr(digits)))};
}

bool HasAll(const std::set<std::string>& tokens, char first, char last) {
    for (char c = first; c <= last; ++c) {
        if (!tokens.contains(std::string(1, c))) return false;
    }
    return true;
}

}  // namespace

std::vector<std::string> CompactTokens(const std::vector<std::string>& tokens) {
    const std::set<std::string> all(tokens.begin(), tokens.end());
    const bool decimal = HasAll(all, '0', '9');
    const bool letters = HasAll(all, 'A', 'F');
    // The numbers of each prefix, for runs of two or more.
    std::map<std::string, std::set<unsigned>> runs;
    for (const auto& token : tokens) {
        if (const auto numbered = Numbered(token)) runs[numbered->first].insert(numbered->second);
    }
    // Digits first, as a keypad reads.
    std::vector<std::string> compact;
    if (decimal) compact.emplace_back("0-9");
    if (letters) compact.emplace_back("A-F");
    // Seeded with the ranges already placed, so that write drops them when the loop meets their
    // members.
    std::set<std::string> written(compact.begin(), compact.end());
    const auto write = [&](std::string text) {
        if (written.insert(text).second) compact.push_back(std::move(text));
    };
    for (const auto& token : tokens) {
        if (decimal && token.size() == 1 && token[0] >= '0' && token[0] <= '9') {
            write("0-9");
        } else if (letters && token.size() == 1 && token[0] >= 'A' && token[0] <= 'F') {
            write("A-F");
        } else if (const auto numbered = Numbered(token);
                   numbered && runs[numbered->first].size() > 2 &&
                   *runs[numbered->first].rbegin() - *runs[numbered->first].begin() + 1 ==
                       runs[numbered->first].size()) {
            // A run has at least three distinct numbers and no gap: 0, 1, 2 gives 2 - 0 + 1 = 3,
            // its size, but 0, 1, 3 gives 4 against 3 and stays as single tokens. Each member
            // writes the same text, so only the first one places it.
            const auto& numbers = runs[numbered->first];
            write(numbered->first + std::to_string(*numbers.begin()) + "-" + numbered->first +
                  std::to_string(*numbers.rbegin()));
        } else {
            write(token);
        }
    }
    return compact;
}

std::string WrapTokenLines(const std::vector<std::pair<std::string, std::vector<std::string>>>& pages,
                           std::size_t width) {
    std::string text;
    for (const auto& [name, tokens] : pages) {
        std::string line = "  " + name + ":";
        for (const auto& token : tokens) {
            // The 1 is the joining space: at width 80 a line of 75 still takes a token of 4, while
            // one of 5 starts a new line.
            if (line.size() + 1 + token.size() > width) {
                text += line + "\n";
                line = "   ";
            }
            line += " " + token;
        }
        text += line + "\n";
    }
    return text;
}

void TokenListingHost::Run(platform::Application& application) {
    std::vector<std::pair<std::string, std::vector<std::string>>> pages;
    for (const auto& page : application.Pages()) {
        std::vector<std::string> tokens;
        const bool shown = application.Dispatch([&] {
            // Must come first: the automation below is asked for the current window, not for a
            // page.
            application.ShowPage(page.name);
            const auto keys = platform::PageAutomation::ForCurrentWindow();
            for (const auto& key : keys.Keys()) tokens.push_back(platform::ToUtf8(key.token));
            for (const auto& input : keys.TextInputs()) {
                tokens.push_back(platform::ToUtf8(input.prefix + input.placeholder));
            }
        });
        if (!shown) return;
        pages.emplace_back(platform::ToUtf8(page.name), CompactTokens(tokens));
    }
    text_ = WrapTokenLines(pages, 80);
}

}  // namespace bexaro::hosts::script
