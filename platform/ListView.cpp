#include "platform/ListView.h"

namespace bexaro::platform {

void ListView::InsertItem(std::size_t index, String item) {
    if (index > items_.size()) index = items_.size();
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), std::move(item));
    NotifyPropertyChanged(Property::Items);
}

void ListView::RemoveLastItem() {
    if (items_.empty()) return;
    items_.pop_back();
    NotifyPropertyChanged(Property::Items);
}

void ListView::ClearItems() {
    if (items_.empty()) return;
    items_.clear();
    NotifyPropertyChanged(Property::Items);
}

bool ListView::ClickItem(std::size_t index) {
    if (index >= items_.size()) return false;
    const std::shared_ptr<Object> self = shared_from_this();
    itemClick_.Raise(self, index);
    return true;
}

}  // namespace bexaro::platform
