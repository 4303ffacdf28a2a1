#pragma once
// Standard input (or any descriptor) read a buffer at a time as it arrives,
// for the hosts that answer their input as it comes: their own code runs
// before every wait, to flush what they have written, and a signal that
// interrupts the wait is neither an end nor an error.

#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string_view>

namespace bexaro::platform {

// Reading failed (a closed or unreadable standard input); what() says so for the user.
class InputReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class InputChunks {
public:
    InputChunks(int fd, std::size_t bufferSize);

    // What to run whenever reading is about to wait for more input.
    void BeforeWaiting(std::function<void()> beforeWaiting) { beforeWaiting_ = std::move(beforeWaiting); }

    // The bytes that came next, in place of the last ones (at most bufferSize of them); empty at
    // the end of input, and from then on without reading again. Throws InputReadError.
    std::string_view Next();

private:
    int fd_;
    std::function<void()> beforeWaiting_;
    std::unique_ptr<char[]> buffer_;
    std::size_t capacity_;
    bool atEnd_ = false;
};

}  // namespace bexaro::platform
