// A page's widgets, laid out edge to edge: the page's markup gives its margins.

#include "hosts/window/PageView.h"

#include "hosts/window/KeyNames.h"
#include "hosts/window/QtText.h"

#include <QAbstractSpinBox>
#include <QLayout>
#include <QLineEdit>
#include <QResizeEvent>
#include <QStringList>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace bexaro::hosts::window {

using namespace platform;

PageView::PageView(PageAutomation keys, String name, WidgetTree::PressHandler press,
                   WidgetTree::ItemClickHandler itemClick, EntryField::SubmitHandler submit,
                   NumberField::ValueHandler setValue)
    : keys_(std::move(keys)), name_(std::move(name)),
      tree_(std::move(press), std::move(itemClick), std::move(submit), std::move(setValue)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tree_.Build(keys_.Page()));
    // A key with help shows it when the pointer rests on it (the tree sets
    // that); one without says which keyboard keys press it, if any beyond its
    // own character.
    for (const KeyDeclaration& key : keys_.Keys()) {
        QWidget* widget = key.help.empty() && key.explicitShortcuts ? tree_.WidgetFor(*key.key) : nullptr;
        if (!widget) continue;
        QStringList names;
        for (const String& shortcut : key.shortcuts) names += NativeKeyName(shortcut);
        // TRANSLATORS: a key's tooltip: %1 is its name, %2 the keyboard keys that press it.
        widget->setToolTip(Tr("%1 (%2)").arg(ElementName(*key.key), names.join(QStringLiteral(", "))));
    }
}

bool PageView::FocusField(const QKeyEvent& event) {
    const std::vector<String> names = KeyNames(event.key(), event.modifiers(), event.text());
    for (const WidgetTree::Field& field : tree_.Fields()) {
        if (!field.widget || !field.widget->isEnabled()) continue;
        for (const String& name : names) {
            const bool accelerator =
                std::find(field.accelerators.begin(), field.accelerators.end(), name) != field.accelerators.end();
            const bool opening = name.size() == 1 && field.openingCharacters.contains(ToQString(name));
            if (!accelerator && !opening) continue;
            field.widget->setFocus(Qt::ShortcutFocusReason);
            if (auto* line = qobject_cast<QLineEdit*>(field.widget.data())) {
                // An opening character starts a new text; a shortcut comes back to the one left there.
                if (opening) {
                    line->setText(ToQString(name));
                } else {
                    line->selectAll();
                }
            } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(field.widget.data())) {
                spin->selectAll();
            }
            return true;
        }
    }
    return false;
}

namespace {

constexpr PageView::Folding foldings[] = {PageView::Folding::None, PageView::Folding::Under, PageView::Folding::Away,
                                          PageView::Folding::All};

bool FoldsUnder(PageView::Folding folding) {
    return folding == PageView::Folding::Under || folding == PageView::Folding::All;
}

bool PutsAway(PageView::Folding folding) {
    return folding == PageView::Folding::Away || folding == PageView::Folding::All;
}

// Layouts and their items keep the sizes they measured; a part that moved or
// hid leaves them stale at every level up.
void InvalidateLayouts(QWidget& root) {
    for (QWidget* widget : root.findChildren<QWidget*>()) {
        widget->updateGeometry();
        if (QLayout* layout = widget->layout()) layout->invalidate();
    }
    if (QLayout* layout = root.layout()) layout->invalidate();
}

}  // namespace

void PageView::FoldTo(Folding folding) {
    for (const WidgetTree::Foldable& part : tree_.Foldables()) {
        switch (part.element->Fold()) {
        case Fold::Never: break;
        case Fold::Under: part.fold(FoldsUnder(folding)); break;
        case Fold::Away: part.fold(PutsAway(folding) || !IsWanted(part)); break;
        }
    }
    folding_ = folding;
    InvalidateLayouts(*this);
}

const QSize& PageView::Measured(Folding folding) const {
    auto& least = leastSizes_[static_cast<std::size_t>(folding)];
    if (least.isValid()) return least;
    // A page with nothing to fold measures once for every folding.
    if (tree_.Foldables().empty()) {
        least = QWidget::minimumSizeHint();
        unfoldedHint_ = QWidget::sizeHint();
        leastSizes_.fill(least);
        return least;
    }
    // Folding changes nothing anyone sees: the page ends folded as it was.
    auto* self = const_cast<PageView*>(this);
    const Folding current = folding_;
    self->FoldTo(folding);
    least = QWidget::minimumSizeHint();
    if (folding == Folding::None) unfoldedHint_ = QWidget::sizeHint();
    self->FoldTo(current);
    return least;
}

QSize PageView::LeastSize(Folding folding) { return Measured(folding); }

QSize PageView::minimumSizeHint() const { return Measured(Folding::All); }

QSize PageView::sizeHint() const {
    Measured(Folding::None);
    return unfoldedHint_;
}

PageView::Folding PageView::Arrange(QSize room) {
    Folding chosen = Folding::All;
    for (const Folding folding : foldings) {
        const QSize least = LeastSize(folding);
        if (least.width() <= room.width() && least.height() <= room.height()) {
            chosen = folding;
            break;
        }
    }
    if (chosen != folding_) FoldTo(chosen);
    return chosen;
}

void PageView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Arrange(event->size());
}

void PageView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Sizes measured in another font or style are no longer the page's.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        leastSizes_.fill(QSize());
        updateGeometry();
        // The keys hear of the change after the page, in no set order: the page
        // measures and folds again once they all have.
        QTimer::singleShot(0, this, [this] {
            leastSizes_.fill(QSize());
            FoldTo(folding_);
            updateGeometry();
            Arrange(size());
        });
    }
}

std::vector<const WidgetTree::Foldable*> PageView::AwayParts() const {
    std::vector<const WidgetTree::Foldable*> parts;
    for (const WidgetTree::Foldable& part : tree_.Foldables()) {
        if (part.element->Fold() == Fold::Away) parts.push_back(&part);
    }
    return parts;
}

bool PageView::IsWanted(const WidgetTree::Foldable& part) const {
    return std::find(unwanted_.begin(), unwanted_.end(), part.element.get()) == unwanted_.end();
}

void PageView::Want(const WidgetTree::Foldable& part, bool wanted) {
    if (IsWanted(part) == wanted) return;
    if (wanted) {
        unwanted_.erase(std::find(unwanted_.begin(), unwanted_.end(), part.element.get()));
    } else {
        unwanted_.push_back(part.element.get());
    }
    leastSizes_.fill(QSize());
    FoldTo(folding_);
    updateGeometry();
    Arrange(size());
}

bool PageView::IsShown(const WidgetTree::Foldable& part) const { return part.widget && !part.widget->isHidden(); }

QLabel* PageView::Display() const { return qobject_cast<QLabel*>(tree_.WidgetFor(*keys_.Display())); }

}  // namespace bexaro::hosts::window
