// Reads with read(2) into one buffer and hands out views of it.
#include "hosts/eval/LineReader.h"

#include "platform/ReadChunk.h"

#include <algorithm>
#include <cstring>

namespace bexaro::hosts::eval {

LineReader::LineReader(int fd, std::size_t bufferSize)
    : fd_(fd), buffer_(std::make_unique<char[]>(std::max<std::size_t>(bufferSize, 1))),
      capacity_(std::max<std::size_t>(bufferSize, 1)) {}

bool LineReader::Next(std::string_view& piece, bool& endsLine) {
    if (position_ == filled_ && !Fill()) {
        // The end of input ends a line that has begun.
        if (!inLine_) return false;
        inLine_ = false;
        piece = {};
        endsLine = true;
        return true;
    }
    const char* start = buffer_.get() + position_;
    const auto* newline = static_cast<const char*>(std::memchr(start, '\n', filled_ - position_));
    if (newline) {
        piece = std::string_view(start, static_cast<std::size_t>(newline - start));
        position_ += piece.size() + 1;
        endsLine = true;
        inLine_ = false;
    } else {
        piece = std::string_view(start, filled_ - position_);
        position_ = filled_;
        endsLine = false;
        inLine_ = true;
    }
    return true;
}

bool LineReader::Fill() {
    position_ = filled_ = 0;
    if (atEnd_) return false;
    if (beforeWaiting_) beforeWaiting_();
    const auto count = platform::ReadChunk(fd_, buffer_.get(), capacity_);
    if (!count) throw LineReadError(platform::ReadFailure());
    filled_ = *count;
    atEnd_ = filled_ == 0;
    return !atEnd_;
}

}  // namespace bexaro::hosts::eval
