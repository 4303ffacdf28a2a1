// The pages' window. Keys are pressed synchronously, so a fast typist never
// loses a key to an animation; the pressed look is shown for a moment afterwards.
// The window takes the size and the smallest size of the page it shows, and
// gives each page back the size it had when the user left it; the size and
// place of each page's window outlive the run too.

#include "hosts/window/PageWindow.h"

#include "hosts/window/AboutBox.h"
#include "hosts/window/AccessibleWidgets.h"
#include "hosts/window/KeyNames.h"
#include "hosts/window/QtText.h"
#include "hosts/window/WindowSections.h"
#include "platform/DigitGrouping.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

#include <chrono>
#include <optional>

namespace bexaro::hosts::window {

using namespace platform;
namespace {

constexpr std::chrono::milliseconds pressedLook{100};
// The sizes every page gets at least; a page that needs more gets what it needs.
constexpr QSize smallestSize{240, 280};
constexpr QSize firstSize{360, 440};

}  // namespace

PageWindow::PageWindow(Application& application, PageAutomation keys, std::function<void()> runOver)
    : application_(application), runOver_(std::move(runOver)) {
    InstallAccessibleWidgets();
    setWindowTitle(QStringLiteral("Bexaro"));
    setFocusPolicy(Qt::StrongFocus);
    stack_ = new QStackedWidget(this);
    setCentralWidget(stack_);
    note_ = std::make_unique<WindowNote>(*this);

    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationSuspended) Suspend();
    });

    BuildMenus();
    ShowView(AddView(std::move(keys)));
    placement_.RestorePosition(CurrentView()->Name());
}

PageWindow::~PageWindow() = default;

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
    clipboard_->AddMenus(view);
    history_->AddMenus(view);
    // (Fields are found by their Qt class: a spin box's line edit is no EntryField.)
    for (QLineEdit* line : view->findChildren<QLineEdit*>()) {
        if (auto* field = dynamic_cast<EntryField*>(line)) field->OnEscape([this, view] { ForgetRefusedTexts(*view); });
    }
    view->GroupDigits(groupAction_->isChecked());
    notes_.push_back(
        view->Keys().Page()->SubscribeNoted([this](const Message& note) { ShowNote(WordsQString(note)); }));
    stack_->addWidget(view);
    views_.push_back(view);
    shortcutActions_.append(parts_->Add(view));
    return view;
}

void PageWindow::ShowView(PageView* view) {
    // The sizes the window passes through on the way are no page's.
    showingView_ = true;
    QSize wanted = view->RememberedSize().isValid() ? view->RememberedSize() : placement_.SavedSize(view->Name());
    PageView* leaving = CurrentView();
    // A maximized or full-screen window keeps its size; the pages keep theirs for later.
    const bool sized = !(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen));
    if (leaving && leaving != view && sized) leaving->RememberSize(size());
    if (leaving && leaving != view) ForgetRefusedTexts(*leaving);
    // The stack asks for room for every page it holds; only the shown one counts.
    for (PageView* each : views_) {
        const auto policy = each == view ? QSizePolicy::Preferred : QSizePolicy::Ignored;
        each->setSizePolicy(policy, policy);
    }
    stack_->setCurrentWidget(view);
    pages_->Check(view->Name());
    history_->ShowFor(view);
    parts_->ShowFor(view);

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
    pages_ = std::make_unique<PageMenu>(*this, *menuBar(), *view, application_.Pages());
    view->addSeparator();
    groupAction_ = view->addAction(Tr("&Group digits"));
    groupAction_->setCheckable(true);
    groupAction_->setChecked(DigitGroupingWanted(windowSection));
    groupAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    connect(groupAction_, &QAction::toggled, this, [this](bool checked) { GroupDigits(checked); });

    // The parts of the page on screen that can be put away go here, and then the window's own choice.
    view->setToolTipsVisible(true);
    view->addSeparator();
    parts_ = std::make_unique<PartActions>(*this, *view, view->addSeparator());
    keepOnTop_ = std::make_unique<KeepOnTop>(*this, *view);
    connect(view, &QMenu::aboutToShow, this, [this] { parts_->Refresh(); });

    QMenu* edit = menuBar()->addMenu(Tr("&Edit"));
    clipboard_ = std::make_unique<ClipboardActions>(*this, *edit);
    edit->addSeparator();
    history_ = std::make_unique<HistoryActions>(*this, *clipboard_, *edit);
    // Both follow the page on screen, whose history and value change with every key.
    connect(edit, &QMenu::aboutToShow, this, [this] {
        history_->Refresh();
        clipboard_->FillCopyAsMenu();
    });

    QMenu* help = menuBar()->addMenu(Tr("&Help"));
    QAction* shortcuts = help->addAction(Tr("&Keyboard shortcuts"), this, &PageWindow::ShowShortcuts);
    shortcuts->setShortcut(QKeySequence::HelpContents);
    help->addAction(Tr("&About Bexaro"), this, [this] { ShowAboutBox(this); });

    for (QMenu* menu : {file, view, edit, help}) {
        for (QAction* action : menu->actions()) {
            if (!action->shortcuts().isEmpty()) shortcutActions_.append(action);
        }
    }
    shortcutActions_.append(history_->ListAction());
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
    ForgetRefusedTexts(view);
    Message reason;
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
    ForgetRefusedTexts(*view);
    Message reason;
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
    // A value out of the box's range is no value of it: the box would take its nearest limit.
    if (value < box->Minimum() || value > box->Maximum()) {
        // TRANSLATORS: %1 and %2 are the smallest and largest value, %3 the text typed.
        ShowNote(Tr("Not a whole number from %1 to %2: %3").arg(box->Minimum()).arg(box->Maximum()).arg(value));
        return;
    }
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

void PageWindow::Paste(const QString& text) {
    if (over_) return;
    ForgetRefusedTexts(*CurrentView());
    Message reason;
    switch (CurrentView()->Keys().Paste(application_, FromQString(text), &reason)) {
    case PressOutcome::Pressed: break;
    case PressOutcome::Disabled: break;
    case PressOutcome::Refused: ShowNote(ToQString(RefusalNote(InputKind::Paste, reason))); break;
    case PressOutcome::RunOver: EndRun(); break;
    }
}

void PageWindow::ForgetRefusedTexts(PageView& view) {
    for (const WidgetTree::Field& field : view.Fields()) {
        const auto box = TryAs<TextBox>(field.element);
        if (box && !box->ErrorText().empty()) Dispatch([&] { box->ClearError(); });
    }
}

void PageWindow::Suspend() {
    if (!over_ && !application_.RaiseSuspending()) EndRun();
}

void PageWindow::GroupDigits(bool group) {
    if (groupAction_->isChecked() != group) groupAction_->setChecked(group);
    DigitGroupingWanted(windowSection, group);
    for (PageView* view : views_) view->GroupDigits(group);
}

bool PageWindow::GroupsDigits() const { return groupAction_->isChecked(); }

std::vector<ShortcutRow> PageWindow::Shortcuts() const {
    std::vector<ShortcutRow> rows = PageShortcuts(CurrentView()->Keys());
    for (ShortcutRow& row : FieldShortcuts(CurrentView()->Fields())) rows.push_back(std::move(row));
    for (ShortcutRow& row : ActionShortcuts(shortcutActions_)) rows.push_back(std::move(row));
    return rows;
}

void PageWindow::ShowShortcuts() {
    QDialog* dialog = MakeShortcutDialog(this, Tr("Keyboard shortcuts"), Shortcuts());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
}

void PageWindow::SavePlacement() {
    const PageView* view = CurrentView();
    if (showingView_ || !view) return;
    placement_.Save(view->Name());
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
