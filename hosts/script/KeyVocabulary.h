#pragma once
// The words of a key script and what each asks for, page by page. The words
// are the pages' own: each key's automation id, each text input's prefix, as
// the pages declare them; the host adds only "share" and the pages' names,
// which switch pages. Looking a token up costs the same whatever the number of
// words.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace bexaro::hosts::script {

enum class TokenKind : uint8_t {
    Key,         // presses the page's key of that automation id ("a"-"f" press "A"-"F")
    Digits,      // a run of digit keys that begins with 0-9: "12" presses 1 then 2, "0ff" 0 F F
    Text,        // a text input of the page: its prefix and a text ("paste:0x1F")
    Share,       // a share request from the platform
    SwitchPage,  // a page's name: shows that page
};

struct TokenMeaning {
    TokenKind kind;
    std::size_t page = 0;  // for SwitchPage: the page to show
    std::size_t key = 0;   // for Key: the key's place in the page's PageWords::keys
};

// What one page takes, in a script's words (UTF-8).
struct PageWords {
    struct TextWord {
        std::string prefix;
        std::function<bool(std::string_view text)> accepts;
    };
    std::vector<std::string> keys;  // the keys' tokens, in the page's order
    std::vector<TextWord> texts;
};

class Vocabulary {
public:
    // The pages by name, in the application's order; a page's words are read
    // the first time they are needed, from the page itself.
    Vocabulary(std::vector<std::string> pageNames, std::function<PageWords(std::size_t page)> readPage);

    std::size_t PageCount() const { return pages_.size(); }
    const std::string& PageName(std::size_t page) const { return pages_[page].name; }
    std::optional<std::size_t> PageNamed(std::string_view name) const;

    // What the token means on that page, or nothing when the page has no such token.
    std::optional<TokenMeaning> LookUp(std::string_view token, std::size_t page) const;
    // The first page, other than that one, on which the token means something.
    std::optional<std::size_t> OtherPageWith(std::string_view token, std::size_t page) const;

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    struct Page {
        std::string name;
        bool read = false;
        // Each token, "a"-"f" too, with the place of its key.
        std::unordered_map<std::string, std::size_t, Hash, std::equal_to<>> keys;
        std::vector<PageWords::TextWord> texts;
    };
    const Page& Read(std::size_t page) const;
    static bool IsDigitRun(std::string_view token, const Page& words);

    mutable std::vector<Page> pages_;
    std::function<PageWords(std::size_t)> readPage_;
};

}  // namespace bexaro::hosts::script
