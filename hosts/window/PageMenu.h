#pragma once
// The View menu's list of the application's pages, "Page 2: programmer", each
// on Ctrl and Alt with its number while that is a single digit; the page on
// screen is ticked.

#include "hosts/window/WindowContext.h"
#include "platform/Application.h"

#include <QActionGroup>
#include <QMenu>

namespace bexaro::hosts::window {

class PageMenu {
public:
    PageMenu(WindowContext& window, QMenu& view, const std::vector<platform::Application::NamedPage>& pages);

    // Ticks the page of that short name.
    void Check(const platform::String& name);

private:
    QActionGroup* pageActions_;
};

}  // namespace bexaro::hosts::window
