// Fitting text into cells: the end of a long number, the start of a long line,
// measured as the terminal shows it (two cells for a Chinese or Japanese
// character, none for a combining accent), and in ASCII where the locale is not UTF-8.

#include "hosts/terminal/TextFit.h"

#include "CtypeLocale.h"

#include <gtest/gtest.h>

#include <string>

namespace bexaro::hosts::terminal {
namespace {

struct Case {
    std::u16string_view text;
    int columns;
    FittedText want;
};

constexpr std::u16string_view kanji = u"計算機";          // three characters of two cells each
constexpr std::u16string_view combined = u"cafe\u0301s";  // é as e and a combining acute accent
constexpr std::u16string_view emoji = u"1\U0001F600";     // a surrogate pair of two cells

TEST(TextWidth, CountsTheCellsTheTerminalDraws) {
    struct Width {
        std::u16string_view text;
        int limit;
        int want;
    };
    const Width cases[] = {
        {u"abc", 10, 3},
        {u"", 10, 0},
        {kanji, 10, 6},
        {u"a計b", 10, 4},
        {u"e\u0301", 10, 1},
        {u"\u00E9", 10, 1},
        {combined, 10, 5},
        {emoji, 10, 3},
        {u"÷×−⌫…", 10, 5},
        // Counting stops at the limit, even inside a double-width character.
        {u"abcdef", 4, 4},
        {kanji, 3, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "text of " << c.text.size() << " units, limit " << c.limit);
        EXPECT_EQ(TextColumns(c.text, c.limit), c.want);
    }
}

TEST(TextFit, TailKeepsTheEnd) {
    const Case cases[] = {
        {u"12345", 10, {"12345", 5}},
        {u"12345", 5, {"12345", 5}},
        {u"123456", 5, {"…3456", 5}},
        {u"−2147483648", 8, {"…7483648", 8}},
        {u"−12", 3, {"−12", 3}},
        {u"123", 1, {"…", 1}},
        {u"123", 0, {"", 0}},
        {u"", 4, {"", 0}},
        {emoji, 3, {"1\xF0\x9F\x98\x80", 3}},
        {emoji, 2, {"…", 1}},
        // A double-width character is left out whole, never cut in half.
        {kanji, 6, {"計算機", 6}},
        {kanji, 5, {"…算機", 5}},
        {kanji, 4, {"…機", 3}},
        {kanji, 2, {"…", 1}},
        // An accent stays with its letter.
        {u"abe\u0301", 2, {"…e\xCC\x81", 2}},
        {u"ae\u0301", 1, {"…", 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "columns " << c.columns << ", want " << c.want.utf8);
        EXPECT_EQ(FitTail(c.text, c.columns), c.want);
    }
}

TEST(TextFit, HeadKeepsTheStart) {
    const Case cases[] = {
        {u"copied", 10, {"copied", 6}}, {u"copied to the clipboard", 7, {"copied…", 7}},
        {u"÷×", 2, {"÷×", 2}},          {u"abc", 0, {"", 0}},
        {kanji, 6, {"計算機", 6}},      {kanji, 5, {"計算…", 5}},
        {kanji, 4, {"計…", 3}},         {kanji, 1, {"…", 1}},
        {u"1計算機", 4, {"1計…", 4}},   {combined, 5, {"cafe\xCC\x81s", 5}},
        {combined, 4, {"caf…", 4}},     {u"e\u0301e\u0301e\u0301", 2, {"e\xCC\x81…", 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "columns " << c.columns << ", want " << c.want.utf8);
        EXPECT_EQ(FitHead(c.text, c.columns), c.want);
    }
}

TEST(TextFit, AMillionDigitsShowTheirLastDigits) {
    std::u16string digits(1'000'000, u'7');
    digits.back() = u'1';
    EXPECT_EQ(FitTail(digits, 4), (FittedText{"…771", 4}));
    EXPECT_EQ(TextColumns(digits, 16), 16);
}

// Where the locale's character set is not UTF-8 every character is drawn as its
// ASCII stand-in and measured as such, and a cut text ends in dots.
TEST(TextFit, OutsideUtf8TheTextIsItsAsciiStandIns) {
    const CtypeLocale ascii("C");
    ASSERT_TRUE(ascii.Available());
    struct Fit {
        std::u16string_view text;
        int columns;
        bool tail;
        FittedText want;
    };
    const Fit cases[] = {
        {u"12 + 3", 10, false, {"12 + 3", 6}},
        {u"÷×−⌫", 10, false, {"/*-BS", 5}},
        {u"⌫", 2, false, {"BS", 2}},
        {u"−2147483648", 11, true, {"-2147483648", 11}},
        {u"−2147483648", 8, true, {"...83648", 8}},
        {u"copied to the clipboard", 7, false, {"copi...", 7}},
        {u"123", 1, true, {".", 1}},
        {u"1234", 2, false, {"..", 2}},
        {u"↑ 12 more", 10, false, {"^ 12 more", 9}},
        {u"↓ 3 more", 10, false, {"v 3 more", 8}},
        {combined, 10, false, {"cafes", 5}},
        {u"é=\U0001F600", 10, false, {"e=#", 3}},
        {kanji, 10, false, {"###", 3}},
        {u"", 4, false, {"", 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "columns " << c.columns << ", want " << c.want.utf8);
        EXPECT_EQ(c.tail ? FitTail(c.text, c.columns) : FitHead(c.text, c.columns), c.want);
    }
}

TEST(TextFit, JapaneseLocaleMeasuresAsUtf8) {
    const CtypeLocale japanese("ja_JP.UTF-8");
    if (!japanese.Available()) GTEST_SKIP() << "no ja_JP.UTF-8 locale here (package locales-all)";
    EXPECT_EQ(TextColumns(kanji, 100), 6);
    EXPECT_EQ(FitHead(kanji, 4), (FittedText{"計…", 3}));
    EXPECT_EQ(TextColumns(combined, 100), 5);
}

// The steps the prompt's line takes: a character is a letter with its accents.
TEST(TextFit, CharactersSpanTheirAccentsAndSurrogatePairs) {
    constexpr std::u16string_view text = u"ae\u0301\U0001F600計";
    // a | e + accent | surrogate pair | 計
    const std::size_t starts[] = {0, 1, 3, 5, 6};
    for (std::size_t i = 0; i + 1 < std::size(starts); ++i) {
        SCOPED_TRACE(testing::Message() << "character " << i);
        EXPECT_EQ(NextCharacter(text, starts[i]), starts[i + 1]);
        EXPECT_EQ(PreviousCharacter(text, starts[i + 1]), starts[i]);
    }
    EXPECT_EQ(NextCharacter(text, text.size()), text.size());
    EXPECT_EQ(PreviousCharacter(text, 0), 0u);

    struct Skip {
        int columns;
        std::size_t want;
        int skipped;
    };
    // Cells: a 1, é 1, the emoji 2, 計 2.
    const Skip skips[] = {{0, 0, 0}, {1, 1, 1}, {2, 3, 2}, {3, 5, 4}, {4, 5, 4}, {5, 6, 6}, {9, 6, 6}};
    for (const auto& c : skips) {
        SCOPED_TRACE(testing::Message() << "skip " << c.columns);
        int skipped = -1;
        EXPECT_EQ(SkipColumns(text, c.columns, skipped), c.want);
        EXPECT_EQ(skipped, c.skipped);
    }
    EXPECT_EQ(HeadWithin(text, 1, 2), 3u);
    EXPECT_EQ(HeadWithin(text, 1, 3), 5u);
    EXPECT_EQ(HeadWithin(text, 5, 1), 5u);
}

}  // namespace
}  // namespace bexaro::hosts::terminal
