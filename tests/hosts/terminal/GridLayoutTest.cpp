// Laying the element tree out in cells: track sizing, spans, nesting, margins,
// alignment, and the real page at the size of a common terminal.

#include "hosts/terminal/GridLayout.h"

#include "CtypeLocale.h"
#include "hosts/terminal/TerminalLook.h"
#include "hosts/terminal/TextFit.h"
#include "page/FloatPage.h"
#include "page/MainPage.h"
#include "page/ProgrammerPage.h"
#include "platform/Button.h"
#include "platform/ListView.h"
#include "platform/PageAutomation.h"
#include "platform/ShownText.h"
#include "platform/TextBlock.h"
#include "platform/Window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <ostream>
#include <utility>

namespace bexaro::hosts::terminal {

using namespace platform;

std::ostream& operator<<(std::ostream& out, const CellRect& rect) {
    return out << "{" << rect.x << "," << rect.y << " " << rect.width << "x" << rect.height << "}";
}

namespace {

using Unit = GridLength::Unit;

constexpr GridLength Star(double value = 1) { return {value, Unit::Star}; }
constexpr GridLength Auto() { return {1, Unit::Auto}; }
constexpr GridLength Pixels(double value) { return {value, Unit::Pixel}; }

TEST(SizeTracks, SharesWhatIsLeftAmongStarTracks) {
    struct Case {
        const char* what;
        std::vector<GridLength> definitions;
        std::vector<int> minimums;
        int available;
        StarRounding rounding;
        std::vector<int> want;
    };
    const StarRounding fill = StarRounding::Fill, even = StarRounding::Even, framed = StarRounding::Framed;
    const Case cases[] = {
        {"in proportion", {Star(), Star(4)}, {0, 0}, 25, fill, {5, 20}},
        {"auto first", {Auto(), Star()}, {3, 0}, 10, fill, {3, 7}},
        {"pixels stay fixed", {Pixels(16), Star()}, {2, 0}, 10, fill, {2, 8}},
        {"rounding adds up", {Star(), Star(), Star()}, {0, 0, 0}, 10, fill, {3, 4, 3}},
        {"a star keeps its minimum", {Star(), Star()}, {8, 0}, 10, fill, {8, 2}},
        {"no definitions is one star", {}, {2}, 9, fill, {9}},
        {"too little keeps minimums", {Star(), Star()}, {5, 5}, 6, fill, {5, 5}},
        {"no star leaves the rest", {Auto(), Auto()}, {2, 3}, 20, fill, {2, 3}},
        {"even stars stay equal", {Star(), Star(), Star()}, {0, 0, 0}, 10, even, {3, 3, 3}},
        {"six rows in seven lines",
         {Star(), Star(), Star(), Star(), Star(), Star()},
         {1, 1, 1, 1, 1, 1},
         7,
         even,
         {1, 1, 1, 1, 1, 1}},
        {"even shares round down", {Star(), Star(2)}, {0, 0}, 10, even, {3, 6}},
        {"even with an auto row", {Auto(), Star(), Star()}, {3, 0, 0}, 10, even, {3, 3, 3}},
        {"an even star keeps its minimum", {Star(), Star()}, {8, 0}, 10, even, {8, 2}},
        {"framed stars stay equal, the last track takes the rest",
         {Auto(), Star(), Star(), Star(), Auto()},
         {2, 0, 0, 0, 2},
         15,
         framed,
         {2, 3, 3, 3, 4}},
        {"framed with gaps of their own",
         {Auto(), Star(), Pixels(8), Star(), Auto()},
         {1, 0, 1, 0, 1},
         10,
         framed,
         {1, 3, 1, 3, 2}},
        {"framed, nothing left over", {Auto(), Star(), Star(), Auto()}, {1, 0, 0, 1}, 8, framed, {1, 3, 3, 1}},
        {"framed, too little keeps minimums", {Auto(), Star(), Star(), Auto()}, {2, 3, 3, 2}, 6, framed, {2, 3, 3, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SizeTracks(c.definitions, c.minimums, c.available, c.rounding), c.want);
    }
}

// Buttons need 3x3, text one cell per character on one row.
CellSize FakeMeasure(const FrameworkElement& element) {
    if (dynamic_cast<const Button*>(&element)) return {3, 3};
    if (const auto* text = dynamic_cast<const TextBlock*>(&element)) return {static_cast<int>(text->Text().size()), 1};
    return {};
}

template <class T>
std::shared_ptr<T> Child(Panel& parent, GridPlacement placement) {
    auto child = std::make_shared<T>();
    child->Placement(placement);
    parent.Append(child);
    return child;
}

CellRect RectOf(const std::vector<PlacedElement>& placed, const std::shared_ptr<FrameworkElement>& element) {
    const auto found = std::find_if(placed.begin(), placed.end(), [&](const auto& p) { return p.element == element; });
    EXPECT_NE(found, placed.end());
    return found == placed.end() ? CellRect{} : found->rect;
}

class NestedGrid : public testing::Test {
protected:
    // rows: Auto, *; columns: *, 2*. A title spans both columns; a key sits
    // bottom left; a nested grid bottom right holds two keys side by side.
    void SetUp() override {
        root->Margin({8, 16, 8, 16});  // one cell on each side
        root->RowDefinitions({Auto(), Star()});
        root->ColumnDefinitions({Star(), Star(2)});
        title = Child<TextBlock>(*root, {0, 0, 1, 2});
        title->Text(u"title");
        title->HorizontalAlignment(HorizontalAlignment::Right);
        left = Child<Button>(*root, {1, 0, 1, 1});
        inner = Child<Grid>(*root, {1, 1, 1, 1});
        inner->ColumnDefinitions({Star(), Star()});
        innerLeft = Child<Button>(*inner, {0, 0, 1, 1});
        innerRight = Child<Button>(*inner, {0, 1, 1, 1});
        innerRight->VerticalAlignment(VerticalAlignment::Center);
    }

    std::shared_ptr<Grid> root = std::make_shared<Grid>();
    std::shared_ptr<TextBlock> title;
    std::shared_ptr<Button> left, innerLeft, innerRight;
    std::shared_ptr<Grid> inner;
};

TEST_F(NestedGrid, PlacesEveryElementInItsCells) {
    const auto placed = LayOut(root, {0, 0, 32, 12}, FakeMeasure);
    ASSERT_EQ(placed.size(), 6u);
    EXPECT_EQ(placed.front().element, root);
    EXPECT_EQ(RectOf(placed, root), (CellRect{1, 1, 30, 10}));
    EXPECT_EQ(RectOf(placed, title), (CellRect{26, 1, 5, 1}));  // right-aligned over both columns
    EXPECT_EQ(RectOf(placed, left), (CellRect{1, 2, 10, 9}));
    EXPECT_EQ(RectOf(placed, inner), (CellRect{11, 2, 20, 9}));
    EXPECT_EQ(RectOf(placed, innerLeft), (CellRect{11, 2, 10, 9}));
    EXPECT_EQ(RectOf(placed, innerRight), (CellRect{21, 5, 10, 3}));  // centred at its natural height
}

TEST_F(NestedGrid, MinimumSizeHoldsEveryChild) {
    // Columns * and 2*: the inner keys need 6 in the 2* column, so 3 per star and
    // 9 in all, with 1 + 3 rows; margins add one cell on each side.
    EXPECT_EQ(MinimumSize(*root, FakeMeasure), (CellSize{9 + 2, 4 + 2}));
    // A 19-cell title over both columns puts its shortfall of 10 in the last:
    // 16 in the 2* column, so 8 per star.
    title->Text(u"a much longer title");
    EXPECT_EQ(MinimumSize(*root, FakeMeasure), (CellSize{24 + 2, 4 + 2}));
    // At its minimum size the tree still has room for every child.
    const auto placed = LayOut(root, {0, 0, 26, 6}, FakeMeasure);
    EXPECT_EQ(RectOf(placed, title).width, 19);
    EXPECT_EQ(RectOf(placed, innerLeft).width, 8);
}

TEST_F(NestedGrid, SpanningChildrenAndOutOfRangePlacementsStayInTheGrid) {
    left->Placement({5, 7, 3, 3});  // clamped to the last row and column
    const auto placed = LayOut(root, {0, 0, 32, 12}, FakeMeasure);
    EXPECT_EQ(RectOf(placed, left), (CellRect{11, 2, 20, 9}));
}

TEST(Gutters, AreTheEmptyFixedColumnsAsTallAsTheirGrid) {
    const auto root = std::make_shared<Grid>();
    root->RowDefinitions({Auto(), Auto()});
    // key | 16px gap | key | 8px column a spanning key covers | key | empty star column
    root->ColumnDefinitions({Star(), Pixels(16), Star(), Pixels(8), Star(), Star()});
    Child<Button>(*root, {0, 0, 1, 1});
    Child<Button>(*root, {1, 2, 1, 1});
    Child<Button>(*root, {0, 2, 1, 3});
    Child<Button>(*root, {1, 4, 1, 1});
    const auto placed = LayOut(root, {0, 0, 20, 6}, FakeMeasure);
    EXPECT_EQ(Gutters(placed, FakeMeasure), (std::vector<CellRect>{{4, 0, 2, 6}}));
}

// A text that wraps wishes for a row per ten characters, up to four.
int FakeWish(const FrameworkElement& element, int) {
    const auto* text = dynamic_cast<const TextBlock*>(&element);
    if (!text || text->TextWrapping() != TextWrapping::Wrap) return 0;
    return std::min(static_cast<int>(text->Text().size() + 9) / 10, 4);
}

// A wrapping text in an Auto row of a grid nested in an Auto row, under a
// label and above a Star row of keys: the text grows into the rows the keys
// leave over, and never into the rows they need.
class WrappingText : public testing::Test {
protected:
    void SetUp() override {
        root->RowDefinitions({Auto(), Star()});
        inner = Child<Grid>(*root, {0, 0, 1, 1});
        inner->RowDefinitions({Auto(), Auto()});
        wrapping = Child<TextBlock>(*inner, {0, 0, 1, 1});
        wrapping->TextWrapping(TextWrapping::Wrap);
        wrapping->Text(std::u16string(35, u'7'));
        below = Child<TextBlock>(*inner, {1, 0, 1, 1});
        below->Text(u"label");
        key = Child<Button>(*root, {1, 0, 1, 1});
    }

    std::shared_ptr<Grid> root = std::make_shared<Grid>();
    std::shared_ptr<Grid> inner;
    std::shared_ptr<TextBlock> wrapping, below;
    std::shared_ptr<Button> key;
};

TEST_F(WrappingText, TakesTheRowsLeftOverUpToItsWish) {
    struct Case {
        int height;
        int wantText;
        int wantKey;
    };
    // The tree needs 1 + 1 + 3 rows; the text wishes for 4.
    const Case cases[] = {{5, 1, 3}, {6, 2, 3}, {7, 3, 3}, {8, 4, 3}, {12, 4, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "height " << c.height);
        const auto placed = LayOut(root, {0, 0, 40, c.height}, FakeMeasure, FakeWish);
        EXPECT_EQ(RectOf(placed, wrapping), (CellRect{0, 0, 40, c.wantText}));
        EXPECT_EQ(RectOf(placed, below), (CellRect{0, c.wantText, 40, 1}));
        EXPECT_EQ(RectOf(placed, key).height, c.wantKey);
    }
    EXPECT_EQ(MinimumSize(*root, FakeMeasure), (CellSize{35, 5}));
}

TEST_F(WrappingText, AShortTextOrNoWishLaysOutAsWithoutOne) {
    const auto without = LayOut(root, {0, 0, 40, 12}, FakeMeasure);
    wrapping->Text(u"0.1");
    const auto shortText = LayOut(root, {0, 0, 40, 12}, FakeMeasure, FakeWish);
    ASSERT_EQ(shortText.size(), without.size());
    for (std::size_t i = 0; i < without.size(); ++i) EXPECT_EQ(shortText[i].rect, without[i].rect);
    EXPECT_EQ(RectOf(without, wrapping).height, 1);
}

TEST(WrappingTextAboveStars, TakesNothingEqualStarsNeedToStayEqual) {
    // Rows: Auto with the text, then two equal stars, one holding a key of 3
    // rows: at least 1 + 3 + 3. At 9 rows two are spare for the text; counted
    // from the rows' minimums alone (1 + 3 + 1) the text would take four and
    // leave the stars 3 and 2.
    const auto root = std::make_shared<Grid>();
    root->RowDefinitions({Auto(), Star(), Star()});
    const auto text = Child<TextBlock>(*root, {0, 0, 1, 1});
    text->TextWrapping(TextWrapping::Wrap);
    text->Text(std::u16string(60, u'7'));
    const auto key = Child<Button>(*root, {1, 0, 1, 1});
    const auto other = Child<TextBlock>(*root, {2, 0, 1, 1});
    const auto placed = LayOut(root, {0, 0, 40, 9}, FakeMeasure, FakeWish);
    EXPECT_EQ(RectOf(placed, text).height, 3);
    EXPECT_EQ(RectOf(placed, key).height, 3);
    EXPECT_EQ(RectOf(placed, other).height, 3);
}

TEST_F(WrappingText, AlignedItIsAsTallAsItsLines) {
    wrapping->VerticalAlignment(VerticalAlignment::Top);
    inner->VerticalAlignment(VerticalAlignment::Center);
    const auto placed = LayOut(root, {0, 0, 40, 8}, FakeMeasure, FakeWish);
    EXPECT_EQ(RectOf(placed, wrapping), (CellRect{0, 0, 40, 4}));
    EXPECT_EQ(RectOf(placed, inner).height, 5);
}

// A real page, from its real markup, as the terminal draws it.
template <typename PageType>
class RealPageOf : public testing::Test {
protected:
    void SetUp() override {
        Window::Current(std::make_shared<Window>());
        page = std::make_shared<PageType>();
    }

    std::shared_ptr<Page> page;
};

using RealPage = RealPageOf<bexaro::MainPage>;

TEST_F(RealPage, KeysFitWithoutOverlapFromTheMinimumSizeUp) {
    const CellSize minimum = MinimumSize(*page, MeasureLeafForTerminal);
    EXPECT_LE(minimum.width, 40);
    EXPECT_LE(minimum.height, 24);
    const PageAutomation keys(page);
    for (const CellSize area : {minimum, CellSize{80, 28}, CellSize{200, 60}}) {
        SCOPED_TRACE(testing::Message() << "area " << area.width << "x" << area.height);
        const auto placed = LayOut(page, {0, 0, area.width, area.height}, MeasureLeafForTerminal);
        std::vector<CellRect> keyRects;
        for (const auto& button : keys.Buttons()) {
            const CellRect rect = RectOf(placed, button);
            SCOPED_TRACE(testing::Message() << ToUtf8(button->Name()) << " at " << rect);
            EXPECT_GE(rect.width, 3);
            EXPECT_GE(rect.height, 3);
            EXPECT_GE(rect.x, 0);
            EXPECT_GE(rect.y, 0);
            EXPECT_LE(rect.x + rect.width, area.width);
            EXPECT_LE(rect.y + rect.height, area.height);
            for (const auto& other : keyRects) {
                const bool apart = rect.x >= other.x + other.width || other.x >= rect.x + rect.width ||
                                   rect.y >= other.y + other.height || other.y >= rect.y + rect.height;
                EXPECT_TRUE(apart) << "overlaps " << other;
            }
            keyRects.push_back(rect);
        }
        // The display is above the keys, and its label beside it.
        const CellRect display = RectOf(placed, keys.Display());
        const CellRect label = RectOf(placed, keys.BaseLabel());
        EXPECT_EQ(display.height, 3);
        EXPECT_LT(display.y + display.height, RectOf(placed, keys.Find(u"A")).y + 1);
        EXPECT_GE(label.x, display.x + display.width);
        EXPECT_LT(label.y, display.y + display.height);
    }
}

TEST_F(RealPage, ALongDisplayAsksForNoMoreWidth) {
    const CellSize before = MinimumSize(*page, MeasureLeafForTerminal);
    PageAutomation(page).Display()->Text(std::u16string(100'000, u'9'));
    EXPECT_EQ(MinimumSize(*page, MeasureLeafForTerminal), before);
}

// The programmer page, from its real markup: too rich for boxed keys at 80x24,
// it takes compact keys and must then fit with every key, all 64 bits and the
// history in place.
using RealProgrammerPage = RealPageOf<bexaro::ProgrammerPage>;

TEST_F(RealProgrammerPage, EachPageChoosesItsKeysLook) {
    EXPECT_EQ(ChooseKeyLook(*std::make_shared<bexaro::MainPage>()), KeyLook::Boxed);
    EXPECT_EQ(ChooseKeyLook(*page), KeyLook::Compact);
}

TEST_F(RealProgrammerPage, FitsACommonTerminalWithEveryKeyBitAndTheHistory) {
    const MeasureLeaf measure = MeasureFor(ChooseKeyLook(*page));
    const CellSize minimum = MinimumSize(*page, measure);
    EXPECT_LE(minimum.width, commonTerminal.width);
    EXPECT_LE(minimum.height + footerRows, commonTerminal.height);
    const PageAutomation keys(page);
    // The widest value a radix row shows: 64 binary digits.
    keys.Find(u"w64")->Invoke();
    keys.Find(u"bin")->Invoke();
    ASSERT_TRUE(keys.Page()->Paste(u"-1") == std::nullopt);
    const CellRect area{0, 0, commonTerminal.width, commonTerminal.height - footerRows};
    const auto placed = LayOut(page, area, measure);
    std::vector<CellRect> keyRects;
    int bits = 0;
    for (const auto& button : keys.Buttons()) {
        const CellRect rect = RectOf(placed, button);
        SCOPED_TRACE(testing::Message() << ToUtf8(button->Name()) << " at " << rect);
        EXPECT_GE(rect.width, TextColumns(button->Content(), 80));
        EXPECT_GE(rect.height, 1);
        EXPECT_GE(rect.x, 0);
        EXPECT_GE(rect.y, 0);
        EXPECT_LE(rect.x + rect.width, area.width);
        EXPECT_LE(rect.y + rect.height, area.height);
        for (const auto& other : keyRects) {
            const bool apart = rect.x >= other.x + other.width || other.x >= rect.x + rect.width ||
                               rect.y >= other.y + other.height || other.y >= rect.y + rect.height;
            EXPECT_TRUE(apart) << "overlaps " << other;
        }
        keyRects.push_back(rect);
        if (button->AutomationId().starts_with(u"bit")) ++bits;
    }
    EXPECT_EQ(bits, 64);
    EXPECT_EQ(ToUtf8(keys.Find(u"bin")->Content()), std::string(64, '1'));
    // Bit 63 sits above bit 0, in four rows of sixteen.
    EXPECT_EQ(RectOf(placed, keys.Find(u"bit63")).y + 3, RectOf(placed, keys.Find(u"bit0")).y);
    EXPECT_LT(RectOf(placed, keys.Find(u"bit63")).x, RectOf(placed, keys.Find(u"bit48")).x);
    // The nibbles of the bits are set apart, in all four rows.
    const auto gutters = Gutters(placed, measure);
    const CellRect bit60 = RectOf(placed, keys.Find(u"bit60")), bit59 = RectOf(placed, keys.Find(u"bit59"));
    EXPECT_EQ(std::count_if(gutters.begin(), gutters.end(),
                            [&](const CellRect& gutter) {
                                return gutter.x >= bit60.x + bit60.width && gutter.x + gutter.width <= bit59.x &&
                                       gutter.y <= bit60.y && gutter.height >= 4;
                            }),
              1);
    const CellRect history = RectOf(placed, keys.FindElement(u"history"));
    EXPECT_GE(history.width, 24);
    EXPECT_GE(history.height, 6);
    EXPECT_EQ(RectOf(placed, keys.Display()).height, 3);
}

// Every grid whose rows are Star tracks of one weight: the keys in them are all
// as tall, and their rows start at even steps, at every size from the common
// terminal up. A row one line taller than the others reads as a gap that means
// something. (Columns fill the width instead: they may differ by a cell.)
void ExpectEvenTracks(const std::vector<PlacedElement>& placed) {
    const auto evenStars = [](const std::vector<GridLength>& definitions) {
        return definitions.size() > 1 && std::all_of(definitions.begin(), definitions.end(), [&](const auto& track) {
                   return track.unit == Unit::Star && track.value == definitions.front().value;
               });
    };
    for (const auto& [element, rect] : placed) {
        const auto* grid = dynamic_cast<const Grid*>(element.get());
        if (!grid) continue;
        if (!evenStars(grid->RowDefinitions())) continue;
        SCOPED_TRACE(testing::Message() << "rows of the grid at " << rect);
        // The top and the height of each row's keys, by row.
        std::map<int, std::pair<int, int>> rows;
        for (const auto& child : grid->Children()) {
            if (!dynamic_cast<const Button*>(child.get()) || child->Placement().rowSpan != 1) continue;
            const CellRect key = RectOf(placed, child);
            const auto [row, added] = rows.emplace(child->Placement().row, std::pair{key.y, key.height});
            EXPECT_EQ(row->second, std::pair(key.y, key.height))
                << ToUtf8(child->AutomationId()) << " in row " << row->first;
        }
        if (rows.size() < 2) continue;
        const auto first = rows.begin(), second = std::next(first);
        const int step = (second->second.first - first->second.first) / (second->first - first->first);
        for (const auto& [row, span] : rows) {
            EXPECT_EQ(span.second, first->second.second) << "row " << row << " is not as tall as the first";
            EXPECT_EQ(span.first, first->second.first + (row - first->first) * step)
                << "row " << row << " is not where even steps put it";
        }
    }
}

// The sizes the terminal UI is used at, from the common terminal up.
constexpr CellSize shownSizes[] = {{80, 24},  {80, 25},  {81, 27},  {90, 31},  {100, 30}, {100, 40},
                                   {120, 40}, {133, 47}, {160, 50}, {200, 60}, {257, 83}};

template <typename PageType>
void ExpectEvenKeyRowsAtEverySize() {
    Window::Current(std::make_shared<Window>());
    const auto page = std::make_shared<PageType>();
    const MeasureLeaf measure = MeasureFor(ChooseKeyLook(*page));
    for (const CellSize size : shownSizes) {
        SCOPED_TRACE(testing::Message() << "terminal " << size.width << "x" << size.height);
        ExpectEvenTracks(LayOut(page, {0, 0, size.width, size.height - footerRows}, measure));
    }
}

TEST(EvenKeyRows, OnTheBasicPage) { ExpectEvenKeyRowsAtEverySize<bexaro::MainPage>(); }
TEST(EvenKeyRows, OnTheProgrammerPage) { ExpectEvenKeyRowsAtEverySize<bexaro::ProgrammerPage>(); }

// The bit grid, framed by the bit numbers: at every size each row's sixteen
// bits stand at one step within a nibble and at one step across the gaps
// between nibbles, every bit as wide as the others. At 80x24 the bits once
// stood three and four cells apart.
TEST(EvenBitColumns, AtEverySize) {
    Window::Current(std::make_shared<Window>());
    const auto page = std::make_shared<bexaro::ProgrammerPage>();
    const PageAutomation keys(page);
    const MeasureLeaf measure = MeasureFor(ChooseKeyLook(*page));
    for (const CellSize size : shownSizes) {
        SCOPED_TRACE(testing::Message() << "terminal " << size.width << "x" << size.height);
        const auto placed = LayOut(page, {0, 0, size.width, size.height - footerRows}, measure);
        for (int top = 63; top >= 15; top -= 16) {
            std::vector<CellRect> bits;
            for (int bit = top; bit > top - 16; --bit) {
                bits.push_back(RectOf(placed, keys.Find(u"bit" + FromUtf8(std::to_string(bit)))));
            }
            const int inNibble = bits[1].x - bits[0].x, acrossGap = bits[4].x - bits[3].x;
            EXPECT_GT(acrossGap, inNibble) << "the nibbles are not set apart";
            for (std::size_t i = 1; i < bits.size(); ++i) {
                SCOPED_TRACE(testing::Message() << "bit " << top - static_cast<int>(i) << " at " << bits[i]);
                EXPECT_EQ(bits[i].width, bits[0].width);
                EXPECT_EQ(bits[i].x - bits[i - 1].x, i % 4 == 0 ? acrossGap : inNibble);
            }
        }
    }
}

// Where the locale is not UTF-8 the keys show ASCII, ⌫ as BS: the page still fits.
TEST_F(RealProgrammerPage, FitsACommonTerminalInAscii) {
    const CtypeLocale ascii("C");
    ASSERT_TRUE(ascii.Available());
    const CellSize minimum = MinimumSize(*page, MeasureFor(ChooseKeyLook(*page)));
    EXPECT_LE(minimum.width, commonTerminal.width);
    EXPECT_LE(minimum.height + footerRows, commonTerminal.height);
}

// The report that led to even rows: at 80x24 the programmer page's keypad had
// a blank line between SHL and ROL. Now each row is a line, one under the other.
TEST_F(RealProgrammerPage, KeypadRowsFollowOneAnotherAt80x24) {
    const MeasureLeaf measure = MeasureFor(ChooseKeyLook(*page));
    const auto placed = LayOut(page, {0, 0, commonTerminal.width, commonTerminal.height - footerRows}, measure);
    const PageAutomation keys(page);
    int previous = -1;
    for (const std::u16string_view token : {u"and", u"nand", u"shl", u"rol", u"rcl"}) {
        SCOPED_TRACE(ToUtf8(token));
        const auto key = keys.Find(token);
        ASSERT_NE(key, nullptr);
        const int row = RectOf(placed, key).y;
        if (previous >= 0) {
            EXPECT_EQ(row, previous + 1);
        }
        previous = row;
    }
}

// The basic page's row of hexadecimal digits sits in a grid of its own, above
// the grid of the other keys: still a row like theirs.
TEST_F(RealPage, TheHexRowIsOneMoreRowOfTheKeypad) {
    const PageAutomation keys(page);
    for (const CellSize size : shownSizes) {
        SCOPED_TRACE(testing::Message() << "terminal " << size.width << "x" << size.height);
        const auto placed = LayOut(page, {0, 0, size.width, size.height - footerRows}, MeasureLeafForTerminal);
        const CellRect a = RectOf(placed, keys.Find(u"A")), one = RectOf(placed, keys.Find(u"1")),
                       four = RectOf(placed, keys.Find(u"4"));
        EXPECT_EQ(a.height, one.height);
        EXPECT_EQ(one.y - a.y, four.y - one.y);
    }
}

// The float page's exact value wraps: the least double's 751 digits take the
// row the keypad leaves over at 80x24, and not one more, and the page's keys
// keep their room; at the page's least height the value keeps its one row.
using RealFloatPage = RealPageOf<bexaro::FloatPage>;

TEST_F(RealFloatPage, TheExactValueTakesOnlyTheRowsToSpare) {
    const KeyLook look = ChooseKeyLook(*page);
    const MeasureLeaf measure = MeasureFor(look, ChooseWordWidth(*page, look));
    const WishLeaf wish = [](const FrameworkElement& element, int width) {
        if (!Wraps(element)) return 0;
        String translated;
        const auto& text = static_cast<const TextBlock&>(element);
        return WrappedRows(text, ShownText(text, translated), width);
    };
    const PageAutomation keys(page);
    keys.Find(u"f64")->Invoke();
    const CellRect area{0, 0, commonTerminal.width, commonTerminal.height - footerRows};
    const auto shortValue = LayOut(page, area, measure);
    ASSERT_TRUE(keys.Page()->Paste(u"0x1p-1074") == std::nullopt);
    const auto exact = std::find_if(shortValue.begin(), shortValue.end(), [](const PlacedElement& placed) {
        return placed.element->AutomationId() == u"exact";
    });
    ASSERT_NE(exact, shortValue.end());
    EXPECT_EQ(exact->rect.height, 1);
    const auto longValue = LayOut(page, area, measure, wish);
    EXPECT_EQ(RectOf(longValue, exact->element).height, 2);
    for (const auto& button : keys.Buttons()) {
        SCOPED_TRACE(ToUtf8(button->Name()));
        const CellRect before = RectOf(shortValue, button), after = RectOf(longValue, button);
        EXPECT_EQ(after.height, before.height);
        EXPECT_LE(after.y + after.height, area.height);
    }
    const int least = MinimumSize(*page, measure).height;
    EXPECT_EQ(RectOf(LayOut(page, {0, 0, area.width, least}, measure, wish), exact->element).height, 1);
}

}  // namespace
}  // namespace bexaro::hosts::terminal
