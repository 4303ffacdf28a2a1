#pragma once
// Lays the element tree out in terminal cells: grids by their row and column
// definitions (Auto, Pixel, Star), spans and nesting, stack panels, margins and
// alignment. Pure: what a leaf needs is asked of the caller, and nothing here
// draws. A cell is taken as 8 pixels wide and 16 high, the usual terminal font.

#include "platform/FrameworkElement.h"
#include "platform/Panel.h"

#include <functional>
#include <memory>
#include <vector>

namespace bexaro::hosts::terminal {

struct CellSize {
    int width = 0, height = 0;
    bool operator==(const CellSize&) const = default;
};

struct CellRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool Contains(int column, int row) const {
        return column >= x && column < x + width && row >= y && row < y + height;
    }
    bool operator==(const CellRect&) const = default;
};

struct PlacedElement {
    std::shared_ptr<platform::FrameworkElement> element;
    CellRect rect;
};

// The cells a leaf element (a button, a text) needs, without its margin.
using MeasureLeaf = std::function<CellSize(const platform::FrameworkElement&)>;
// The rows a leaf would take at a width, where that may be more than it needs
// (a text that wraps), without its margin; anything below its height counts as no wish.
using WishLeaf = std::function<int(const platform::FrameworkElement&, int width)>;

constexpr double pixelsPerColumn = 8;
constexpr double pixelsPerRow = 16;

// The least size at which the element and everything in it fit, margin included.
CellSize MinimumSize(const platform::FrameworkElement& element, const MeasureLeaf& measure);

// How Star tracks share cells that do not divide evenly among them.
enum class StarRounding {
    // The shares add up to what there is; tracks of one weight may differ by a
    // cell. Columns: a row of keys reaches the right edge, as the display does.
    Fill,
    // Tracks of one weight get the same cells, what is left over stays after the
    // last track. Rows: a row of keys a line taller than the others would read
    // as a gap that means something.
    Even,
    // As Even, and the last track takes what is left over. Columns framed by
    // tracks of their own size (numbers either side of a row of bits): the bits
    // stand at even steps, each number close to its end of the row, and the
    // grid still reaches its right edge.
    Framed,
};

// The sizes of a grid's tracks along one axis: Pixel and Auto tracks take their
// minimum, Star tracks share what is left in proportion to their values, never
// below their minimum.
std::vector<int> SizeTracks(const std::vector<platform::GridLength>& definitions, const std::vector<int>& minimums,
                            int available, StarRounding rounding);

// Every element of the tree with its rectangle, parents before children, in
// document order. The area is what the root may fill. Where leaves wish for
// more rows, a grid's Auto rows grow to hold them, first come first served,
// out of the rows it has beyond what its tracks need: Star rows share what is
// left, and nothing takes a row another element needs.
std::vector<PlacedElement> LayOut(const std::shared_ptr<platform::FrameworkElement>& root, CellRect area,
                                  const MeasureLeaf& measure, const WishLeaf& wish = {});

// The gaps the markup leaves between groups of a grid's children: each column
// of fixed width that no child occupies, as tall as its grid. From a LayOut
// made with the same measure.
std::vector<CellRect> Gutters(const std::vector<PlacedElement>& placed, const MeasureLeaf& measure);

}  // namespace bexaro::hosts::terminal
