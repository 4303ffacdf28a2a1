#include "hosts/window/EvenKeyItem.h"

#include <QWidget>

#include <algorithm>

namespace bexaro::hosts::window {

// The rows and columns that hold a key of one cell: those whose cells are
// compared. Other widgets' rows may be shorter by their own limits, and a
// key's least size is its cell's.
struct EvenKeyItem::Keys {
    std::vector<const EvenKeyItem*> items;
    std::vector<int> rows, columns;

    void Count() {
        rows.clear();
        columns.clear();
        for (const EvenKeyItem* item : items) {
            if (item->rowSpan_ == 1 && std::find(rows.begin(), rows.end(), item->row_) == rows.end())
                rows.push_back(item->row_);
            if (item->columnSpan_ == 1 && std::find(columns.begin(), columns.end(), item->column_) == columns.end())
                columns.push_back(item->column_);
        }
    }
};

std::shared_ptr<EvenKeyItem::Keys> EvenKeyItem::NewKeys() { return std::make_shared<Keys>(); }

void EvenKeyItem::Add(QGridLayout& grid, const std::shared_ptr<Keys>& keys, QWidget& key, int row, int column,
                      int rowSpan, int columnSpan, Qt::Alignment alignment) {
    // What addWidget does before it makes its own item; the grid's widget is
    // not shown yet, so the key shows with it.
    if (QWidget* parent = grid.parentWidget(); parent && key.parentWidget() != parent) key.setParent(parent);
    key.setAttribute(Qt::WA_LaidOut);
    grid.addItem(new EvenKeyItem(key, grid, keys, row, column, rowSpan, columnSpan), row, column, rowSpan, columnSpan,
                 alignment);
}

EvenKeyItem::EvenKeyItem(QWidget& key, QGridLayout& grid, std::shared_ptr<Keys> keys, int row, int column, int rowSpan,
                         int columnSpan)
    : QWidgetItem(&key), grid_(grid), keys_(std::move(keys)), row_(row), column_(column), rowSpan_(rowSpan),
      columnSpan_(columnSpan) {
    keys_->items.push_back(this);
    keys_->Count();
}

EvenKeyItem::~EvenKeyItem() {
    std::erase(keys_->items, this);
    keys_->Count();
}

namespace {

// How much wider (or taller) the cell at index is than the least cell of the
// same stretch among the indices given; 0 for a row or column that does not stretch.
template <typename Size, typename Stretch>
int Slack(int index, const std::vector<int>& indices, Size size, Stretch stretch) {
    const int own = stretch(index);
    if (own <= 0) return 0;
    const int ownSize = size(index);
    int least = ownSize;
    for (const int other : indices) {
        if (stretch(other) == own) least = std::min(least, size(other));
    }
    return std::max(0, ownSize - least);
}

}  // namespace

void EvenKeyItem::setGeometry(const QRect& rect) {
    // The cells' sizes are those the grid has just shared out, before it places its items.
    const bool mirrored = grid_.parentWidget() && grid_.parentWidget()->isRightToLeft();
    // The column whose right edge the key's is: its last, or in a mirrored grid its first.
    const int rightColumn = mirrored ? column_ : column_ + columnSpan_ - 1;
    const int bottomRow = row_ + rowSpan_ - 1;
    const int width = Slack(
        rightColumn, keys_->columns, [this](int column) { return grid_.cellRect(row_, column).width(); },
        [this](int column) { return grid_.columnStretch(column); });
    const int height = Slack(
        bottomRow, keys_->rows, [this](int row) { return grid_.cellRect(row, column_).height(); },
        [this](int row) { return grid_.rowStretch(row); });
    QWidgetItem::setGeometry(rect.adjusted(0, 0, -width, -height));
}

}  // namespace bexaro::hosts::window
