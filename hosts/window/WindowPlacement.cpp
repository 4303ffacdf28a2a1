#include "hosts/window/WindowPlacement.h"

#include "hosts/window/WindowSections.h"

#include <QGuiApplication>
#include <QScreen>

namespace bexaro::hosts::window {

using namespace platform;
namespace {

// "programmer.Width": where the window's section keeps a page's window.
String PlacementKey(const String& page, std::u16string_view what) { return page + u"." + String(what); }

ApplicationDataContainerSettings& LocalState() { return WindowState(); }

// A Wayland desktop places windows itself and tells no program where.
bool HasPositions() { return QGuiApplication::platformName() != QStringLiteral("wayland"); }

}  // namespace

QSize WindowPlacement::SavedSize(const String& page) const {
    if (page.empty()) return {};
    const int width = LocalState().Lookup<int>(PlacementKey(page, u"Width"), -1);
    const int height = LocalState().Lookup<int>(PlacementKey(page, u"Height"), -1);
    if (width <= 0 || height <= 0) return {};
    // A window saved on a larger screen than this one fits this one.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize room = screen ? screen->availableSize() : QSize(width, height);
    return QSize(width, height).boundedTo(room);
}

void WindowPlacement::RestorePosition(const String& page) {
    if (page.empty() || !HasPositions()) return;
    const int x = LocalState().Lookup<int>(PlacementKey(page, u"X"), -1);
    const int y = LocalState().Lookup<int>(PlacementKey(page, u"Y"), -1);
    // A place on a screen that is gone now is no place to open at.
    if (x >= 0 && y >= 0 && QGuiApplication::screenAt(QPoint(x, y))) window_.move(x, y);
}

void WindowPlacement::Save(const String& page) {
    if (page.empty() || !window_.isVisible() || (window_.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    ApplicationDataContainerSettings& state = LocalState();
    state.Insert(PlacementKey(page, u"Width"), window_.width());
    state.Insert(PlacementKey(page, u"Height"), window_.height());
    if (HasPositions()) {
        state.Insert(PlacementKey(page, u"X"), window_.x());
        state.Insert(PlacementKey(page, u"Y"), window_.y());
    }
}

}  // namespace bexaro::hosts::window
