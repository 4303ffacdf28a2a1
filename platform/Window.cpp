/*
 * Holds the current window in a function-local static, made on first use, and finds the share
 * manager for what that window shows.
 */
#include "platform/Window.h"

#include "platform/Frame.h"

namespace bexaro::platform {
namespace {

std::shared_ptr<Window>& CurrentWindow() {
    static std::shared_ptr<Window> window = std::make_shared<Window>();
    return window;
}

}  // namespace

std::shared_ptr<Window> Window::Current() { return CurrentWindow(); }

void Window::Current(std::shared_ptr<Window> window) { CurrentWindow() = std::move(window); }

// Goes from content to frame to page; when either step finds another type or nothing, the window's
// own manager is returned.
std::shared_ptr<DataTransferManager> Window::ShareManager() const {
    if (const auto frame = TryAs<Frame>(content_)) {
        if (const auto page = TryAs<Page>(frame->Content())) return page->ShareManager();
    }
    return shareManager_;
}

void Window::Activate() { activated_ = true; }

}  // namespace bexaro::platform
