// The page's window. Keys are pressed synchronously, so a fast typist never
// loses a key to an animation; the pressed look is shown for a moment afterwards.

#include "platform/hosts/window/PageWindow.h"

#include "platform/Share.h"
#include "platform/hosts/window/KeyTokens.h"
#include "platform/hosts/window/QtText.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include <chrono>

namespace platform::hosts {
namespace {

// Input reaches the page by two paths: a click runs the handler given to the widget tree, and a
// keystroke goes from keyPressEvent through KeyToken to Press. Both end in Dispatch, which hands
// the work to the application and ends the run when the application reports failure. The over_
// flag ties the methods together: once EndRun sets it, later clicks, keys, shares and suspensions
// do nothing. Share follows the same route to fetch text, then copies it and shows a short note.
constexpr std::chrono::milliseconds pressedLook{100};
constexpr std::chrono::milliseconds confirmationTime{1500};

}  // namespace

// The click handler captures this but runs only on a click, after every member exists. The keys
// argument has been moved from by the time the body runs, so the body must read keys_.
PageWindow::PageWindow(Application& application, PageKeys keys, std::function<void()> runOver)
    : application_(application),
      keys_(std::move(keys)),
      runOver_(std::move(runOver)),
      tree_([this](const std::shared_ptr<Button>& button) { Dispatch([&] { button->Invoke(); }); }) {
    setWindowTitle(QStringLiteral("Bexaro"));
    setFocusPolicy(Qt::StrongFocus);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tree_.Build(keys_.Page()));

    // ShowDisplayMenu uses the display without a null check; it is connected only here, where the
    // label is known to exist.
    if (QWidget* display = Display()) {
        display->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(display, &QWidget::customContextMenuRequested, this, &PageWindow::ShowDisplayMenu);
    }

    // A brief note over the bottom of the window, in the desktop's tooltip colours.
    confirmation_ = new QLabel(this);
    // The note is a child outside the layout, so it floats over the keys; without a filled
    // background they would show through it.
    confirmation_->setAutoFillBackground(true);
    confirmation_->setBackgroundRole(QPalette::ToolTipBase);
    confirmation_->setForegroundRole(QPalette::ToolTipText);
    confirmation_->setMargin(4);
    confirmation_->hide();
    confirmationTimer_.setSingleShot(true);
    confirmationTimer_.setInterval(confirmationTime);
    connect(&confirmationTimer_, &QTimer::timeout, confirmation_, &QWidget::hide);

    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationSuspended) Suspend();
    });

    // expandedTo takes the larger value per dimension: a hint of 300 by 200 gives a minimum of 300
    // by 280.
    setMinimumSize(minimumSizeHint().expandedTo(QSize(240, 280)));
    resize(sizeHint().expandedTo(QSize(360, 440)));
    // The window, not the first key, holds the focus, so typing goes to the page.
    setFocus(Qt::OtherFocusReason);
}

QLabel* PageWindow::Display() const { return qobject_cast<QLabel*>(tree_.WidgetFor(*keys_.Display())); }

bool PageWindow::Dispatch(const std::function<void()>& work) {
    if (over_) return false;
    if (application_.Dispatch(work)) return true;
    EndRun();
    return false;
}

// The flag is set before the callback, so anything the callback triggers here is already refused.
void PageWindow::EndRun() {
    over_ = true;
    if (runOver_) runOver_();
}

bool PageWindow::Press(std::u16string_view token) {
    const auto button = keys_.Find(token);
    if (!button || !button->IsEnabled() || over_) return false;
    // setDown changes only the look and emits no click, so the key is invoked once, by the
    // Dispatch below. The widget is the timer's context, so the release is dropped if the widget
    // is gone.
    if (auto* widget = qobject_cast<QPushButton*>(tree_.WidgetFor(*button))) {
        widget->setDown(true);
        QTimer::singleShot(pressedLook, widget, [widget] { widget->setDown(false); });
    }
    Dispatch([&] { button->Invoke(); });
    return true;
}

void PageWindow::Share() {
    std::shared_ptr<DataPackage> package;
    // Dispatch runs the work before it returns, so capturing the local by reference is sound and
    // package is filled when the next line reads it.
    if (!Dispatch([&] { package = DataTransferManager::GetForCurrentView()->RequestData(); })) return;
    if (!package || !package->Text()) return;
    const QString text = ToQString(*package->Text());
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(text, QClipboard::Clipboard);
    // Platforms with a separate mouse selection, such as X11, get the text there too, for
    // middle-click paste.
    if (clipboard->supportsSelection()) clipboard->setText(text, QClipboard::Selection);
    ShowConfirmation(tr("Copied"));
}

void PageWindow::Suspend() {
    if (!over_ && !application_.RaiseSuspending()) EndRun();
}

void PageWindow::ShowConfirmation(const QString& text) {
    confirmation_->setText(text);
    // The size must be settled before the move, which centres by it: a note 60 wide in a window
    // 360 wide starts at 150.
    confirmation_->adjustSize();
    confirmation_->move((width() - confirmation_->width()) / 2, height() - confirmation_->height() - 8);
    confirmation_->raise();
    confirmation_->show();
    // Starting a running timer restarts it, so a second note gets its full time.
    confirmationTimer_.start();
}

void PageWindow::ShowDisplayMenu(const QPoint& position) {
    QWidget* display = Display();
    QMenu menu(this);
    QAction* share = menu.addAction(tr("Share"));
    share->setShortcut(QKeySequence::Copy);
    connect(share, &QAction::triggered, this, &PageWindow::Share);
    // exec blocks until the menu closes, which lets the menu live on the stack.
    menu.exec(display->mapToGlobal(position));
}

void PageWindow::keyPressEvent(QKeyEvent* event) {
    // Copy is tested first because KeyToken gives an empty token for keys held with Ctrl, and the
    // event would then go to the base class.
    if (event->matches(QKeySequence::Copy)) {
        Share();
        return;
    }
    const std::u16string_view token = KeyToken(event->key(), event->modifiers());
    if (token.empty()) {
        QWidget::keyPressEvent(event);
        return;
    }
    // A key whose page key is disabled is still ours: it does nothing.
    Press(token);
}

}  // namespace platform::hosts
