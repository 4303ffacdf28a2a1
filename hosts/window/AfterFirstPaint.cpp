#include "hosts/window/AfterFirstPaint.h"

#include <QEvent>
#include <QTimer>

#include <utility>

namespace bexaro::hosts::window {
namespace {

// A zero timer started while the window paints fires only once the event loop
// runs again, which is after the painted frame has gone to the display: a
// timer started at show() would fire first, since the display's request to
// paint comes back later than that.
class FirstPaintWatch final : public QObject {
public:
    FirstPaintWatch(QWidget& window, std::function<void()> work) : QObject(&window), work_(std::move(work)) {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && work_) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, watched, std::exchange(work_, {}));
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> work_;
};

}  // namespace

void AfterFirstPaint(QWidget& window, std::function<void()> work) { new FirstPaintWatch(window, std::move(work)); }

}  // namespace bexaro::hosts::window
