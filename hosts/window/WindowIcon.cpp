#include "hosts/window/WindowIcon.h"

#include <QFile>

#ifndef BEXARO_APP_ID
#define BEXARO_APP_ID "io.github.bexaro.Bexaro"
#endif

namespace bexaro::hosts::window {

QString DesktopName() { return QStringLiteral(BEXARO_APP_ID); }

QIcon WindowIcon() {
    // The PNGs rendered from the icon's drawing at build time, embedded as Qt
    // resources. Not under ":/icons", which Qt searches as a theme folder of its own.
    QIcon builtIn;
    for (const int size : {16, 32, 48, 64, 128}) {
        const QString file = QStringLiteral(":/bexaro/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(DesktopName());
        if (QFile::exists(file)) builtIn.addFile(file, QSize(size, size));
    }
    return QIcon::fromTheme(DesktopName(), builtIn);
}

}  // namespace bexaro::hosts::window
