// A text that wraps, as the terminal lays it over its rows: breaks between
// digit groups and never inside a character, the count of its lines, where a
// scroll may stand, and what its rows show, marks and all, in UTF-8 and in ASCII.

#include "hosts/terminal/TextWrap.h"

#include "CtypeLocale.h"
#include "platform/String.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace bexaro::hosts::terminal {
namespace {

// Cuts the text at each line's start and end, which count UTF-16 units and not cells. A space
// dropped at a break lies between one line's end and the next one's start, so it appears in no
// string here.
std::vector<std::string> Lines(std::u16string_view text, int width) {
    std::vector<std::string> lines;
    for (const WrappedLine& line : WrapLines(text, width)) {
        lines.push_back(platform::ToUtf8(text.substr(line.start, line.end - line.start)));
    }
    return lines;
}

// Keeps the text of each row and leaves its column count out of the comparison.
std::vector<std::string> Shown(const std::vector<FittedText>& rows) {
    std::vector<std::string> shown;
    for (const FittedText& row : rows) shown.push_back(row.utf8);
    return shown;
}

TEST(WrapLines, BreaksBetweenGroupsAndNeverInsideACharacter) {
    struct Case {
        const char* what;
        std::u16string_view text;
        int width;
        std::vector<std::string> want;
    };
    // The width counts cells, not characters: "1234 56789" needs ten, so at width 9 the break goes
    // back to the space, while the nine cells of "1234 5678" stay on one line. In "123456 78" the
    // group alone exceeds 4 cells, so it is cut after "1234" and its rest, "56", ends at the next
    // space.
    const Case cases[] = {
        {"between groups", u"1234 5678 9012", 9, {"1234 5678", "9012"}},
        {"an exact fit is one line", u"1234 5678", 9, {"1234 5678"}},
        {"one more character breaks at the space", u"1234 56789", 9, {"1234", "56789"}},
        {"the space at a break shows on neither line", u"12 34", 2, {"12", "34"}},
        {"no spaces: between any two characters", u"1234567890", 4, {"1234", "5678", "90"}},
        {"a group wider than a line is cut", u"123456 78", 4, {"1234", "56", "78"}},
        {"a double-width character that would cross the edge goes on", u"計算機", 3, {"計", "算", "機"}},
        {"an accent stays with its letter", u"cafe\u0301s", 4, {"cafe\u0301", "s"}},
        {"a surrogate pair stays whole", u"1\U0001F600", 2, {"1", "\U0001F600"}},
        {"a character wider than the line still shows", u"計a", 1, {"計", "a"}},
        {"one cell wide", u"12 3", 1, {"1", "2", "3"}},
        {"an empty text is one empty line", u"", 5, {""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Lines(c.text, c.width), c.want);
    }
}

TEST(WrapLines, CountingStopsAtTheLimit) {
    const std::u16string digits(751, u'4');
    // 11 full lines of 68 hold 748 digits; the last 3 make the twelfth line, well under the limit
    // of 100.
    EXPECT_EQ(WrappedLineCount(digits, 68, 100), 12);
    // The same text reports 4, so a result equal to the limit means "at least this many".
    EXPECT_EQ(WrappedLineCount(digits, 68, 4), 4);
    EXPECT_EQ(WrappedLineCount(u"", 68, 4), 1);
    EXPECT_EQ(WrappedLineCount(u"1234 5678", 9, 4), 1);
}

TEST(TextScroll, StaysWithinItsLines) {
    struct Case {
        const char* what;
        std::size_t lines;
        int rows;
        bool fromEnd;
        std::vector<long> scrolls;
        std::size_t wantFirst;
        // Lines are hidden above when the first is past 0, and below when first plus rows is short
        // of the count: first 9 with 2 rows ends at 11 of 12, so both hold.
        bool wantAbove, wantBelow;
    };
    // The furthest first line is lines minus rows, 12 - 2 = 10, or 0 when all lines fit. Each
    // scroll is clamped before the next is added: 9 then 5 stops at 10, and 3 then -7 stops at 0.
    const Case cases[] = {
        {"at the start", 12, 2, false, {}, 0, false, true},
        {"a line on", 12, 2, false, {1}, 1, true, true},
        {"down to the last rows and no further", 12, 2, false, {9, 5}, 10, true, false},
        {"up past the first line", 12, 2, false, {3, -7}, 0, false, true},
        {"a huge scroll either way", 12, 2, false, {LONG_MAX, LONG_MIN}, 0, false, true},
        {"a huge scroll down", 12, 3, false, {LONG_MAX}, 9, true, false},
        {"from the end", 12, 2, true, {}, 10, true, false},
        {"from the end, a line back", 12, 2, true, {-1}, 9, true, true},
        {"every line shows", 2, 4, false, {5}, 0, false, false},
        {"one row", 3, 1, false, {1}, 1, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TextScroll scroll;
        if (c.fromEnd) scroll.ToEnd();
        scroll.Shown(c.lines, c.rows);
        for (const long lines : c.scrolls) scroll.ScrollBy(lines);
        EXPECT_EQ(scroll.First(), c.wantFirst);
        EXPECT_EQ(scroll.Above(), c.wantAbove);
        EXPECT_EQ(scroll.Below(), c.wantBelow);
    }
}

TEST(ViewWrapped, ShowsTheLinesFromItsScrollWithMarks) {
    struct Case {
        const char* what;
        std::u16string_view text;
        int width, rows;
        long scrolled;
        std::vector<std::string> wantRows;
        // One entry per row, empty where that row has no arrow; no entries at all when nothing is
        // hidden.
        std::vector<std::string> wantMarks;
    };
    // With 6 cells and two rows, 4 are left for text, so the 14 digits make four lines. A single
    // row gives up three cells, a gap and both arrows, which leaves "123"; a space holds the place
    // of the missing up arrow.
    const Case cases[] = {
        {"a short text as it is", u"0.1", 10, 2, 0, {"0.1"}, {}},
        {"every line fits the rows", u"1234 5678", 4, 2, 0, {"1234", "5678"}, {}},
        // Lines are two cells short: a gap and the arrow.
        {"more below", u"12345678901234", 6, 2, 0, {"1234", "5678"}, {"", "↓"}},
        {"hidden either side", u"12345678901234", 6, 2, 1, {"5678", "9012"}, {"↑", "↓"}},
        {"at the end", u"12345678901234", 6, 2, 9, {"9012", "34"}, {"↑", ""}},
        {"one row has room for both marks", u"1234567890", 6, 1, 1, {"456"}, {"↑↓"}},
        {"one row at the start", u"1234567890", 6, 1, 0, {"123"}, {" ↓"}},
        {"no room", u"123", 0, 2, 0, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TextScroll scroll;
        scroll.Shown(100, c.rows);
        scroll.ScrollBy(c.scrolled);
        const WrappedView view = ViewWrapped(c.text, c.width, c.rows, scroll);
        EXPECT_EQ(Shown(view.rows), c.wantRows);
        EXPECT_EQ(Shown(view.marks), c.wantMarks);
    }
}

TEST(ViewWrapped, MeasuresAndMarksInAsciiWhereTheLocaleIsNotUtf8) {
    const CtypeLocale ascii("C");
    ASSERT_TRUE(ascii.Available());
    // "…" stands in as "...", three cells: the first line holds it and one digit.
    const std::u16string_view text = u"1…2345 6789 0123";
    TextScroll scroll;
    WrappedView view = ViewWrapped(text, 6, 2, scroll);
    EXPECT_EQ(Shown(view.rows), (std::vector<std::string>{"1...", "2345"}));
    EXPECT_EQ(Shown(view.marks), (std::vector<std::string>{"", "v"}));
    // The same scroll carries over from the first view. One line on, "1..." is hidden above and
    // "0123" is still below, so both marks show.
    scroll.ScrollBy(1);
    view = ViewWrapped(text, 6, 2, scroll);
    EXPECT_EQ(Shown(view.rows), (std::vector<std::string>{"2345", "6789"}));
    EXPECT_EQ(Shown(view.marks), (std::vector<std::string>{"^", "v"}));
}

}  // namespace
}  // namespace bexaro::hosts::terminal
