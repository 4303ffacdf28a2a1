#include "hosts/terminal/GridLayout.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace bexaro::hosts::terminal {

using namespace platform;
namespace {

enum class Axis { Columns, Rows };

// Rounds to the nearest cell, halves up, and turns negative lengths into 0. For example, 12 pixels
// are 1.5 columns and become 2, but 0.75 of a row and become 1; 7 pixels down become 0.
int Cells(double pixels, Axis axis) {
    const double perCell = axis == Axis::Columns ? pixelsPerColumn : pixelsPerRow;
    return std::max(0, static_cast<int>(std::lround(pixels / perCell)));
}

struct MarginCells {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// Each side is rounded on its own, so 4 pixels left and 4 right make one cell each, two in all,
// although 8 pixels together are a single column.
MarginCells MarginOf(const FrameworkElement& element) {
    const Thickness margin = element.Margin();
    return {Cells(margin.left, Axis::Columns), Cells(margin.top, Axis::Rows), Cells(margin.right, Axis::Columns),
            Cells(margin.bottom, Axis::Rows)};
}

// A child's first track and span along one axis, clamped to the grid's tracks.
struct Span {
    std::size_t first = 0, count = 1;
};

// Needs at least one track, since tracks - 1 is unsigned and would wrap at 0. A child at column 5
// with span 3 in a grid of 4 gets first 3 and count 1, so first + count stays within the tracks
// and callers can index with it.
Span SpanOf(const FrameworkElement& child, Axis axis, std::size_t tracks) {
    const GridPlacement placement = child.Placement();
    const int start = axis == Axis::Columns ? placement.column : placement.row;
    const int span = axis == Axis::Columns ? placement.columnSpan : placement.rowSpan;
    const std::size_t first = std::min(static_cast<std::size_t>(std::max(start, 0)), tracks - 1);
    const std::size_t count = std::clamp<std::size_t>(static_cast<std::size_t>(std::max(span, 1)), 1, tracks - first);
    return {first, count};
}

// A track past the end of the definitions, as in a grid that declares none, counts as not Pixel
// and may therefore grow.
bool IsPixel(const std::vector<GridLength>& definitions, std::size_t track) {
    return track < definitions.size() && definitions[track].unit == GridLength::Unit::Pixel;
}

// The least size of each track along one axis: a Pixel track is fixed, the others
// hold their single-track children; a spanning child's shortfall goes to the last
// track it spans that can grow.
std::vector<int> TrackMinimums(const Grid& grid, Axis axis, const MeasureLeaf& measure) {
    const auto& definitions = axis == Axis::Columns ? grid.ColumnDefinitions() : grid.RowDefinitions();
    const std::size_t tracks = axis == Axis::Columns ? grid.ColumnCount() : grid.RowCount();
    std::vector<int> minimums(tracks, 0);
    for (std::size_t i = 0; i < definitions.size(); ++i) {
        if (IsPixel(definitions, i)) minimums[i] = Cells(definitions[i].value, axis);
    }
    // Spanning children wait until the single-track ones have set their sizes; otherwise the
    // shortfall would depend on which child came first.
    std::vector<std::pair<Span, int>> spanning;
    for (const auto& child : grid.Children()) {
        const CellSize size = MinimumSize(*child, measure);
        const int need = axis == Axis::Columns ? size.width : size.height;
        const Span span = SpanOf(*child, axis, tracks);
        if (span.count > 1) {
            spanning.push_back({span, need});
        } else if (!IsPixel(definitions, span.first)) {
            // A child wider than its Pixel track does not widen it; the need is simply dropped
            // here.
            minimums[span.first] = std::max(minimums[span.first], need);
        }
    }
    // Taken in document order, each span seeing what earlier ones added. With Auto tracks of 3 and
    // 4 and a need of 10, have is 7 and the last track grows to 7. If the span covers Pixel tracks
    // alone, nothing grows.
    for (const auto& [span, need] : spanning) {
        const auto first = minimums.begin() + static_cast<std::ptrdiff_t>(span.first);
        const int have = std::accumulate(first, first + static_cast<std::ptrdiff_t>(span.count), 0);
        // The test comes before the decrement, so the unsigned index runs from the span's last
        // track down to its first without wrapping below 0.
        for (std::size_t track = span.first + span.count; track-- > span.first;) {
            if (IsPixel(definitions, track)) continue;
            if (need > have) minimums[track] += need - have;
            break;
        }
    }
    return minimums;
}

// The least length along one axis at which every Star track's proportional
// share still holds its minimum, so that equal stars stay equal at the minimum.
int GridMinimum(const Grid& grid, Axis axis, const MeasureLeaf& measure) {
    const auto& definitions = axis == Axis::Columns ? grid.ColumnDefinitions() : grid.RowDefinitions();
    const auto minimums = TrackMinimums(grid, axis, measure);
    int fixed = 0;
    double weights = 0, perWeight = 0;
    for (std::size_t i = 0; i < minimums.size(); ++i) {
        const bool star = definitions.empty() || definitions[i].unit == GridLength::Unit::Star;
        const double weight = definitions.empty() ? 1.0 : definitions[i].value;
        // A Star track of weight 0 takes no share, so its minimum is counted as fixed, just as
        // SizeTracks treats it.
        if (star && weight > 0) {
            weights += weight;
            perWeight = std::max(perWeight, minimums[i] / weight);
        } else {
            fixed += minimums[i];
        }
    }
    // The neediest track sets the cells per unit of weight. Stars of 1 and 2 with minimums 3 and 4
    // need 3 and 2 per unit; 3 times the total weight of 3 gives 9, shared as 3 and 6. The small
    // subtraction keeps a floating-point error just above a whole number from costing an extra
    // cell.
    return fixed + static_cast<int>(std::ceil(perWeight * weights - 1e-9));
}

// Excludes the element's own margin but includes its children's, through MinimumSize. Grids are
// tested before the check for children, so an empty grid still takes the size of its Pixel tracks,
// while another element without children is measured as a leaf.
CellSize ContentMinimum(const FrameworkElement& element, const MeasureLeaf& measure) {
    if (const auto* grid = dynamic_cast<const Grid*>(&element)) {
        return {GridMinimum(*grid, Axis::Columns, measure), GridMinimum(*grid, Axis::Rows, measure)};
    }
    if (element.Children().empty()) return measure(element);
    const auto* stack = dynamic_cast<const StackPanel*>(&element);
    const bool horizontal = stack && stack->Orientation() == Orientation::Horizontal;
    CellSize size;
    for (const auto& child : element.Children()) {
        const CellSize childSize = MinimumSize(*child, measure);
        if (stack && horizontal) {
            size.width += childSize.width;
            size.height = std::max(size.height, childSize.height);
        } else if (stack) {
            size.width = std::max(size.width, childSize.width);
            size.height += childSize.height;
        } else {
            // Children of other containers share the same space, so the largest in each direction
            // decides.
            size.width = std::max(size.width, childSize.width);
            size.height = std::max(size.height, childSize.height);
        }
    }
    return size;
}

int WishedHeight(const FrameworkElement& element, int width, const MeasureLeaf& measure, const WishLeaf& wish);
std::vector<int> TrackOffsets(const Grid& grid, Axis axis, int start, int available, const MeasureLeaf& measure);

// The rows each track of a grid would take with its children at the widths of
// their columns (offsets from TrackOffsets): its minimum, or more where a child
// wishes more. A Pixel track stays as it is; a child spanning rows wishes nothing.
std::vector<int> RowWishes(const Grid& grid, const std::vector<int>& columns, const MeasureLeaf& measure,
                           const WishLeaf& wish) {
    std::vector<int> wishes = TrackMinimums(grid, Axis::Rows, measure);
    if (!wish) return wishes;
    for (const auto& child : grid.Children()) {
        const Span row = SpanOf(*child, Axis::Rows, grid.RowCount());
        if (row.count != 1 || IsPixel(grid.RowDefinitions(), row.first)) continue;
        const Span column = SpanOf(*child, Axis::Columns, grid.ColumnCount());
        const int width = columns[column.first + column.count] - columns[column.first];
        wishes[row.first] = std::max(wishes[row.first], WishedHeight(*child, width, measure, wish));
    }
    return wishes;
}

// The rows an element's content would take at `width` cells.
int WishedContentHeight(const FrameworkElement& element, int width, const MeasureLeaf& measure, const WishLeaf& wish) {
    if (const auto* grid = dynamic_cast<const Grid*>(&element)) {
        const auto wishes = RowWishes(*grid, TrackOffsets(*grid, Axis::Columns, 0, width, measure), measure, wish);
        return std::accumulate(wishes.begin(), wishes.end(), 0);
    }
    if (element.Children().empty()) return wish(element, width);
    const auto* stack = dynamic_cast<const StackPanel*>(&element);
    const bool horizontal = stack && stack->Orientation() == Orientation::Horizontal;
    int height = 0;
    for (const auto& child : element.Children()) {
        if (horizontal) {
            height = std::max(height, WishedHeight(*child, MinimumSize(*child, measure).width, measure, wish));
        } else if (stack) {
            height += WishedHeight(*child, width, measure, wish);
        } else {
            height = std::max(height, WishedHeight(*child, width, measure, wish));
        }
    }
    return height;
}

// The rows an element would take at `width` cells, margin included: its
// minimum, or more where a leaf in it wishes more.
int WishedHeight(const FrameworkElement& element, int width, const MeasureLeaf& measure, const WishLeaf& wish) {
    const int minimum = MinimumSize(element, measure).height;
    if (!wish) return minimum;
    const MarginCells margin = MarginOf(element);
    int inner = std::max(0, width - margin.left - margin.right);
    if (element.HorizontalAlignment() != HorizontalAlignment::Stretch) {
        inner = std::min(inner, ContentMinimum(element, measure).width);
    }
    return std::max(minimum, WishedContentHeight(element, inner, measure, wish) + margin.top + margin.bottom);
}

// Where an element goes within the space its parent gives it.
CellRect Arrange(const FrameworkElement& element, CellRect slot, const MeasureLeaf& measure, const WishLeaf& wish) {
    const MarginCells margin = MarginOf(element);
    CellRect rect{slot.x + margin.left, slot.y + margin.top, std::max(0, slot.width - margin.left - margin.right),
                  std::max(0, slot.height - margin.top - margin.bottom)};
    CellSize natural = ContentMinimum(element, measure);
    switch (element.HorizontalAlignment()) {
    case HorizontalAlignment::Stretch: break;
    case HorizontalAlignment::Left: rect.width = std::min(rect.width, natural.width); break;
    case HorizontalAlignment::Center: {
        const int width = std::min(rect.width, natural.width);
        rect.x += (rect.width - width) / 2;
        rect.width = width;
        break;
    }
    case HorizontalAlignment::Right: {
        const int width = std::min(rect.width, natural.width);
        rect.x += rect.width - width;
        rect.width = width;
        break;
    }
    }
    // Aligned, an element is as tall as it would be at its width.
    if (element.VerticalAlignment() != VerticalAlignment::Stretch && wish) {
        natural.height = std::max(natural.height, WishedContentHeight(element, rect.width, measure, wish));
    }
    switch (element.VerticalAlignment()) {
    case VerticalAlignment::Stretch: break;
    case VerticalAlignment::Top: rect.height = std::min(rect.height, natural.height); break;
    case VerticalAlignment::Center: {
        const int height = std::min(rect.height, natural.height);
        rect.y += (rect.height - height) / 2;
        rect.height = height;
        break;
    }
    case VerticalAlignment::Bottom: {
        const int height = std::min(rect.height, natural.height);
        rect.y += rect.height - height;
        rect.height = height;
        break;
    }
    }
    return rect;
}

bool IsStar(const GridLength& track) { return track.unit == GridLength::Unit::Star; }

// Whether Star tracks stand between two tracks of their own size, which can take
// up what the stars leave over.
bool FramedStars(const std::vector<GridLength>& definitions) {
    // The size test comes first, so front and back are not called on an empty list. With both ends
    // known not to be stars, a star that is found must lie between them.
    return definitions.size() > 2 && !IsStar(definitions.front()) && !IsStar(definitions.back()) &&
           std::any_of(definitions.begin(), definitions.end(), IsStar);
}

// How a grid's Star tracks share its cells along one axis.
StarRounding RoundingOf(const std::vector<GridLength>& definitions, Axis axis) {
    if (axis == Axis::Rows) return StarRounding::Even;
    return FramedStars(definitions) ? StarRounding::Framed : StarRounding::Fill;
}

std::vector<int> Offsets(int start, const std::vector<int>& sizes) {
    std::vector<int> offsets(sizes.size() + 1, start);
    for (std::size_t i = 0; i < sizes.size(); ++i) offsets[i + 1] = offsets[i] + sizes[i];
    return offsets;
}

// Where each track of a grid starts along one axis, and where the last ends:
// rows evenly, columns filling the width.
std::vector<int> TrackOffsets(const Grid& grid, Axis axis, int start, int available, const MeasureLeaf& measure) {
    const auto& definitions = axis == Axis::Columns ? grid.ColumnDefinitions() : grid.RowDefinitions();
    return Offsets(
        start, SizeTracks(definitions, TrackMinimums(grid, axis, measure), available, RoundingOf(definitions, axis)));
}

// Auto tracks take what their children wish, first come first served, out of
// the `spare` cells; Star tracks share the rest.
void GrowAutoTracks(const std::vector<GridLength>& definitions, std::vector<int>& minimums,
                    const std::vector<int>& wishes, int spare) {
    for (std::size_t i = 0; i < minimums.size() && i < definitions.size() && spare > 0; ++i) {
        if (definitions[i].unit != GridLength::Unit::Auto || wishes[i] <= minimums[i]) continue;
        const int grow = std::min(wishes[i] - minimums[i], spare);
        minimums[i] += grow;
        spare -= grow;
    }
}

// The rows of a grid placed in `rect`, its columns already placed.
std::vector<int> RowOffsets(const Grid& grid, const CellRect& rect, const std::vector<int>& columns,
                            const MeasureLeaf& measure, const WishLeaf& wish) {
    const auto& definitions = grid.RowDefinitions();
    std::vector<int> minimums = TrackMinimums(grid, Axis::Rows, measure);
    // What is spare is counted from the grid's least height, at which equal
    // stars are still equal: a wish never makes a row of keys taller than the next.
    if (wish) {
        GrowAutoTracks(definitions, minimums, RowWishes(grid, columns, measure, wish),
                       rect.height - GridMinimum(grid, Axis::Rows, measure));
    }
    return Offsets(rect.y, SizeTracks(definitions, minimums, rect.height, RoundingOf(definitions, Axis::Rows)));
}

void Place(const std::shared_ptr<FrameworkElement>& element, CellRect slot, const MeasureLeaf& measure,
           const WishLeaf& wish, std::vector<PlacedElement>& placed) {
    const CellRect rect = Arrange(*element, slot, measure, wish);
    placed.push_back({element, rect});
    if (const auto grid = std::dynamic_pointer_cast<Grid>(element)) {
        const auto columns = TrackOffsets(*grid, Axis::Columns, rect.x, rect.width, measure);
        const auto rows = RowOffsets(*grid, rect, columns, measure, wish);
        for (const auto& child : grid->Children()) {
            const Span column = SpanOf(*child, Axis::Columns, grid->ColumnCount());
            const Span row = SpanOf(*child, Axis::Rows, grid->RowCount());
            const CellRect childSlot{columns[column.first], rows[row.first],
                                     columns[column.first + column.count] - columns[column.first],
                                     rows[row.first + row.count] - rows[row.first]};
            Place(child, childSlot, measure, wish, placed);
        }
        return;
    }
    const auto stack = std::dynamic_pointer_cast<StackPanel>(element);
    int offset = 0;
    for (const auto& child : element->Children()) {
        if (!stack) {
            Place(child, rect, measure, wish, placed);
            continue;
        }
        const CellSize size = MinimumSize(*child, measure);
        if (stack->Orientation() == Orientation::Horizontal) {
            Place(child, {rect.x + offset, rect.y, size.width, rect.height}, measure, wish, placed);
            offset += size.width;
        } else {
            Place(child, {rect.x, rect.y + offset, rect.width, size.height}, measure, wish, placed);
            offset += size.height;
        }
    }
}

}  // namespace

// Adds back the margin that Arrange takes off, so a slot of this size leaves the content its full
// minimum.
CellSize MinimumSize(const FrameworkElement& element, const MeasureLeaf& measure) {
    const MarginCells margin = MarginOf(element);
    const CellSize content = ContentMinimum(element, measure);
    return {content.width + margin.left + margin.right, content.height + margin.top + margin.bottom};
}

std::vector<int> SizeTracks(const std::vector<GridLength>& definitions, const std::vector<int>& minimums, int available,
                            StarRounding rounding) {
    // Tracks that take no share keep these values to the end, so minimums must hold one entry per
    // track, and definitions must be empty or do likewise.
    std::vector<int> sizes = minimums;
    // Weight of each Star track still to share; a grid without definitions is one Star track.
    std::vector<double> weights(sizes.size(), 0);
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const bool star = definitions.empty() || definitions[i].unit == GridLength::Unit::Star;
        weights[i] = star ? std::max(definitions.empty() ? 1.0 : definitions[i].value, 0.0) : 0;
    }
    // May fall below 0 when the fixed tracks alone exceed the space; the Star tracks then fall
    // back to their minimums in the loop below.
    int remaining = available;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        if (weights[i] == 0) remaining -= sizes[i];
    }
    // A Star track whose share falls short of its minimum keeps its minimum, and
    // the others share what is left; repeat until every share holds.
    for (bool fixedOne = true; fixedOne;) {
        fixedOne = false;
        const double total = std::accumulate(weights.begin(), weights.end(), 0.0);
        for (std::size_t i = 0; i < sizes.size() && total > 0; ++i) {
            if (weights[i] > 0 && remaining * weights[i] / total < sizes[i]) {
                remaining -= sizes[i];
                weights[i] = 0;
                fixedOne = true;
                // Both the total and the remaining cells have changed, so the shares must be
                // worked out afresh before another track is judged.
                break;
            }
        }
    }
    // This is 0 when no track is left to share, and the steps below then leave the minimums as
    // they are.
    const double total = std::accumulate(weights.begin(), weights.end(), 0.0);
    double sum = 0;
    int end = 0;
    for (std::size_t i = 0; i < sizes.size() && total > 0; ++i) {
        if (weights[i] == 0) continue;
        switch (rounding) {
        case StarRounding::Fill: {
            // Rounding the running total, not each share, makes the shares add up exactly.
            sum += weights[i];
            // Three equal stars sharing 10 end at 3, 7 and 10, giving sizes 3, 4 and 3. Here end
            // counts the cells handed to stars so far, not a position in the grid.
            const int next = static_cast<int>(std::lround(remaining * sum / total));
            sizes[i] = next - end;
            end = next;
            break;
        }
        case StarRounding::Even:
        case StarRounding::Framed:
            // Three equal stars sharing 10 get 3 each and leave 1 over. The small addition keeps a
            // share that comes out just under a whole number from losing a cell.
            sizes[i] = static_cast<int>(std::floor(remaining * weights[i] / total + 1e-9));
            break;
        }
    }
    if (rounding == StarRounding::Framed && total > 0) {
        // Widens the last track even if it is Pixel. The limit at 0 keeps it from shrinking when
        // the minimums exceed the available space.
        sizes.back() += std::max(0, available - std::accumulate(sizes.begin(), sizes.end(), 0));
    }
    return sizes;
}

std::vector<PlacedElement> LayOut(const std::shared_ptr<FrameworkElement>& root, CellRect area,
                                  const MeasureLeaf& measure, const WishLeaf& wish) {
    std::vector<PlacedElement> placed;
    if (root) Place(root, area, measure, wish, placed);
    return placed;
}

std::vector<CellRect> Gutters(const std::vector<PlacedElement>& placed, const MeasureLeaf& measure) {
    std::vector<CellRect> gutters;
    for (const auto& [element, rect] : placed) {
        const auto* grid = dynamic_cast<const Grid*>(element.get());
        if (!grid) continue;
        const std::size_t tracks = grid->ColumnCount();
        std::vector<bool> occupied(tracks, false);
        for (const auto& child : grid->Children()) {
            const Span span = SpanOf(*child, Axis::Columns, tracks);
            // Columns a child merely spans count as occupied too, so no gutter runs through it.
            for (std::size_t i = span.first; i < span.first + span.count; ++i) occupied[i] = true;
        }
        // Worked out again from the placed rect with the same inputs Place used, so gutters line
        // up with the children's slots.
        const auto columns = TrackOffsets(*grid, Axis::Columns, rect.x, rect.width, measure);
        for (std::size_t i = 0; i < tracks; ++i) {
            const int width = columns[i + 1] - columns[i];
            // A Pixel column may round to no cells at all, as 3 pixels do, and then leaves no
            // gutter.
            if (!occupied[i] && IsPixel(grid->ColumnDefinitions(), i) && width > 0) {
                gutters.push_back({columns[i], rect.y, width, rect.height});
            }
        }
    }
    return gutters;
}

}  // namespace bexaro::hosts::terminal
