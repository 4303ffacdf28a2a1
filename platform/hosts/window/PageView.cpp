// A page's widgets, laid out edge to edge: the page's markup gives its margins.

#include "platform/hosts/window/PageView.h"

#include <QVBoxLayout>

namespace platform::hosts {

PageView::PageView(PageKeys keys, String name, WidgetTree::PressHandler press, WidgetTree::ItemClickHandler itemClick)
    : keys_(std::move(keys)), name_(std::move(name)), map_(KeyMapFor(name_)), tree_(std::move(press), std::move(itemClick)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tree_.Build(keys_.Page()));
}

QLabel* PageView::Display() const { return qobject_cast<QLabel*>(tree_.WidgetFor(*keys_.Display())); }

}  // namespace platform::hosts
