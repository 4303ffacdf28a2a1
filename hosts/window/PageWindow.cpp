// The pages' window. Keys are pressed synchronously, so a fast typist never
// loses a key to an animation; the pressed look is shown for a moment afterwards.
// The window takes the size and the smallest size of the page it shows, and
// gives each page back the size it had when the user left it; the size and
// place of each page's window outlive the run too.

#include "hosts/window/PageWindow.h"

#include "hosts/window/AccessibleWidgets.h"
#include "hosts/window/KeyNames.h"
#include "hosts/window/QtText.h"
#include "platform/ApplicationData.h"
#include "platform/DigitGrouping.h"
#include "platform/Share.h"
#include "platform/Translation.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QStringList>

#include <chrono>
#include <optional>

namespace bexaro::hosts::window {

using namespace platform;
namespace {

constexpr std::chrono::milliseconds pressedLook{100};
constexpr std::chrono::milliseconds noteTime{1500};
// The sizes every page gets at least; a page that needs more gets what it needs.
constexpr QSize smallestSize{240, 280};
constexpr QSize firstSize{360, 440};

// "Page 2: name", the page's number underlined while it is a single digit:
// the short name is the page's own word, the one its command line takes.
QString MenuLabel(int number, const String& name) {
    // TRANSLATORS: a View menu item: %1 is the page's number, %2 its name; & underlines the number.
    const QString shown = number <= 9 ? Tr("Page &%1: %2") : Tr("Page %1: %2");
    return shown.arg(number).arg(DisplayQString(name));
}

// "programmer.Width": where the window's section keeps a page's window.
String PlacementKey(const String& page, std::u16string_view what) { return page + u"." + String(what); }

// The window's own sections: its geometry in the saved state, and what the user
// chose for it (Keep on top, a part put away) with the other view options.
constexpr std::u16string_view windowSection = u"Window";
ApplicationDataContainerSettings& LocalState() {
    return ApplicationData::Current()->LocalState()->CreateContainer(windowSection)->Values();
}
ApplicationDataContainerSettings& LocalSettings() {
    return ApplicationData::Current()->LocalSettings()->CreateContainer(windowSection)->Values();
}

// A Wayland desktop places windows itself and tells no program where.
bool HasPositions() { return QGuiApplication::platformName() != QStringLiteral("wayland"); }
// Nor does it let a program keep its window above the others.
bool CanKeepOnTop() { return QGuiApplication::platformName() != QStringLiteral("wayland"); }

constexpr std::u16string_view keepOnTopKey = u"KeepOnTop";

// "programmer.Shows.grdBits": whether a part of a page put away by hand is wanted again.
String PartKey(const String& page, const FrameworkElement& part) {
    return PlacementKey(page, u"Shows." + (part.Name().empty() ? part.AutomationName() : part.Name()));
}

}  // namespace

PageWindow::PageWindow(Application& application, PageAutomation keys, std::function<void()> runOver)
    : application_(application), runOver_(std::move(runOver)) {
    InstallAccessibleWidgets();
    setWindowTitle(QStringLiteral("Bexaro"));
    setFocusPolicy(Qt::StrongFocus);
    stack_ = new QStackedWidget(this);
    setCentralWidget(stack_);

    // A brief note in a status line of its own below the page, so that it
    // covers no key; the line keeps its height while there is nothing to say,
    // so that a note never moves the keys.
    note_ = new QLabel;
    note_->setTextFormat(Qt::PlainText);
    note_->setMargin(2);
    note_->hide();
    statusBar()->addWidget(note_, 1);
    statusBar()->setSizeGripEnabled(false);
    note_->setText(QStringLiteral("Mg"));
    statusBar()->setMinimumHeight(note_->sizeHint().height() + 4);
    note_->clear();
    noteTimer_.setSingleShot(true);
    noteTimer_.setInterval(noteTime);
    connect(&noteTimer_, &QTimer::timeout, note_, &QWidget::hide);

    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationSuspended) Suspend();
    });

    BuildMenus();
    ShowView(AddView(std::move(keys)));
    RestorePosition();
}

PageView* PageWindow::CurrentView() const { return static_cast<PageView*>(stack_->currentWidget()); }

QLabel* PageWindow::Display() const { return CurrentView()->Display(); }

PageView* PageWindow::AddView(PageAutomation keys) {
    String name = application_.PageName(*keys.Page());
    auto* view = new PageView(
        std::move(keys), std::move(name),
        [this](const std::shared_ptr<Button>& button) {
            // Only the page on screen can be clicked.
            if (PageView* shown = CurrentView()) PressKey(*shown, *button);
        },
        [this](const std::shared_ptr<ListView>& list, std::size_t index) { ClickItem(list, index); },
        [this](const std::shared_ptr<TextBox>& box, const QString& text) { Submit(box, text); },
        [this](const std::shared_ptr<NumberBox>& box, int64_t value) { SetValue(box, value); });
    if (QWidget* display = view->Display()) {
        display->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(display, &QWidget::customContextMenuRequested, this,
                [this, view](const QPoint& position) { ShowDisplayMenu(view, position); });
    }
    for (QListWidget* list : view->findChildren<QListWidget*>()) {
        list->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(list, &QWidget::customContextMenuRequested, this,
                [this, list](const QPoint& position) { ShowEntryMenu(list, position); });
    }
    // A key that shows a number (a base row) copies it from its own menu.
    for (const auto& button : view->Keys().Buttons()) {
        QWidget* widget = button->DigitRadix() != 0 ? view->WidgetFor(*button) : nullptr;
        if (!widget) continue;
        widget->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(widget, &QWidget::customContextMenuRequested, this,
                [this, view, button](const QPoint& position) { ShowNumberMenu(view, button, position); });
    }
    view->GroupDigits(groupAction_->isChecked());
    notes_.push_back(
        view->Keys().Page()->SubscribeNoted([this](const String& note) { ShowNote(DisplayQString(note)); }));
    stack_->addWidget(view);
    views_.push_back(view);
    AddPartActions(view);
    return view;
}

void PageWindow::AddPartActions(PageView* view) {
    for (const WidgetTree::Foldable* part : view->AwayParts()) {
        const FrameworkElement& element = *part->element;
        if (!view->Name().empty() && !LocalSettings().Lookup<bool>(PartKey(view->Name(), element), true))
            view->Want(*part, false);
        auto* action = new QAction(DisplayQString(element.AutomationName()), this);
        action->setCheckable(true);
        action->setChecked(view->IsWanted(*part));
        action->setToolTip(ToQString(element.HelpText()));
        QList<QKeySequence> shortcuts;
        for (const QString& name : ToQString(element.AcceleratorKey()).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            shortcuts += QKeySequence(name, QKeySequence::PortableText);
        action->setShortcuts(shortcuts);
        action->setVisible(false);
        connect(action, &QAction::triggered, this, [this, view, part] { TogglePart(view, part); });
        viewMenu_->insertAction(partsEnd_, action);
        partItems_.push_back({view, part, action});
        shortcutActions_.append(action);
    }
}

void PageWindow::TogglePart(PageView* view, const WidgetTree::Foldable* part) {
    if (view != CurrentView()) return;
    const bool show = !view->IsShown(*part);
    view->Want(*part, show);
    if (!view->Name().empty()) LocalSettings().Insert(PartKey(view->Name(), *part->element), show);
    if (show && !view->IsShown(*part) && !(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
        // Asked for with no room for it: the window grows, keeping its width if the
        // page fits that folded.
        const QSize room = view->size();
        QSize needed = view->LeastSize(PageView::Folding::Under);
        if (view->LeastSize(PageView::Folding::None).width() <= room.width())
            needed = view->LeastSize(PageView::Folding::None);
        resize(size() + (needed - room).expandedTo(QSize(0, 0)));
    }
    for (const PartItem& item : partItems_) {
        if (item.part == part) item.action->setChecked(show);
    }
}

QAction* PageWindow::PartAction(const QString& name) const {
    for (const PartItem& item : partItems_) {
        if (item.view == CurrentView() && item.action->text() == name) return item.action;
    }
    return nullptr;
}

void PageWindow::KeepOnTop(bool on) {
    if (!CanKeepOnTop()) return;
    LocalSettings().Insert(String(keepOnTopKey), on);
    // A window's flags are fixed while it is on screen: it is shown again with the new ones.
    const bool shown = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, on);
    if (shown) {
        show();
        activateWindow();
    }
}

void PageWindow::ShowView(PageView* view) {
    // The sizes the window passes through on the way are no page's.
    showingView_ = true;
    QSize wanted = view->RememberedSize().isValid() ? view->RememberedSize() : SavedSize(view->Name());
    PageView* leaving = CurrentView();
    // A maximized or full-screen window keeps its size; the pages keep theirs for later.
    const bool sized = !(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen));
    if (leaving && leaving != view && sized) leaving->RememberSize(size());
    // The stack asks for room for every page it holds; only the shown one counts.
    for (PageView* each : views_) {
        const auto policy = each == view ? QSizePolicy::Preferred : QSizePolicy::Ignored;
        each->setSizePolicy(policy, policy);
    }
    stack_->setCurrentWidget(view);
    for (QAction* action : pageActions_->actions())
        action->setChecked(action->data().toString() == ToQString(view->Name()));
    // The list's own name, so that the menu and the help say where Ctrl+H goes.
    const QListWidget* list = view->List();
    listAction_->setEnabled(list != nullptr);
    listAction_->setVisible(list != nullptr);
    if (list) {
        // TRANSLATORS: %1 is the list's accessible name, "History".
        listAction_->setText(list->accessibleName().isEmpty() ? Tr("Go to the list")
                                                              : Tr("Go to %1").arg(list->accessibleName()));
    }
    for (const PartItem& item : partItems_) item.action->setVisible(item.view == view);

    stack_->updateGeometry();
    layout()->invalidate();
    const QSize minimum = minimumSizeHint().expandedTo(smallestSize);
    setMinimumSize(minimum);
    if (!wanted.isValid()) wanted = sizeHint().expandedTo(firstSize);
    if (sized) resize(wanted.expandedTo(minimum));
    showingView_ = false;
    SavePlacement();
    // The window, not a key, holds the focus, so typing goes to the page.
    setFocus(Qt::OtherFocusReason);
}

void PageWindow::BuildMenus() {
    QMenu* file = menuBar()->addMenu(Tr("&File"));
    QAction* quit = file->addAction(Tr("&Quit"), this, &QWidget::close);
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

    QMenu* view = menuBar()->addMenu(Tr("&View"));
    viewMenu_ = view;
    pageActions_ = new QActionGroup(this);
    int number = 1;
    for (const auto& page : application_.Pages()) {
        QAction* action = view->addAction(MenuLabel(number, page.name));
        action->setCheckable(true);
        action->setData(ToQString(page.name));
        if (number <= 9) {
            const auto digit = static_cast<Qt::Key>(Qt::Key_0 + number);
            action->setShortcuts({QKeySequence(Qt::CTRL | digit), QKeySequence(Qt::ALT | digit)});
        }
        pageActions_->addAction(action);
        connect(action, &QAction::triggered, this, [this, name = page.name] { ShowPage(name); });
        ++number;
    }
    view->addSeparator();
    groupAction_ = view->addAction(Tr("&Group digits"));
    groupAction_->setCheckable(true);
    groupAction_->setChecked(DigitGroupingWanted(windowSection));
    groupAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    connect(groupAction_, &QAction::toggled, this, [this](bool checked) { GroupDigits(checked); });

    // The parts of the page on screen that can be put away go here, and then the window's own choice.
    view->setToolTipsVisible(true);
    view->addSeparator();
    partsEnd_ = view->addSeparator();
    keepOnTop_ = view->addAction(Tr("Keep on &top"));
    keepOnTop_->setCheckable(true);
    if (CanKeepOnTop()) {
        const bool onTop = LocalSettings().Lookup<bool>(keepOnTopKey, false);
        keepOnTop_->setChecked(onTop);
        setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    } else {
        keepOnTop_->setEnabled(false);
        const QString why = Tr("This desktop decides which windows stay on top; its window menu may offer it");
        keepOnTop_->setToolTip(why);
        keepOnTop_->setStatusTip(why);
    }
    connect(keepOnTop_, &QAction::triggered, this, &PageWindow::KeepOnTop);
    connect(view, &QMenu::aboutToShow, this, [this] {
        for (const PartItem& item : partItems_) item.action->setChecked(item.view->IsShown(*item.part));
    });

    QMenu* edit = menuBar()->addMenu(Tr("&Edit"));
    QAction* copy = edit->addAction(Tr("&Copy"), this, &PageWindow::Share);
    copy->setShortcuts(QKeySequence::Copy);
    QAction* paste = edit->addAction(Tr("&Paste"), this,
                                     [this] { Paste(QGuiApplication::clipboard()->text(QClipboard::Clipboard)); });
    paste->setShortcuts(QKeySequence::Paste);
    copyAsMenu_ = edit->addMenu(Tr("Copy &as"));
    connect(copyAsMenu_, &QMenu::aboutToShow, this, &PageWindow::FillCopyAsMenu);
    edit->addSeparator();
    clearHistoryAction_ = edit->addAction(Tr("Clear &history"), this, &PageWindow::ClearHistory);
    // Both follow the page on screen, whose history and value change with every key.
    connect(edit, &QMenu::aboutToShow, this, [this] {
        const PageView* shown = CurrentView();
        clearHistoryAction_->setEnabled(!over_ && shown && shown->Keys().Page()->HasHistory());
        FillCopyAsMenu();
    });

    QMenu* help = menuBar()->addMenu(Tr("&Help"));
    QAction* shortcuts = help->addAction(Tr("&Keyboard shortcuts"), this, &PageWindow::ShowShortcuts);
    shortcuts->setShortcut(QKeySequence::HelpContents);
    help->addAction(Tr("&About Bexaro"), this, &PageWindow::ShowAbout);

    for (QMenu* menu : {file, view, edit, help}) {
        for (QAction* action : menu->actions()) {
            if (!action->shortcuts().isEmpty()) shortcutActions_.append(action);
        }
    }

    // The View menu lists the pages only; this one is the window's, and the help tells it.
    listAction_ = new QAction(Tr("Go to the list"), this);
    listAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
    connect(listAction_, &QAction::triggered, this, &PageWindow::FocusList);
    addAction(listAction_);
    shortcutActions_.append(listAction_);
}

bool PageWindow::Dispatch(const std::function<void()>& work) {
    if (over_) return false;
    if (application_.Dispatch(work)) return true;
    EndRun();
    return false;
}

void PageWindow::EndRun() {
    over_ = true;
    if (runOver_) runOver_();
}

bool PageWindow::ShowPage(std::u16string_view name) {
    if (over_) return false;
    PageView* target = nullptr;
    for (PageView* view : views_) {
        if (view->Name() == name) target = view;
    }
    if (target && target == CurrentView()) return true;
    // The application shows the page too, so that shares and the model follow.
    std::optional<PageAutomation> keys;
    if (!Dispatch([&] {
            application_.ShowPage(name);
            if (!target) keys.emplace(PageAutomation::ForCurrentWindow());
        })) {
        return false;
    }
    ShowView(target ? target : AddView(std::move(*keys)));
    return true;
}

void PageWindow::PressKey(PageView& view, Button& key) {
    if (over_) return;
    String reason;
    switch (view.Keys().Press(application_, key, &reason)) {
    case PressOutcome::Pressed: break;
    case PressOutcome::Disabled: break;
    case PressOutcome::Refused: ShowNote(ToQString(RefusalNote(InputKind::Key, reason))); break;
    case PressOutcome::RunOver: EndRun(); break;
    }
}

void PageWindow::ClickItem(const std::shared_ptr<ListView>& list, std::size_t index) {
    PageView* view = CurrentView();
    if (over_ || !view) return;
    String reason;
    switch (view->Keys().ClickItem(application_, *list, index, &reason)) {
    case PressOutcome::Pressed: break;
    case PressOutcome::Disabled: break;
    case PressOutcome::Refused: ShowNote(ToQString(RefusalNote(InputKind::Key, reason))); break;
    case PressOutcome::RunOver: EndRun(); break;
    }
}

void PageWindow::Submit(const std::shared_ptr<TextBox>& box, const QString& text) {
    if (over_ || !CurrentView()) return;
    // A refused text is told beneath its field, which keeps it and points at
    // the fault; a note at the bottom would say it twice.
    switch (CurrentView()->Keys().Submit(application_, *box, FromQString(text))) {
    case PressOutcome::Pressed: break;
    case PressOutcome::Disabled: break;
    case PressOutcome::Refused: break;
    case PressOutcome::RunOver: EndRun(); break;
    }
}

void PageWindow::SetValue(const std::shared_ptr<NumberBox>& box, int64_t value) {
    if (over_ || !CurrentView()) return;
    switch (CurrentView()->Keys().SetValue(application_, *box, value)) {
    case PressOutcome::Pressed: break;
    case PressOutcome::Disabled: break;
    // The page puts its own value back in the box, and the field follows.
    case PressOutcome::Refused: break;
    case PressOutcome::RunOver: EndRun(); break;
    }
}

bool PageWindow::Press(std::u16string_view token) {
    const auto button = CurrentView()->Keys().Find(token);
    return button && Type(*button);
}

bool PageWindow::Type(Button& key) {
    PageView* view = CurrentView();
    if (!key.IsEnabled() || over_) return false;
    if (auto* widget = qobject_cast<QPushButton*>(view->WidgetFor(key))) {
        widget->setDown(true);
        QTimer::singleShot(pressedLook, widget, [widget] { widget->setDown(false); });
    }
    PressKey(*view, key);
    return true;
}

void PageWindow::Share() {
    std::shared_ptr<DataPackage> package;
    if (!Dispatch([&] { package = DataTransferManager::GetForCurrentView()->RequestData(); })) return;
    if (!package || !package->Text()) return;
    CopyText(ToQString(*package->Text()));
}

void PageWindow::Paste(const QString& text) {
    if (over_) return;
    String reason;
    switch (CurrentView()->Keys().Paste(application_, FromQString(text), &reason)) {
    case PressOutcome::Pressed: break;
    case PressOutcome::Disabled: break;
    case PressOutcome::Refused: ShowNote(ToQString(RefusalNote(InputKind::Paste, reason))); break;
    case PressOutcome::RunOver: EndRun(); break;
    }
}

void PageWindow::Suspend() {
    if (!over_ && !application_.RaiseSuspending()) EndRun();
}

void PageWindow::ShowNote(const QString& text) {
    note_->setText(text);
    note_->show();
    noteTimer_.start();
}

void PageWindow::FillCopyAsMenu() {
    copyAsMenu_->clear();
    const PageView* shown = over_ ? nullptr : CurrentView();
    const std::vector<CopyFormat> formats = shown ? shown->Keys().Page()->CopyFormats() : std::vector<CopyFormat>{};
    for (const CopyFormat& format : formats) {
        QAction* action = copyAsMenu_->addAction(DisplayQString(format.label));
        action->setData(ToQString(format.key));
        connect(action, &QAction::triggered, this, [this, key = format.key] { CopyAs(key); });
    }
    copyAsMenu_->setEnabled(!formats.empty());
}

bool PageWindow::CopyAs(std::u16string_view key) {
    if (over_ || !CurrentView()) return false;
    std::vector<CopyFormat> formats;
    if (!Dispatch([&] { formats = CurrentView()->Keys().Page()->CopyFormats(); })) return false;
    for (const CopyFormat& format : formats) {
        if (format.key != key) continue;
        CopyText(ToQString(format.text));
        return true;
    }
    return false;
}

void PageWindow::ClearHistory() {
    if (over_ || !CurrentView()) return;
    const auto page = CurrentView()->Keys().Page();
    if (!page->HasHistory()) return;
    Dispatch([&] { page->ClearHistory(); });
}

void PageWindow::GroupDigits(bool group) {
    if (groupAction_->isChecked() != group) groupAction_->setChecked(group);
    DigitGroupingWanted(windowSection, group);
    for (PageView* view : views_) view->GroupDigits(group);
}

bool PageWindow::GroupsDigits() const { return groupAction_->isChecked(); }

bool PageWindow::FocusList() {
    QListWidget* list = over_ ? nullptr : CurrentView()->List();
    if (!list || !list->isEnabled()) return false;
    list->setFocus(Qt::ShortcutFocusReason);
    return true;
}

void PageWindow::CopyText(const QString& text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(text, QClipboard::Clipboard);
    if (clipboard->supportsSelection()) clipboard->setText(text, QClipboard::Selection);
    ShowNote(Tr("Copied"));
}

void PageWindow::ShowEntryMenu(QListWidget* list, const QPoint& position) {
    // The menu key opens it on the entry the keyboard is on.
    const QListWidgetItem* entry = list->itemAt(position);
    if (!entry) entry = list->currentItem();
    if (!entry) return;
    // The entry as the page wrote it, not as it is drawn (its digits grouped);
    // what is worth pasting elsewhere is its result.
    const QString line = entry->data(WidgetTree::itemTextRole).toString();
    QString result = entry->data(WidgetTree::itemResultRole).toString();
    if (result.isEmpty()) result = line;
    QMenu menu(this);
    connect(menu.addAction(Tr("&Copy")), &QAction::triggered, this, [this, result] { CopyText(result); });
    connect(menu.addAction(Tr("Copy &line")), &QAction::triggered, this, [this, line] { CopyText(line); });
    const QPoint at = list->itemAt(position) ? position : list->visualItemRect(entry).center();
    menu.exec(list->viewport()->mapToGlobal(at));
    // A right click marks the entry it lands on; the mark is the keyboard's only.
    if (!list->hasFocus()) list->clearSelection();
}

void PageWindow::ShowNumberMenu(PageView* view, const std::shared_ptr<Button>& key, const QPoint& position) {
    QWidget* widget = view->WidgetFor(*key);
    if (!widget || over_) return;
    QMenu menu(this);
    // The prefixed text is the page's, for the base the key shows.
    for (const CopyFormat& format : view->Keys().Page()->CopyFormats()) {
        if (format.radix == 0 || format.radix != key->DigitRadix()) continue;
        connect(menu.addAction(Tr("Copy &with prefix")), &QAction::triggered, this,
                [this, text = ToQString(format.text)] { CopyText(text); });
    }
    connect(menu.addAction(Tr("&Copy")), &QAction::triggered, this,
            [this, text = ToQString(key->Content())] { CopyText(text); });
    menu.exec(widget->mapToGlobal(position));
}

void PageWindow::ShowDisplayMenu(PageView* view, const QPoint& position) {
    QMenu menu(this);
    QAction* share = menu.addAction(Tr("Share"));
    share->setShortcut(QKeySequence::Copy);
    connect(share, &QAction::triggered, this, &PageWindow::Share);
    QAction* paste = menu.addAction(Tr("Paste"));
    paste->setShortcut(QKeySequence::Paste);
    connect(paste, &QAction::triggered, this,
            [this] { Paste(QGuiApplication::clipboard()->text(QClipboard::Clipboard)); });
    FillCopyAsMenu();
    menu.addMenu(copyAsMenu_);
    menu.exec(view->Display()->mapToGlobal(position));
}

std::vector<ShortcutRow> PageWindow::Shortcuts() const {
    std::vector<ShortcutRow> rows = PageShortcuts(CurrentView()->Keys());
    // The fields the keyboard moves into, with the keys that move it there.
    for (const WidgetTree::Field& field : CurrentView()->Fields()) {
        QStringList names;
        for (const String& name : field.accelerators) names += NativeKeyName(name);
        for (const QChar opening : field.openingCharacters) names += opening;
        if (names.isEmpty()) continue;
        const FrameworkElement& element = *field.element;
        rows.push_back(
            {names.join(QStringLiteral(", ")),
             DisplayQString(element.AutomationName().empty() ? element.AutomationId() : element.AutomationName()),
             DisplayQString(element.HelpText())});
    }
    for (ShortcutRow& row : ActionShortcuts(shortcutActions_)) rows.push_back(std::move(row));
    return rows;
}

void PageWindow::ShowShortcuts() {
    QDialog* dialog = MakeShortcutDialog(this, Tr("Keyboard shortcuts"), Shortcuts());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
}

void PageWindow::ShowAbout() {
    auto* about =
        new QMessageBox(QMessageBox::NoIcon, Tr("About Bexaro"),
                        // TRANSLATORS: rich text; keep the tags. %1 is the version.
                        Tr("<h3>Bexaro %1</h3><p>A calculator of bits, bases and machine words.</p><p>MIT licence</p>")
                            .arg(QStringLiteral(BEXARO_VERSION)),
                        QMessageBox::Close, this);
    about->setAttribute(Qt::WA_DeleteOnClose);
    about->open();
}

QSize PageWindow::SavedSize(const String& page) const {
    if (page.empty()) return {};
    const int width = LocalState().Lookup<int>(PlacementKey(page, u"Width"), -1);
    const int height = LocalState().Lookup<int>(PlacementKey(page, u"Height"), -1);
    if (width <= 0 || height <= 0) return {};
    // A window saved on a larger screen than this one fits this one.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize room = screen ? screen->availableSize() : QSize(width, height);
    return QSize(width, height).boundedTo(room);
}

void PageWindow::RestorePosition() {
    const String& page = CurrentView()->Name();
    if (page.empty() || !HasPositions()) return;
    const int x = LocalState().Lookup<int>(PlacementKey(page, u"X"), -1);
    const int y = LocalState().Lookup<int>(PlacementKey(page, u"Y"), -1);
    // A place on a screen that is gone now is no place to open at.
    if (x >= 0 && y >= 0 && QGuiApplication::screenAt(QPoint(x, y))) move(x, y);
}

void PageWindow::SavePlacement() {
    const PageView* view = CurrentView();
    if (showingView_ || !view || view->Name().empty() || !isVisible() ||
        (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    ApplicationDataContainerSettings& state = LocalState();
    state.Insert(PlacementKey(view->Name(), u"Width"), width());
    state.Insert(PlacementKey(view->Name(), u"Height"), height());
    if (HasPositions()) {
        state.Insert(PlacementKey(view->Name(), u"X"), x());
        state.Insert(PlacementKey(view->Name(), u"Y"), y());
    }
}

void PageWindow::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    SavePlacement();
}

void PageWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    SavePlacement();
}

void PageWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::FontChange && event->type() != QEvent::StyleChange) return;
    // Sizes in another font or style: the least size follows once every widget has heard of it.
    QTimer::singleShot(0, this, [this] {
        layout()->invalidate();
        setMinimumSize(minimumSizeHint().expandedTo(smallestSize));
    });
}

void PageWindow::keyPressEvent(QKeyEvent* event) {
    // The menus' shortcuts, for when the shortcut system passed the key on
    // (a window that is not active on its desktop).
    const QKeySequence pressed(event->keyCombination());
    for (QAction* action : shortcutActions_) {
        if (action->isVisible() && action->shortcuts().contains(pressed)) {
            action->trigger();
            return;
        }
    }
    // A key that moves the keyboard into a field, or a character that starts its text.
    if (CurrentView()->FocusField(*event)) return;
    const auto key = PressedKey(CurrentView()->Keys(), *event);
    if (!key) {
        QMainWindow::keyPressEvent(event);
        return;
    }
    // A key whose page key is disabled is still ours: it does nothing.
    Type(*key);
}

}  // namespace bexaro::hosts::window
