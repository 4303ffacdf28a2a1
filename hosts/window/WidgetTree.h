#pragma once
// Builds Qt widgets for an element tree and keeps them in step with it: a Grid
// becomes a grid layout, a StackPanel a box layout, a Button a push button (a
// ToggleButton a checkable one, or a lit label when it only shows a state), a
// TextBlock a label and a ListView a list. It knows no page: what a click
// means is the caller's.

#include "platform/Button.h"
#include "platform/FrameworkElement.h"
#include "platform/ListView.h"
#include "platform/Panel.h"
#include "platform/TextBlock.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <unordered_map>

namespace bexaro::hosts::window {

class WidgetTree {
public:
    using PressHandler = std::function<void(const std::shared_ptr<platform::Button>&)>;
    using ItemClickHandler = std::function<void(const std::shared_ptr<platform::ListView>&, std::size_t index)>;

    // A click on a push button calls press with the button's element, a click
    // on a list item calls itemClick with the list's element and the item's index.
    explicit WidgetTree(PressHandler press, ItemClickHandler itemClick = {})
        : press_(std::move(press)), itemClick_(std::move(itemClick)) {}

    // A new widget, without a parent, for the element and everything under it.
    QWidget* Build(const std::shared_ptr<platform::FrameworkElement>& element);

    // The widget built for an element, or nullptr.
    QWidget* WidgetFor(const platform::FrameworkElement& element) const;

private:
    QWidget* BuildElement(const std::shared_ptr<platform::FrameworkElement>& element);
    QWidget* BuildGrid(const platform::Grid& grid);
    QWidget* BuildStackPanel(const platform::StackPanel& panel);
    QWidget* BuildButton(const std::shared_ptr<platform::Button>& button);
    QWidget* BuildIndicator(const std::shared_ptr<platform::Button>& button);
    QWidget* BuildTextBlock(const std::shared_ptr<platform::TextBlock>& block);
    QWidget* BuildListView(const std::shared_ptr<platform::ListView>& list);
    QWidget* BuildContainer(const platform::FrameworkElement& element);

    PressHandler press_;
    ItemClickHandler itemClick_;
    std::unordered_map<const platform::FrameworkElement*, QPointer<QWidget>> widgets_;
};

}  // namespace bexaro::hosts::window
