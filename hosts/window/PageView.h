#pragma once
// One page in the window: its keys, its widgets, built once from its element
// tree and kept, with its state, while another page is shown, and the window
// size it was last shown at. What a click means is the window's.

#include "hosts/window/WidgetTree.h"
#include "platform/PageAutomation.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QSize>
#include <QWidget>

namespace bexaro::hosts::window {

class PageView : public QWidget {
public:
    // name is the page's short name, empty for a page the application does not list.
    PageView(platform::PageAutomation keys, platform::String name, WidgetTree::PressHandler press,
             WidgetTree::ItemClickHandler itemClick, EntryField::SubmitHandler submit,
             NumberField::ValueHandler setValue);

    const platform::PageAutomation& Keys() const { return keys_; }
    const platform::String& Name() const { return name_; }

    // The label that shows the page's display.
    QLabel* Display() const;
    // The page's first list, or nullptr when it has none.
    QListWidget* List() const { return findChild<QListWidget*>(); }
    // The widget built for an element of the page, or nullptr.
    QWidget* WidgetFor(const platform::FrameworkElement& element) const { return tree_.WidgetFor(element); }

    // Moves the keyboard into the field a key event names (its accelerator
    // key, or a character that starts its text, which then starts it); false
    // when the event names no field.
    bool FocusField(const QKeyEvent& event);
    // The page's fields, in document order.
    const std::vector<WidgetTree::Field>& Fields() const { return tree_.Fields(); }
    // Whether numbers show their digits grouped.
    void GroupDigits(bool group) { tree_.GroupDigits(group); }

    // The window's size when it last showed this page; invalid until it has left it.
    QSize RememberedSize() const { return rememberedSize_; }
    void RememberSize(QSize size) { rememberedSize_ = size; }

private:
    platform::PageAutomation keys_;
    platform::String name_;
    WidgetTree tree_;
    QSize rememberedSize_;
};

}  // namespace bexaro::hosts::window
