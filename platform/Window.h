#pragma once
// The application's one window: what it shows, whether it was activated, and
// the share manager of what it shows. Hosts read it to draw.

#include "platform/FrameworkElement.h"
#include "platform/Share.h"

namespace bexaro::platform {

class Window : public Object {
public:
    static std::u16string_view StaticTypeName() { return u"Window"; }
    std::u16string_view TypeName() const override { return StaticTypeName(); }

    static std::shared_ptr<Window> Current();
    // Replaces the current window; the platform does so at each start.
    static void Current(std::shared_ptr<Window> window);

    const std::shared_ptr<FrameworkElement>& Content() const { return content_; }
    void Content(std::shared_ptr<FrameworkElement> content) { content_ = std::move(content); }

    void Activate();
    bool IsActivated() const { return activated_; }

    // The share manager of the view on screen: that of the page the window's
    // frame shows, else the window's own, which nobody answers.
    std::shared_ptr<DataTransferManager> ShareManager() const;

private:
    std::shared_ptr<FrameworkElement> content_;
    bool activated_ = false;
    std::shared_ptr<DataTransferManager> shareManager_ = std::make_shared<DataTransferManager>();
};

}  // namespace bexaro::platform
