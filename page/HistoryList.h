#pragma once
// A page's history as its list shows it: the entries recorded since the list
// was last brought up to date go on top, oldest of them first, and the list
// keeps no more than the history does, so that a key touches only what changed.

#include "platform/ListView.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>

namespace bexaro {

// history is newest first; recorded counts every entry ever recorded, and
// shown how many of them the list has had (updated here). radixOf gives an
// entry's digit radix for the list. The newest entry's line when any was
// added, for the page to raise as recorded.
template <class Entry, class RadixOf>
std::optional<platform::String> ShowHistory(platform::ListView& list, const std::deque<Entry>& history,
                                            uint64_t recorded, uint64_t& shown, RadixOf radixOf) {
    const uint64_t newRecords = recorded - shown;
    shown = recorded;
    const auto count = static_cast<std::size_t>(std::min<uint64_t>(newRecords, history.size()));
    for (std::size_t i = count; i-- > 0;) {
        const auto& entry = history[i];
        list.InsertItem(0, {entry.expression, entry.shownResult, radixOf(entry)});
    }
    if (history.empty()) list.ClearItems();
    while (list.Items().size() > history.size()) list.RemoveLastItem();
    if (count == 0) return std::nullopt;
    return history.front().Text();
}

}  // namespace bexaro
