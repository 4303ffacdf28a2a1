/*
 * Splits a key script into tokens at white space and words the messages about tokens that cannot
 * run. Two sources sit behind one interface: one cuts views out of a text in memory, the other
 * refills a buffer from a descriptor and joins tokens that straddle two reads. Both cut an
 * overlong token's text but report its true size, so whoever looks a token up must compare size
 * with maxTokenLength first. CheckScript walks a whole text this way, carrying the current page
 * from token to token.
 */
#include "hosts/script/KeyScript.h"

#include "platform/InputChunks.h"

#include <algorithm>

namespace bexaro::hosts::script {
namespace {

// Compares by value, so the locale has no say and bytes from 0x80 up, negative where char is
// signed, simply belong to tokens.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

class TextTokens : public TokenSource {
public:
    explicit TextTokens(std::string_view script) : script_(script) {}

    std::optional<ScriptToken> Next() override {
        while (position_ < script_.size() && IsSpace(script_[position_])) ++position_;
        if (position_ == script_.size()) return std::nullopt;
        const std::size_t start = position_;
        while (position_ < script_.size() && !IsSpace(script_[position_])) ++position_;
        const std::size_t size = position_ - start;
        // For "12  +" this gives token 1 at offset 0 with size 2, then token 2 at offset 4 with
        // size 1.
        return ScriptToken{script_.substr(start, std::min(size, maxTokenLength + 1)), ++count_, start, size};
    }
    bool IsStream() const override { return false; }

private:
    std::string_view script_;
    std::size_t position_ = 0;
    uint64_t count_ = 0;
};

class StreamTokens : public TokenSource {
public:
    // Reserving the most Hold ever keeps means that joining a token never reallocates.
    StreamTokens(int fd, std::size_t bufferSize) : input_(fd, bufferSize) { held_.reserve(maxTokenLength + 1); }
    void BeforeWaiting(std::function<void()> beforeWaiting) override { input_.BeforeWaiting(std::move(beforeWaiting)); }

    std::optional<ScriptToken> Next() override {
        // Skip white space, refilling as needed.
        for (;;) {
            while (position_ < filled_ && IsSpace(data_[position_])) ++position_;
            if (position_ < filled_) break;
            if (!Fill()) return std::nullopt;
        }
        // Taken before any refill moves consumed_: with chunks "ab  " and "cde", the second token
        // has consumed_ 4 and position_ 0, so offset 4.
        const uint64_t offset = consumed_ + position_;
        std::size_t start = position_;
        held_.clear();
        uint64_t size = 0;
        for (;;) {
            while (position_ < filled_ && !IsSpace(data_[position_])) ++position_;
            const std::size_t length = position_ - start;
            size += length;
            if (position_ < filled_ || length == 0) break;
            // The token goes on past the buffer: keep what fits and read on.
            Hold(std::string_view(data_ + start, length));
            if (!Fill()) break;
            start = 0;
        }
        ++count_;
        // A token lying within one chunk is handed out as a view of the buffer, uncopied; the next
        // Fill replaces that chunk.
        if (held_.empty() && size == position_ - start) {
            // size_t may be narrower than the size (the web build's is 32 bits); the view is never longer than the cap.
            const auto viewed = static_cast<std::size_t>(std::min<uint64_t>(size, maxTokenLength + 1));
            return ScriptToken{std::string_view(data_ + start, viewed), count_, offset, size};
        }
        // Adds the tail from the last chunk. If the input ended instead, Fill has set position_ to
        // 0, so nothing is added twice.
        if (position_ > start) Hold(std::string_view(data_ + start, position_ - start));
        return ScriptToken{held_, count_, offset, size};
    }
    bool IsStream() const override { return true; }

private:
    void Hold(std::string_view part) {
        // Cannot wrap below zero, as held_ never outgrows the cap plus one. Once room is 0 further
        // parts are dropped, while Next goes on counting their size.
        const std::size_t room = maxTokenLength + 1 - held_.size();
        held_.append(part.substr(0, std::min(room, part.size())));
    }

    // Reads the next bytes into the buffer; false at the end of input.
    bool Fill() {
        // Counts the old chunk before it is replaced, so call this only when that chunk is used
        // up.
        consumed_ += filled_;
        position_ = 0;
        std::string_view chunk;
        try {
            chunk = input_.Next();
        } catch (const platform::InputReadError& error) {
            throw ScriptReadError(error.what());
        }
        data_ = chunk.data();
        filled_ = chunk.size();
        return filled_ != 0;
    }

    platform::InputChunks input_;
    const char* data_ = nullptr;  // The bytes read last, filled_ of them.
    std::size_t position_ = 0;
    std::size_t filled_ = 0;
    uint64_t consumed_ = 0;
    uint64_t count_ = 0;
    std::string held_;
};

}  // namespace

std::unique_ptr<TokenSource> TokensOfText(std::string_view script) { return std::make_unique<TextTokens>(script); }

std::unique_ptr<TokenSource> TokensOfStream(int fd, std::size_t bufferSize) {
    // A size of 0 is raised to 1.
    return std::make_unique<StreamTokens>(fd, std::max<std::size_t>(bufferSize, 1));
}

std::string QuoteToken(std::string_view token, uint64_t size) {
    constexpr std::size_t shown = 40;
    static constexpr char hex[] = "0123456789abcdef";
    std::string text = "'";
    const std::string_view head = token.substr(0, shown);
    for (const char c : head) {
        // Without the cast a byte such as 0xE2 could be negative, and the shift below would index
        // outside hex.
        const auto byte = static_cast<unsigned char>(c);
        if (byte == 0) {
            text += "\\0";
        } else if (byte == '\\') {
            // Doubled, so that a typed backslash cannot pass for the start of an escape.
            text += "\\\\";
        } else if (byte >= 0x20 && byte < 0x7f) {
            text += c;
        } else {
            text += "\\x";
            text += hex[byte >> 4];
            text += hex[byte & 15];
        }
    }
    text += '\'';
    // With size left at 0 the token's own length counts: 41 bytes print as the first 40 and "...
    // (41 bytes)".
    if (std::max<uint64_t>(size, token.size()) > head.size()) {
        text += "... (" + std::to_string(std::max<uint64_t>(size, token.size())) + " bytes)";
    }
    return text;
}

std::string DescribeToken(const ScriptToken& token, bool fromStream) {
    std::string text = QuoteToken(token.text, token.size);
    text += " (token " + std::to_string(token.number);
    if (fromStream) text += ", byte " + std::to_string(token.offset + 1) + " of standard input";
    text += ')';
    return text;
}

std::string UnknownTokenMessage(const ScriptToken& token, const Vocabulary& vocabulary, std::size_t page,
                                bool fromStream) {
    const std::string described = DescribeToken(token, fromStream);
    // A token of another page is known, just not here: say so.
    if (token.size <= maxTokenLength && vocabulary.OtherPageWith(token.text, page)) {
        return "key token " + described + " is not on the " + vocabulary.PageName(page) + " page (see --help)";
    }
    return "unknown key token " + described + " (see --help)";
}

std::optional<std::string> CheckScript(std::string_view script, const Vocabulary& vocabulary, std::size_t start) {
    const auto tokens = TokensOfText(script);
    std::size_t page = start;
    while (const auto token = tokens->Next()) {
        // An overlong token is refused without a lookup, since its text is only a beginning and
        // might match by its prefix.
        const auto meaning = token->size <= maxTokenLength ? vocabulary.LookUp(token->text, page) : std::nullopt;
        if (!meaning) return UnknownTokenMessage(*token, vocabulary, page, false);
        // Later tokens are judged by the page in force when they would run, not by the start page.
        if (meaning->kind == TokenKind::SwitchPage) page = meaning->page;
    }
    return std::nullopt;
}

}  // namespace bexaro::hosts::script
