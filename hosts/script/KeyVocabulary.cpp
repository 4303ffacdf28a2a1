#include "hosts/script/KeyVocabulary.h"

#include <utility>

namespace bexaro::hosts::script {

Vocabulary::Vocabulary(std::vector<std::string> pageNames, std::function<PageWords(std::size_t page)> readPage)
    : readPage_(std::move(readPage)) {
    for (auto& name : pageNames) pages_.push_back(Page{std::move(name), false, {}, {}});
}

// A run of the page's digit keys that begins with a decimal digit, so that a
// number reads as typed while words such as "dec" or "ce" keep their meaning.
bool Vocabulary::IsDigitRun(std::string_view token, const Page& words) {
    // A single digit is left to the key lookup. "0ff" passes where the page has the keys 0 and F,
    // the small f being found through the entry Read adds; "ff" does not.
    if (token.size() < 2 || token[0] < '0' || token[0] > '9') return false;
    for (const char c : token) {
        const bool digit = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
        if (!digit || words.keys.find(std::string_view(&c, 1)) == words.keys.end()) return false;
    }
    return true;
}

std::optional<std::size_t> Vocabulary::PageNamed(std::string_view name) const {
    for (std::size_t page = 0; page < pages_.size(); ++page) {
        if (pages_[page].name == name) return page;
    }
    return std::nullopt;
}

const Vocabulary::Page& Vocabulary::Read(std::size_t page) const {
    Page& words = pages_[page];
    if (words.read) return words;
    PageWords read = readPage_(page);
    for (std::size_t index = 0; index < read.keys.size(); ++index) {
        std::string& key = read.keys[index];
        // The letter digits answer to either case, as typed on a keyboard.
        if (key.size() == 1 && key[0] >= 'A' && key[0] <= 'F') {
            // Both cases lead to the same key: 'A' is 65 and 'a' is 97. emplace keeps the first
            // entry, so a repeated token stays with its earlier key.
            words.keys.emplace(std::string(1, char(key[0] + 32)), index);
        }
        words.keys.emplace(std::move(key), index);
    }
    words.texts = std::move(read.texts);
    words.read = true;
    return words;
}

std::optional<TokenMeaning> Vocabulary::LookUp(std::string_view token, std::size_t page) const {
    if (token == "share") return TokenMeaning{TokenKind::Share};
    if (const auto named = PageNamed(token)) return TokenMeaning{TokenKind::SwitchPage, *named};
    const Page& words = Read(page);
    if (const auto key = words.keys.find(token); key != words.keys.end()) {
        return TokenMeaning{TokenKind::Key, 0, key->second};
    }
    // A text input without a prefix takes whole tokens, numbers among them,
    // which then type as the page says rather than as a run of digit keys.
    for (const auto& text : words.texts) {
        if (text.prefix.empty() && text.accepts(token)) return TokenMeaning{TokenKind::Text};
    }
    if (IsDigitRun(token, words)) return TokenMeaning{TokenKind::Digits};
    for (const auto& text : words.texts) {
        if (token.starts_with(text.prefix) && text.accepts(token.substr(text.prefix.size()))) {
            return TokenMeaning{TokenKind::Text};
        }
    }
    return std::nullopt;
}

std::optional<std::size_t> Vocabulary::OtherPageWith(std::string_view token, std::size_t page) const {
    for (std::size_t other = 0; other < pages_.size(); ++other) {
        // This may read pages not needed so far. "share" and page names mean something on every
        // page, so the answer is useful only for a token that failed on the given one.
        if (other != page && LookUp(token, other)) return other;
    }
    return std::nullopt;
}

}  // namespace bexaro::hosts::script
