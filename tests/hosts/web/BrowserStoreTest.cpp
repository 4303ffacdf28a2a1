// The saved state in the browser's storage: what the browser kept becomes the
// store's files, a save goes back as the same records and version, a reload
// finds the page as it was left, and a damaged entry is set aside with a note.

#include "WebTesting.h"
#include "hosts/web/BrowserStore.h"
#include "platform/PageAutomation.h"

#include <filesystem>

namespace {

using namespace bexaro::platform;
using namespace web_testing;
using bexaro::hosts::web::BrowserStore;
using bexaro::hosts::web::StoredText;
using bexaro::hosts::web::WebSession;

// Gives each test a directory of its own, named after the running test, so that files left by one
// test are not found by another. It is removed before the test as well as after, since a run that
// was cut short leaves its files behind.
class BrowserStoreTest : public testing::Test {
protected:
    void SetUp() override {
        directory = std::filesystem::path(testing::TempDir()) /
                    ("web-store-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(directory);
    }
    void TearDown() override { std::filesystem::remove_all(directory); }

    // The text the browser would keep under that name now, after the session's changes.
    static const StoredText* Named(const std::vector<StoredText>& texts, std::string_view name) {
        for (const StoredText& text : texts) {
            if (text.name == name) return &text;
        }
        return nullptr;
    }

    std::filesystem::path directory;
};

TEST_F(BrowserStoreTest, SeedsTheFilesAndTellsOnlyWhatChanged) {
    BrowserStore store(directory);
    // The first text is the state and the second the settings. An empty text stands for an entry
    // the browser does not have, so no settings.json is written for it.
    store.Seed("{\"a\": 1}", "");
    EXPECT_TRUE(std::filesystem::exists(store.StateDirectory() / "state.json"));
    EXPECT_FALSE(std::filesystem::exists(store.ConfigDirectory() / "settings.json"));
    // Seeding does not count as a change: the browser already holds these texts and need not be
    // handed them back.
    EXPECT_TRUE(store.TakeChanged().empty());
    EXPECT_TRUE(store.TakeSetAside().empty());
    // A file that is gone is told as an entry with empty text, the same sign Seed takes for an
    // entry that is missing.
    std::filesystem::remove(store.StateDirectory() / "state.json");
    const std::vector<StoredText> changed = store.TakeChanged();
    ASSERT_EQ(changed.size(), 1U);
    EXPECT_EQ(changed[0].name, "state");
    EXPECT_EQ(changed[0].text, "");
    // Taking the changes also marks them as told, so the same removal is not reported twice.
    EXPECT_TRUE(store.TakeChanged().empty());
}

TEST_F(BrowserStoreTest, AReloadFindsThePageAsItWasLeft) {
    // Declared outside the block because this text is all that passes from the first run to the
    // second.
    std::string state;
    {
        BrowserStore store(directory);
        store.Seed("", "");
        // The host gets a bare pointer to the store, so the store is declared first and outlives
        // what Launch returns.
        const auto launched = Launch(u"programmer", &store);
        ASSERT_TRUE(launched);
        WebSession& session = launched->session();
        session.Describe();
        ASSERT_TRUE(session.FollowLink("word=16&base=hex&expr=0x1F"));
        session.GroupDigits(false);
        session.Suspend();
        const Json changes = Parsed(session.TakeChanges());
        ASSERT_TRUE(changes.contains("saved")) << changes.dump();
        // If no record is called "state", the text stays empty and the parse below throws, which
        // fails the test.
        for (const Json& saved : changes["saved"]) {
            if (saved["name"] == "state") state = saved["text"];
        }
        const Json file = Json::parse(state);
        EXPECT_EQ(file["format"], "bexaro-state");
        EXPECT_EQ(file["version"], 2);
        EXPECT_EQ(file["sections"]["App"]["Page"], "programmer");
        EXPECT_TRUE(file["sections"].contains("Programmer"));
    }
    // A second directory, so that the files of the first run cannot help: what comes back can come
    // only from the seeded text. It lies inside the first, and TearDown removes both.
    BrowserStore store(directory / "again");
    store.Seed(state, "");
    // No page is named here, so "programmer" below has to come from the saved state.
    const auto launched = Launch({}, &store);
    ASSERT_TRUE(launched);
    EXPECT_EQ(Parsed(launched->session().Welcome())["page"], "programmer");
    // The value 31 shows as 1F only if the base was brought back along with it.
    EXPECT_EQ(PageAutomation::ForCurrentWindow().Display()->Text(), u"1F");
    EXPECT_FALSE(Parsed(launched->session().TakeChanges()).contains("note"));
}

TEST_F(BrowserStoreTest, SetsADamagedEntryAsideWithANote) {
    BrowserStore store(directory);
    // The text breaks off after the colon, so it is not complete JSON.
    store.Seed("{\"format\": \"bexaro-state\", \"version\":", "");
    const auto launched = Launch({}, &store);
    ASSERT_TRUE(launched);
    WebSession& session = launched->session();
    EXPECT_EQ(Parsed(session.Welcome())["page"], "basic");
    const Json changes = Parsed(session.TakeChanges());
    ASSERT_EQ(changes["setAside"].size(), 1U);
    const std::string name = changes["setAside"][0]["name"];
    // With a start of 0, rfind looks at the beginning alone, so 0 means the name has this prefix.
    // The rest of the name is not fixed here: it is read from the answer and used again in the
    // expected note.
    EXPECT_EQ(name.rfind("state.damaged-", 0), 0U) << name;
    EXPECT_EQ(changes["setAside"][0]["text"], "{\"format\": \"bexaro-state\", \"version\":");
    EXPECT_EQ(changes["note"],
              "The saved state could not be read: it is kept as " + name + ", and the calculator starts afresh");
    // The state under its own name is a fresh one from now on.
    ASSERT_EQ(changes["saved"].size(), 1U);
    EXPECT_EQ(changes["saved"][0]["name"], "state");
    EXPECT_EQ(Json::parse(changes["saved"][0]["text"].get<std::string>())["sections"]["App"]["Page"], "basic");
    // The session has already passed the damaged entry on, so the store has nothing left to give.
    EXPECT_TRUE(store.TakeSetAside().empty());
}

}  // namespace
