#include "hosts/window/EndSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace bexaro::hosts::window {
namespace {

constexpr int endSignals[] = {SIGTERM, SIGHUP, SIGINT};

// The pipe's end that the handler writes to: a signal handler may do little
// more than write(2), so the loop reads the signal from the other end.
volatile std::sig_atomic_t writeEnd = -1;

void OnEndSignal(int signal) {
    const int savedErrno = errno;
    const auto byte = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(writeEnd, &byte, 1);
    errno = savedErrno;
}

}  // namespace

EndSignals::EndSignals(std::function<void(int signal)> caught) : onCaught_(std::move(caught)) {
    if (::pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) return;  // then the signals end the program as before
    writeEnd = pipe_[1];
    notifier_ = std::make_unique<QSocketNotifier>(pipe_[0], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] {
        unsigned char byte = 0;
        while (::read(pipe_[0], &byte, 1) == 1) {
            if (caught_ != 0) continue;
            caught_ = byte;
            if (onCaught_) onCaught_(caught_);
        }
    });
    for (std::size_t i = 0; i < std::size(endSignals); ++i) {
        struct sigaction action {};
        action.sa_handler = OnEndSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        saved_[i].signal = endSignals[i];
        sigaction(endSignals[i], &action, &saved_[i].action);
    }
}

EndSignals::~EndSignals() {
    if (pipe_[0] < 0) return;
    for (const Saved& saved : saved_) sigaction(saved.signal, &saved.action, nullptr);
    writeEnd = -1;
    notifier_.reset();
    ::close(pipe_[0]);
    ::close(pipe_[1]);
}

}  // namespace bexaro::hosts::window
