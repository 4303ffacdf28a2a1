#include "platform/Window.h"

namespace platform {
namespace {

std::shared_ptr<Window>& CurrentWindow() {
    static std::shared_ptr<Window> window = std::make_shared<Window>();
    return window;
}

}  // namespace

std::shared_ptr<Window> Window::Current() { return CurrentWindow(); }

void Window::Current(std::shared_ptr<Window> window) { CurrentWindow() = std::move(window); }

void Window::Activate() {
    activated_ = true;
    activatedEvent_.Raise(*this);
}

}  // namespace platform
