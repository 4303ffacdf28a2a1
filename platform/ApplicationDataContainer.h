#pragma once
// A named container of the application data store and its property set: the
// values an owner (a page, a host, the app) keeps by key. A store's container
// holds one section for each owner, a container of its own handed to that
// owner alone. A write that changes a value marks the container as holding
// unsaved changes, with the time of the first; saving, and where to, is
// ApplicationData's business.

#include "platform/Object.h"
#include "platform/PropertyValue.h"
#include "platform/StateFileFormat.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <type_traits>

namespace bexaro::platform {

using StoreClock = std::chrono::steady_clock;

class ApplicationDataContainerSettings {
public:
    using Clock = std::function<StoreClock::time_point()>;

    explicit ApplicationDataContainerSettings(Clock clock = StoreClock::now) : clock_(std::move(clock)) {}
    ApplicationDataContainerSettings(const ApplicationDataContainerSettings&) = delete;
    ApplicationDataContainerSettings& operator=(const ApplicationDataContainerSettings&) = delete;

    std::size_t Size() const { return values_.size(); }
    bool HasKey(std::u16string_view key) const { return values_.find(key) != values_.end(); }

    // The value under the key, or nullptr.
    const PropertyValue* Lookup(std::u16string_view key) const;
    // The value under the key as a T, or the fallback when there is none or it
    // is of another kind: so a value of the wrong type in a file costs that
    // value alone. Name T: Lookup<bool>(u"GroupDigits", true).
    template <class T>
    T Lookup(std::u16string_view key, std::type_identity_t<T> fallback) const {
        const PropertyValue* value = Lookup(key);
        if (value == nullptr) return fallback;
        std::optional<T> typed = ValueAs<T>(*value);
        return typed ? std::move(*typed) : std::move(fallback);
    }

    // Sets the value; true when it replaced one. Writing the value a key
    // already holds is no change and leaves nothing to save.
    bool Insert(String key, PropertyValue value);
    bool Remove(std::u16string_view key);
    void Clear();

    const PropertyMap& Items() const { return values_; }

    // For the store: the values loaded from a file, which are no change.
    void Load(PropertyMap values);
    // For the store: when the oldest change not yet saved was made.
    std::optional<StoreClock::time_point> FirstUnsavedChange() const { return firstUnsavedChange_; }
    void MarkSaved() { firstUnsavedChange_.reset(); }
    // For the store: the values are due to be saved though none changed (they
    // came from a file of an earlier version).
    void MarkUnsaved() { Changed(); }

private:
    void Changed();

    Clock clock_;
    PropertyMap values_;
    std::optional<StoreClock::time_point> firstUnsavedChange_;
};

class ApplicationDataContainer : public Object {
public:
    static std::u16string_view StaticTypeName() { return u"ApplicationDataContainer"; }
    std::u16string_view TypeName() const override { return StaticTypeName(); }

    using ContainerMap = std::map<String, std::shared_ptr<ApplicationDataContainer>, std::less<>>;

    explicit ApplicationDataContainer(String name, ApplicationDataContainerSettings::Clock clock = StoreClock::now)
        : name_(std::move(name)), clock_(clock), values_(std::move(clock)) {}

    const String& Name() const { return name_; }
    ApplicationDataContainerSettings& Values() { return values_; }
    const ApplicationDataContainerSettings& Values() const { return values_; }

    // The section of that name, made empty on first asking.
    const std::shared_ptr<ApplicationDataContainer>& CreateContainer(std::u16string_view name);
    const ContainerMap& Containers() const { return containers_; }

    // For the store: what a file held, which is no change, in place of all
    // that the container and its sections hold (a section already handed out
    // stays the same object).
    void Load(StoreContent content);
    StoreContent Content() const;
    // For the store: the oldest change not yet saved, here or in a section.
    std::optional<StoreClock::time_point> FirstUnsavedChange() const;
    void MarkSaved();

private:
    String name_;
    ApplicationDataContainerSettings::Clock clock_;
    ApplicationDataContainerSettings values_;
    ContainerMap containers_;
};

}  // namespace bexaro::platform
