// Fitting text into cells: the end of a long number, the start of a long line,
// and ASCII for a terminal that cannot show UTF-8.

#include "hosts/terminal/TextFit.h"

#include <gtest/gtest.h>

#include <string>

namespace bexaro::hosts::terminal {
namespace {

struct Case {
    std::u16string_view text;
    int columns;
    FittedText want;
};

TEST(TextFit, TailKeepsTheEnd) {
    constexpr std::u16string_view surrogatePair = u"1\U0001F600";
    const Case cases[] = {
        {u"12345", 10, {"12345", 5}},
        {u"12345", 5, {"12345", 5}},
        {u"123456", 5, {"…3456", 5}},
        {u"−2147483648", 8, {"…7483648", 8}},
        {u"−12", 3, {"−12", 3}},
        {u"123", 1, {"…", 1}},
        {u"123", 0, {"", 0}},
        {u"", 4, {"", 0}},
        {surrogatePair, 2, {"1\xF0\x9F\x98\x80", 2}},
        {surrogatePair, 1, {"…", 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "columns " << c.columns << ", want " << c.want.utf8);
        EXPECT_EQ(FitTail(c.text, c.columns), c.want);
    }
}

TEST(TextFit, HeadKeepsTheStart) {
    const Case cases[] = {
        {u"copied", 10, {"copied", 6}},
        {u"copied to the clipboard", 7, {"copied…", 7}},
        {u"÷×", 2, {"÷×", 2}},
        {u"abc", 0, {"", 0}},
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

TEST(TextFit, AsciiStandInsKeepOneCellPerCharacter) {
    struct StandIn {
        FittedText text;
        FittedText want;
    };
    const StandIn cases[] = {
        {{"12 + 3", 6}, {"12 + 3", 6}},
        {{"−2147483648", 11}, {"-2147483648", 11}},
        {{"×", 1}, {"*", 1}},
        {{"÷", 1}, {"/", 1}},
        {{"…7483648", 8}, {"~7483648", 8}},
        {{"Divide by zero…", 15}, {"Divide by zero~", 15}},
        {{"↑ 12 more", 9}, {"^ 12 more", 9}},
        {{"↓ 3 more", 8}, {"v 3 more", 8}},
        // Any other character is a question mark, a surrogate pair one too.
        {{"é=\xF0\x9F\x98\x80", 3}, {"?=?", 3}},
        {{"", 0}, {"", 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "text " << c.text.utf8);
        EXPECT_EQ(AsciiStandIns(c.text), c.want);
    }
}

}  // namespace
}  // namespace bexaro::hosts::terminal
