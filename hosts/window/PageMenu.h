#pragma once
// The View menu's list of the application's pages, "Page 2: programmer", each
// on Ctrl and Alt with its number while that is a single digit; the page on
// screen is ticked. The same pages are tabs at the menu bar's end, so that a
// newcomer sees there is more than one page and picks one with a click.

#include "hosts/window/WindowContext.h"
#include "platform/Application.h"

#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>

namespace bexaro::hosts::window {

class PageMenu {
public:
    PageMenu(WindowContext& window, QMenuBar& bar, QMenu& view,
             const std::vector<platform::Application::NamedPage>& pages);

    // Ticks the page of that short name.
    void Check(const platform::String& name);

private:
    QActionGroup* pageActions_;
    QTabBar* tabs_ = nullptr;  // none for a single page
};

}  // namespace bexaro::hosts::window
