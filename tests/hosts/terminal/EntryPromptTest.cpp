// The prompt on the bottom row: which box a key opens, as the markup declares
// it; how the line, its placeholder and a refusal with its "^" fit a row; what
// a number box's line reads as; and a submission through it to the real page.

#include "hosts/terminal/EntryPrompt.h"

#include "page/MainPage.h"
#include "page/ProgrammerPage.h"
#include "platform/Application.h"
#include "platform/PageAutomation.h"
#include "platform/String.h"
#include "platform/Window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace bexaro::hosts::terminal {

using namespace platform;
namespace {

class ProgrammerPrompt : public ::testing::Test {
protected:
    void SetUp() override {
        Window::Current(std::make_shared<Window>());
        page = std::make_shared<bexaro::ProgrammerPage>();
        boxes = InputBoxes(*page);
    }

    EntryPrompt Opened(std::u16string_view keyName) {
        auto opening = FindOpening(boxes, keyName);
        EXPECT_TRUE(opening) << ToUtf8(keyName);
        return EntryPrompt(opening ? std::move(*opening) : PromptOpening{boxes.front(), {}});
    }

    std::shared_ptr<Page> page;
    InputBoxList boxes;
};

TEST_F(ProgrammerPrompt, TheMarkupsKeysOpenItsBoxes) {
    struct Case {
        std::u16string_view key;
        bool text;  // the text box, else the number box
        const char* line;
    };
    const Case cases[] = {
        {u":", true, ""},
        {u"Ctrl+E", true, ""},
        {u"(", true, "("},
        {u"Ctrl+W", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ToUtf8(c.key));
        const EntryPrompt prompt = Opened(c.key);
        EXPECT_EQ(prompt.TextInput() != nullptr, c.text);
        EXPECT_EQ(prompt.NumberInput() != nullptr, !c.text);
        EXPECT_EQ(ToUtf8(prompt.Line().Text()), c.line);
    }
    for (const std::u16string_view key : {u"Ctrl+X", u"e", u")", u"F5", u"Enter"}) {
        EXPECT_FALSE(FindOpening(boxes, key)) << ToUtf8(key);
    }
}

TEST(InputBoxes, ThePageWithoutBoxesHasNone) {
    Window::Current(std::make_shared<Window>());
    EXPECT_TRUE(InputBoxes(*std::make_shared<bexaro::MainPage>()).empty());
}

TEST_F(ProgrammerPrompt, AnEmptyLineShowsThePlaceholderOrTheValue) {
    const PromptRows text = Opened(u":").Rows(80);
    EXPECT_EQ(ToUtf8(text.label), "Expression entry: ");
    EXPECT_EQ(ToUtf8(text.body), "Type an expression, e.g. (0x1F << 3) | 7");
    EXPECT_TRUE(text.placeholder);
    EXPECT_EQ(text.cursor, 18);
    const PromptRows number = Opened(u"Ctrl+W").Rows(80);
    EXPECT_EQ(ToUtf8(number.label), "Word size in bits (1-64): ");
    EXPECT_EQ(ToUtf8(number.body), "32");
    EXPECT_TRUE(number.placeholder);
}

TEST_F(ProgrammerPrompt, ALongLineScrollsToKeepTheCaretInSight) {
    EntryPrompt prompt = Opened(u":");
    // 18 cells of label leave 18 in a row of 36: 17 characters and the caret.
    prompt.Line().Insert(u"1+2+3+4+5+6+7+8+9+10");
    PromptRows rows = prompt.Rows(36);
    EXPECT_EQ(ToUtf8(rows.label), "Expression entry: ");
    EXPECT_EQ(ToUtf8(rows.body), "+3+4+5+6+7+8+9+10");
    EXPECT_EQ(rows.cursor, 35);
    prompt.Line().Home();
    rows = prompt.Rows(36);
    EXPECT_EQ(ToUtf8(rows.body), "1+2+3+4+5+6+7+8+9+");
    EXPECT_EQ(rows.cursor, 18);
    // In a narrow row the label gives way to the line.
    rows = prompt.Rows(20);
    EXPECT_EQ(ToUtf8(rows.label), "Expressio…");
    EXPECT_EQ(ToUtf8(rows.body), "1+2+3+4+5+");
}

// A line of double-width characters scrolls by cells: never half a character
// at the row's start, and the caret where the terminal draws the line's end.
TEST_F(ProgrammerPrompt, ALineOfDoubleWidthCharactersScrollsByCells) {
    EntryPrompt prompt = Opened(u":");
    prompt.Line().Insert(u"計算機計算機計算機計算機");  // 24 cells
    // 18 cells of label leave 18 in a row of 36: 17 for the text, one for the caret.
    PromptRows rows = prompt.Rows(36);
    EXPECT_EQ(ToUtf8(rows.body), "算機計算機計算機");
    EXPECT_EQ(rows.cursor, 34);
    prompt.Line().Home();
    rows = prompt.Rows(36);
    EXPECT_EQ(ToUtf8(rows.body), "計算機計算機計算機");
    EXPECT_EQ(rows.cursor, 18);
    prompt.Line().Right();
    EXPECT_EQ(prompt.Rows(36).cursor, 20);
}

TEST_F(ProgrammerPrompt, ARefusalPointsAtItsColumnWhereverItFits) {
    struct Case {
        const char* what;
        std::u16string_view line;
        std::size_t column;
        int width;
        const char* note;
    };
    // The line starts at column 18, after "Expression entry: ".
    const Case cases[] = {
        {"after the caret", u"(1 + 2", 7, 80, "                        ^ expected ')'"},
        {"at the first character", u"+", 1, 80, "                  ^ expected ')'"},
        {"before the caret near the row's end", u"(1 + 2", 7, 36, "           expected ')' ^"},
        {"no column: the message alone", u"x", 0, 80, "expected ')'"},
        {"after double-width characters", u"計算+", 3, 80, "                      ^ expected ')'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EntryPrompt prompt = Opened(u":");
        prompt.Line().Insert(c.line);
        prompt.Message(u"expected ')'", c.column);
        EXPECT_EQ(ToUtf8(prompt.Rows(c.width).note), c.note);
    }
}

TEST_F(ProgrammerPrompt, ANumberBoxLineIsAWholeNumberWithinItsLimits) {
    struct Case {
        std::u16string_view line;
        std::int64_t want;  // 0: none
    };
    const Case cases[] = {
        {u"12", 12}, {u" 64 ", 64}, {u"1", 1},  {u"0", 0},
        {u"65", 0},  {u"-3", 0},    {u"1x", 0}, {u"99999999999999999999", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ToUtf8(c.line));
        EntryPrompt prompt = Opened(u"Ctrl+W");
        prompt.Line().Insert(c.line);
        String why;
        const auto value = prompt.Number(why);
        if (c.want != 0) {
            EXPECT_EQ(value, c.want);
            EXPECT_EQ(ToUtf8(why), "");
        } else {
            EXPECT_FALSE(value);
        }
    }
    EntryPrompt prompt = Opened(u"Ctrl+W");
    prompt.Line().Insert(u"65");
    String why;
    prompt.Number(why);
    EXPECT_EQ(ToUtf8(why), "Not a whole number from 1 to 64: 65");
}

TEST_F(ProgrammerPrompt, UpRecallsWhatTheBoxWasGiven) {
    Application application;
    const PageAutomation keys(page);
    EntryPrompt prompt = Opened(u":");
    ASSERT_EQ(keys.Submit(application, *prompt.TextInput(), u"(0x1F<<3)|7"), PressOutcome::Pressed);
    EXPECT_EQ(ToUtf8(keys.Display()->Text()), "255");
    Message reason;
    ASSERT_EQ(keys.Submit(application, *prompt.TextInput(), u"(1 + 2", &reason), PressOutcome::Refused);
    EXPECT_EQ(ToUtf8(prompt.TextInput()->ErrorText()), "expected ')'");
    EXPECT_EQ(prompt.TextInput()->ErrorColumn(), 7U);
    prompt.Up();
    EXPECT_EQ(ToUtf8(prompt.Line().Text()), "(1 + 2");
    prompt.Up();
    EXPECT_EQ(ToUtf8(prompt.Line().Text()), "(0x1F<<3)|7");
}

}  // namespace
}  // namespace bexaro::hosts::terminal
