// What of the programmer page outlives the run: its word size, signedness,
// base, value and history come back on a new page handed the same section; a
// value of the wrong kind costs that value alone, a history kept the earlier
// way comes back as records, and a page handed no section keeps nothing.

#include "page/ProgrammerPage.h"

#include "platform/ApplicationData.h"
#include "platform/ListView.h"
#include "platform/StateFileFormat.h"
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

// A page on its first arrival, as the frame brings it, handed its section of
// the saved state, with its keys.
struct ShownPage {
    explicit ShownPage(std::shared_ptr<platform::ApplicationDataContainer> section)
        : page(std::make_shared<ProgrammerPage>()) {
        page->KeepStateIn(std::move(section));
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

    // A store as a run in front of a person has it, over this test's files,
    // and the page's section of it.
    std::shared_ptr<platform::ApplicationDataContainer> OpenStore() {
        data = std::make_shared<ApplicationData>();
        data->UseFiles(directory.Path() / "state", directory.Path() / "config");
        return data->LocalState()->CreateContainer(u"Programmer");
    }
    // A section holding these values, as if read from a file.
    static std::shared_ptr<platform::ApplicationDataContainer> Holding(const platform::PropertyMap& values) {
        auto section = std::make_shared<platform::ApplicationDataContainer>(u"Programmer");
        section->Values().Load(values);
        return section;
    }

    testing::TemporaryDirectory directory;
    std::shared_ptr<ApplicationData> data;
};

TEST_F(ProgrammerPageState, ThePageComesBackAsItWasLeft) {
    {
        ShownPage before(OpenStore());
        before.driver->Press("w16 hex unsigned F F + 1 = 2");
        ASSERT_EQ(before.driver->Display(), "2");
        data->Flush();
    }
    ShownPage after(OpenStore());
    EXPECT_EQ(after.driver->Display(), "2");
    EXPECT_TRUE(after.Checked(u"w16"));
    EXPECT_TRUE(after.Checked(u"hex"));
    EXPECT_TRUE(after.Checked(u"unsigned"));
    EXPECT_EQ(after.History(), std::deque<String>{u"FF + 1 = 100"});
    // The history works as it did: its entry recalls its result.
    platform::As<platform::ListView>(after.driver->Keys().FindElement(u"history"))->ClickItem(0);
    EXPECT_EQ(after.driver->Display(), "100");
}

// Each entry keeps the base its text is written in and its own word; a cleared
// history stays cleared.
TEST_F(ProgrammerPageState, EntriesKeepTheirBaseAndTheirWordAndAClearedHistoryStaysCleared) {
    {
        ShownPage before(OpenStore());
        before.driver->Press("w16 2 0 0 + 1 = hex F F + 1 = w8");
        data->Flush();
    }
    {
        ShownPage after(OpenStore());
        const auto history = platform::As<platform::ListView>(after.driver->Keys().FindElement(u"history"));
        EXPECT_EQ(after.History(), (std::deque<String>{u"FF + 1 = 100", u"200 + 1 = 201"}));
        EXPECT_EQ(history->ItemDigitRadix(0), 16u);
        EXPECT_EQ(history->ItemDigitRadix(1), 10u);
        std::vector<String> notes;
        const auto noted =
            after.page->SubscribeNoted([&](const platform::Message& note) { notes.push_back(note.Text()); });
        history->ClickItem(1);
        EXPECT_EQ(notes, std::vector<String>{u"Recalled value narrowed to 8 bits"});
        after.driver->Press("w16");
        history->ClickItem(1);
        EXPECT_EQ(after.driver->Display(), "C9");
        after.page->ClearHistory();
        data->Flush();
    }
    ShownPage cleared(OpenStore());
    EXPECT_TRUE(cleared.History().empty());
    EXPECT_FALSE(cleared.page->HasHistory());
}

// A store written before entries kept their base gives entries of no radix.
TEST_F(ProgrammerPageState, EntriesOfAnOlderStoreHaveNoRadix) {
    ShownPage shown(
        Holding({{u"HistoryTexts", StringList{u"FFFF + 1 = 10000"}}, {u"HistoryResults", StringList{u"10000"}}}));
    const auto history = platform::As<platform::ListView>(shown.driver->Keys().FindElement(u"history"));
    EXPECT_EQ(shown.History(), std::deque<String>{u"FFFF + 1 = 10000"});
    EXPECT_EQ(history->ItemDigitRadix(0), 0u);
}

TEST_F(ProgrammerPageState, AValueOfTheWrongKindFallsBackAlone) {
    ShownPage page(Holding(
        {{u"WordSize", String(u"16")}, {u"Base", String(u"oct")}, {u"Signed", false}, {u"Value", std::int64_t{9}}}));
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
        ShownPage page(Holding({{u"WordSize", c.saved}}));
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
        ShownPage page(
            Holding({{u"HistoryTexts", c.texts}, {u"HistoryResults", c.results}, {u"Base", String(u"hex")}}));
        EXPECT_EQ(page.History().size(), c.entries);
        EXPECT_TRUE(page.Checked(u"hex"));
    }
}

TEST_F(ProgrammerPageState, ResultsOfTheEarlierWayAreCutToTheSavedWord) {
    ShownPage page(Holding({{u"WordSize", std::int64_t{8}},
                            {u"Value", std::int64_t{0x1FF}},
                            {u"HistoryTexts", StringList{u"255 + 256 = 511"}},
                            {u"HistoryResults", StringList{u"1ff"}}}));
    EXPECT_EQ(page.driver->Display(), "-1");
    platform::As<platform::ListView>(page.driver->Keys().FindElement(u"history"))->ClickItem(0);
    EXPECT_EQ(page.page->Calculator().Value(), 0xFFu);
}

// The files a run of the first version left behind: a programmer page left at
// 16 unsigned bits in hex showing 15, three entries (one cut by an 8-bit word
// since), a window placed for each page, digits ungrouped, Keep on top on and
// the bit grid put away.
TEST_F(ProgrammerPageState, FilesOfTheFirstVersionOpenAsTheyWereLeftAndAreWrittenBackAsRecords) {
    const std::filesystem::path fixtures = std::filesystem::path(BEXARO_FIXTURES) / "state-version-1";
    std::filesystem::create_directories(directory.Path() / "state");
    std::filesystem::create_directories(directory.Path() / "config");
    std::filesystem::copy_file(fixtures / "state.json", directory.Path() / "state" / "state.json");
    std::filesystem::copy_file(fixtures / "settings.json", directory.Path() / "config" / "settings.json");
    {
        ShownPage page(OpenStore());
        EXPECT_EQ(page.driver->Display(), "15");
        EXPECT_TRUE(page.Checked(u"w16"));
        EXPECT_TRUE(page.Checked(u"unsigned"));
        EXPECT_TRUE(page.Checked(u"hex"));
        EXPECT_EQ(page.History(), (std::deque<String>{u"7 \u00d7 3 = 15", u"F0 + 1 = F1", u"200 + 55 = 255"}));
        const auto history = platform::As<platform::ListView>(page.driver->Keys().FindElement(u"history"));
        EXPECT_EQ(history->Item(2).expression, u"200 + 55");
        EXPECT_EQ(history->Item(2).result, u"255");
        EXPECT_EQ(history->ItemDigitRadix(0), 16u);
        EXPECT_EQ(history->ItemDigitRadix(2), 10u);
        // Each entry recalls what it did when the file was written; the one
        // an 8-bit word cut says so.
        std::vector<String> notes;
        const auto noted =
            page.page->SubscribeNoted([&](const platform::Message& note) { notes.push_back(note.Text()); });
        const struct {
            const char16_t* entry;
            const char* display;
            std::vector<String> notes;
        } recalls[] = {{u"1", "15", {}}, {u"2", "F1", {}}, {u"3", "FF", {u"Recalled value narrowed to 16 bits"}}};
        for (const auto& recall : recalls) {
            notes.clear();
            EXPECT_FALSE(page.page->EnterText(u"recall:", recall.entry));
            EXPECT_EQ(page.driver->Display(), recall.display);
            EXPECT_EQ(notes, recall.notes);
        }

        const auto& window = data->LocalState()->CreateContainer(u"Window")->Values();
        EXPECT_EQ(window.Lookup<int>(u"programmer.Width", 0), 700);
        EXPECT_EQ(window.Lookup<int>(u"programmer.Height", 0), 589);
        EXPECT_EQ(window.Lookup<int>(u"basic.Width", 0), 300);
        EXPECT_EQ(window.Lookup<int>(u"basic.X", 0), 40);
        EXPECT_EQ(data->LocalState()->Values().Lookup<String>(u"Page", u""), u"programmer");
        const auto& view = data->LocalSettings()->CreateContainer(u"Window")->Values();
        EXPECT_TRUE(view.Lookup<bool>(u"KeepOnTop", false));
        EXPECT_FALSE(view.Lookup<bool>(u"programmer.Shows.grdBits", true));
        EXPECT_FALSE(data->LocalSettings()->Values().Lookup<bool>(u"GroupDigits", true));
        // Written back though nothing changed since, recalls aside.
        data->Flush();
    }
    const platform::StoreFileContent state =
        platform::ReadStoreFile(testing::ReadFile(directory.Path() / "state" / "state.json"), "bexaro-state");
    ASSERT_EQ(state.damage, "");
    EXPECT_FALSE(state.earlierVersion);
    const platform::PropertyMap& programmer = state.sections.at(u"Programmer");
    EXPECT_FALSE(programmer.contains(u"HistoryTexts"));
    const auto entries = platform::ValueAs<platform::RecordList>(programmer.at(u"History"));
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), 3u);
    // Its result is what its pattern says in its word and base, and is not
    // written again; the entry an 8-bit word cut says so.
    EXPECT_EQ(entries->back(), (platform::Record{{u"text", String(u"200 + 55")},
                                                 {u"pattern", String(u"ff")},
                                                 {u"base", String(u"dec")},
                                                 {u"word", std::int64_t{16}},
                                                 {u"signed", false},
                                                 {u"narrowed", true}}));
    EXPECT_EQ(state.sections.at(u"Window").at(u"programmer.Width"), PropertyValue(std::int64_t{700}));
    const platform::StoreFileContent settings =
        platform::ReadStoreFile(testing::ReadFile(directory.Path() / "config" / "settings.json"), "bexaro-settings");
    ASSERT_EQ(settings.damage, "");
    EXPECT_FALSE(settings.earlierVersion);
    EXPECT_EQ(settings.sections.at(u"Window").at(u"KeepOnTop"), PropertyValue(true));
    // Reopened as version 2, the page is as it was.
    ShownPage again(OpenStore());
    EXPECT_EQ(again.driver->Display(), "FF");
    EXPECT_EQ(again.History().size(), 3u);
}

TEST_F(ProgrammerPageState, APageHandedNoSectionKeepsNothing) {
    ShownPage page(nullptr);
    page.driver->Press("w8 1 + 2 =");
    EXPECT_EQ(ApplicationData::Current()->LocalState()->Values().Size(), 0u);
    EXPECT_TRUE(ApplicationData::Current()->LocalState()->Containers().empty());
}

// A record of no use costs that entry alone; a word or a signedness it lacks
// is the page's.
TEST_F(ProgrammerPageState, EachEntryIsARecordOfItsOwn) {
    using platform::Record;
    const Record good = {{u"text", String(u"200 + 55")},
                         {u"pattern", String(u"ff")},
                         {u"base", String(u"dec")},
                         {u"word", std::int64_t{32}},
                         {u"signed", true}};
    Record noPattern = good;
    noPattern.erase(u"pattern");
    Record badPattern = good;
    badPattern[u"pattern"] = String(u"fg");
    Record noWord = good;
    noWord.erase(u"word");
    noWord.erase(u"signed");
    noWord[u"result"] = String(u"two hundred and fifty-five");
    const auto section = Holding({{u"WordSize", std::int64_t{8}},
                                  {u"Signed", false},
                                  {u"History", platform::RecordList{good, noPattern, badPattern, noWord}}});
    ShownPage page(section);
    EXPECT_EQ(page.History(), (std::deque<String>{u"200 + 55 = 255", u"200 + 55 = two hundred and fifty-five"}));
    const auto& history = page.page->Calculator().History();
    ASSERT_EQ(history.size(), 2u);
    EXPECT_EQ(Bits(history[0].wordSize), 32u);
    EXPECT_EQ(Bits(history[1].wordSize), 8u);
    EXPECT_EQ(history[1].signedness, core::Signedness::Unsigned);
    // Recalled into 8 unsigned bits, 255 stays 255 from either word.
    EXPECT_FALSE(page.page->EnterText(u"recall:", u"1"));
    EXPECT_EQ(page.driver->Display(), "255");
}

}  // namespace
}  // namespace bexaro
