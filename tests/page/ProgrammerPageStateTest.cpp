// What of the programmer page outlives the run: its word size, signedness,
// base, value and history come back on a new page; a value of the wrong kind
// costs that value alone, a history whose halves do not pair up is dropped,
// and a script's run, which saves nothing, is spared the writing.

#include "page/ProgrammerPage.h"

#include "platform/ApplicationData.h"
#include "platform/ListView.h"
#include "platform/ToggleButton.h"
#include "platform/Window.h"
#include "support/PageDriver.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

namespace bexaro {
namespace {

using platform::ApplicationData;
using platform::PropertyValue;
using platform::String;
using platform::StringList;
using testing::PageDriver;

// A page on its first arrival, as the frame brings it, with its keys.
struct ShownPage {
    ShownPage() : page(std::make_shared<ProgrammerPage>()) {
        page->OnNavigatedTo(platform::NavigationEventArgs{});
        driver = std::make_unique<PageDriver>(page);
    }
    bool Checked(std::u16string_view id) const {
        return platform::As<platform::ToggleButton>(driver->Keys().FindElement(id))->IsChecked();
    }
    std::deque<String> History() const {
        return platform::As<platform::ListView>(driver->Keys().FindElement(u"history"))->Items();
    }

    std::shared_ptr<ProgrammerPage> page;
    std::unique_ptr<PageDriver> driver;
};

class ProgrammerPageState : public ::testing::Test {
protected:
    void SetUp() override { platform::Window::Current(std::make_shared<platform::Window>()); }
    void TearDown() override { ApplicationData::Current(std::make_shared<ApplicationData>()); }

    // A store as a run in front of a person has it, over this test's files.
    void OpenStore() {
        auto data = std::make_shared<ApplicationData>();
        data->UseFiles(directory.Path() / "state", directory.Path() / "config");
        ApplicationData::Current(std::move(data));
    }
    // A store in memory holding these values, as if read from a file.
    static void StoreHolding(const platform::PropertyMap& values) {
        auto data = std::make_shared<ApplicationData>();
        data->LocalState()->Values().Load(values);
        ApplicationData::Current(std::move(data));
    }

    testing::TemporaryDirectory directory;
};

TEST_F(ProgrammerPageState, ThePageComesBackAsItWasLeft) {
    OpenStore();
    {
        ShownPage before;
        before.driver->Press("w16 hex unsigned F F + 1 = 2");
        ASSERT_EQ(before.driver->Display(), "2");
        ApplicationData::Current()->Flush();
    }
    OpenStore();
    ShownPage after;
    EXPECT_EQ(after.driver->Display(), "2");
    EXPECT_TRUE(after.Checked(u"w16"));
    EXPECT_TRUE(after.Checked(u"hex"));
    EXPECT_TRUE(after.Checked(u"unsigned"));
    EXPECT_EQ(after.History(), std::deque<String>{u"FF + 1 = 100"});
    // The history works as it did: its entry recalls its result.
    platform::As<platform::ListView>(after.driver->Keys().FindElement(u"history"))->ClickItem(0);
    EXPECT_EQ(after.driver->Display(), "100");
}

// Each entry keeps the base its text is written in and whether a word size cut
// its result; a cleared history stays cleared.
TEST_F(ProgrammerPageState, EntriesKeepTheirBaseAndTheirCutAndAClearedHistoryStaysCleared) {
    OpenStore();
    {
        ShownPage before;
        before.driver->Press("w16 2 0 0 + 1 = hex F F + 1 = w8");
        ApplicationData::Current()->Flush();
    }
    OpenStore();
    {
        ShownPage after;
        const auto history = platform::As<platform::ListView>(after.driver->Keys().FindElement(u"history"));
        EXPECT_EQ(after.History(), (std::deque<String>{u"FF + 1 = 100", u"200 + 1 = 201"}));
        EXPECT_EQ(history->ItemDigitRadix(0), 16u);
        EXPECT_EQ(history->ItemDigitRadix(1), 10u);
        std::vector<String> notes;
        const auto noted =
            after.page->SubscribeNoted([&](const platform::Message& note) { notes.push_back(note.Text()); });
        history->ClickItem(1);
        EXPECT_EQ(notes, std::vector<String>{u"Recalled value narrowed to 8 bits"});
        after.page->ClearHistory();
        ApplicationData::Current()->Flush();
    }
    OpenStore();
    ShownPage cleared;
    EXPECT_TRUE(cleared.History().empty());
    EXPECT_FALSE(cleared.page->HasHistory());
}

// A store written before entries kept their base gives entries of no radix.
TEST_F(ProgrammerPageState, EntriesOfAnOlderStoreHaveNoRadix) {
    StoreHolding({{u"Programmer.HistoryTexts", StringList{u"FFFF + 1 = 10000"}},
                  {u"Programmer.HistoryResults", StringList{u"10000"}}});
    ShownPage shown;
    const auto history = platform::As<platform::ListView>(shown.driver->Keys().FindElement(u"history"));
    EXPECT_EQ(shown.History(), std::deque<String>{u"FFFF + 1 = 10000"});
    EXPECT_EQ(history->ItemDigitRadix(0), 0u);
}

TEST_F(ProgrammerPageState, AValueOfTheWrongKindFallsBackAlone) {
    StoreHolding({{u"Programmer.WordSize", String(u"16")},
                  {u"Programmer.Base", String(u"oct")},
                  {u"Programmer.Signed", false},
                  {u"Programmer.Value", std::int64_t{9}}});
    ShownPage page;
    EXPECT_TRUE(page.Checked(u"w32"));
    EXPECT_TRUE(page.Checked(u"oct"));
    EXPECT_TRUE(page.Checked(u"unsigned"));
    EXPECT_EQ(page.driver->Display(), "11");
}

TEST_F(ProgrammerPageState, AnyWordSizeAWordCanHaveComesBack) {
    struct Case {
        PropertyValue saved;
        unsigned bits;
    };
    const Case cases[] = {
        {std::int64_t{12}, 12}, {std::int64_t{1}, 1},   {std::int64_t{64}, 64},
        {std::int64_t{0}, 32},  {std::int64_t{65}, 32}, {std::int64_t{-8}, 32},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bits);
        StoreHolding({{u"Programmer.WordSize", c.saved}});
        ShownPage page;
        EXPECT_EQ(Bits(page.page->Calculator().WordSize()), c.bits);
    }
}

TEST_F(ProgrammerPageState, AHistoryWhoseHalvesDoNotPairUpIsDropped) {
    struct Case {
        const char* name;
        StringList texts;
        StringList results;
        std::size_t entries;
    };
    const Case cases[] = {
        {"a pair", {u"1 + 1 = 2", u"0 + 1 = 1"}, {u"2", u"1"}, 2},
        {"a text too many", {u"1 + 1 = 2", u"0 + 1 = 1"}, {u"2"}, 0},
        {"a result that is no number", {u"1 + 1 = 2"}, {u"two"}, 0},
        {"a result of 17 digits", {u"1 + 1 = 2"}, {u"00000000000000002"}, 0},
        {"an empty result", {u"1 + 1 = 2"}, {u""}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StoreHolding({{u"Programmer.HistoryTexts", c.texts},
                      {u"Programmer.HistoryResults", c.results},
                      {u"Programmer.Base", String(u"hex")}});
        ShownPage page;
        EXPECT_EQ(page.History().size(), c.entries);
        EXPECT_TRUE(page.Checked(u"hex"));
    }
}

TEST_F(ProgrammerPageState, ResultsAreCutToTheSavedWord) {
    StoreHolding({{u"Programmer.WordSize", std::int64_t{8}},
                  {u"Programmer.Value", std::int64_t{0x1FF}},
                  {u"Programmer.HistoryTexts", StringList{u"255 + 256 = 511"}},
                  {u"Programmer.HistoryResults", StringList{u"1ff"}}});
    ShownPage page;
    EXPECT_EQ(page.driver->Display(), "-1");
    platform::As<platform::ListView>(page.driver->Keys().FindElement(u"history"))->ClickItem(0);
    EXPECT_EQ(page.page->Calculator().Value(), 0xFFu);
}

TEST_F(ProgrammerPageState, AStoreThatIsNeverSavedGetsNothing) {
    ShownPage page;
    page.driver->Press("w8 1 + 2 =");
    EXPECT_EQ(ApplicationData::Current()->LocalState()->Values().Size(), 0u);
}

}  // namespace
}  // namespace bexaro
