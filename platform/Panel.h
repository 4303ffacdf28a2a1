#pragma once
// Layout containers: a Grid of rows and columns whose children say where they
// sit, and a StackPanel that lines its children up.

#include "platform/FrameworkElement.h"

namespace bexaro::platform {

class Panel : public FrameworkElement {
public:
    const ElementList& Children() const override { return children_; }
    void Append(std::shared_ptr<FrameworkElement> child) { children_.push_back(std::move(child)); }

private:
    ElementList children_;
};

// A row height or column width: Auto sizes to content, Pixel is fixed, Star
// shares what is left in proportion to its value.
struct GridLength {
    enum class Unit { Auto, Pixel, Star };
    double value = 1;
    Unit unit = Unit::Star;
    bool operator==(const GridLength&) const = default;
};

class Grid : public Panel {
public:
    static std::u16string_view StaticTypeName() { return u"Grid"; }
    std::u16string_view TypeName() const override { return StaticTypeName(); }

    const std::vector<GridLength>& RowDefinitions() const { return rows_; }
    void RowDefinitions(std::vector<GridLength> rows) { rows_ = std::move(rows); }
    const std::vector<GridLength>& ColumnDefinitions() const { return columns_; }
    void ColumnDefinitions(std::vector<GridLength> columns) { columns_ = std::move(columns); }

    // A grid without definitions has one row and one column.
    std::size_t RowCount() const { return rows_.empty() ? 1 : rows_.size(); }
    std::size_t ColumnCount() const { return columns_.empty() ? 1 : columns_.size(); }

private:
    std::vector<GridLength> rows_;
    std::vector<GridLength> columns_;
};

enum class Orientation { Vertical, Horizontal };

class StackPanel : public Panel {
public:
    static std::u16string_view StaticTypeName() { return u"StackPanel"; }
    std::u16string_view TypeName() const override { return StaticTypeName(); }

    platform::Orientation Orientation() const { return orientation_; }
    void Orientation(platform::Orientation orientation) { orientation_ = orientation; }

private:
    platform::Orientation orientation_ = platform::Orientation::Vertical;
};

}  // namespace bexaro::platform
