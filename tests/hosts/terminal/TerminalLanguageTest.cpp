// The terminal in a language whose characters take two cells, with a test
// catalogue (terminal_language_test.po) in a process of its own, since turning
// translation on is for good: a caption wider than the page's own word asks
// for no larger terminal and is cut with "…" where its key is narrower, the help
// calls the key by that caption, and the prompt shows its label and placeholder
// translated, fitted by cells.

#include "hosts/terminal/EntryPrompt.h"
#include "hosts/terminal/GridLayout.h"
#include "hosts/terminal/KeyHelp.h"
#include "hosts/terminal/TerminalLook.h"
#include "hosts/terminal/TextFit.h"
#include "page/MainPage.h"
#include "page/ProgrammerPage.h"
#include "platform/PageAutomation.h"
#include "platform/ShownText.h"
#include "platform/Translation.h"
#include "platform/Window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <memory>
#include <vector>

namespace bexaro::hosts::terminal {

using namespace platform;
namespace {

constexpr int unlimited = std::numeric_limits<int>::max();

bool Fits(CellSize size) {
    return size.width <= commonTerminal.width && size.height + footerRows <= commonTerminal.height;
}

class TerminalLanguageTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        setenv("LANGUAGE", "ja", 1);
        setenv("LC_ALL", "ja_JP.UTF-8", 1);
        EnableTranslation(BEXARO_TEST_LOCALE_DIR);
    }
    void SetUp() override {
        if (TranslationLanguage().empty()) GTEST_SKIP() << "the locale ja_JP.UTF-8 is not installed (locales-all)";
        Window::Current(std::make_shared<Window>());
    }
};

TEST_F(TerminalLanguageTest, AWideTranslationAsksForNoLargerTerminal) {
    const auto page = std::make_shared<bexaro::ProgrammerPage>();
    const KeyLook look = ChooseKeyLook(*page);
    ASSERT_EQ(TranslateWord(u"clear"), u"すべてクリア");
    // Measured as shown, the caption widens every column of the keypad past 80 cells.
    EXPECT_FALSE(Fits(MinimumSize(*page, MeasureFor(look))));
    ASSERT_EQ(ChooseWordWidth(*page, look), WordWidth::NoWiderThanOwn);
    const MeasureLeaf measure = MeasureFor(look, WordWidth::NoWiderThanOwn);
    EXPECT_TRUE(Fits(MinimumSize(*page, measure)));
    // At 80x24 the key then shows its caption whole, or its start and "…", in whole characters.
    const auto key = PageAutomation(page).Find(u"clear");
    ASSERT_NE(key, nullptr);
    const auto placed = LayOut(page, {0, 0, commonTerminal.width, commonTerminal.height - footerRows}, measure);
    const auto at =
        std::find_if(placed.begin(), placed.end(), [&](const PlacedElement& p) { return p.element == key; });
    ASSERT_NE(at, placed.end());
    const FittedText shown = FitHead(ShownContent(*key), at->rect.width);
    EXPECT_LE(shown.columns, at->rect.width);
    const String caption = ShownContent(*key);
    if (TextColumns(caption, unlimited) > at->rect.width) {
        EXPECT_EQ(FromUtf8(shown.utf8).back(), u'…');
    } else {
        EXPECT_EQ(FromUtf8(shown.utf8), caption);
    }
    EXPECT_EQ(TextColumns(FromUtf8(shown.utf8), unlimited), shown.columns);
}

TEST_F(TerminalLanguageTest, TranslationsThatFitAreMeasuredAsShown) {
    // The basic page has none of the catalogue's words: nothing to hold back.
    const auto page = std::make_shared<bexaro::MainPage>();
    EXPECT_EQ(ChooseWordWidth(*page, ChooseKeyLook(*page)), WordWidth::AsShown);
}

TEST_F(TerminalLanguageTest, TheHelpCallsAKeyByTheCaptionItShows) {
    const auto page = std::make_shared<bexaro::ProgrammerPage>();
    const std::vector<String> help = PageKeyHelp(PageAutomation(page).Keys());
    EXPECT_NE(std::find(help.begin(), help.end(), u"Esc:すべてクリア"), help.end());
    // A token that is not the caption stays the key's script word.
    EXPECT_NE(std::find(help.begin(), help.end(), u"F12:w64"), help.end());
}

TEST_F(TerminalLanguageTest, ThePromptShowsItsLabelAndPlaceholderTranslated) {
    const auto page = std::make_shared<bexaro::ProgrammerPage>();
    auto opening = FindOpening(InputBoxes(*page), u":");
    ASSERT_TRUE(opening);
    const EntryPrompt prompt(std::move(*opening));
    const PromptRows rows = prompt.Rows(80);
    EXPECT_EQ(rows.label, u"式の入力: ");
    EXPECT_EQ(rows.body, u"式を入力（例: (0x1F << 3) | 7）");
    EXPECT_TRUE(rows.placeholder);
    // In 30 cells the label takes 10, and the placeholder is cut with "…" within the other 20.
    const PromptRows narrow = prompt.Rows(30);
    EXPECT_EQ(narrow.label, u"式の入力: ");
    EXPECT_EQ(narrow.body, u"式を入力（例: (0x1F…");
    EXPECT_EQ(TextColumns(narrow.body, unlimited), 20);
}

}  // namespace
}  // namespace bexaro::hosts::terminal
