#pragma once
// The browser's host. The browser runs the event loop, not the host: Run
// hands the launched application to a session (WebSession.h), which the
// page's script then drives one input at a time, and returns.

#include "hosts/web/BrowserStore.h"
#include "hosts/web/WebSession.h"
#include "platform/Host.h"

#include <functional>
#include <memory>

namespace bexaro::hosts::web {

class WebHost final : public platform::Host {
public:
    // changed and store go to the session (WebSession's constructor).
    explicit WebHost(std::function<void(int id)> changed = {}, BrowserStore* store = nullptr)
        : changed_(std::move(changed)), store_(store) {}

    void Run(platform::Application& application) override;

    // The session once the application runs, else nullptr.
    WebSession* Session() const { return session_.get(); }

private:
    std::function<void(int id)> changed_;
    BrowserStore* store_;
    std::unique_ptr<WebSession> session_;
};

}  // namespace bexaro::hosts::web
