// The window's icon where the desktop's theme has none (as here, on Qt's
// offscreen platform): the PNGs rendered at build time and built into the host.

#include "hosts/window/WindowIcon.h"

#include <QApplication>
#include <QFile>
#include <QTest>

class WindowIconTest : public QObject {
    Q_OBJECT

private slots:
    void BuiltInIconHasEverySize() {
        const QIcon icon = bexaro::hosts::window::WindowIcon();
        QVERIFY(!icon.isNull());
        // Up to 128 pixels, the largest X11 is given; the desktop entry's icon covers larger.
        const QList<QSize> want{{16, 16}, {32, 32}, {48, 48}, {64, 64}, {128, 128}};
        QCOMPARE(icon.availableSizes(), want);
        for (const QSize& size : want) QCOMPARE(icon.pixmap(size).size(), size);
    }

    void DesktopNameNamesTheDesktopEntryAndIcon() {
        // The Wayland app id leads the desktop to the entry data/<name>.desktop.in makes, and the entry to the icon.
        const QString data = QStringLiteral(BEXARO_DATA_DIR "/");
        const QString name = bexaro::hosts::window::DesktopName();
        QVERIFY2(QFile::exists(data + name + ".desktop.in"), qPrintable(name));
        QVERIFY2(QFile::exists(data + "icons/" + name + ".svg"), qPrintable(name));
    }
};

QTEST_MAIN(WindowIconTest)
#include "WindowIconTest.moc"
