#pragma once
// An event: handlers run in the order they were added, and each add gives a
// 64-bit token that Remove takes back. Subscribe gives the same registration as
// an object that removes it when destroyed, and that is harmless once the event
// itself is gone.
//
// Raising is safe while handlers are added or removed: a handler added during a
// raise runs in that same raise, after the others; one removed during a raise
// does not run again, and the handler being run stays alive until it returns.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace bexaro::platform {

using EventToken = std::int64_t;

// Undoes one registration when destroyed or reset. Movable, not copyable.
class EventSubscription {
public:
    EventSubscription() = default;
    EventSubscription(std::function<void()> remove) : remove_(std::move(remove)) {}
    EventSubscription(EventSubscription&& other) noexcept : remove_(std::exchange(other.remove_, nullptr)) {}
    EventSubscription& operator=(EventSubscription&& other) noexcept {
        if (this != &other) {
            Reset();
            remove_ = std::exchange(other.remove_, nullptr);
        }
        return *this;
    }
    EventSubscription(const EventSubscription&) = delete;
    EventSubscription& operator=(const EventSubscription&) = delete;
    ~EventSubscription() { Reset(); }

    void Reset() {
        if (auto remove = std::exchange(remove_, nullptr)) remove();
    }
    explicit operator bool() const { return static_cast<bool>(remove_); }

private:
    std::function<void()> remove_;
};

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    EventToken Add(Handler handler) {
        const EventToken token = ++state_->lastToken;
        state_->entries.push_back(std::make_shared<Entry>(Entry{token, std::move(handler), false}));
        return token;
    }

    // Removes the registration of that token; an unknown or removed token is ignored.
    void Remove(EventToken token) { state_->Remove(token); }

    // Adds a handler and gives an object that removes it when destroyed.
    [[nodiscard]] EventSubscription Subscribe(Handler handler) {
        const EventToken token = Add(std::move(handler));
        return EventSubscription([weak = std::weak_ptr<State>(state_), token] {
            if (const auto state = weak.lock()) state->Remove(token);
        });
    }

    void Raise(Args... args) {
        // The state and each entry are held for the duration of their call, so
        // that a handler may add, remove or even destroy the event as it runs.
        const std::shared_ptr<State> state = state_;
        ++state->raising;
        for (std::size_t i = 0; i < state->entries.size(); ++i) {
            const std::shared_ptr<Entry> entry = state->entries[i];
            if (!entry->removed) entry->handler(args...);
        }
        if (--state->raising == 0 && state->removedWhileRaising) state->Compact();
    }

    bool Empty() const { return state_->entries.empty(); }

private:
    struct Entry {
        EventToken token;
        Handler handler;
        bool removed;
    };

    struct State {
        std::vector<std::shared_ptr<Entry>> entries;
        EventToken lastToken = 0;
        int raising = 0;
        bool removedWhileRaising = false;

        void Remove(EventToken token) {
            for (const auto& entry : entries) {
                if (entry->token == token) entry->removed = true;
            }
            if (raising > 0) {
                removedWhileRaising = true;
            } else {
                Compact();
            }
        }

        void Compact() {
            std::erase_if(entries, [](const std::shared_ptr<Entry>& entry) { return entry->removed; });
            removedWhileRaising = false;
        }
    };

    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace bexaro::platform
