// The prompt's line: editing at the caret, code points that take two UTF-16
// units, and the walk through earlier submissions.

#include "hosts/terminal/LineEditor.h"

#include "platform/String.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace bexaro::hosts::terminal {

using namespace platform;
namespace {

// The line with a "|" where the caret is.
std::string Shown(const LineEditor& line) {
    const std::u16string_view text = line.Text();
    // Caret() is used as an index in UTF-16 units, so it has to fall between code points. A caret
    // inside a surrogate pair would hand half of it to each ToUtf8 call.
    return ToUtf8(text.substr(0, line.Caret())) + "|" + ToUtf8(text.substr(line.Caret()));
}

using Step = std::function<void(LineEditor&)>;

TEST(LineEditor, EditsAtTheCaret) {
    struct Case {
        const char* what;
        std::vector<Step> steps;
        const char* want;
    };
    // The closure keeps only the view, not the characters, so the text passed must outlive the
    // step. The string literals used below do.
    const auto type = [](std::u16string_view text) { return [text](LineEditor& line) { line.Insert(text); }; };
    const Step left = [](LineEditor& line) { line.Left(); };
    const Step right = [](LineEditor& line) { line.Right(); };
    const Step home = [](LineEditor& line) { line.Home(); };
    const Step end = [](LineEditor& line) { line.End(); };
    const Step backspace = [](LineEditor& line) { line.Backspace(); };
    const Step del = [](LineEditor& line) { line.Delete(); };
    // Each expected text is the result of the steps in turn: "abc" and left give "ab|c", backspace
    // gives "a|c", delete gives "a|". In the last case \r and \n become a space each, hence two
    // spaces, and the escape character goes while the "[A" behind it stays as plain text.
    const Case cases[] = {
        {"typed in order", {type(u"(1"), type(u"+2)")}, "(1+2)|"},
        {"typed in the middle", {type(u"12"), left, type(u"x")}, "1x|2"},
        {"home and end", {type(u"ab"), home, type(u"<"), end, type(u">")}, "<ab>|"},
        {"backspace and delete", {type(u"abc"), left, backspace, del}, "a|"},
        {"nothing to remove at either end", {type(u"ab"), home, backspace, left, end, del, right}, "ab|"},
        {"a code point past U+FFFF is one step", {type(u"a😀b"), left, left, type(u"^")}, "a^|😀b"},
        {"and goes whole", {type(u"a😀"), backspace}, "a|"},
        {"deleted whole", {type(u"😀b"), home, del}, "|b"},
        {"line breaks and tabs are spaces, other controls go", {type(u"1\r\n2\t3\x1b[A\x7f")}, "1  2 3[A|"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LineEditor line;
        for (const Step& step : c.steps) step(line);
        EXPECT_EQ(Shown(line), c.want);
    }
}

// The caret's column is the cells the text before it takes, as the terminal
// draws them; it steps over a whole character, accents and all.
TEST(LineEditor, CaretColumnCountsCells) {
    LineEditor line;
    // Cells: a 1, 😀 2, b 1, 計 2, and e with its combining accent 1, which makes 7.
    line.Insert(u"a😀b計e\u0301");
    EXPECT_EQ(line.CaretColumn(), 7);
    // The first step left passes the accent and its e together, from 7 to 6. The sixth finds the
    // caret already at the start and stays at 0.
    const int columns[] = {6, 4, 3, 1, 0, 0};
    for (const int want : columns) {
        line.Left();
        EXPECT_EQ(line.CaretColumn(), want);
    }
    line.End();
    line.Backspace();
    EXPECT_EQ(Shown(line), "a😀b計|");
    line.Home();
    line.Right();
    line.Delete();
    EXPECT_EQ(Shown(line), "a|b計");
}

TEST(LineEditor, UpAndDownWalkEarlierTextsAndComeBackToTheTypedOne) {
    // The newest submission is at the back, so Up walks from the last element towards the first.
    const std::deque<String> earlier{u"1+1", u"2*3", u"(1 + 2"};
    LineEditor line;
    line.Insert(u"7");
    line.Down(earlier);
    EXPECT_EQ(Shown(line), "7|") << "Down before any Up changes nothing";
    line.Up(earlier);
    EXPECT_EQ(Shown(line), "(1 + 2|");
    line.Up(earlier);
    line.Up(earlier);
    EXPECT_EQ(Shown(line), "1+1|");
    line.Up(earlier);
    EXPECT_EQ(Shown(line), "1+1|") << "the oldest stays";
    line.Down(earlier);
    EXPECT_EQ(Shown(line), "2*3|");
    // The first of these two returns to "(1 + 2", the newest; the second leaves the walk.
    line.Down(earlier);
    line.Down(earlier);
    EXPECT_EQ(Shown(line), "7|") << "past the newest: the line as typed";
}

TEST(LineEditor, UpSkipsTheTextTheLineAlreadyShows) {
    // A refused text stays in the line, and is also the newest submission.
    const std::deque<String> earlier{u"(0x1F<<3)|7", u"(1 + 2"};
    LineEditor line;
    line.Insert(u"(1 + 2");
    line.Up(earlier);
    EXPECT_EQ(Shown(line), "(0x1F<<3)|7|");
}

TEST(LineEditor, EditingEndsTheWalk) {
    const std::deque<String> earlier{u"1", u"2", u"3"};
    LineEditor line;
    line.Up(earlier);
    line.Up(earlier);
    // The second Up left "2" with the caret at its end, so this makes "20", which becomes the
    // typed line that Down brings back.
    line.Insert(u"0");
    line.Up(earlier);
    EXPECT_EQ(Shown(line), "3|") << "a new walk starts at the newest";
    line.Down(earlier);
    EXPECT_EQ(Shown(line), "20|");
}

TEST(LineEditor, ColumnOfCharacter) {
    struct Case {
        std::u16string_view text;
        std::size_t character;
        int want;
    };
    const Case cases[] = {
        {u"(1 + 2", 1, 0},     {u"(1 + 2", 6, 5}, {u"(1 + 2", 7, 6}, {u"😀😀x", 3, 4},
        {u"計e\u0301x", 4, 3}, {u"", 1, 0},       {u"ab", 5, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << ToUtf8(c.text) << " character " << c.character);
        EXPECT_EQ(ColumnOfCharacter(c.text, c.character), c.want);
    }
}

}  // namespace
}  // namespace bexaro::hosts::terminal
