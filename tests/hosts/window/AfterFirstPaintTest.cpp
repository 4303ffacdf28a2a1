// Work left for after the first frame runs once, only after the window's first
// paint has been delivered, and never for a window that was not shown.

#include "hosts/window/AfterFirstPaint.h"

#include <QApplication>
#include <QPaintEvent>
#include <QTest>

namespace {

// Records how many times the deferred work had run when each paint arrived.
class PaintLog : public QWidget {
public:
    const int* runs = nullptr;
    QList<int> runsAtPaint;

protected:
    void paintEvent(QPaintEvent* event) override {
        runsAtPaint.append(*runs);
        QWidget::paintEvent(event);
    }
};

}  // namespace

class AfterFirstPaintTest : public QObject {
    Q_OBJECT

private slots:
    void RunsOnceAfterTheFirstPaint() {
        int runs = 0;
        PaintLog window;
        window.runs = &runs;
        bexaro::hosts::window::AfterFirstPaint(window, [&runs] { ++runs; });
        QCoreApplication::processEvents();
        QCOMPARE(runs, 0);

        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_COMPARE(runs, 1);
        QVERIFY(!window.runsAtPaint.isEmpty());
        QCOMPARE(window.runsAtPaint.first(), 0);

        window.repaint();
        window.hide();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.repaint();
        QCoreApplication::processEvents();
        QCOMPARE(runs, 1);
    }

    void AWindowNeverShownNeverRunsIt() {
        int runs = 0;
        {
            QWidget window;
            bexaro::hosts::window::AfterFirstPaint(window, [&runs] { ++runs; });
            QCoreApplication::processEvents();
        }
        QCoreApplication::processEvents();
        QCOMPARE(runs, 0);
    }
};

QTEST_MAIN(AfterFirstPaintTest)
#include "AfterFirstPaintTest.moc"
