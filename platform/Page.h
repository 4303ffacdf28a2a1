#pragma once
// A page: the root of an element tree built from markup, a name scope in which
// FindName looks elements up, and the navigation hook a frame calls on arrival.

#include "platform/FrameworkElement.h"

#include <cstdint>
#include <unordered_map>

namespace platform {

struct NavigationEventArgs {
    String Parameter;
};

// Implemented by a component whose markup declares event connections; the
// markup loader calls Connect once per connection, with ids 1, 2, ... in
// document order.
class IComponentConnector {
public:
    virtual void Connect(int32_t connectionId, const std::shared_ptr<Object>& target) = 0;

protected:
    ~IComponentConnector() = default;
};

class Page : public FrameworkElement {
public:
    static std::u16string_view StaticTypeName() { return u"Page"; }
    std::u16string_view TypeName() const override { return StaticTypeName(); }

    const ElementList& Children() const override { return content_; }
    std::shared_ptr<FrameworkElement> Content() const { return content_.empty() ? nullptr : content_.front(); }
    void Content(std::shared_ptr<FrameworkElement> content);

    // The element of that name, or an empty reference.
    std::shared_ptr<FrameworkElement> FindName(std::u16string_view name) const;
    // The same, converted to T: another type is an invalid-cast failure.
    template <class T>
    std::shared_ptr<T> FindName(std::u16string_view name) const {
        return As<T>(FindName(name));
    }
    // Adds a name to the page's scope; false when the name is taken.
    bool RegisterName(const String& name, const std::shared_ptr<FrameworkElement>& element);

    virtual void OnNavigatedTo(const NavigationEventArgs& args);

private:
    ElementList content_;
    std::unordered_map<String, std::weak_ptr<FrameworkElement>> names_;
};

}  // namespace platform
