#include "hosts/window/KeepOnTop.h"

#include "hosts/window/QtText.h"
#include "hosts/window/WindowSections.h"

#include <QGuiApplication>

#include <string_view>

namespace bexaro::hosts::window {

using namespace platform;
namespace {

// What the user chose for the window, kept with the other view options.
ApplicationDataContainerSettings& LocalSettings() { return WindowSettings(); }

// A Wayland desktop does not let a program keep its window above the others.
bool CanKeepOnTop() { return QGuiApplication::platformName() != QStringLiteral("wayland"); }

constexpr std::u16string_view keepOnTopKey = u"KeepOnTop";

}  // namespace

KeepOnTop::KeepOnTop(QWidget& window, QMenu& menu) : window_(window) {
    action_ = menu.addAction(Tr("Keep on &top"));
    action_->setCheckable(true);
    if (CanKeepOnTop()) {
        const bool onTop = LocalSettings().Lookup<bool>(keepOnTopKey, false);
        action_->setChecked(onTop);
        window_.setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    } else {
        action_->setEnabled(false);
        const QString why = Tr("This desktop decides which windows stay on top; its window menu may offer it");
        action_->setToolTip(why);
        action_->setStatusTip(why);
    }
    QObject::connect(action_, &QAction::triggered, &window_, [this](bool on) { Set(on); });
}

void KeepOnTop::Set(bool on) {
    if (!CanKeepOnTop()) return;
    LocalSettings().Insert(String(keepOnTopKey), on);
    // A window's flags are fixed while it is on screen: it is shown again with the new ones.
    const bool shown = window_.isVisible();
    window_.setWindowFlag(Qt::WindowStaysOnTopHint, on);
    if (shown) {
        window_.show();
        window_.activateWindow();
    }
}

}  // namespace bexaro::hosts::window
