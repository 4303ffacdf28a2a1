#pragma once
// A page: the root of an element tree built from markup, a name scope in which
// FindName looks elements up, and the navigation hook a frame calls on arrival.
// Each page is a view of its own: it has its own share manager, so that a share
// request reaches only the page on screen, and dies with the page.

#include "platform/FrameworkElement.h"
#include "platform/Share.h"

#include <cstdint>
#include <optional>

namespace bexaro::platform {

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

    // The share manager of this page's view.
    const std::shared_ptr<DataTransferManager>& ShareManager() const { return shareManager_; }

    // Text the user pasted (clipboard, terminal paste), for the page to read as
    // input. Gives the reason when the page refuses it; a page that takes no
    // pastes refuses every one.
    virtual std::optional<String> Paste(std::u16string_view text);

    // Raised when the page refuses input that reached it through an enabled
    // key (a digit that does not fit, a recall out of range), so that a host
    // can tell the user; the argument says why.
    EventToken InputRefused(std::function<void(const String& reason)> handler) {
        return inputRefused_.Add(std::move(handler));
    }
    [[nodiscard]] EventSubscription SubscribeInputRefused(std::function<void(const String& reason)> handler) {
        return inputRefused_.Subscribe(std::move(handler));
    }

protected:
    void RaiseInputRefused(const String& reason) { inputRefused_.Raise(reason); }

private:
    std::shared_ptr<DataTransferManager> shareManager_ = std::make_shared<DataTransferManager>();
    Event<const String&> inputRefused_;
    ElementList content_;
    StringMap<std::weak_ptr<FrameworkElement>> names_;
};

}  // namespace bexaro::platform
