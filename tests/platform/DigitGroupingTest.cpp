// Spacing out digits: each radix, signs, short numbers, text already spaced,
// and the mixed texts of history entries and typed expressions.

#include "platform/ApplicationData.h"
#include "platform/DigitGrouping.h"
#include "platform/Markup.h"
#include "platform/Page.h"
#include "platform/Resources.h"
#include "platform/TextBlock.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

namespace bexaro::platform {
namespace {

TEST(DigitGrouping, GroupsEachNumberOfTheTextByItsRadix) {
    struct Case {
        std::u16string_view text;
        unsigned radix;
        std::u16string_view want;
    };
    const Case cases[] = {
        // Each radix, counted from the last digit.
        {u"FFFFFFFF", 16, u"FFFF FFFF"},
        {u"12345678", 16, u"1234 5678"},
        {u"1FFFF", 16, u"1 FFFF"},
        {u"deadbeef", 16, u"dead beef"},
        {u"4294967295", 10, u"4 294 967 295"},
        {u"1000", 10, u"1 000"},
        {u"37777777777", 8, u"37 777 777 777"},
        {u"1111111100000000", 2, u"1111 1111 0000 0000"},
        {u"100000", 2, u"10 0000"},
        // Signs stay in front of the number.
        {u"-2147483648", 10, u"-2 147 483 648"},
        {u"-1000", 10, u"-1 000"},
        {u"+65536", 10, u"+65 536"},
        // Short numbers and no numbers at all.
        {u"0", 10, u"0"},
        {u"999", 10, u"999"},
        {u"FFFF", 16, u"FFFF"},
        {u"1010", 2, u"1010"},
        {u"", 16, u""},
        {u"Divide by zero", 10, u"Divide by zero"},
        // Text already spaced keeps its spaces; each part groups alone.
        {u"1 000 000", 10, u"1 000 000"},
        {u"FFFF FFFF", 16, u"FFFF FFFF"},
        {u"12345 6", 10, u"12 345 6"},
        // A word with a letter outside the radix is no number.
        {u"12A45", 10, u"12A45"},
        {u"10201", 2, u"10201"},
        // History entries and expressions: operators stay whole.
        {u"F0 AND 3C = 30", 16, u"F0 AND 3C = 30"},
        {u"FFFFFF AND 3C = 3C", 16, u"FF FFFF AND 3C = 3C"},
        {u"12345 + 1 = 12346", 10, u"12 345 + 1 = 12 346"},
        {u"(0x1F<<3)|7 = 255", 10, u"(0x1F<<3)|7 = 255"},
        // A prefix names the radix of its digits whatever the text's.
        {u"0xFFFFFF + 100000 = 1677721", 10, u"0xFF FFFF + 100 000 = 1 677 721"},
        {u"0b111111110000 | 0o7777", 16, u"0b1111 1111 0000 | 0o7 777"},
        {u"0X1234567", 10, u"0X123 4567"},
        {u"popcount(0xF0F0F0) = 12", 10, u"popcount(0xF0 F0F0) = 12"},
        {u"0x", 16, u"0x"},
        // Radix 0 means the text is no number.
        {u"12345678", 0, u"12345678"},
        {u"0xFFFFFFFF", 0, u"0xFFFFFFFF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "text \"" << ToUtf8(c.text) << "\" in radix " << c.radix);
        EXPECT_EQ(ToUtf8(GroupDigits(c.text, c.radix)), ToUtf8(c.want));
    }
}

TEST(DigitGrouping, TakesTheSeparatorItIsGiven) {
    EXPECT_EQ(GroupDigits(u"-1234567", 10, u'\u2009'), u"-1\u2009234\u2009567");
    EXPECT_EQ(GroupDigits(u"11110000", 2, u'_'), u"1111_0000");
}

TEST(DigitGrouping, TakesAGroupSizeForTheTextsRadix) {
    EXPECT_EQ(GroupDigits(u"111100001010", 2, u' ', 8), u"1111 00001010");
    // Prefixed numbers keep their own.
    EXPECT_EQ(GroupDigits(u"1111111100000000 | 0b111111111", 2, u' ', 8), u"11111111 00000000 | 0b1 1111 1111");
}

TEST(DigitGrouping, GroupSizes) {
    EXPECT_EQ(DigitGroupSize(2), 4u);
    EXPECT_EQ(DigitGroupSize(8), 3u);
    EXPECT_EQ(DigitGroupSize(10), 3u);
    EXPECT_EQ(DigitGroupSize(16), 4u);
    EXPECT_EQ(DigitGroupSize(0), 0u);
    EXPECT_EQ(DigitGroupSize(36), 0u);
}

class RadixPage : public Page {
public:
    RadixPage() {
        const ScopedResourceOverride markup(
            u"ms-appx:///Radix.xaml",
            R"(<Page xmlns="urn:bexaro:markup" xmlns:x="urn:bexaro:markup:x"><StackPanel>
            <TextBlock x:Name="display" Text="0" DigitRadix="16"/>
            <TextBlock x:Name="label" Text="dec"/>
            <TextBlock x:Name="plain" Text="0"/>
          </StackPanel></Page>)");
        LoadMarkup(*this, u"ms-appx:///Radix.xaml");
    }
};

// The radix is what the page states, never what a label's words say: a translated "dec" is
// still the radix the page set.
TEST(DigitGrouping, AnElementsRadixIsTheOneItsPageStates) {
    RadixPage page;
    EXPECT_EQ(DigitRadixOf(*page.FindName(u"display"), page), 16u);
    page.FindName(u"display")->DigitRadix(2);
    EXPECT_EQ(DigitRadixOf(*page.FindName(u"display"), page), 2u);
    EXPECT_EQ(DigitRadixOf(*page.FindName(u"label"), page), 0u);
    EXPECT_EQ(DigitRadixOf(*page.FindName(u"plain"), page), 0u);
}

TEST(DigitGrouping, IsWantedUntilTheUserSaysOtherwiseInEachHost) {
    ApplicationData::Current(std::make_shared<ApplicationData>());
    EXPECT_TRUE(DigitGroupingWanted(u"Terminal"));
    DigitGroupingWanted(u"Terminal", false);
    EXPECT_FALSE(DigitGroupingWanted(u"Terminal"));
    EXPECT_TRUE(DigitGroupingWanted(u"Window"));
    const auto& settings = ApplicationData::Current()->LocalSettings();
    EXPECT_EQ(settings->CreateContainer(u"Terminal")->Values().Lookup<bool>(u"GroupDigits", true), false);
    DigitGroupingWanted(u"Terminal", true);
    EXPECT_TRUE(DigitGroupingWanted(u"Terminal"));
}

// Files of the first version kept one choice for all hosts.
TEST(DigitGrouping, AHostFollowsTheSharedChoiceOfEarlierFilesUntilItMakesItsOwn) {
    ApplicationData::Current(std::make_shared<ApplicationData>());
    ApplicationData::Current()->LocalSettings()->Values().Load({{u"GroupDigits", false}});
    EXPECT_FALSE(DigitGroupingWanted(u"Terminal"));
    EXPECT_FALSE(DigitGroupingWanted(u"Window"));
    DigitGroupingWanted(u"Window", true);
    EXPECT_TRUE(DigitGroupingWanted(u"Window"));
    EXPECT_FALSE(DigitGroupingWanted(u"Terminal"));
    ApplicationData::Current(std::make_shared<ApplicationData>());
}

}  // namespace
}  // namespace bexaro::platform

namespace bexaro::platform {
namespace {

// The choice is the user's: it is in the settings file after a restart.
TEST(DigitGrouping, TheChoiceSurvivesARestart) {
    const testing::TemporaryDirectory directory;
    const auto open = [&] {
        auto data = std::make_shared<ApplicationData>();
        data->UseFiles(directory.Path() / "state", directory.Path() / "config");
        ApplicationData::Current(std::move(data));
    };
    open();
    EXPECT_TRUE(DigitGroupingWanted(u"Terminal"));
    DigitGroupingWanted(u"Terminal", false);
    ApplicationData::Current()->Flush();
    open();
    EXPECT_FALSE(DigitGroupingWanted(u"Terminal"));
    EXPECT_TRUE(std::filesystem::exists(directory.Path() / "config" / ApplicationData::SettingsFileName));
    ApplicationData::Current(std::make_shared<ApplicationData>());
}

}  // namespace
}  // namespace bexaro::platform
