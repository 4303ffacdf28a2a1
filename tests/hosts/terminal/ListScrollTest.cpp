#include "hosts/terminal/ListScroll.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <vector>

namespace bexaro::hosts::terminal {
namespace {

// A list of `count` items shown in `rows` rows, scrolled down by `lines`.
ListScroll Scrolled(std::size_t count, int rows, long lines) {
    ListScroll scroll;
    scroll.Count(count);
    scroll.Visible(rows);
    scroll.ScrollBy(lines);
    return scroll;
}

TEST(ListScrollTest, ScrollingStaysWithinTheItems) {
    struct Case {
        std::size_t count;
        int rows;
        long lines;
        std::size_t offset, above, below;
    };
    const Case cases[] = {
        {12, 5, 0, 0, 0, 7},    // at the top: all the rest below
        {12, 5, 3, 3, 3, 4},    // in the middle
        {12, 5, 7, 7, 7, 0},    // the oldest item on the bottom row
        {12, 5, 100, 7, 7, 0},  // no further than the last item
        {12, 5, -4, 0, 0, 7},   // no higher than the first
        {3, 5, 2, 0, 0, 0},     // all fit: nothing to scroll
        {0, 5, 1, 0, 0, 0},     // empty
        {12, 0, 3, 3, 3, 9},    // not yet drawn: any item may come first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.count << " items, " << c.rows << " rows, by " << c.lines);
        const ListScroll scroll = Scrolled(c.count, c.rows, c.lines);
        EXPECT_EQ(scroll.Offset(), c.offset);
        EXPECT_EQ(scroll.Above(), c.above);
        EXPECT_EQ(scroll.Below(), c.below);
    }
}

TEST(ListScrollTest, PagesByTheVisibleHeight) {
    ListScroll scroll = Scrolled(12, 5, 0);
    scroll.PageDown();
    EXPECT_EQ(scroll.Offset(), 5U);
    scroll.PageDown();
    EXPECT_EQ(scroll.Offset(), 7U);
    scroll.PageUp();
    EXPECT_EQ(scroll.Offset(), 2U);
    scroll.PageUp();
    EXPECT_EQ(scroll.Offset(), 0U);
}

TEST(ListScrollTest, NewItemsOnTopKeepAScrolledViewOnItsItems) {
    ListScroll scroll = Scrolled(12, 5, 4);
    scroll.Count(13);
    scroll.Count(14);
    EXPECT_EQ(scroll.Offset(), 6U);
    EXPECT_EQ(scroll.Below(), 3U);
}

TEST(ListScrollTest, NewItemsOnTopShowAtTheTop) {
    ListScroll scroll = Scrolled(12, 5, 0);
    scroll.Count(13);
    EXPECT_EQ(scroll.Offset(), 0U);
    EXPECT_EQ(scroll.Below(), 8U);
}

// A list that keeps a fixed number of items takes one in on top and lets the
// oldest go: a view on the bottom stays on the bottom.
TEST(ListScrollTest, AFullListDroppingItsOldestStaysInRange) {
    ListScroll scroll = Scrolled(12, 5, 7);
    scroll.Count(13);
    scroll.Count(12);
    EXPECT_EQ(scroll.Offset(), 7U);
    EXPECT_EQ(scroll.Below(), 0U);
}

TEST(ListScrollTest, ClearingOrGrowingTheRowsClamps) {
    ListScroll cleared = Scrolled(12, 5, 7);
    cleared.Count(0);
    EXPECT_EQ(cleared.Offset(), 0U);

    ListScroll taller = Scrolled(12, 5, 7);
    taller.Visible(10);
    EXPECT_EQ(taller.Offset(), 2U);
    EXPECT_EQ(taller.Below(), 0U);
}

TEST(ListScrollTest, ARowMapsToTheItemItShows) {
    struct Case {
        long lines;
        int row;
        std::optional<std::size_t> item;
    };
    const Case cases[] = {
        {0, 0, 0},
        {0, 4, 4},
        {3, 0, 3},
        {3, 4, 7},
        {7, 4, 11},
        {3, 5, std::nullopt},   // below the list's rows
        {3, -1, std::nullopt},  // above them
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "by " << c.lines << ", row " << c.row);
        EXPECT_EQ(Scrolled(12, 5, c.lines).ItemAtRow(c.row), c.item);
    }
    // Rows past the last item show none.
    EXPECT_EQ(Scrolled(3, 5, 0).ItemAtRow(3), std::nullopt);
    EXPECT_EQ(Scrolled(3, 5, 0).ItemAtRow(2), 2U);
}

// Moves of the keyboard's choice, from none: each row starts a fresh list of
// 12 items in 5 rows, scrolled down by `lines`, and makes the moves in turn.
TEST(ListScrollTest, TheChoiceMovesWithinTheItemsAndStaysInSight) {
    constexpr long top = std::numeric_limits<long>::min(), bottom = std::numeric_limits<long>::max();
    struct Case {
        const char* what;
        long lines;
        std::vector<long> moves;
        std::optional<std::size_t> chosen;
        std::size_t offset;
    };
    const Case cases[] = {
        {"nothing until a move", 0, {}, std::nullopt, 0},
        {"the first move chooses the top row's item", 3, {1}, 3, 3},
        {"down a step", 0, {0, 1}, 1, 0},
        {"down past the bottom row scrolls one", 0, {0, 1, 1, 1, 1, 1}, 5, 1},
        {"up past the top row scrolls one", 4, {0, -1}, 3, 3},
        {"no higher than the first", 0, {0, -1, -1}, 0, 0},
        {"no lower than the last", 7, {0, 100}, 11, 7},
        {"to the very ends", 3, {0, bottom, top}, 0, 0},
        {"to the very end", 0, {0, bottom}, 11, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ListScroll scroll = Scrolled(12, 5, c.lines);
        for (const long move : c.moves) scroll.MoveChoice(move);
        EXPECT_EQ(scroll.Chosen(), c.chosen);
        EXPECT_EQ(scroll.Offset(), c.offset);
    }
    ListScroll empty = Scrolled(0, 5, 0);
    empty.MoveChoice(0);
    EXPECT_EQ(empty.Chosen(), std::nullopt);
}

TEST(ListScrollTest, TheChoicePagesByTheVisibleHeight) {
    ListScroll scroll = Scrolled(12, 5, 0);
    scroll.MoveChoice(0);
    struct Step {
        int pages;
        std::size_t chosen, offset;
    };
    for (const Step step : {Step{1, 5, 1}, Step{2, 11, 7}, Step{-1, 6, 6}}) {
        SCOPED_TRACE(::testing::Message() << "by " << step.pages << " pages");
        scroll.MoveChoiceByPage(step.pages);
        EXPECT_EQ(scroll.Chosen(), step.chosen);
        EXPECT_EQ(scroll.Offset(), step.offset);
    }
}

// A new item in on top must not move the keyboard onto another entry: Enter
// then takes the one the user chose. The choice goes with its item.
TEST(ListScrollTest, TheChoiceStaysOnItsItem) {
    ListScroll scroll = Scrolled(12, 5, 0);
    scroll.MoveChoice(0);
    scroll.MoveChoice(2);
    scroll.Count(13);
    scroll.Count(14);
    EXPECT_EQ(scroll.Chosen(), 4U);

    // The oldest item leaves a full list while the choice is on it.
    ListScroll last = Scrolled(12, 5, 0);
    last.MoveChoice(0);
    last.MoveChoice(std::numeric_limits<long>::max());
    last.Count(11);
    EXPECT_EQ(last.Chosen(), std::nullopt);

    ListScroll cleared = Scrolled(12, 5, 0);
    cleared.MoveChoice(0);
    cleared.Count(0);
    EXPECT_EQ(cleared.Chosen(), std::nullopt);

    // Fewer rows bring the choice back into sight.
    ListScroll shorter = Scrolled(12, 5, 0);
    shorter.MoveChoice(0);
    shorter.MoveChoice(4);
    shorter.Visible(3);
    EXPECT_EQ(shorter.Offset(), 2U);
}

}  // namespace
}  // namespace bexaro::hosts::terminal
