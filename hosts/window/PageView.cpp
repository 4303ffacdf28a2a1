// A page's widgets, laid out edge to edge: the page's markup gives its margins.

#include "hosts/window/PageView.h"

#include "hosts/window/ShortcutList.h"

#include <QVBoxLayout>

namespace bexaro::hosts::window {

using namespace platform;

PageView::PageView(PageAutomation keys, String name, WidgetTree::PressHandler press,
                   WidgetTree::ItemClickHandler itemClick)
    : keys_(std::move(keys)), name_(std::move(name)), map_(KeyMapFor(name_)),
      tree_(std::move(press), std::move(itemClick)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tree_.Build(keys_.Page()));
    // A key that the keyboard presses says so when the pointer rests on it.
    for (const ShortcutRow& row : PageShortcuts(map_, keys_)) {
        const auto key = row.token.empty() ? nullptr : keys_.Find(row.token);
        if (QWidget* widget = key ? tree_.WidgetFor(*key) : nullptr)
            widget->setToolTip(row.action + QStringLiteral(" (") + row.keys + QLatin1Char(')'));
    }
}

QLabel* PageView::Display() const { return qobject_cast<QLabel*>(tree_.WidgetFor(*keys_.Display())); }

}  // namespace bexaro::hosts::window
