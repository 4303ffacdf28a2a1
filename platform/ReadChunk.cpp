/*
 * Wraps the POSIX read call in a retry loop and words the failure that errno holds.
 */
#include "platform/ReadChunk.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace bexaro::platform {

std::optional<std::size_t> ReadChunk(int fd, char* buffer, std::size_t size) {
    for (;;) {
        const ssize_t count = read(fd, buffer, size);
        if (count >= 0) return static_cast<std::size_t>(count);
        // EINTR means no byte had arrived yet, so reading again loses nothing.
        if (errno != EINTR) return std::nullopt;
    }
}

// Call it before anything else can change errno.
std::string ReadFailure() { return std::string("cannot read standard input: ") + std::strerror(errno); }

}  // namespace bexaro::platform
