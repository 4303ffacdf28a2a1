#pragma once
// The window that shows the application's pages: each page's widgets built
// once and kept, one shown at a time, the keyboard mapped onto the shown
// page's keys, and suspension passed on. It puts together the parts that do
// the rest: the menus (pages, parts put away, keep on top, copy and paste, the
// history, the help), the note line, and the size and place of each page's window.
// Every event goes through the application's Dispatch; it computes nothing.

#include "hosts/window/ClipboardActions.h"
#include "hosts/window/HistoryActions.h"
#include "hosts/window/KeepOnTop.h"
#include "hosts/window/PageMenu.h"
#include "hosts/window/PageView.h"
#include "hosts/window/PartActions.h"
#include "hosts/window/ShortcutList.h"
#include "hosts/window/WindowContext.h"
#include "hosts/window/WindowNote.h"
#include "hosts/window/WindowPlacement.h"
#include "platform/Application.h"
#include "platform/PageAutomation.h"

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QStackedWidget>

#include <functional>
#include <memory>
#include <vector>

namespace bexaro::hosts::window {

class PageWindow : public QMainWindow, public WindowContext {
public:
    // Shows the page keys reads. runOver is called once, when an event ended
    // the run with an error nothing handled.
    PageWindow(platform::Application& application, platform::PageAutomation keys, std::function<void()> runOver);
    ~PageWindow() override;

    // Presses the key an input token names on the shown page, as typing it
    // does; false when no enabled key answers to it.
    bool Press(std::u16string_view token);
    // Asks the page on screen for data to share and puts its text on the clipboard.
    void Share() { clipboard_->Share(); }
    // Hands text to the page on screen as a paste; a refusal is shown in a note.
    void Paste(const QString& text) override;
    // Shows the page of that short name, building its widgets on its first
    // showing; false when the run is over.
    bool ShowPage(std::u16string_view name) override;
    // Tells the application it is being suspended.
    void Suspend();

    // Runs work as the application runs an event; false, and the run is over,
    // when it ended in an error nothing handled.
    bool Dispatch(const std::function<void()>& work) override;
    QWidget& Widget() override { return *this; }
    // Whether an event ended the run; the window then ignores all input.
    bool IsRunOver() const override { return over_; }
    // The page on screen.
    PageView* CurrentView() const override;
    // The label that shows the display of the page on screen.
    QLabel* Display() const;
    // The brief note in the window's status line ("Copied", or why an input was refused).
    QLabel* Note() const { return note_->Label(); }
    void ShowNote(const QString& text) override { note_->Show(text); }
    // Moves the keyboard to the shown page's list, if it has one; false when it has none.
    bool FocusList() { return history_->FocusList(); }
    // Puts the shown page's copy format picked by that key ("x") on the
    // clipboard; false when the page offers none such.
    bool CopyAs(std::u16string_view key) { return clipboard_->CopyAs(key); }
    // Forgets the shown page's history, as Edit → Clear history does.
    void ClearHistory() { history_->ClearHistory(); }
    // Shows numbers with their digits grouped, or not, and keeps the choice.
    void GroupDigits(bool group);
    bool GroupsDigits() const;
    // The list of shortcuts the help shows for the page on screen.
    std::vector<ShortcutRow> Shortcuts() const;
    // View > Keep on top: disabled where the display server decides that alone.
    QAction* KeepOnTopAction() const { return keepOnTop_->Action(); }
    // The View menu's item that shows or puts away a part of the page on
    // screen, by the part's accessible name, or nullptr.
    QAction* PartAction(const QString& name) const { return parts_->Find(CurrentView(), name); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    PageView* AddView(platform::PageAutomation keys);
    void ShowView(PageView* view);
    void BuildMenus();
    // Presses a key of the shown page as typing does, with a moment of the pressed look.
    bool Type(platform::Button& key);
    void PressKey(PageView& view, platform::Button& key);
    void ClickItem(const std::shared_ptr<platform::ListView>& list, std::size_t index);
    void Submit(const std::shared_ptr<platform::TextBox>& box, const QString& text);
    void SetValue(const std::shared_ptr<platform::NumberBox>& box, int64_t value);
    void EndRun();
    // The user moved on from a text the view refused: the message beneath its field goes.
    void ForgetRefusedTexts(PageView& view);
    void ShowShortcuts();
    void SavePlacement();

    platform::Application& application_;
    std::function<void()> runOver_;
    bool over_ = false;
    QStackedWidget* stack_;
    std::vector<PageView*> views_;
    std::unique_ptr<WindowNote> note_;
    WindowPlacement placement_{*this};
    std::unique_ptr<PageMenu> pages_;
    QAction* groupAction_;
    std::unique_ptr<PartActions> parts_;
    std::unique_ptr<KeepOnTop> keepOnTop_;
    std::unique_ptr<ClipboardActions> clipboard_;
    std::unique_ptr<HistoryActions> history_;
    // What the pages have to tell (a value narrowed), for as long as the window lives.
    std::vector<platform::EventSubscription> notes_;
    QList<QAction*> shortcutActions_;
    bool showingView_ = false;
};

}  // namespace bexaro::hosts::window
