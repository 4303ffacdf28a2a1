#pragma once
// One read of whatever input has arrived, for the hosts that answer standard
// input as it comes: a signal that interrupts the wait is no end and no error.

#include <cstddef>
#include <optional>
#include <string>

namespace bexaro::platform {

// Up to size bytes from fd into buffer: how many came, 0 at the end of input,
// or std::nullopt when reading failed (errno says why).
std::optional<std::size_t> ReadChunk(int fd, char* buffer, std::size_t size);

// "cannot read standard input: Bad file descriptor": what the user is told of
// the failure errno holds.
std::string ReadFailure();

}  // namespace bexaro::platform
