#include "platform/ListView.h"

namespace bexaro::platform {

void ListView::InsertItem(std::size_t index, String item, unsigned digitRadix) {
    if (index > items_.size()) index = items_.size();
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), std::move(item));
    itemRadixes_.insert(itemRadixes_.begin() + static_cast<std::ptrdiff_t>(index),
                        static_cast<unsigned char>(digitRadix <= 36 ? digitRadix : 0));
    NotifyPropertyChanged(Property::Items);
}

void ListView::RemoveLastItem() {
    if (items_.empty()) return;
    items_.pop_back();
    itemRadixes_.pop_back();
    NotifyPropertyChanged(Property::Items);
}

void ListView::ClearItems() {
    if (items_.empty()) return;
    items_.clear();
    itemRadixes_.clear();
    NotifyPropertyChanged(Property::Items);
}

unsigned ListView::ItemDigitRadix(std::size_t index) const {
    return index < itemRadixes_.size() ? itemRadixes_[index] : 0u;
}

bool ListView::ClickItem(std::size_t index) {
    if (index >= items_.size()) return false;
    const std::shared_ptr<Object> self = shared_from_this();
    itemClick_.Raise(self, index);
    return true;
}

}  // namespace bexaro::platform
