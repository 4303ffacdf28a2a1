#pragma once
// While it lives, SIGTERM, SIGHUP and SIGINT no longer end the program at
// once: each becomes a call on the Qt event loop, which can end the run the
// tidy way (what the user changed is written) before the program ends by the
// signal. One at a time; the handlers before it come back when it goes.

#include <QObject>
#include <QSocketNotifier>

#include <csignal>
#include <functional>
#include <memory>

namespace bexaro::hosts::window {

class EndSignals {
public:
    explicit EndSignals(std::function<void(int signal)> caught);
    ~EndSignals();
    EndSignals(const EndSignals&) = delete;
    EndSignals& operator=(const EndSignals&) = delete;

    // The signal that asked the program to end, or 0.
    int Caught() const { return caught_; }

private:
    struct Saved {
        int signal;
        struct sigaction action;
    };

    std::function<void(int)> onCaught_;
    int caught_ = 0;
    int pipe_[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> notifier_;
    Saved saved_[3]{};
};

}  // namespace bexaro::hosts::window
