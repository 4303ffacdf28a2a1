#include "hosts/script/KeyVocabulary.h"

#include <array>
#include <string>

namespace bexaro::hosts::script {
namespace {

constexpr uint8_t onBasic = 1;
constexpr uint8_t onProgrammer = 2;
constexpr uint8_t onBoth = onBasic | onProgrammer;

struct Word {
    std::string_view text;
    uint8_t pages;
    TokenKind kind;
    ScriptPage target = ScriptPage::Basic;
};

constexpr Word fixedWords[] = {
    {"+", onBoth, TokenKind::Key},
    {"-", onBoth, TokenKind::Key},
    {"*", onBoth, TokenKind::Key},
    {"/", onBoth, TokenKind::Key},
    {"=", onBoth, TokenKind::Key},
    {"clear", onBoth, TokenKind::Key},
    {"dec", onBoth, TokenKind::Key},
    {"hex", onBoth, TokenKind::Key},
    {"bin", onBoth, TokenKind::Key},
    {"oct", onProgrammer, TokenKind::Key},
    {"back", onProgrammer, TokenKind::Key},
    {"ce", onProgrammer, TokenKind::Key},
    {"mod", onProgrammer, TokenKind::Key},
    {"and", onProgrammer, TokenKind::Key},
    {"or", onProgrammer, TokenKind::Key},
    {"xor", onProgrammer, TokenKind::Key},
    {"nand", onProgrammer, TokenKind::Key},
    {"nor", onProgrammer, TokenKind::Key},
    {"shl", onProgrammer, TokenKind::Key},
    {"shr", onProgrammer, TokenKind::Key},
    {"sar", onProgrammer, TokenKind::Key},
    {"rol", onProgrammer, TokenKind::Key},
    {"ror", onProgrammer, TokenKind::Key},
    {"not", onProgrammer, TokenKind::Key},
    {"neg", onProgrammer, TokenKind::Key},
    {"rcl", onProgrammer, TokenKind::Key},
    {"rcr", onProgrammer, TokenKind::Key},
    {"w8", onProgrammer, TokenKind::Key},
    {"w16", onProgrammer, TokenKind::Key},
    {"w32", onProgrammer, TokenKind::Key},
    {"w64", onProgrammer, TokenKind::Key},
    {"signed", onProgrammer, TokenKind::Key},
    {"unsigned", onProgrammer, TokenKind::Key},
    {"share", onBoth, TokenKind::Share},
    {"basic", onBoth, TokenKind::SwitchPage, ScriptPage::Basic},
    {"programmer", onBoth, TokenKind::SwitchPage, ScriptPage::Programmer},
};

constexpr uint32_t Hash(std::string_view text) {
    uint32_t hash = 2166136261u;  // FNV-1a
    for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return hash;
}

// An open-addressed table of the fixed words: a lookup hashes once and
// compares a probe or two, whatever the number of words.
class WordTable {
public:
    WordTable() {
        for (const Word& word : fixedWords) {
            std::size_t slot = Hash(word.text) & mask;
            while (slots_[slot]) slot = (slot + 1) & mask;
            slots_[slot] = &word;
        }
    }
    const Word* Find(std::string_view text) const {
        for (std::size_t slot = Hash(text) & mask; slots_[slot]; slot = (slot + 1) & mask) {
            if (slots_[slot]->text == text) return slots_[slot];
        }
        return nullptr;
    }

private:
    static constexpr std::size_t size = 128;
    static constexpr std::size_t mask = size - 1;
    static_assert(std::size(fixedWords) * 2 < size, "the table must stay sparse");
    std::array<const Word*, size> slots_{};
};

bool IsDigitToken(std::string_view token, ScriptPage) {
    if (token.size() != 1) return false;
    const char c = token[0];
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// "0" to "63" without leading zeros.
std::optional<uint64_t> SmallNumber(std::string_view text, uint64_t limit) {
    if (text.empty() || text.size() > 20 || (text.size() > 1 && text[0] == '0')) return std::nullopt;
    uint64_t number = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        const uint64_t digit = static_cast<uint64_t>(c - '0');
        if (number > (UINT64_MAX - digit) / 10) return std::nullopt;
        number = number * 10 + digit;
    }
    return number <= limit ? std::optional<uint64_t>(number) : std::nullopt;
}

}  // namespace

std::optional<TokenMeaning> LookUpToken(std::string_view token, ScriptPage page) {
    if (IsDigitToken(token, page)) return TokenMeaning{TokenKind::Key};
    if (page == ScriptPage::Programmer) {
        if (token.starts_with("bit") && SmallNumber(token.substr(3), 63)) return TokenMeaning{TokenKind::Key};
        if (token.starts_with("paste:")) return TokenMeaning{TokenKind::Paste};
        if (token.starts_with("recall:")) {
            if (const auto n = SmallNumber(token.substr(7), UINT64_MAX); n && *n > 0) {
                return TokenMeaning{TokenKind::Recall, ScriptPage::Basic, *n};
            }
            return std::nullopt;
        }
    }
    static const WordTable table;
    const Word* word = table.Find(token);
    const uint8_t pageBit = page == ScriptPage::Basic ? onBasic : onProgrammer;
    if (!word || !(word->pages & pageBit)) return std::nullopt;
    return TokenMeaning{word->kind, word->target};
}

std::string_view PageName(ScriptPage page) {
    switch (page) {
    case ScriptPage::Basic: return "basic";
    case ScriptPage::Programmer: return "programmer";
    }
    return "basic";
}

}  // namespace bexaro::hosts::script
