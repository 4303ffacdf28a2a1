/*
 * Keeps each item twice at the same index, as shown text in items_ and as a record in records_;
 * each change here updates both, then notifies.
 */
#include "platform/ListView.h"

namespace bexaro::platform {

void ListView::InsertItem(std::size_t index, ListViewItem item) {
    if (index > items_.size()) index = items_.size();
    if (item.digitRadix > 36) item.digitRadix = 0;
    const auto at = static_cast<std::ptrdiff_t>(index);
    // Text() is read before the item is moved away below.
    items_.insert(items_.begin() + at, item.Text());
    records_.insert(records_.begin() + at, std::move(item));
    NotifyPropertyChanged(Property::Items);
}

void ListView::RemoveLastItem() {
    if (items_.empty()) return;
    items_.pop_back();
    records_.pop_back();
    NotifyPropertyChanged(Property::Items);
}

void ListView::ClearItems() {
    if (items_.empty()) return;
    items_.clear();
    records_.clear();
    NotifyPropertyChanged(Property::Items);
}

unsigned ListView::ItemDigitRadix(std::size_t index) const {
    return index < records_.size() ? records_[index].digitRadix : 0u;
}

bool ListView::ClickItem(std::size_t index) {
    if (index >= items_.size()) return false;
    // Keeps the list alive until the handlers have run, even if one of them drops the last other
    // reference.
    const std::shared_ptr<Object> self = shared_from_this();
    itemClick_.Raise(self, index);
    return true;
}

}  // namespace bexaro::platform
