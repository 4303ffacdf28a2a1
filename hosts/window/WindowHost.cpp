// The window host's run and the check for a display. The check connects to the
// display itself, because Qt aborts the process when it cannot.

#include "hosts/window/WindowHost.h"

#include "hosts/window/AfterFirstPaint.h"
#include "hosts/window/EndSignals.h"
#include "hosts/window/FontConfigWarmUp.h"
#include "hosts/window/ImagePluginWarmUp.h"
#include "hosts/window/PageWindow.h"
#include "hosts/window/WindowIcon.h"
#include "hosts/window/WindowLanguage.h"
#include "platform/Application.h"
#include "platform/ApplicationData.h"
#include "platform/Translation.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTimer>

#include <xcb/xcb.h>

#include <malloc.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace bexaro::hosts::window {

using namespace platform;
namespace {

constexpr std::chrono::milliseconds saveTick{250};

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The connection that found the X display reachable stays open until Qt has
// its own: a server resets when its last client leaves, and while it does it
// drops or delays whoever connects.
xcb_connection_t*& ProbeConnection() {
    static xcb_connection_t* connection = nullptr;
    return connection;
}

void CloseProbeConnection() {
    if (ProbeConnection()) xcb_disconnect(ProbeConnection());
    ProbeConnection() = nullptr;
}

bool CanReachX11(const std::string& display) {
    int screen = 0;
    xcb_connection_t* connection = xcb_connect(display.c_str(), &screen);
    if (xcb_connection_has_error(connection) != 0) {
        xcb_disconnect(connection);
        return false;
    }
    CloseProbeConnection();
    ProbeConnection() = connection;
    return true;
}

bool CanReachWayland(const std::string& display) {
    std::string path = display;
    if (path.front() != '/') {
        const std::string runtimeDirectory = Environment("XDG_RUNTIME_DIR");
        if (runtimeDirectory.empty()) return false;
        path = runtimeDirectory + "/" + display;
    }
    sockaddr_un address{};
    if (path.size() >= sizeof address.sun_path) return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    const bool reached = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return reached;
}

bool HasQtPlatform(const QString& pattern) {
    const QDir platforms(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms"));
    return !platforms.entryList({pattern}, QDir::Files).isEmpty();
}

class WindowHost final : public Host {
public:
    WindowHost(int& argc, char** argv) {
        if (QApplication::instance()) return;
        fonts_.emplace();
        QApplication::setApplicationName(QStringLiteral("Bexaro"));
        QApplication::setApplicationDisplayName(QStringLiteral("Bexaro"));
        // The Wayland app id, by which the desktop finds the entry and its icon.
        QGuiApplication::setDesktopFileName(DesktopName());
        ownApplication_.emplace(argc, argv);
        imagePlugins_.emplace();
        SpeakTheCatalogueLanguage();
        CloseProbeConnection();
    }

    void Run(Application& application) override {
        std::optional<PageAutomation> keys;
        if (!application.Dispatch([&] { keys.emplace(PageAutomation::ForCurrentWindow()); })) return;
        if (fonts_) fonts_->Wait();
        PageWindow window(application, std::move(*keys), [] { QCoreApplication::quit(); });
        const EndSignals endSignals([](int) { QCoreApplication::quit(); });
        // Changes are written within a second; most ticks find nothing to do.
        QTimer saving;
        QObject::connect(&saving, &QTimer::timeout,
                         [] { ApplicationData::Current()->SaveIfDue(std::chrono::steady_clock::now()); });
        saving.start(saveTick);
        window.show();
        window.activateWindow();
        // Looking the icon up in the desktop's theme reads folders of files and
        // decodes every size for the display; the first frame does not wait for
        // it, and the window takes it once painted.
        // Reading the markup and the icon leaves freed memory behind: it goes
        // back to the system instead of staying with the program for its run.
        AfterFirstPaint(window, [] {
            QApplication::setWindowIcon(WindowIcon());
            malloc_trim(0);
        });
        QApplication::exec();
        if (const int signal = endSignals.Caught()) {
            // The program ends by the signal, as its sender expects; what the
            // user changed is written first.
            ApplicationData::Current()->Flush();
            std::signal(signal, SIG_DFL);
            std::raise(signal);
        }
    }

private:
    // Started before the application, which it outlives.
    std::optional<FontConfigWarmUp> fonts_;
    std::optional<QApplication> ownApplication_;
    // Started after the application, which it needs, and ended before it.
    std::optional<ImagePluginWarmUp> imagePlugins_;
};

}  // namespace

bool CanOpenWindow(std::string& whyNot) {
    // A platform chosen by hand (offscreen, vnc, ...) needs no display of ours.
    const std::string platformName = Environment("QT_QPA_PLATFORM");
    if (!platformName.empty() && platformName.rfind("xcb", 0) != 0 && platformName.rfind("wayland", 0) != 0)
        return true;

    const std::string x11 = Environment("DISPLAY");
    const std::string wayland = Environment("WAYLAND_DISPLAY");
    if (!x11.empty() && CanReachX11(x11)) return true;
    if (!wayland.empty() && CanReachWayland(wayland)) {
        if (HasQtPlatform(QStringLiteral("libqwayland*"))) return true;
        whyNot = platform::Tr("Qt's Wayland platform plugin is not installed and no X display is reachable");
        return false;
    }
    if (!x11.empty()) {
        // TRANSLATORS: %1 is the display's name, such as :0.
        whyNot = platform::Format(platform::Tr("cannot open the X display '%1'"), {x11});
    } else if (!wayland.empty()) {
        // TRANSLATORS: %1 is the display's name, such as wayland-0.
        whyNot = platform::Format(platform::Tr("cannot reach the Wayland display '%1'"), {wayland});
    } else {
        whyNot = platform::Tr("no display: neither DISPLAY nor WAYLAND_DISPLAY is set");
    }
    return false;
}

std::shared_ptr<platform::Host> MakeWindowHost(int& argc, char** argv) {
    return std::make_shared<WindowHost>(argc, argv);
}

}  // namespace bexaro::hosts::window
