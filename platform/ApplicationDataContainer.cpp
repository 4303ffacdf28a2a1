#include "platform/ApplicationDataContainer.h"

namespace bexaro::platform {

const PropertyValue* ApplicationDataContainerSettings::Lookup(std::u16string_view key) const {
    const auto found = values_.find(key);
    return found == values_.end() ? nullptr : &found->second;
}

bool ApplicationDataContainerSettings::Insert(String key, PropertyValue value) {
    value = Canonical(std::move(value));
    const auto found = values_.find(key);
    if (found == values_.end()) {
        values_.emplace(std::move(key), std::move(value));
        Changed();
        return false;
    }
    if (found->second != value) {
        found->second = std::move(value);
        Changed();
    }
    return true;
}

bool ApplicationDataContainerSettings::Remove(std::u16string_view key) {
    const auto found = values_.find(key);
    if (found == values_.end()) return false;
    values_.erase(found);
    Changed();
    return true;
}

void ApplicationDataContainerSettings::Clear() {
    if (values_.empty()) return;
    values_.clear();
    Changed();
}

void ApplicationDataContainerSettings::Load(PropertyMap values) {
    for (auto& entry : values) entry.second = Canonical(std::move(entry.second));
    values_ = std::move(values);
    firstUnsavedChange_.reset();
}

void ApplicationDataContainerSettings::Changed() {
    if (!firstUnsavedChange_) firstUnsavedChange_ = clock_();
}

}  // namespace bexaro::platform
