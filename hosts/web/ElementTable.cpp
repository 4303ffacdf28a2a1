/*
 * Numbers elements by their place in a growing list and queues the numbers of those that change. A
 * notification reaches MarkChanged, which queues the number once; TakeChanged empties the queue
 * and clears the flags, so that the next change queues it again.
 */
#include "hosts/web/ElementTable.h"

#include <utility>

namespace bexaro::hosts::web {

int ElementTable::Add(const std::shared_ptr<platform::FrameworkElement>& element) {
    if (const auto found = ids_.find(element.get()); found != ids_.end()) return found->second;
    // The number is the index of the entry about to be added. Entries are never removed, so it
    // stays valid, and their shared pointers keep the raw pointers in ids_ from dangling.
    const int id = static_cast<int>(entries_.size());
    // The entries may move as the table grows: the handler finds its own by number.
    entries_.push_back({element,
                        element->SubscribePropertyChanged(
                            [this, id](platform::FrameworkElement&, platform::Property) { MarkChanged(id); }),
                        false});
    ids_.emplace(element.get(), id);
    return id;
}

const std::shared_ptr<platform::FrameworkElement>& ElementTable::Find(int id) const {
    // Static because the function returns a reference, which must outlive the call.
    static const std::shared_ptr<platform::FrameworkElement> none;
    if (id < 0 || static_cast<std::size_t>(id) >= entries_.size()) return none;
    return entries_[static_cast<std::size_t>(id)].element;
}

int ElementTable::IdOf(const platform::FrameworkElement& element) const {
    const auto found = ids_.find(&element);
    return found == ids_.end() ? -1 : found->second;
}

void ElementTable::MarkChanged(int id) {
    if (id < 0 || static_cast<std::size_t>(id) >= entries_.size()) return;
    Entry& entry = entries_[static_cast<std::size_t>(id)];
    if (entry.changed) return;
    entry.changed = true;
    pending_.push_back(id);
    // Called last, when the number is already queued.
    if (changed_) changed_(id);
}

std::vector<int> ElementTable::TakeChanged() {
    std::vector<int> taken = std::exchange(pending_, {});
    for (const int id : taken) entries_[static_cast<std::size_t>(id)].changed = false;
    return taken;
}

}  // namespace bexaro::hosts::web
