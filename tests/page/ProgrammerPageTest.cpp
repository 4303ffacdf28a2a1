// The programmer page as hosts meet it: the real markup, real clicks, and
// every part of the page kept in step with the calculation. Also the move
// between pages: each keeps its state, and a share is answered by the page on
// screen alone, even once the other page is gone.

#include "page/ProgrammerPage.h"

#include "hosts/script/ScriptHost.h"
#include "page/MainPage.h"
#include "platform/ListView.h"
#include "platform/Share.h"
#include "platform/TextBox.h"
#include "platform/ToggleButton.h"
#include "platform/Window.h"
#include "support/PageDriver.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace bexaro {
namespace {

using testing::PageDriver;

class ProgrammerPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Window::Current(std::make_shared<platform::Window>());
        page = std::make_shared<ProgrammerPage>();
        page->OnNavigatedTo(platform::NavigationEventArgs{});
        driver = std::make_unique<PageDriver>(page);
    }

    std::shared_ptr<platform::ToggleButton> Toggle(std::u16string_view id) const {
        return platform::As<platform::ToggleButton>(driver->Keys().FindElement(id));
    }
    std::string Text(std::u16string_view id) const {
        return platform::ToUtf8(platform::As<platform::TextBlock>(driver->Keys().FindElement(id))->Text());
    }
    std::string Content(std::u16string_view id) const { return platform::ToUtf8(Toggle(id)->Content()); }
    std::shared_ptr<platform::ListView> History() const {
        return platform::As<platform::ListView>(driver->Keys().FindElement(u"history"));
    }

    std::shared_ptr<ProgrammerPage> page;
    std::unique_ptr<PageDriver> driver;
};

// Every key of the markup answers its key-script token on this page, and every
// key token of the page has a key.
TEST_F(ProgrammerPageTest, MarkupKeysAndScriptTokensAgree) {
    const hosts::script::Vocabulary vocabulary({"programmer"},
                                               [&](std::size_t) { return hosts::script::ReadWords(driver->Keys()); });
    for (const auto& button : driver->Keys().Buttons()) {
        if (!button->IsHitTestVisible()) continue;
        const std::string id = platform::ToUtf8(button->AutomationId());
        SCOPED_TRACE(id);
        const auto meaning = vocabulary.LookUp(id, 0);
        ASSERT_TRUE(meaning);
        EXPECT_EQ(meaning->kind, hosts::script::TokenKind::Key);
        EXPECT_FALSE(button->AutomationName().empty());
    }
    for (const char* token : {"0",   "9",   "A",   "F",   "a",   "f",   "back",   "ce",      "clear", "+",   "-",
                              "*",   "/",   "mod", "and", "or",  "xor", "nand",   "nor",     "shl",   "shr", "sar",
                              "rol", "ror", "=",   "not", "neg", "rcl", "rcr",    "bit0",    "bit63", "hex", "dec",
                              "oct", "bin", "w8",  "w16", "w32", "w64", "signed", "unsigned"}) {
        SCOPED_TRACE(token);
        EXPECT_NE(driver->Keys().Find(platform::FromUtf8(token)), nullptr);
    }
    // Flags show a state; they are not keys.
    EXPECT_EQ(driver->Keys().Find(u"carry"), nullptr);
}

TEST_F(ProgrammerPageTest, EveryPartOfThePageFollowsAKey) {
    driver->Press("w8 hex 8 1 sar");
    EXPECT_EQ(driver->Display(), "81");
    EXPECT_EQ(Text(u"expression"), "81 SAR");
    driver->Press("1 =");
    EXPECT_EQ(driver->Display(), "C0");
    EXPECT_EQ(Text(u"expression"), "");
    EXPECT_EQ(Content(u"hex"), "C0");
    EXPECT_EQ(Content(u"dec"), "-64");
    EXPECT_EQ(Content(u"oct"), "300");
    EXPECT_EQ(Content(u"bin"), "11000000");
    EXPECT_TRUE(Toggle(u"hex")->IsChecked());
    EXPECT_FALSE(Toggle(u"dec")->IsChecked());
    EXPECT_TRUE(Toggle(u"w8")->IsChecked());
    EXPECT_FALSE(Toggle(u"w32")->IsChecked());
    EXPECT_TRUE(Toggle(u"signed")->IsChecked());
    EXPECT_TRUE(Toggle(u"carry")->IsChecked());
    EXPECT_FALSE(Toggle(u"overflow")->IsChecked());
    EXPECT_EQ(driver->Enabled(), "0123456789ABCDEF");
    driver->Press("oct");
    EXPECT_EQ(driver->Enabled(), "01234567");
}

TEST_F(ProgrammerPageTest, TheBitGridShowsTheValueAndTheWord) {
    driver->Press("hex F 0");
    for (unsigned bit = 0; bit < 64; ++bit) {
        SCOPED_TRACE(bit);
        const auto key = Toggle(u"bit" + platform::FromUtf8(std::to_string(bit)));
        const bool set = bit >= 4 && bit < 8;
        EXPECT_EQ(key->IsChecked(), set);
        EXPECT_EQ(platform::ToUtf8(key->Content()), set ? "1" : "0");
        EXPECT_EQ(key->IsEnabled(), bit < 32);  // all 64 are shown; those above the word are unavailable
    }
    driver->Press("w16");
    EXPECT_TRUE(Toggle(u"bit15")->IsEnabled());
    EXPECT_FALSE(Toggle(u"bit16")->IsEnabled());
    EXPECT_FALSE(Toggle(u"bit63")->IsEnabled());
    driver->Press("bit15 bit16");  // the second is disabled and does nothing
    EXPECT_EQ(driver->Display(), "80F0");
    EXPECT_TRUE(Toggle(u"bit15")->IsChecked());
    driver->Press("w64");  // widened with its sign
    EXPECT_TRUE(Toggle(u"bit63")->IsChecked());
    EXPECT_TRUE(Toggle(u"bit63")->IsEnabled());
    driver->Press("not");
    EXPECT_FALSE(Toggle(u"bit63")->IsChecked());
    EXPECT_FALSE(Toggle(u"bit15")->IsChecked());
    EXPECT_TRUE(Toggle(u"bit14")->IsChecked());
}

TEST_F(ProgrammerPageTest, TheHistoryListsNewestFirstAndAClickRecalls) {
    driver->Press("2 * 3 = 1 0 + 1 =");
    const auto history = History();
    ASSERT_EQ(history->Items().size(), 2u);
    EXPECT_EQ(platform::ToUtf8(history->Items()[0]), "10 + 1 = 11");
    EXPECT_EQ(platform::ToUtf8(history->Items()[1]), "2 × 3 = 6");
    EXPECT_TRUE(history->ClickItem(1));
    EXPECT_EQ(driver->Display(), "6");
    EXPECT_FALSE(history->ClickItem(2));
}

TEST_F(ProgrammerPageTest, RefusedInputIsAnnouncedWithItsReason) {
    std::vector<std::string> reasons;
    page->InputRefused([&](const platform::Message& reason) { reasons.push_back(platform::ToUtf8(reason.Text())); });
    driver->Press("w8 1 2 7 1");
    EXPECT_EQ(driver->Display(), "127");
    EXPECT_EQ(page->Paste(u"0x100").value_or(platform::Message()).Text(), u"too big for 8 bits");
    EXPECT_FALSE(page->Paste(u" -0x80 "));
    EXPECT_EQ(driver->Display(), "-128");
    EXPECT_THAT(reasons, ::testing::ElementsAre("the number would not fit the word"));
}

TEST_F(ProgrammerPageTest, ShareGivesTheDisplay) {
    driver->Press("7 / 0 =");
    const auto package = platform::DataTransferManager::GetForCurrentView()->RequestData();
    ASSERT_TRUE(package->Text());
    EXPECT_EQ(*package->Text(), u"Divide by zero");
    EXPECT_EQ(package->Properties().Title, u"Calculator data");
}

// A share manager held past its page must not reach the dead page.
TEST(PageLifetime, AShareManagerHeldPastItsPageAnswersNothing) {
    platform::Window::Current(std::make_shared<platform::Window>());
    std::shared_ptr<platform::DataTransferManager> manager;
    {
        auto page = std::make_shared<MainPage>();
        page->OnNavigatedTo(platform::NavigationEventArgs{});
        manager = platform::DataTransferManager::GetForCurrentView();
    }
    const auto package = manager->RequestData();
    EXPECT_FALSE(package->Text());
}

// The expression entry: a failed text keeps the box's text and says where it
// went wrong; a good one becomes the value and the history's newest line, and
// the box is ready for the next.
TEST_F(ProgrammerPageTest, TheExpressionEntryEvaluatesOrSaysWhere) {
    const auto entry = platform::As<platform::TextBox>(driver->Keys().FindElement(u"entry"));
    std::vector<platform::String> refusals;
    const auto watch =
        page->SubscribeInputRefused([&](const platform::Message& reason) { refusals.push_back(reason.Text()); });
    entry->Text(u"(1 + 2");
    entry->Submit();
    EXPECT_EQ(driver->Display(), "0");
    EXPECT_EQ(platform::ToUtf8(entry->ErrorText()), "expected ')'");
    EXPECT_EQ(entry->ErrorColumn(), 7u);
    EXPECT_EQ(platform::ToUtf8(entry->Text()), "(1 + 2");
    ASSERT_EQ(refusals.size(), 1u);
    EXPECT_EQ(platform::ToUtf8(refusals[0]), "expected ')' (column 7)");

    entry->Text(u"  (1 + 2) << 3 ");
    entry->Submit();
    EXPECT_EQ(driver->Display(), "24");
    EXPECT_TRUE(entry->ErrorText().empty());
    EXPECT_TRUE(entry->Text().empty());
    EXPECT_EQ(platform::ToUtf8(History()->Items().front()), "(1 + 2) << 3 = 24");
    EXPECT_THAT(entry->Submissions(), ::testing::ElementsAre(u"(1 + 2", u"  (1 + 2) << 3 "));
}

// Each history line's left side, typed back into the entry, gives the line's result: the
// history's −, × and ÷ read as the operators they show.
TEST_F(ProgrammerPageTest, AHistoryLinesLeftSideTypedBackGivesItsResult) {
    const auto entry = platform::As<platform::TextBox>(driver->Keys().FindElement(u"entry"));
    for (const char* keys : {"5 + * 3 =", "1 2 - 4 =", "8 4 / 2 =", "w8 hex 8 0 / F F =", "unsigned 0 - 1 ="}) {
        driver->Press(keys);
        const platform::String line = History()->Items().front();
        SCOPED_TRACE(platform::ToUtf8(line));
        const std::size_t equals = line.find(u" = ");
        ASSERT_NE(equals, platform::String::npos);
        entry->Text(line.substr(0, equals));
        entry->Submit();
        EXPECT_TRUE(entry->ErrorText().empty()) << platform::ToUtf8(entry->ErrorText());
        EXPECT_EQ(platform::ToUtf8(History()->Items().front()), platform::ToUtf8(line));
    }
}

// The word size box and the wN inputs reach any size from 1 to 64 bits.
TEST_F(ProgrammerPageTest, AnyWordSizeFromTheBoxOrAToken) {
    const auto size = platform::As<platform::NumberBox>(driver->Keys().FindElement(u"wordsize"));
    EXPECT_EQ(size->Value(), 32);
    driver->Press("hex F F F F");
    size->Value(12);
    EXPECT_EQ(driver->Display(), "FFF");
    EXPECT_FALSE(Toggle(u"w32")->IsChecked());
    EXPECT_FALSE(driver->Keys().Find(u"bit12")->IsEnabled());
    EXPECT_TRUE(driver->Keys().Find(u"bit11")->IsEnabled());
    EXPECT_FALSE(page->EnterText(u"w", u"48"));
    EXPECT_EQ(size->Value(), 48);
    driver->Press("w8");
    EXPECT_EQ(size->Value(), 8);
    EXPECT_TRUE(page->EnterText(u"w", u"65"));
}

}  // namespace
}  // namespace bexaro
