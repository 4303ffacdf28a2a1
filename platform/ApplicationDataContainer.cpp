/*
 * Holds settings by key, with named sections beside them, and remembers when the oldest unsaved
 * change was made. Insert, Remove and Clear stamp that time only when they alter something, and
 * Load wipes it. A container gathers its own values and those of its sections into one
 * StoreContent for saving, and spreads one out again on loading.
 */
#include "platform/ApplicationDataContainer.h"

namespace bexaro::platform {

const PropertyValue* ApplicationDataContainerSettings::Lookup(std::u16string_view key) const {
    const auto found = values_.find(key);
    return found == values_.end() ? nullptr : &found->second;
}

// True means that the key was there already, whether or not its value changed; false means that it
// was added.
bool ApplicationDataContainerSettings::Insert(String key, PropertyValue value) {
    // Done before the comparison, as Load does for stored values, so that both sides have the same
    // form and an equal value sets off no save.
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

const std::shared_ptr<ApplicationDataContainer>& ApplicationDataContainer::CreateContainer(std::u16string_view name) {
    auto found = containers_.find(name);
    if (found == containers_.end()) {
        found =
            containers_.emplace(String(name), std::make_shared<ApplicationDataContainer>(String(name), clock_)).first;
    }
    return found->second;
}

void ApplicationDataContainer::Load(StoreContent content) {
    values_.Load(std::move(content.values));
    // Sections are emptied rather than erased, so a pointer that a caller got from CreateContainer
    // still refers to the section filled below.
    for (const auto& [name, section] : containers_) section->Values().Load({});
    for (auto& [name, values] : content.sections) CreateContainer(name)->Values().Load(std::move(values));
}

StoreContent ApplicationDataContainer::Content() const {
    StoreContent content{values_.Items(), {}};
    for (const auto& [name, section] : containers_) {
        if (section->Values().Size() != 0) content.sections.emplace(name, section->Values().Items());
    }
    return content;
}

std::optional<StoreClock::time_point> ApplicationDataContainer::FirstUnsavedChange() const {
    std::optional<StoreClock::time_point> first = values_.FirstUnsavedChange();
    for (const auto& [name, section] : containers_) {
        const auto changed = section->FirstUnsavedChange();
        if (changed && (!first || *changed < *first)) first = changed;
    }
    return first;
}

void ApplicationDataContainer::MarkSaved() {
    values_.MarkSaved();
    for (const auto& [name, section] : containers_) section->MarkSaved();
}

// Only the first change since the mark was cleared is stamped: changes at 1000 and 1300 ms leave
// 1000, so steady changes cannot keep pushing a save back.
void ApplicationDataContainerSettings::Changed() {
    if (!firstUnsavedChange_) firstUnsavedChange_ = clock_();
}

}  // namespace bexaro::platform
