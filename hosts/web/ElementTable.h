#pragma once
// The numbers by which the browser's script names the elements of the pages
// it draws, and the changes it has yet to draw. An element gets its number the
// first time a page's tree is described; from then on every property it
// notifies marks it changed, once, until the script takes the changes. The
// numbers outlive a page leaving the screen: the frame keeps its pages.

#include "platform/FrameworkElement.h"

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace bexaro::hosts::web {

class ElementTable {
public:
    // changed hears of the first change of an element since the last TakeChanged.
    explicit ElementTable(std::function<void(int id)> changed = {}) : changed_(std::move(changed)) {}
    ElementTable(const ElementTable&) = delete;
    ElementTable& operator=(const ElementTable&) = delete;

    // The element's number, given (and its changes listened to) on first asking.
    int Add(const std::shared_ptr<platform::FrameworkElement>& element);
    // The element of that number, or nullptr for a number never given.
    const std::shared_ptr<platform::FrameworkElement>& Find(int id) const;
    template <class T>
    std::shared_ptr<T> FindAs(int id) const {
        return platform::TryAs<T>(Find(id));
    }
    // The number of an element already numbered, or -1.
    int IdOf(const platform::FrameworkElement& element) const;

    // How many elements have a number: the next one gets this.
    std::size_t Size() const { return entries_.size(); }

    // The elements changed since the last call, each once, in the order they first changed.
    std::vector<int> TakeChanged();
    // Marks an element changed although it notified nothing: what it shows
    // depends on more than its properties (digit grouping, say).
    void MarkChanged(int id);

private:
    struct Entry {
        std::shared_ptr<platform::FrameworkElement> element;
        platform::EventSubscription subscription;
        bool changed = false;
    };
    std::vector<Entry> entries_;
    std::unordered_map<const platform::FrameworkElement*, int> ids_;
    std::vector<int> pending_;
    std::function<void(int id)> changed_;
};

}  // namespace bexaro::hosts::web
