// A page's widgets, laid out edge to edge: the page's markup gives its margins.

#include "hosts/window/PageView.h"

#include "hosts/window/KeyNames.h"
#include "hosts/window/QtText.h"

#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QStringList>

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
        widget->setToolTip(Tr("%1 (%2)").arg(DisplayQString(key.name.empty() ? key.token : key.name),
                                             names.join(QStringLiteral(", "))));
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

QLabel* PageView::Display() const { return qobject_cast<QLabel*>(tree_.WidgetFor(*keys_.Display())); }

}  // namespace bexaro::hosts::window
