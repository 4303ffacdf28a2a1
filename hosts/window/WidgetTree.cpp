// The element tree as widgets. Hints the tree gives (star sizes, alignment,
// fonts, margins) are mapped as far as Qt layouts allow; colours and sizes
// otherwise come from the desktop's style, palette and scaling.

#include "hosts/window/WidgetTree.h"

#include "hosts/window/EvenKeyItem.h"
#include "hosts/window/IndicatorLabel.h"
#include "hosts/window/ItemList.h"
#include "hosts/window/KeyButton.h"
#include "hosts/window/NoteLabel.h"
#include "hosts/window/QtText.h"
#include "hosts/window/TextBlockLabel.h"
#include "hosts/window/WrappingPane.h"
#include "platform/DigitGrouping.h"
#include "platform/Frame.h"
#include "platform/Page.h"
#include "platform/PageAutomation.h"
#include "platform/ShownText.h"
#include "platform/ToggleButton.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QListWidget>

#include <algorithm>
#include <cmath>
#include <memory>

namespace bexaro::hosts::window {

using namespace platform;
namespace {

// Star values become integer stretch factors; this keeps "0.5*" distinct from "*".
constexpr double starScale = 100;

QMargins ToMargins(const Thickness& margin) {
    return {static_cast<int>(std::lround(margin.left)), static_cast<int>(std::lround(margin.top)),
            static_cast<int>(std::lround(margin.right)), static_cast<int>(std::lround(margin.bottom))};
}

Qt::Alignment HorizontalFlags(HorizontalAlignment alignment) {
    switch (alignment) {
    case HorizontalAlignment::Stretch: return {};
    case HorizontalAlignment::Left: return Qt::AlignLeft;
    case HorizontalAlignment::Center: return Qt::AlignHCenter;
    case HorizontalAlignment::Right: return Qt::AlignRight;
    }
    return {};
}

Qt::Alignment VerticalFlags(VerticalAlignment alignment) {
    switch (alignment) {
    case VerticalAlignment::Stretch: return {};
    case VerticalAlignment::Top: return Qt::AlignTop;
    case VerticalAlignment::Center: return Qt::AlignVCenter;
    case VerticalAlignment::Bottom: return Qt::AlignBottom;
    }
    return {};
}

// Where a widget sits in its layout cell; a label fills its cell and aligns its text instead.
Qt::Alignment CellAlignment(const FrameworkElement& element, const QWidget& widget) {
    if (qobject_cast<const QLabel*>(&widget)) return {};
    return HorizontalFlags(element.HorizontalAlignment()) | VerticalFlags(element.VerticalAlignment());
}

Qt::Alignment TextFlags(const TextBlock& block) {
    Qt::Alignment vertical = VerticalFlags(block.VerticalAlignment());
    if (!vertical) vertical = Qt::AlignVCenter;
    switch (block.TextAlignment()) {
    case TextAlignment::Left: return Qt::AlignLeft | vertical;
    case TextAlignment::Center: return Qt::AlignHCenter | vertical;
    case TextAlignment::Right: return Qt::AlignRight | vertical;
    }
    return vertical;
}

// Maps the element's font hints onto the widget's font, which starts as the desktop's.
void ApplyFont(const FrameworkElement& element, QWidget& widget) {
    QFont font = widget.font();
    bool changed = false;
    if (element.FontSize() > 0) {
        // Sizes in the markup are device-independent pixels at 96 per inch; points
        // follow the desktop's font scaling.
        font.setPointSizeF(element.FontSize() * 72.0 / 96.0);
        changed = true;
    }
    if (!element.FontFamily().empty()) {
        const QString family = ToQString(element.FontFamily());
        font.setFamilies({family});
        if (family.compare(QLatin1String("Monospace"), Qt::CaseInsensitive) == 0) font.setStyleHint(QFont::TypeWriter);
        changed = true;
    }
    switch (element.FontWeight()) {
    case FontWeight::Normal: break;
    case FontWeight::Bold:
        font.setWeight(QFont::Bold);
        changed = true;
        break;
    }
    if (changed) widget.setFont(font);
}

// A key's accent, in its colour and in what a screen reader says after its
// name, for a key with no help of its own to say there.
void ShowAccent(KeyButton& key, const Button& button) {
    key.Accent(static_cast<int>(button.Accent()));
    if (!button.HelpText().empty()) return;
    key.setAccessibleDescription(button.AccentWords().Empty() ? QString() : WordsQString(button.AccentWords()));
}

void ApplyCommon(const FrameworkElement& element, QWidget& widget) {
    if (!element.Name().empty()) widget.setObjectName(ToQString(element.Name()));
    // A right-to-left language mirrors the window; what the markup keeps left
    // to right (numbers, the bits, expressions) stays so, children and all.
    switch (element.FlowDirection()) {
    case FlowDirection::Inherited: break;
    case FlowDirection::LeftToRight: widget.setLayoutDirection(Qt::LeftToRight); break;
    case FlowDirection::RightToLeft: widget.setLayoutDirection(Qt::RightToLeft); break;
    }
    if (!element.AutomationName().empty()) widget.setAccessibleName(WordsQString(element.AutomationNameWords()));
    if (!element.HelpText().empty()) {
        // The one sentence of help is both the tooltip and what a screen reader reads after the name.
        const QString help = WordsQString(element.HelpTextWords());
        widget.setToolTip(help);
        if (auto* indicator = dynamic_cast<IndicatorLabel*>(&widget)) {
            indicator->Help(help);
        } else {
            widget.setAccessibleDescription(help);
        }
    }
    ApplyFont(element, widget);
}

// A stretch factor for a row or column, and the fixed size of a pixel one.
int Stretch(const GridLength& length) {
    switch (length.unit) {
    case GridLength::Unit::Auto: return 0;
    case GridLength::Unit::Pixel: return 0;
    case GridLength::Unit::Star: return std::max(1, static_cast<int>(std::lround(length.value * starScale)));
    }
    return 0;
}

double StarValue(const std::vector<GridLength>& definitions, int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= definitions.size()) return 0;
    const GridLength& length = definitions[static_cast<std::size_t>(index)];
    return length.unit == GridLength::Unit::Star ? length.value : 0;
}

// Star rows or columns share the room by their star values, as the markup
// means, even when the window is at its smallest: each one's least size is its
// share of what the most demanding content of any of them needs. Qt's stretch
// factors alone share only the room left over, so keys of different captions
// would get different widths.
struct Cell {
    int32_t index, span;
    QWidget* widget;
};

void ShareStars(QGridLayout& layout, const std::vector<GridLength>& definitions, const std::vector<Cell>& cells,
                Qt::Orientation orientation) {
    double unit = 0;
    for (const Cell& cell : cells) {
        const double star = StarValue(definitions, cell.index);
        if (cell.span != 1 || star <= 0) continue;
        const QSize least = cell.widget->minimumSizeHint();
        unit = std::max(unit, (orientation == Qt::Horizontal ? least.width() : least.height()) / star);
    }
    if (unit <= 0) return;
    for (std::size_t i = 0; i < definitions.size(); ++i) {
        const double star = StarValue(definitions, static_cast<int32_t>(i));
        if (star <= 0) continue;
        const int size = static_cast<int>(std::ceil(unit * star));
        if (orientation == Qt::Horizontal) {
            layout.setColumnMinimumWidth(static_cast<int>(i), size);
        } else {
            layout.setRowMinimumHeight(static_cast<int>(i), size);
        }
    }
}

// Where a widget sits in a grid layout.
struct Place {
    int row, column, rowSpan, columnSpan;
};

// Moves a widget of a grid under its neighbour (the widget whose cell ends where
// its own starts, or none), into a row of its own, and back. Folded, the
// neighbour takes the width both had, the star columns' least widths (which
// were for the two side by side) are dropped, the two rows share the height as
// the columns shared the width, and the widget's margins turn with it: what
// was on its left is now above it.
std::function<void(bool)> FoldUnder(QGridLayout& layout, QWidget& widget, Place place, QWidget* neighbour,
                                    Place neighbourPlace) {
    std::vector<int> minimums;
    for (int column = 0; column < layout.columnCount(); ++column) minimums.push_back(layout.columnMinimumWidth(column));
    const int foldedRow = layout.rowCount();
    const int first = neighbour ? neighbourPlace.column : place.column;
    const int end = place.column + place.columnSpan;
    const int rowStretch = layout.rowStretch(place.row);
    // A grid keeps its margin in its layout, any other element in its widget.
    QLayout* inner = widget.layout();
    const QMargins margins = inner ? inner->contentsMargins() : widget.contentsMargins();
    const auto setMargins = [inner = QPointer<QLayout>(inner), widget = QPointer<QWidget>(&widget)](QMargins to) {
        if (inner) {
            inner->setContentsMargins(to);
        } else if (widget) {
            widget->setContentsMargins(to);
        }
    };
    auto isFolded = std::make_shared<bool>(false);
    return [=, layout = QPointer<QGridLayout>(&layout), widget = QPointer<QWidget>(&widget),
            neighbour = QPointer<QWidget>(neighbour)](bool folded) {
        if (!layout || !widget || *isFolded == folded) return;
        *isFolded = folded;
        const auto move = [&](QWidget* moved, Place to) {
            const int index = layout->indexOf(moved);
            const Qt::Alignment alignment = index < 0 ? Qt::Alignment() : layout->itemAt(index)->alignment();
            layout->removeWidget(moved);
            layout->addWidget(moved, to.row, to.column, to.rowSpan, to.columnSpan, alignment);
        };
        if (folded) {
            for (int column = first; column < end; ++column) layout->setColumnMinimumWidth(column, 0);
            if (neighbour) {
                move(neighbour, {neighbourPlace.row, first, neighbourPlace.rowSpan, end - first});
                layout->setRowStretch(place.row, std::max(rowStretch, layout->columnStretch(first)));
            }
            move(widget, {foldedRow, first, 1, end - first});
            layout->setRowStretch(foldedRow, std::max(1, layout->columnStretch(place.column)));
            setMargins({margins.top(), margins.left(), margins.bottom(), margins.right()});
        } else {
            if (neighbour) move(neighbour, neighbourPlace);
            move(widget, place);
            layout->setRowStretch(foldedRow, 0);
            layout->setRowStretch(place.row, rowStretch);
            for (std::size_t column = 0; column < minimums.size(); ++column)
                layout->setColumnMinimumWidth(static_cast<int>(column), minimums[column]);
            setMargins(margins);
        }
    };
}

bool IsAuto(const std::vector<GridLength>& definitions, int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= definitions.size()) return false;
    return definitions[static_cast<std::size_t>(index)].unit == GridLength::Unit::Auto;
}

}  // namespace

constexpr int itemRole = WidgetTree::itemTextRole;

// Brings the list's rows in step with the items. A change notice does not say
// what changed; the page adds items on top and drops them at the bottom, one
// at a time, so those two touch one row, and anything else rebuilds them all.
void WidgetTree::SyncItems(QListWidget& widget, const ListView& list) const {
    const std::deque<String>& items = list.Items();
    const auto rows = static_cast<std::size_t>(widget.count());
    // Whether the rows from the first on show the items from firstItem on.
    const auto rowsShow = [&](std::size_t firstItem, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            if (widget.item(static_cast<int>(i))->data(itemRole).toString() != ToQString(items[firstItem + i]))
                return false;
        }
        return true;
    };
    const auto row = [&](std::size_t index) {
        auto* item = new QListWidgetItem(ToQString(ShownItem(list, index)));
        item->setData(itemRole, ToQString(items[index]));
        item->setData(itemResultRole, ToQString(list.Item(index).result));
        return item;
    };
    if (items.size() == rows + 1 && rowsShow(1, rows)) {
        widget.insertItem(0, row(0));
        return;
    }
    if (items.size() + 1 == rows && rowsShow(0, items.size())) {
        delete widget.takeItem(widget.count() - 1);
        return;
    }
    if (items.size() == rows && rowsShow(0, rows)) {
        // The same items, perhaps drawn another way.
        for (std::size_t i = 0; i < rows; ++i) widget.item(static_cast<int>(i))->setText(ToQString(ShownItem(list, i)));
        return;
    }
    widget.clear();
    for (std::size_t i = 0; i < items.size(); ++i) widget.addItem(row(i));
}

void WidgetTree::GroupDigits(bool group) {
    if (group == groupDigits_) return;
    groupDigits_ = group;
    for (const auto& reshow : reshow_) reshow();
}

String WidgetTree::Shown(const FrameworkElement& element, std::u16string_view text) const {
    const auto page = page_.lock();
    if (!groupDigits_ || !page) return String(text);
    return platform::GroupDigits(text, DigitRadixOf(element, *page));
}

void WidgetTree::ShowCaption(KeyButton& widget, const Button& button) const {
    const String caption = ShownContent(button);
    widget.Caption(ToQString(Shown(button, caption)), ToQString(caption));
}

String WidgetTree::ShownItem(const ListView& list, std::size_t index) const {
    const String& item = list.Items()[index];
    return groupDigits_ ? platform::GroupDigits(item, list.ItemDigitRadix(index)) : item;
}

QWidget* WidgetTree::Build(const std::shared_ptr<FrameworkElement>& element) {
    if (!element) return new QWidget;
    if (auto page = TryAs<Page>(element)) page_ = page;
    return BuildElement(element);
}

QWidget* WidgetTree::WidgetFor(const FrameworkElement& element) const {
    const auto found = widgets_.find(&element);
    return found == widgets_.end() ? nullptr : found->second.data();
}

QWidget* WidgetTree::BuildElement(const std::shared_ptr<FrameworkElement>& element) {
    QWidget* widget = nullptr;
    if (auto button = TryAs<Button>(element)) {
        widget = button->IsHitTestVisible() ? BuildButton(button) : BuildIndicator(button);
    } else if (auto list = TryAs<ListView>(element)) {
        widget = BuildListView(list);
    } else if (auto block = TryAs<TextBlock>(element)) {
        // The label is the element's widget; the pane around it goes into the layout.
        if (block->TextWrapping() == TextWrapping::Wrap) return BuildWrappingTextBlock(block);
        widget = BuildTextBlock(block);
    } else if (auto box = TryAs<TextBox>(element)) {
        // The line edit is the element's widget; its note goes with it into the layout.
        return BuildTextBox(box);
    } else if (auto number = TryAs<NumberBox>(element)) {
        widget = BuildNumberBox(number);
    } else if (auto grid = TryAs<Grid>(element)) {
        widget = BuildGrid(*grid);
    } else if (auto panel = TryAs<StackPanel>(element)) {
        widget = BuildStackPanel(*panel);
    } else {
        // A page, a frame or an element this host has no widget for: its
        // children, if any, one under the other.
        widget = BuildContainer(*element);
    }
    ApplyCommon(*element, *widget);
    widgets_[element.get()] = widget;
    if (element->Fold() == Fold::Away) {
        foldables_.push_back({element, widget, [widget = QPointer<QWidget>(widget)](bool folded) {
                                  if (widget) widget->setVisible(!folded);
                              }});
    }
    return widget;
}

QWidget* WidgetTree::BuildGrid(const Grid& grid) {
    auto* widget = new QWidget;
    auto* layout = new QGridLayout(widget);
    layout->setContentsMargins(ToMargins(grid.Margin()));
    for (std::size_t row = 0; row < grid.RowDefinitions().size(); ++row) {
        const GridLength& length = grid.RowDefinitions()[row];
        layout->setRowStretch(static_cast<int>(row), Stretch(length));
        if (length.unit == GridLength::Unit::Pixel)
            layout->setRowMinimumHeight(static_cast<int>(row), static_cast<int>(std::lround(length.value)));
    }
    for (std::size_t column = 0; column < grid.ColumnDefinitions().size(); ++column) {
        const GridLength& length = grid.ColumnDefinitions()[column];
        layout->setColumnStretch(static_cast<int>(column), Stretch(length));
        if (length.unit == GridLength::Unit::Pixel)
            layout->setColumnMinimumWidth(static_cast<int>(column), static_cast<int>(std::lround(length.value)));
    }
    const auto lastRow = static_cast<int32_t>(grid.RowCount()) - 1;
    const auto lastColumn = static_cast<int32_t>(grid.ColumnCount()) - 1;
    std::vector<Cell> rows, columns;
    const auto keys = EvenKeyItem::NewKeys();
    for (const auto& child : grid.Children()) {
        QWidget* childWidget = BuildElement(child);
        const GridPlacement place = child->Placement();
        const int32_t row = std::clamp(place.row, 0, lastRow);
        const int32_t column = std::clamp(place.column, 0, lastColumn);
        const int32_t rowSpan = std::clamp(place.rowSpan, 1, lastRow - row + 1);
        const int32_t columnSpan = std::clamp(place.columnSpan, 1, lastColumn - column + 1);
        // An Auto row or column sizes to its content: never squeeze that content below its hint.
        QSizePolicy policy = childWidget->sizePolicy();
        if (columnSpan == 1 && IsAuto(grid.ColumnDefinitions(), column))
            policy.setHorizontalPolicy(QSizePolicy::Minimum);
        if (rowSpan == 1 && IsAuto(grid.RowDefinitions(), row)) policy.setVerticalPolicy(QSizePolicy::Minimum);
        childWidget->setSizePolicy(policy);
        if (auto* key = dynamic_cast<KeyButton*>(childWidget)) {
            EvenKeyItem::Add(*layout, keys, *key, row, column, rowSpan, columnSpan, CellAlignment(*child, *key));
        } else {
            layout->addWidget(childWidget, row, column, rowSpan, columnSpan, CellAlignment(*child, *childWidget));
        }
        rows.push_back({row, rowSpan, childWidget});
        columns.push_back({column, columnSpan, childWidget});
    }
    ShareStars(*layout, grid.RowDefinitions(), rows, Qt::Vertical);
    ShareStars(*layout, grid.ColumnDefinitions(), columns, Qt::Horizontal);
    for (std::size_t i = 0; i < grid.Children().size(); ++i) {
        if (grid.Children()[i]->Fold() != Fold::Under) continue;
        const Place place{rows[i].index, columns[i].index, rows[i].span, columns[i].span};
        QWidget* neighbour = nullptr;
        Place neighbourPlace{};
        for (std::size_t j = 0; j < rows.size(); ++j) {
            if (j == i || rows[j].index != place.row || columns[j].index + columns[j].span != place.column) continue;
            neighbour = rows[j].widget;
            neighbourPlace = {rows[j].index, columns[j].index, rows[j].span, columns[j].span};
        }
        foldables_.push_back({grid.Children()[i], rows[i].widget,
                              FoldUnder(*layout, *rows[i].widget, place, neighbour, neighbourPlace)});
    }
    return widget;
}

QWidget* WidgetTree::BuildStackPanel(const StackPanel& panel) {
    auto* widget = new QWidget;
    const bool vertical = panel.Orientation() == Orientation::Vertical;
    auto* layout = new QBoxLayout(vertical ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, widget);
    layout->setContentsMargins(ToMargins(panel.Margin()));
    for (const auto& child : panel.Children()) {
        QWidget* childWidget = BuildElement(child);
        layout->addWidget(childWidget, 0, CellAlignment(*child, *childWidget));
    }
    layout->addStretch();
    return widget;
}

QWidget* WidgetTree::BuildContainer(const FrameworkElement& element) {
    auto* widget = new QWidget;
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(ToMargins(element.Margin()));
    for (const auto& child : element.Children()) {
        if (child) layout->addWidget(BuildElement(child));
    }
    return widget;
}

QWidget* WidgetTree::BuildButton(const std::shared_ptr<Button>& button) {
    auto* widget = new KeyButton(ToQString(ShownContent(*button)));
    ShowCaption(*widget, *button);
    if (button->DigitRadix() != 0) {
        reshow_.push_back([this, widget = QPointer<KeyButton>(widget), weak = std::weak_ptr<Button>(button)] {
            if (const auto shown = weak.lock(); shown && widget) ShowCaption(*widget, *shown);
        });
    }
    widget->setEnabled(button->IsEnabled());
    if (const auto* initial = dynamic_cast<const ToggleButton*>(button.get())) {
        widget->setCheckable(true);
        widget->setChecked(initial->IsChecked());
    }
    ShowAccent(*widget, *button);
    // Keys grow with the window; Tab still reaches them, but a mouse click does
    // not take the focus from the window, which types into the page.
    widget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    widget->setFocusPolicy(Qt::TabFocus);
    widget->setContentsMargins(ToMargins(button->Margin()));
    QObject::connect(widget, &QPushButton::clicked, widget,
                     [widget, press = press_, weak = std::weak_ptr<Button>(button)] {
                         const auto pressed = weak.lock();
                         if (!pressed) return;
                         press(pressed);
                         // A checkable button checks itself when clicked, but whether the key is
                         // checked is the page's to say: show what the page holds.
                         if (const auto* toggled = dynamic_cast<const ToggleButton*>(pressed.get()))
                             widget->setChecked(toggled->IsChecked());
                     });
    button->PropertyChanged([this, widget = QPointer<KeyButton>(widget)](FrameworkElement& sender, Property property) {
        const auto* changed = dynamic_cast<const Button*>(&sender);
        if (!widget || !changed) return;
        switch (property) {
        case Property::IsEnabled: widget->setEnabled(changed->IsEnabled()); break;
        case Property::Content: ShowCaption(*widget, *changed); break;
        case Property::IsChecked:
            if (const auto* toggle = dynamic_cast<const ToggleButton*>(changed)) {
                widget->setCheckable(true);
                widget->setChecked(toggle->IsChecked());
            }
            break;
        case Property::Accent: ShowAccent(*widget, *changed); break;
        case Property::Text: break;
        case Property::Items: break;
        case Property::Error:
        case Property::Value: break;
        }
    });
    return widget;
}

QWidget* WidgetTree::BuildIndicator(const std::shared_ptr<Button>& button) {
    auto* label = new IndicatorLabel(ToQString(ShownContent(*button)));
    label->setContentsMargins(ToMargins(button->Margin()));
    label->setEnabled(button->IsEnabled());
    const auto* initial = dynamic_cast<const ToggleButton*>(button.get());
    label->Lit(initial && initial->IsChecked());
    button->PropertyChanged([label = QPointer<IndicatorLabel>(label)](FrameworkElement& sender, Property property) {
        const auto* changed = dynamic_cast<const Button*>(&sender);
        if (!label || !changed) return;
        switch (property) {
        case Property::IsEnabled: label->setEnabled(changed->IsEnabled()); break;
        case Property::Content: label->setText(ToQString(ShownContent(*changed))); break;
        case Property::IsChecked:
            if (const auto* toggle = dynamic_cast<const ToggleButton*>(changed)) label->Lit(toggle->IsChecked());
            break;
        case Property::Text: break;
        case Property::Items: break;
        case Property::Accent: break;
        case Property::Error:
        case Property::Value: break;
        }
    });
    return label;
}

QWidget* WidgetTree::BuildListView(const std::shared_ptr<ListView>& list) {
    auto* widget = new ItemList([itemClick = itemClick_, weak = std::weak_ptr<ListView>(list)](int row) {
        const auto clicked = weak.lock();
        if (clicked && itemClick && row >= 0) itemClick(clicked, static_cast<std::size_t>(row));
    });
    // Like a key, the list takes the focus only from Tab; it passes on what it
    // does not use, so typing still reaches the page.
    widget->setFocusPolicy(Qt::TabFocus);
    widget->setContentsMargins(ToMargins(list->Margin()));
    SyncItems(*widget, *list);
    reshow_.push_back([this, widget = QPointer<QListWidget>(widget), weak = std::weak_ptr<ListView>(list)] {
        if (const auto shown = weak.lock(); shown && widget) SyncItems(*widget, *shown);
    });
    list->PropertyChanged([this, widget = QPointer<QListWidget>(widget)](FrameworkElement& sender, Property property) {
        const auto* changed = dynamic_cast<const ListView*>(&sender);
        if (!widget || !changed) return;
        switch (property) {
        case Property::Items: SyncItems(*widget, *changed); break;
        case Property::Error:
        case Property::Value: break;
        case Property::Text: break;
        case Property::IsEnabled: break;
        case Property::Content: break;
        case Property::IsChecked: break;
        case Property::Accent: break;
        }
    });
    return widget;
}

QWidget* WidgetTree::BuildTextBlock(const std::shared_ptr<TextBlock>& block) {
    auto* label = new TextBlockLabel(block);
    label->Presenter([this, weak = std::weak_ptr<TextBlock>(block)](std::u16string_view text) {
        const auto shown = weak.lock();
        return shown ? Shown(*shown, text) : String(text);
    });
    reshow_.push_back([label = QPointer<TextBlockLabel>(label)] {
        if (label) label->Refresh();
    });
    label->setAlignment(TextFlags(*block));
    label->setContentsMargins(ToMargins(block->Margin()));
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    block->PropertyChanged([label = QPointer<TextBlockLabel>(label)](FrameworkElement&, Property property) {
        if (!label) return;
        switch (property) {
        case Property::Text: label->Refresh(); break;
        case Property::IsEnabled: break;
        case Property::Content: break;
        case Property::IsChecked: break;
        case Property::Items: break;
        case Property::Accent: break;
        case Property::Error:
        case Property::Value: break;
        }
    });
    return label;
}

QWidget* WidgetTree::BuildWrappingTextBlock(const std::shared_ptr<TextBlock>& block) {
    // A text of hundreds of digits wraps onto this many lines at most; past
    // them the pane scrolls, so that the rest of the page keeps its place.
    constexpr int mostLines = 4;
    QWidget* label = BuildTextBlock(block);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    label->setSizePolicy(policy);
    ApplyCommon(*block, *label);
    widgets_[block.get()] = label;
    return new WrappingPane(label, mostLines);
}

void WidgetTree::AddField(const std::shared_ptr<FrameworkElement>& element, QWidget* widget, QString opening) {
    Field field{element, widget, {}, std::move(opening)};
    const QStringList names = ToQString(element->AcceleratorKey()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& name : names) field.accelerators.push_back(FromQString(name));
    fields_.push_back(std::move(field));
}

QWidget* WidgetTree::BuildTextBox(const std::shared_ptr<TextBox>& box) {
    auto* widget = new QWidget;
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(ToMargins(box->Margin()));
    layout->setSpacing(0);
    auto* field = new EntryField(box, submit_);
    auto* note = new NoteLabel;
    layout->addWidget(field);
    layout->addWidget(note);
    ApplyCommon(*box, *field);
    note->setAccessibleName(field->accessibleName());
    widgets_[box.get()] = field;
    AddField(box, field, ToQString(box->OpeningCharacters()));
    box->PropertyChanged([field = QPointer<EntryField>(field), note = QPointer<NoteLabel>(note)](
                             FrameworkElement& sender, Property property) {
        const auto* changed = dynamic_cast<const TextBox*>(&sender);
        if (!field || !note || !changed) return;
        switch (property) {
        case Property::Text: field->ShowText(); break;
        case Property::Error:
            note->Say(changed->ErrorText().empty() ? QString()
                                                   : ToQString(RefusalNote(InputKind::Text, changed->ErrorWords())));
            field->ShowError();
            break;
        case Property::IsEnabled: break;
        case Property::Content: break;
        case Property::IsChecked: break;
        case Property::Items: break;
        case Property::Value: break;
        case Property::Accent: break;
        }
    });
    return widget;
}

QWidget* WidgetTree::BuildNumberBox(const std::shared_ptr<NumberBox>& box) {
    auto* field = new NumberField(box, setValue_);
    AddField(box, field, {});
    box->PropertyChanged([field = QPointer<NumberField>(field)](FrameworkElement&, Property property) {
        if (!field) return;
        switch (property) {
        case Property::Value: field->ShowValue(); break;
        case Property::Text: break;
        case Property::Error: break;
        case Property::IsEnabled: break;
        case Property::Content: break;
        case Property::IsChecked: break;
        case Property::Items: break;
        case Property::Accent: break;
        }
    });
    return field;
}

}  // namespace bexaro::hosts::window
