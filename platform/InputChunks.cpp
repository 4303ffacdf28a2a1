/*
 * Reads a descriptor into one buffer that is reused for each chunk, so a view from Next has to be
 * used before the next call.
 */
#include "platform/InputChunks.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

namespace bexaro::platform {

// At least one byte, because a read of length 0 returns 0, which Next takes for the end.
InputChunks::InputChunks(int fd, std::size_t bufferSize)
    : fd_(fd), buffer_(std::make_unique<char[]>(std::max<std::size_t>(bufferSize, 1))),
      capacity_(std::max<std::size_t>(bufferSize, 1)) {}

std::string_view InputChunks::Next() {
    if (atEnd_) return {};
    if (beforeWaiting_) beforeWaiting_();
    for (;;) {
        const ssize_t count = read(fd_, buffer_.get(), capacity_);
        if (count > 0) return {buffer_.get(), static_cast<std::size_t>(count)};
        if (count == 0) {
            atEnd_ = true;
            return {};
        }
        if (errno != EINTR) throw InputReadError(std::string("cannot read standard input: ") + std::strerror(errno));
    }
}

}  // namespace bexaro::platform
