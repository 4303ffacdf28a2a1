#pragma once
// The window that shows the application's pages: each page's widgets built
// once and kept, one shown at a time, with a menu bar to move between them,
// show or put away parts of them, keep the window on top, copy and paste, and
// the help; the keyboard mapped onto the shown page's keys,
// Ctrl+C and the display's menu as share requests, and suspension passed on.
// Every event goes through the application's Dispatch; it computes nothing.

#include "hosts/window/PageView.h"
#include "hosts/window/ShortcutList.h"
#include "platform/Application.h"
#include "platform/PageAutomation.h"

#include <QActionGroup>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QStackedWidget>
#include <QTimer>

#include <functional>
#include <vector>

namespace bexaro::hosts::window {

class PageWindow : public QMainWindow {
public:
    // Shows the page keys reads. runOver is called once, when an event ended
    // the run with an error nothing handled.
    PageWindow(platform::Application& application, platform::PageAutomation keys, std::function<void()> runOver);

    // Presses the key an input token names on the shown page, as typing it
    // does; false when no enabled key answers to it.
    bool Press(std::u16string_view token);
    // Asks the page on screen for data to share and puts its text on the clipboard.
    void Share();
    // Hands text to the page on screen as a paste; a refusal is shown in a note.
    void Paste(const QString& text);
    // Shows the page of that short name, building its widgets on its first
    // showing; false when the run is over.
    bool ShowPage(std::u16string_view name);
    // Tells the application it is being suspended.
    void Suspend();

    // Whether an event ended the run; the window then ignores all input.
    bool IsRunOver() const { return over_; }
    // The page on screen.
    PageView* CurrentView() const;
    // The label that shows the display of the page on screen.
    QLabel* Display() const;
    // The brief note in the window's status line ("Copied", or why an input was refused).
    QLabel* Note() const { return note_; }
    // Moves the keyboard to the shown page's list, if it has one; false when it has none.
    bool FocusList();
    // Puts the shown page's copy format picked by that key ("x") on the
    // clipboard; false when the page offers none such.
    bool CopyAs(std::u16string_view key);
    // Forgets the shown page's history, as Edit → Clear history does.
    void ClearHistory();
    // Shows numbers with their digits grouped, or not, and keeps the choice.
    void GroupDigits(bool group);
    bool GroupsDigits() const;
    // The list of shortcuts the help shows for the page on screen.
    std::vector<ShortcutRow> Shortcuts() const;
    // View > Keep on top: disabled where the display server decides that alone.
    QAction* KeepOnTopAction() const { return keepOnTop_; }
    // The View menu's item that shows or puts away a part of the page on
    // screen, by the part's accessible name, or nullptr.
    QAction* PartAction(const QString& name) const;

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
    bool Dispatch(const std::function<void()>& work);
    void EndRun();
    void ShowNote(const QString& text);
    void ShowDisplayMenu(PageView* view, const QPoint& position);
    void ShowEntryMenu(QListWidget* list, const QPoint& position);
    // The menu of a key that shows a number (a base row): copy it with its prefix or plain.
    void ShowNumberMenu(PageView* view, const std::shared_ptr<platform::Button>& key, const QPoint& position);
    void FillCopyAsMenu();
    void CopyText(const QString& text);
    void ShowShortcuts();
    void ShowAbout();
    // Adds the View menu's items for the parts of a page that can be put away.
    void AddPartActions(PageView* view);
    void TogglePart(PageView* view, const WidgetTree::Foldable* part);
    void KeepOnTop(bool on);
    // The size and place of the window for each page, kept in the application's LocalState.
    QSize SavedSize(const platform::String& page) const;
    void RestorePosition();
    void SavePlacement();

    platform::Application& application_;
    std::function<void()> runOver_;
    bool over_ = false;
    QStackedWidget* stack_;
    std::vector<PageView*> views_;
    QActionGroup* pageActions_;
    QAction* listAction_;
    QAction* groupAction_;
    QAction* clearHistoryAction_;
    QMenu* copyAsMenu_;
    // What the pages have to tell (a value narrowed), for as long as the window lives.
    std::vector<platform::EventSubscription> notes_;
    // Where the items for parts of pages go in the View menu: before this separator.
    QMenu* viewMenu_;
    QAction* partsEnd_;
    struct PartItem {
        PageView* view;
        const WidgetTree::Foldable* part;
        QAction* action;
    };
    std::vector<PartItem> partItems_;
    QAction* keepOnTop_;
    QList<QAction*> shortcutActions_;
    QLabel* note_;
    QTimer noteTimer_;
    bool showingView_ = false;
};

}  // namespace bexaro::hosts::window
