// A page's widgets, laid out edge to edge: the page's markup gives its margins.

#include "hosts/window/PageView.h"

#include "hosts/window/KeyNames.h"
#include "hosts/window/QtText.h"

#include <QStringList>
#include <QVBoxLayout>

namespace bexaro::hosts::window {

using namespace platform;

PageView::PageView(PageAutomation keys, String name, WidgetTree::PressHandler press,
                   WidgetTree::ItemClickHandler itemClick)
    : keys_(std::move(keys)), name_(std::move(name)), tree_(std::move(press), std::move(itemClick)) {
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
        widget->setToolTip(ToQString(key.name.empty() ? key.token : key.name) + QStringLiteral(" (") +
                           names.join(QStringLiteral(", ")) + QLatin1Char(')'));
    }
}

QLabel* PageView::Display() const { return qobject_cast<QLabel*>(tree_.WidgetFor(*keys_.Display())); }

}  // namespace bexaro::hosts::window
