// The help rows: made from what the keys declare, and fitted to a width.

#include "hosts/terminal/KeyHelp.h"

#include "GadgetPage.h"
#include "hosts/terminal/EntryPrompt.h"
#include "hosts/terminal/TerminalLook.h"
#include "hosts/terminal/TextFit.h"
#include "page/FloatPage.h"
#include "page/MainPage.h"
#include "page/ProgrammerPage.h"
#include "platform/Button.h"
#include "platform/String.h"
#include "platform/Window.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace bexaro::hosts::terminal {

using namespace platform;
namespace {

// A key as the page automation reads it from markup.
KeyDeclaration Key(std::u16string_view token, std::u16string_view caption, std::vector<String> declared) {
    auto button = std::make_shared<Button>();
    button->Content(String(caption));
    // The last field is taken from the declared list alone, before the token is added below, so a
    // key with nothing declared stays marked that way even when its token becomes a shortcut:
    // Key(u"7", u"7", {}) gets the shortcut 7 and false.
    KeyDeclaration key{button, String(token), {}, {}, {}, !declared.empty()};
    // A token of one UTF-16 unit counts as a shortcut too and goes ahead of the declared ones; a
    // longer token such as "plus" is a shortcut only if the case declares it.
    if (token.size() == 1) key.shortcuts.emplace_back(token);
    key.shortcuts.insert(key.shortcuts.end(), declared.begin(), declared.end());
    return key;
}

// Makes one string of a list so that a mismatch prints as readable text. The mark follows every
// entry, the last too, so an empty list gives "" while a list holding one empty entry gives " | ".
std::string Joined(const std::vector<String>& entries) {
    std::string joined;
    for (const String& entry : entries) joined += ToUtf8(entry) + " | ";
    return joined;
}

// An entry is the keys, a colon and a word. The word is the caption where it spells the token in
// whatever case (mod and MOD give MOD), and otherwise the token, since a caption like 1F is a
// value that can change.
TEST(KeyHelp, EachKeyIsToldByItsDeclaredKeysAndTheWordItGoesBy) {
    struct Case {
        const char* what;
        std::vector<KeyDeclaration> keys;
        std::vector<String> want;
    };
    // Keys are dropped one by one, and a key left with none gets no entry at all. For clear,
    // Escape and Delete stay as Esc/Del and Clear goes; for x, the shortcut x is its own token and
    // neither F13 nor Ctrl+Shift+X can be sent, so nothing is told.
    const Case cases[] = {
        {"a caption that spells the token", {Key(u"mod", u"MOD", {u"%"})}, {u"%:MOD"}},
        {"a caption that shows a value", {Key(u"hex", u"1F", {u"F5"})}, {u"F5:hex"}},
        {"named keys are short, and a terminal has no Clear key",
         {Key(u"clear", u"CE", {u"Escape", u"Delete", u"Clear"}), Key(u"back", u"⌫", {u"Backspace"})},
         {u"Esc/Del:clear", u"BS:back"}},
        {"a key typed as it shows, or by its own token, needs no help",
         {Key(u"-", u"−", {u"−"}), Key(u"7", u"7", {}), Key(u"plus", u"+", {u"plus"})},
         {}},
        {"keys a terminal cannot send", {Key(u"x", u"X", {u"F13", u"Ctrl+Shift+X"})}, {}},
        {"a key on a combination", {Key(u"ping", u"Ping", {u"Ctrl+P", u"Alt+P"})}, {u"Ctrl+P/Alt+P:Ping"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Joined(PageKeyHelp(c.keys)), Joined(c.want));
    }
}

// Joining starts at three keys, where it begins to save room: "F5-F6:a/b" is nine characters, just
// as "F5:a F6:b" is, but "F5-F7:a/b/c" is eleven against fourteen.
TEST(KeyHelp, KeysOnFunctionKeysInARowAreToldTogether) {
    struct Case {
        const char* what;
        std::vector<KeyDeclaration> keys;
        std::vector<String> want;
    };
    // Rows are looked for in the order the keys are given, without sorting, so F6, F5, F7 stay
    // apart. A key that also answers to Enter cannot be in a row, and it leaves F1 and F2 on one
    // side and F4 on the other, each too few to join.
    const Case cases[] = {
        {"three in a row",
         {Key(u"a", u"x", {u"F5"}), Key(u"b", u"x", {u"F6"}), Key(u"c", u"x", {u"F7"}), Key(u"d", u"x", {u"F9"})},
         {u"F5-F7:a/b/c", u"F9:d"}},
        {"two are as short one by one", {Key(u"a", u"x", {u"F5"}), Key(u"b", u"x", {u"F6"})}, {u"F5:a", u"F6:b"}},
        {"out of order",
         {Key(u"a", u"x", {u"F6"}), Key(u"b", u"x", {u"F5"}), Key(u"c", u"x", {u"F7"})},
         {u"F6:a", u"F5:b", u"F7:c"}},
        {"a key on two keys breaks the row",
         {Key(u"a", u"x", {u"F1"}), Key(u"b", u"x", {u"F2"}), Key(u"c", u"x", {u"F3", u"Enter"}),
          Key(u"d", u"x", {u"F4"})},
         {u"F1:a", u"F2:b", u"F3/Enter:c", u"F4:d"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Joined(PageKeyHelp(c.keys)), Joined(c.want));
    }
}

// The number after Alt is the page's place in the whole list, counted from 1, and not its place
// among the entries shown: leaving out the current page must not renumber the rest, or the help
// would disagree with the key that shows the page.
TEST(KeyHelp, TheHostTellsItsCommandsAndTheOtherPages) {
    const std::vector<Application::NamedPage> two{{u"first", u"A.First"}, {u"second", u"A.Second"}};
    EXPECT_EQ(Joined(HostKeyHelp(two, u"first")),
              Joined({u"y:share", u"Y:copy as", u"g:group", u"q:quit", u"Alt+2:second"}));
    EXPECT_EQ(Joined(HostKeyHelp(two, u"second")),
              Joined({u"y:share", u"Y:copy as", u"g:group", u"q:quit", u"Alt+1:first"}));
    EXPECT_EQ(Joined(HostKeyHelp({{u"only", u"A.Only"}}, u"only")),
              Joined({u"y:share", u"Y:copy as", u"g:group", u"q:quit"}));
}

// The host's entries are set at the end of the lower row, and the page's take what is left. The
// upper row is used only when everything does not fit on one.
TEST(KeyHelp, FitsTheEntriesOverTwoRowsKeepingTheHostsCommands) {
    const std::vector<String> host{u"y:share", u"q:quit"};
    struct Case {
        const char* what;
        std::vector<String> page;
        int width;
        HelpLines want;
    };
    // With four page entries at width 15, "aaaa bbbb cccc …" would be 16 cells, so cccc goes as
    // well to make room for the mark. The face's row is 5+1+3+1+14 = 24 cells: it fits at 24 and
    // splits at 23. The Japanese row is 7+1+5+1+14 = 28 cells but only 25 characters, so at 26 a
    // count of characters would wrongly keep it on one row.
    const Case cases[] = {
        {"one row is the lower one", {u"F5:hex"}, 80, {u"", u"F5:hex y:share q:quit"}},
        {"two rows", {u"aaaa", u"bbbb", u"cccc"}, 15, {u"aaaa bbbb cccc", u"y:share q:quit"}},
        {"the page's last entries give way",
         {u"aaaa", u"bbbb", u"cccc", u"dddd"},
         15,
         {u"aaaa bbbb …", u"y:share q:quit"}},
        // Counted in cells: the face takes two, as two UTF-16 units; a Japanese word two a character.
        {"cells, not code units", {u"\U0001F600:ab", u"c:d"}, 24, {u"", u"\U0001F600:ab c:d y:share q:quit"}},
        {"a face a cell too wide", {u"\U0001F600:ab", u"c:d"}, 23, {u"\U0001F600:ab", u"c:d y:share q:quit"}},
        {"double-width words", {u"F2:計算", u"F3:機"}, 26, {u"F2:計算", u"F3:機 y:share q:quit"}},
        {"nothing to tell of the page", {}, 80, {u"", u"y:share q:quit"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const HelpLines lines = FitHelp({c.page, host}, c.width);
        EXPECT_EQ(ToUtf8(lines.upper), ToUtf8(c.want.upper));
        EXPECT_EQ(ToUtf8(lines.lower), ToUtf8(c.want.lower));
    }
    // With no entries of either kind both rows are empty, without a stray space or an ellipsis.
    EXPECT_EQ(FitHelp({}, 80), HelpLines{});
}

// The pages from their markup: the help is what their keys declare, nothing more.
class HelpOnPages : public ::testing::Test {
protected:
    // Runs before each test body, so the pages built there find a current window, and no test
    // shares its window with another.
    void SetUp() override { Window::Current(std::make_shared<Window>()); }
};

TEST_F(HelpOnPages, EachPageTellsTheKeysItDeclares) {
    struct Case {
        const char* what;
        std::shared_ptr<Page> page;
        std::vector<String> want;
    };
    // The order is that of the page's keys, which decides what joins: the basic page has F6 ahead
    // of F5, so they are told singly, while the programmer page has F5 to F8 in sequence. Delete
    // is told with clear on the one and as CE on the other, because each page declares it
    // differently.
    const Case cases[] = {
        {"basic",
         std::make_shared<bexaro::MainPage>(),
         {u"F6:dec", u"F5:hex", u"F8:bin", u"Esc/Del:clear", u"Enter:="}},
        {"programmer",
         std::make_shared<bexaro::ProgrammerPage>(),
         {u"F5-F8:hex/dec/oct/bin", u"F12:w64", u"F2-F4:w32/w16/w8", u"&:AND", u"|:OR", u"^:XOR", u"Esc:clear",
          u"BS:back", u"~:NOT", u"Del:CE", u"<:SHL", u">:SHR", u"F9:NEG", u"%:MOD", u"Enter:="}},
        // A key no host has a line about.
        {"gadget", std::make_shared<bexaro::testing::GadgetPage>(), {u"F10/!:Ping"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Joined(PageKeyHelp(PageAutomation(c.page).Keys())), Joined(c.want));
    }
}

// The basic page tells every key in a common terminal; the programmer page
// has more keys than two rows hold beside the host's commands, and its last
// ones give way to them.
TEST_F(HelpOnPages, BothRealPagesFitACommonTerminalWithTheHostsCommandsOnTheLowerRow) {
    const std::vector<Application::NamedPage> pages{{u"basic", u"Bexaro.MainPage"},
                                                    {u"programmer", u"Bexaro.ProgrammerPage"}};
    struct Case {
        std::shared_ptr<Page> page;
        std::u16string_view name;
        std::u16string_view lowerEnd;
        bool everyKey;
    };
    const Case cases[] = {
        {std::make_shared<bexaro::MainPage>(), u"basic", u"y:share Y:copy as g:group q:quit Alt+2:programmer", true},
        {std::make_shared<bexaro::ProgrammerPage>(), u"programmer", u"y:share Y:copy as g:group q:quit Alt+1:basic",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ToUtf8(c.name));
        // The first list is the page's, whose last entries may be dropped, and the second the
        // host's, which are kept; swapping them would let the host's commands give way.
        const HelpEntries entries{PageKeyHelp(PageAutomation(c.page).Keys()), HostKeyHelp(pages, c.name)};
        const HelpLines lines = FitHelp(entries, commonTerminal.width);
        for (const String& row : {lines.upper, lines.lower}) {
            EXPECT_LE(TextColumns(row, 1000), commonTerminal.width) << ToUtf8(row);
        }
        // The ellipsis is how FitHelp shows that entries were left out. This holds as a test only
        // while no caption or command has an ellipsis of its own.
        const bool cut = (lines.upper + lines.lower).find(u'…') != String::npos;
        EXPECT_EQ(cut, !c.everyKey) << ToUtf8(lines.upper + u" / " + lines.lower);
        // Only the end is compared, since page entries may stand before the host's commands on
        // this row.
        EXPECT_TRUE(lines.lower.ends_with(c.lowerEnd)) << ToUtf8(lines.lower);
    }
}

// The keys that scroll a list are told by the list's own name, on a page that has one.
TEST_F(HelpOnPages, APageWithAListTellsTheKeysThatChooseAndScroll) {
    struct Case {
        const char* what;
        std::shared_ptr<Page> page;
        std::vector<String> want;
        std::vector<String> wantChosen;
    };
    // The third column is the help while no item is chosen, the fourth while one is: then Home and
    // End move too, and Enter and Escape take on meanings for the item. A page without a list
    // gives nothing for either.
    const Case cases[] = {
        {"basic", std::make_shared<bexaro::MainPage>(), {}, {}},
        {"programmer",
         std::make_shared<bexaro::ProgrammerPage>(),
         {u"↑↓/PgUp/PgDn:history", u"X:clear"},
         {u"↑↓/Home/End/PgUp/PgDn:history", u"Enter:recall", u"Esc:leave"}},
        {"gadget", std::make_shared<bexaro::testing::GadgetPage>(), {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Joined(ListKeyHelp(*c.page)), Joined(c.want));
        EXPECT_EQ(Joined(ChosenItemHelp(*c.page)), Joined(c.wantChosen));
    }
    // With the host's commands, which are never left out: in a common terminal
    // they show though the page's keys then do not all fit.
    const auto page = std::make_shared<bexaro::ProgrammerPage>();
    // The list's help starts the host's group and not the page's, which is what keeps it from
    // being dropped.
    HelpEntries entries{BoxKeyHelp(InputBoxes(*page)), ListKeyHelp(*page)};
    const std::vector<String> keys = PageKeyHelp(PageAutomation(page).Keys());
    // Added behind the boxes' entries, so that these page keys are the first to give way.
    entries.page.insert(entries.page.end(), keys.begin(), keys.end());
    const std::vector<String> host =
        HostKeyHelp({{u"basic", u"Bexaro.MainPage"}, {u"programmer", u"Bexaro.ProgrammerPage"}}, u"programmer");
    // Must come after the list's help, or the row would end with X:clear and the check below would
    // fail.
    entries.host.insert(entries.host.end(), host.begin(), host.end());
    const HelpLines lines = FitHelp(entries, commonTerminal.width);
    EXPECT_TRUE(lines.lower.ends_with(u"y:share Y:copy as g:group q:quit Alt+1:basic")) << ToUtf8(lines.lower);
}

// The keys that scroll a text that wraps are told by the text's own name, on a
// page that has one; on the float page at 80 columns the host's commands keep
// the lower row with them.
TEST_F(HelpOnPages, APageWithATextThatWrapsTellsTheKeysThatScrollIt) {
    struct Case {
        const char* what;
        std::shared_ptr<Page> page;
        std::vector<String> want;
    };
    const Case cases[] = {
        {"basic", std::make_shared<bexaro::MainPage>(), {}},
        {"programmer", std::make_shared<bexaro::ProgrammerPage>(), {}},
        {"float", std::make_shared<bexaro::FloatPage>(), {u"←→:exact"}},
        {"gadget", std::make_shared<bexaro::testing::GadgetPage>(), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Joined(WrappedTextKeyHelp(*c.page)), Joined(c.want));
    }
    const auto page = std::make_shared<bexaro::FloatPage>();
    HelpEntries entries{BoxKeyHelp(InputBoxes(*page)), ListKeyHelp(*page)};
    const std::vector<String> text = WrappedTextKeyHelp(*page);
    // The text's entry goes into the kept group as well, between the list's help and the host's
    // commands.
    entries.host.insert(entries.host.end(), text.begin(), text.end());
    const std::vector<String> host = HostKeyHelp(
        {{u"basic", u"Bexaro.MainPage"}, {u"programmer", u"Bexaro.ProgrammerPage"}, {u"float", u"Bexaro.FloatPage"}},
        u"float");
    entries.host.insert(entries.host.end(), host.begin(), host.end());
    const HelpLines lines = FitHelp(entries, commonTerminal.width);
    // The whole row is compared here. It is 78 characters long, so at 80 columns one more entry,
    // or a page name three letters longer, would no longer fit.
    EXPECT_EQ(lines.lower, u"X:clear ←→:exact y:share Y:copy as g:group q:quit Alt+1:basic Alt+2:programmer");
}

TEST_F(HelpOnPages, TheBoxesAreToldFirstAndTheHostsCommandsStill) {
    const std::vector<Application::NamedPage> pages{{u"basic", u"Bexaro.MainPage"},
                                                    {u"programmer", u"Bexaro.ProgrammerPage"}};
    const auto page = std::make_shared<bexaro::ProgrammerPage>();
    const std::vector<String> boxes = BoxKeyHelp(InputBoxes(*page));
    // In the first entry the leading colon is itself a key, with Ctrl+E as the other; the last
    // colon is the one that parts the keys from the word.
    EXPECT_EQ(Joined(boxes), Joined({u":/Ctrl+E:entry", u"Ctrl+W:wordsize"}));
    HelpEntries entries{boxes, HostKeyHelp(pages, u"programmer")};
    const std::vector<String> keys = PageKeyHelp(PageAutomation(page).Keys());
    entries.page.insert(entries.page.end(), keys.begin(), keys.end());
    const HelpLines lines = FitHelp(entries, commonTerminal.width);
    // The space at the end of the expected text shows that further entries follow the boxes on the
    // same row.
    EXPECT_TRUE(lines.upper.starts_with(u":/Ctrl+E:entry Ctrl+W:wordsize ")) << ToUtf8(lines.upper);
    EXPECT_TRUE(lines.lower.ends_with(u"y:share Y:copy as g:group q:quit Alt+1:basic")) << ToUtf8(lines.lower);
    // A page without input boxes gives an empty list, so it adds nothing to the rows.
    EXPECT_TRUE(BoxKeyHelp(InputBoxes(*std::make_shared<bexaro::MainPage>())).empty());
}

}  // namespace
}  // namespace bexaro::hosts::terminal

namespace bexaro::hosts::terminal {
namespace {

// The prompt shows each format's key and name, parted by commas, and never the text that would be
// copied. With no formats it says so instead of ending after "copy as:".
TEST(KeyHelp, CopyAsTellsEachFormatsKey) {
    const std::vector<CopyFormat> formats{{u"x", u"Hex (0x…)", u"0xFF", 16}, {u"a", u"All four bases", u"…", 0}};
    EXPECT_EQ(ToUtf8(CopyAsPrompt(formats)), "copy as: x Hex (0x…), a All four bases");
    EXPECT_EQ(ToUtf8(CopyAsPrompt({})), "nothing to copy");
}

}  // namespace
}  // namespace bexaro::hosts::terminal
