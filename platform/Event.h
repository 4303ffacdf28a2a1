#pragma once
// An event: handlers run in the order they were added, and each add gives a
// 64-bit token. Registrations last as long as the event; nothing removes them.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace platform {

using EventToken = std::int64_t;

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    EventToken Add(Handler handler) {
        handlers_.push_back(std::move(handler));
        return static_cast<EventToken>(handlers_.size());
    }

    // Index-based, so that a handler may add another while the event is raised;
    // the new one runs in the same raise, after the others.
    void Raise(Args... args) const {
        for (std::size_t i = 0; i < handlers_.size(); ++i) handlers_[i](args...);
    }

    bool Empty() const { return handlers_.empty(); }
    std::size_t Count() const { return handlers_.size(); }

private:
    std::vector<Handler> handlers_;
};

}  // namespace platform
