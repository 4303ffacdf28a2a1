#pragma once
// The window that shows the page: widgets built from its element tree, the
// keyboard mapped onto its keys, Ctrl+C and the display's menu as share
// requests, and suspension passed on. Every event goes through the
// application's Dispatch; it computes nothing.

#include "platform/Application.h"
#include "platform/hosts/PageKeys.h"
#include "platform/hosts/window/WidgetTree.h"

#include <QLabel>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace platform::hosts {

class PageWindow : public QWidget {
public:
    // runOver is called once, when an event ended the run with an error nothing handled.
    PageWindow(Application& application, PageKeys keys, std::function<void()> runOver);

    // Presses the key an input token names, as typing it does; false when no
    // enabled key answers to it.
    bool Press(std::u16string_view token);
    // Asks the page for data to share and puts its text on the clipboard.
    void Share();
    // Tells the application it is being suspended.
    void Suspend();

    // Whether an event ended the run; the window then ignores all input.
    bool IsRunOver() const { return over_; }
    // The label that shows the page's display.
    QLabel* Display() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool Dispatch(const std::function<void()>& work);
    void EndRun();
    void ShowConfirmation(const QString& text);
    void ShowDisplayMenu(const QPoint& position);

    Application& application_;
    PageKeys keys_;
    std::function<void()> runOver_;
    bool over_ = false;
    WidgetTree tree_;
    QLabel* confirmation_;
    QTimer confirmationTimer_;
};

}  // namespace platform::hosts
