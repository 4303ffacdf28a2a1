/*
 * Builds one checkable menu item per foldable part and keeps it in items_ beside its view and
 * part, which the other methods search. Stored choices are applied to the view before its items
 * are ticked. A trigger leads to Toggle, which updates the view, the settings, the window's size
 * and the tick in turn.
 */
#include "hosts/window/PartActions.h"

#include "hosts/window/QtText.h"
#include "hosts/window/WindowSections.h"

#include <QKeySequence>

namespace bexaro::hosts::window {

using namespace platform;
namespace {

// What the user chose for the window, kept with the other view options.
ApplicationDataContainerSettings& LocalSettings() { return WindowSettings(); }

// "programmer.Shows.grdBits": whether a part of a page put away by hand is wanted again.
String PartKey(const String& page, const FrameworkElement& part) {
    return page + u".Shows." + (part.Name().empty() ? part.AutomationName() : part.Name());
}

}  // namespace

PartActions::PartActions(WindowContext& window, QMenu& menu, QAction* before)
    : window_(window), menu_(menu), before_(before) {}

QList<QAction*> PartActions::Add(PageView* view) {
    QList<QAction*> added;
    for (const WidgetTree::Foldable* part : view->AwayParts()) {
        const FrameworkElement& element = *part->element;
        // Only a stored false changes anything: a missing setting counts as wanted, and a page
        // without a name has none.
        if (!view->Name().empty() && !LocalSettings().Lookup<bool>(PartKey(view->Name(), element), true))
            view->Want(*part, false);
        auto* action = new QAction(WordsQString(element.AutomationNameWords()), &window_.Widget());
        action->setCheckable(true);
        action->setChecked(view->IsWanted(*part));
        action->setToolTip(WordsQString(element.HelpTextWords()));
        QList<QKeySequence> shortcuts;
        // Spaces separate alternatives: "Ctrl+B F8" gives two shortcuts, each working alone.
        for (const QString& name : ToQString(element.AcceleratorKey()).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            shortcuts += QKeySequence(name, QKeySequence::PortableText);
        action->setShortcuts(shortcuts);
        action->setVisible(false);
        QObject::connect(action, &QAction::triggered, &window_.Widget(), [this, view, part] { Toggle(view, part); });
        menu_.insertAction(before_, action);
        // These are bare pointers, so view and part must outlive the item.
        items_.push_back({view, part, action});
        added.append(action);
    }
    return added;
}

void PartActions::Toggle(PageView* view, const WidgetTree::Foldable* part) {
    if (view != window_.CurrentView()) return;
    // Goes by what is on screen, not by the stored wish: a part wanted but folded away for lack of
    // room is asked for again.
    const bool show = !view->IsShown(*part);
    view->Want(*part, show);
    if (!view->Name().empty()) LocalSettings().Insert(PartKey(view->Name(), *part->element), show);
    QWidget& window = window_.Widget();
    if (show && !view->IsShown(*part) && !(window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
        // Asked for with no room for it: the window grows, keeping its width if the
        // page fits that folded.
        const QSize room = view->size();
        QSize needed = view->LeastSize(PageView::Folding::Under);
        if (view->LeastSize(PageView::Folding::None).width() <= room.width())
            needed = view->LeastSize(PageView::Folding::None);
        // Only growth is applied. With a room of 400x500 and 380x620 needed, the difference (-20,
        // 120) becomes (0, 120).
        window.resize(window.size() + (needed - room).expandedTo(QSize(0, 0)));
    }
    for (const PartItem& item : items_) {
        // Qt has already flipped the tick by itself, which may differ from show; setChecked does
        // not emit triggered, so Toggle is not re-entered.
        if (item.part == part) item.action->setChecked(show);
    }
}

void PartActions::ShowFor(const PageView* view) {
    for (const PartItem& item : items_) item.action->setVisible(item.view == view);
}

void PartActions::Refresh() {
    for (const PartItem& item : items_) item.action->setChecked(item.view->IsShown(*item.part));
}

QAction* PartActions::Find(const PageView* view, const QString& name) const {
    for (const PartItem& item : items_) {
        // The text is the translated one, so name must be too.
        if (item.view == view && item.action->text() == name) return item.action;
    }
    return nullptr;
}

}  // namespace bexaro::hosts::window
