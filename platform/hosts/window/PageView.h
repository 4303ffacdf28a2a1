#pragma once
// One page in the window: its keys, its widgets, built once from its element
// tree and kept, with its state, while another page is shown, the key map its
// keyboard uses, and the window size it was last shown at. What a click means
// is the window's.

#include "platform/hosts/PageKeys.h"
#include "platform/hosts/window/KeyTokens.h"
#include "platform/hosts/window/WidgetTree.h"

#include <QLabel>
#include <QSize>
#include <QWidget>

namespace bexaro::platform::hosts {

class PageView : public QWidget {
public:
    // name is the page's short name, empty for a page the application does not list.
    PageView(PageKeys keys, String name, WidgetTree::PressHandler press, WidgetTree::ItemClickHandler itemClick);

    const PageKeys& Keys() const { return keys_; }
    const String& Name() const { return name_; }
    const KeyMap& Map() const { return map_; }

    // The label that shows the page's display.
    QLabel* Display() const;
    // The widget built for an element of the page, or nullptr.
    QWidget* WidgetFor(const FrameworkElement& element) const { return tree_.WidgetFor(element); }

    // The window's size when it last showed this page; invalid until it has left it.
    QSize RememberedSize() const { return rememberedSize_; }
    void RememberSize(QSize size) { rememberedSize_ = size; }

private:
    PageKeys keys_;
    String name_;
    const KeyMap& map_;
    WidgetTree tree_;
    QSize rememberedSize_;
};

}  // namespace bexaro::platform::hosts
