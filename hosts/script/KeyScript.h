#pragma once
// Reading a key script: the tokens of `bexaro --keys`, split on white space,
// either from a text held whole (an argument, checked whole before any key
// runs) or streamed from a file descriptor as the bytes arrive, in fixed
// memory, so that another program can drive the calculator through a pipe.

#include "hosts/script/KeyVocabulary.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace bexaro::hosts::script {

// One token and where it stood. The text is valid until the next token is read.
struct ScriptToken {
    std::string_view text;  // the token, or its first bytes when it is too long to be one
    uint64_t number = 0;    // 1 for the first token
    uint64_t offset = 0;    // of its first byte in the script
    uint64_t size = 0;      // its whole length in bytes
};

// The longest token kept whole: room for the longest text a page takes after
// its prefix (an expression of 65,536 bytes after "expr:"). Anything longer
// cannot be a token and is reported by its first bytes and its size.
inline constexpr std::size_t maxTokenLength = 65536 + 64;

// Reading the script failed (a closed or unreadable standard input).
class ScriptReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TokenSource {
public:
    virtual ~TokenSource() = default;
    // The next token, or nothing at the end of the script. Throws ScriptReadError.
    virtual std::optional<ScriptToken> Next() = 0;
    // Whether the tokens come from a stream, whose messages give byte offsets.
    virtual bool IsStream() const = 0;
    // What to run whenever the reader is about to wait for more input: the
    // host flushes its output there, so that a program at the other end of a
    // pipe sees each state as it happens.
    virtual void BeforeWaiting(std::function<void()>) {}
};

// The tokens of a text held whole; the text must outlive the source.
std::unique_ptr<TokenSource> TokensOfText(std::string_view script);

// The tokens read from a file descriptor as they arrive, bufferSize bytes at a
// time at most (small sizes let tests and fuzzers split tokens across reads).
std::unique_ptr<TokenSource> TokensOfStream(int fd, std::size_t bufferSize = 64 * 1024);

// A token quoted for a message: every byte outside printable ASCII escaped
// ("\x1b", "\0"), cut to a sensible length with its whole size given.
std::string QuoteToken(std::string_view token, uint64_t size = 0);

// The token as a message shows it: quoted, every byte outside printable ASCII
// escaped, cut to a sensible length with its whole size given, and its place:
// "'x' (token 3)" or "'x' (token 3, byte 4 of standard input)".
std::string DescribeToken(const ScriptToken& token, bool fromStream);

// Why the token cannot run on that page, as one line for the user.
std::string UnknownTokenMessage(const ScriptToken& token, const Vocabulary& vocabulary, std::size_t page,
                                bool fromStream);

// Checks a whole script, following its page switches from the start page:
// the message for its first bad token, or nothing when every token is good.
std::optional<std::string> CheckScript(std::string_view script, const Vocabulary& vocabulary, std::size_t start);

}  // namespace bexaro::hosts::script
