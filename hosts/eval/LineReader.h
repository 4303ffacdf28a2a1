#pragma once
// Reading lines from a file descriptor as the bytes arrive, in pieces of at most
// one buffer, so that a line of any length passes through fixed memory and each
// line can be answered before the next one has been typed.

#include "platform/InputChunks.h"

#include <cstddef>
#include <functional>
#include <string_view>

namespace bexaro::hosts::eval {

// Reading failed (a closed or unreadable standard input); what() says so for the user.
using LineReadError = platform::InputReadError;

class LineReader {
public:
    explicit LineReader(int fd, std::size_t bufferSize = 64 * 1024) : input_(fd, bufferSize) {}

    // What to run whenever the reader is about to wait for more input: the
    // caller flushes its output there.
    void BeforeWaiting(std::function<void()> beforeWaiting) { input_.BeforeWaiting(std::move(beforeWaiting)); }

    // The next piece of the current line, without its LF, and whether it ends
    // the line; the piece is valid until the next call. A last line without an
    // LF ends at the end of input. False at the end of input. Throws
    // LineReadError when reading fails.
    bool Next(std::string_view& piece, bool& endsLine);

private:
    platform::InputChunks input_;
    std::string_view unread_;  // What the last read brought and no piece has given yet.
    bool inLine_ = false;      // Pieces of a line have been given and its end has not.
};

}  // namespace bexaro::hosts::eval
