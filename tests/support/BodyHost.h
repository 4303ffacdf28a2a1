#pragma once
// A host for tests: in place of an event loop it runs one body inside the
// platform's run, after launch, and the test reads the run's exit status.

#include "platform/Application.h"
#include "platform/Host.h"

#include <functional>
#include <memory>
#include <utility>

namespace bexaro::testing {

class BodyHost : public platform::Host {
public:
    explicit BodyHost(std::function<void(platform::Application&)> body) : body_(std::move(body)) {}
    void Run(platform::Application& application) override { body_(application); }

private:
    std::function<void(platform::Application&)> body_;
};

// Starts a run (Application::Start, or the program's Main) with the body as its
// host, and leaves no host behind for the next test.
template <typename StartRun>
int RunWithBody(std::function<void(platform::Application&)> body, StartRun startRun) {
    platform::SetHost(std::make_shared<BodyHost>(std::move(body)));
    startRun();
    platform::SetHost(nullptr);
    return platform::ExitStatus();
}

}  // namespace bexaro::testing
