#pragma once
// What puts the application in front of someone: a script, a window or a
// terminal. A host renders the element tree and turns input into clicks and
// share requests; it never computes.

namespace bexaro::platform {

class Application;

class Host {
public:
    virtual ~Host() = default;
    // Runs the event loop of a launched application; returns when the run ends.
    virtual void Run(Application& application) = 0;
};

}  // namespace bexaro::platform
