// The browser's session over the real application: each page's tree as the
// script builds its DOM from it, the changes after an input and nothing more,
// keys by number and by keyboard name, text, items, numbers, pastes, pages,
// shares and copies, links followed and made, and digit grouping.

#include "WebTesting.h"
#include "platform/Button.h"
#include "platform/ListView.h"
#include "platform/PageAutomation.h"
#include "platform/Panel.h"
#include "platform/ShownText.h"
#include "platform/TextBox.h"
#include "platform/ToggleButton.h"

#include <set>

namespace {

using namespace bexaro::platform;
using namespace web_testing;
using bexaro::hosts::web::WebSession;

// Counts the element itself and all those below it; a leaf, which may come without "children",
// counts as one.
std::size_t CountElements(const Json& tree) {
    std::size_t count = 1;
    for (const Json& child : tree.value("children", Json::array())) count += CountElements(child);
    return count;
}

// Works out from the real element the type the description should give it. The order matters: a
// button that takes no pointer input is an indicator even if it is a toggle, so that is asked
// before the toggle is looked for. Whatever matches none of the tests is a plain container.
std::string KindOf(const FrameworkElement& element) {
    if (const auto* button = dynamic_cast<const Button*>(&element)) {
        if (!button->IsHitTestVisible()) return "indicator";
        return dynamic_cast<const ToggleButton*>(button) ? "toggle" : "button";
    }
    if (dynamic_cast<const TextBlock*>(&element)) return "text";
    if (dynamic_cast<const TextBox*>(&element)) return "textbox";
    if (dynamic_cast<const NumberBox*>(&element)) return "number";
    if (dynamic_cast<const ListView*>(&element)) return "list";
    if (dynamic_cast<const Grid*>(&element)) return "grid";
    if (dynamic_cast<const StackPanel*>(&element)) return "stack";
    return "container";
}

// Walks the description beside the tree it describes: the same elements in
// the same order, each of its kind, with its place, words and text.
void ExpectDescribes(const Json& described, const FrameworkElement& element, std::set<int>& ids) {
    // The traces pile up as the walk goes deeper, so a failure prints the path of elements from
    // the root down to the one that differs.
    SCOPED_TRACE(testing::Message() << "element " << ToUtf8(element.AutomationId()) << " " << ToUtf8(element.Name()));
    // The set is shared by the whole walk, so a number used again in a distant branch is caught as
    // well.
    EXPECT_TRUE(ids.insert(described.at("id").get<int>()).second) << "a number given twice";
    EXPECT_EQ(described.at("type"), KindOf(element));
    // A description may leave out a member that has its usual value. The second argument says what
    // a missing one stands for: row 0, a span of one column, no name, no help.
    EXPECT_EQ(described.value("row", 0), element.Placement().row);
    EXPECT_EQ(described.value("column", 0), element.Placement().column);
    EXPECT_EQ(described.value("columnSpan", 1), element.Placement().columnSpan);
    EXPECT_EQ(described.value("name", ""), ToUtf8(element.AutomationName()));
    EXPECT_EQ(described.value("automationId", ""), ToUtf8(element.AutomationId()));
    EXPECT_EQ(described.value("help", ""), ToUtf8(element.HelpText()));
    EXPECT_EQ(described.value("values", false), element.ShowsValues());
    if (const auto* block = dynamic_cast<const TextBlock*>(&element)) {
        String translated;
        EXPECT_EQ(described.at("text"), ToUtf8(ShownText(*block, translated)));
    }
    if (const auto* button = dynamic_cast<const Button*>(&element)) {
        EXPECT_EQ(described.at("text"), ToUtf8(ShownContent(*button)));
        EXPECT_EQ(described.at("enabled"), button->IsEnabled());
    }
    if (const auto* grid = dynamic_cast<const Grid*>(&element)) {
        EXPECT_EQ(described.value("columns", Json::array()).size(), grid->ColumnDefinitions().size());
        EXPECT_EQ(described.value("rows", Json::array()).size(), grid->RowDefinitions().size());
    }
    const Json children = described.value("children", Json::array());
    // The loop below indexes both lists together, so unequal lengths must stop this call. The
    // assertion leaves this level only; the levels above go on with their other children.
    ASSERT_EQ(children.size(), element.Children().size());
    for (std::size_t i = 0; i < children.size(); ++i) ExpectDescribes(children[i], *element.Children()[i], ids);
}

TEST(WebSession, DescribesEveryElementOfEachPageFromItsTree) {
    for (const char16_t* page : {u"basic", u"programmer", u"float"}) {
        SCOPED_TRACE(ToUtf8(page));
        const auto launched = Launch(page);
        // Launch returns null when the host has no session, so this comes before the session is
        // used.
        ASSERT_TRUE(launched);
        // Grouped digits are drawn so; they are the grouping's test below.
        launched->session().GroupDigits(false);
        const Json description = Parsed(launched->session().Describe());
        EXPECT_EQ(description["page"], ToUtf8(page));
        std::set<int> ids;
        ExpectDescribes(description["root"], *PageAutomation::ForCurrentWindow().Page(), ids);
        // Numbered densely, so that the script keeps its elements in an array.
        EXPECT_EQ(*ids.begin(), 0);
        EXPECT_EQ(*ids.rbegin(), static_cast<int>(ids.size()) - 1);
        // Every key the page declares carries its own keyboard keys for aria-keyshortcuts.
        const PageAutomation keys = PageAutomation::ForCurrentWindow();
        for (const KeyDeclaration& key : keys.Keys()) {
            const Json* element = Element(description["root"], ToUtf8(key.token));
            ASSERT_NE(element, nullptr) << ToUtf8(key.token);
            const Json shortcuts = element->value("shortcuts", Json::array());
            for (const String& name : key.shortcuts) {
                // A page may declare a shortcut for a key and still have it answered by another.
                // Both directions are checked: the key that answers must list the name, and a key
                // that does not answer must not.
                const bool claimed = keys.FindByShortcut(name) == key.key;
                EXPECT_EQ(std::find(shortcuts.begin(), shortcuts.end(), ToUtf8(name)) != shortcuts.end(), claimed)
                    << ToUtf8(key.token) << " " << ToUtf8(name);
            }
        }
    }
}

TEST(WebSession, CarriesTheMarkupsLayoutAndPresentation) {
    const auto basic = Launch(u"basic");
    ASSERT_TRUE(basic);
    // Copied out of the parsed answer, which is gone at the end of this line; the references below
    // point into the copy.
    const Json root = Parsed(basic->session().Describe())["root"];
    const Json& outer = root["children"][0];
    EXPECT_EQ(outer["rows"], Json::parse(R"(["auto", "1*"])"));
    EXPECT_EQ(outer["margin"], Json::parse("[8, 8, 8, 8]"));
    const Json& display = *Element(root, "display");
    EXPECT_EQ(display["flow"], "ltr");
    EXPECT_EQ(display["mono"], true);
    EXPECT_EQ(display["fontSize"], 32);
    EXPECT_EQ(display["textAlign"], "end");
    EXPECT_EQ(display["vAlign"], "center");
    // The arrays are compared in order, so the order in which shortcuts are listed counts as well.
    EXPECT_EQ(Element(root, "=")->at("shortcuts"), Json::parse(R"(["=", "Enter"])"));
    EXPECT_EQ(Element(root, "clear")->at("shortcuts"), Json::parse(R"(["Escape", "Delete", "Clear"])"));
    EXPECT_EQ(Element(root, "dec")->at("columnSpan"), 2);
    // The page starts in decimal, where the letter digits have no use.
    EXPECT_EQ(Element(root, "A")->at("enabled"), false);

    const auto programmer = Launch(u"programmer");
    ASSERT_TRUE(programmer);
    const Json described = Parsed(programmer->session().Describe());
    const Json& entry = *Element(described["root"], "entry");
    EXPECT_EQ(entry["type"], "textbox");
    EXPECT_EQ(entry["opening"], "(");
    EXPECT_EQ(entry["accelerators"], Json::parse(R"(["Ctrl+E", ":"])"));
    EXPECT_EQ(entry["placeholder"], "Type an expression, e.g. (0x1F << 3) | 7");
    EXPECT_EQ(Element(described["root"], "wordsize")->at("min"), 1);
    // 32 is the word size a fresh programmer page starts with; the tests of refused word sizes
    // below count on it.
    EXPECT_EQ(Element(described["root"], "wordsize")->at("value"), 32);
    EXPECT_EQ(Element(described["root"], "hex")->at("radix"), 16);
    EXPECT_EQ(Element(described["root"], "dec")->at("checked"), true);
    // Drawn like a key but only there to be read, so it must not be offered as a button.
    EXPECT_EQ(Element(described["root"], "carry")->at("type"), "indicator");
    EXPECT_EQ(Element(described["root"], "history")->at("fold"), "under");
    // Asserted, since the next lines read the first part.
    ASSERT_EQ(described["parts"].size(), 1U);
    EXPECT_EQ(described["parts"][0]["name"], "Bits");
    EXPECT_EQ(described["parts"][0]["wanted"], true);

    // The float page tells the sign, exponent and fraction bits apart by accent.
    const auto floats = Launch(u"float");
    ASSERT_TRUE(floats);
    const Json bits = Parsed(floats->session().Describe())["root"];
    // The accents are 1 for the sign, 2 for the exponent, 3 for the fraction and 0 for none. With
    // the sign at bit 31 the page starts on a 32-bit format, so bit 40 lies outside the number: it
    // has no accent, no words and is disabled.
    EXPECT_EQ(Element(bits, "bit31")->value("accent", 0), 1);
    EXPECT_EQ(Element(bits, "bit31")->value("accentWords", ""), "sign bit");
    EXPECT_EQ(Element(bits, "bit0")->value("accentWords", ""), "fraction bit");
    EXPECT_FALSE(Element(bits, "bit40")->contains("accentWords"));
    EXPECT_EQ(Element(bits, "bit30")->value("accent", 0), 2);
    EXPECT_EQ(Element(bits, "bit0")->value("accent", 0), 3);
    EXPECT_EQ(Element(bits, "bit40")->value("accent", 0), 0);
    EXPECT_EQ(Element(bits, "bit40")->at("enabled"), false);
}

TEST(WebSession, TellsWhatAnInputChangedAndNothingMore) {
    const auto launched = Launch(u"basic");
    ASSERT_TRUE(launched);
    WebSession& session = launched->session();
    const Json root = Parsed(session.Describe())["root"];
    const int display = IdOf(root, "display");
    // Describe has already given the state of each element, so the first answer names the page and
    // has no states to add.
    Json changes = Parsed(session.TakeChanges());
    EXPECT_EQ(changes["page"], "basic");
    EXPECT_TRUE(changes["states"].empty());

    ASSERT_TRUE(session.Press(IdOf(root, "7")));
    changes = Parsed(session.TakeChanges());
    ASSERT_NE(StateOf(changes, display), nullptr);
    EXPECT_EQ(StateOf(changes, display)->at("text"), "7");
    // The page is named when it is new to the script, not again with each change.
    EXPECT_FALSE(changes.contains("page"));
    // The session also calls the host as things change: one press of 7 reported the display, once,
    // and no other element.
    EXPECT_EQ(launched->heard, std::vector<int>{display});
    // Taking the changes empties them, so a second call without input in between finds none.
    EXPECT_TRUE(Parsed(session.TakeChanges())["states"].empty());

    // Hexadecimal enables the letter digits: each changed key is told once.
    ASSERT_TRUE(session.Press(IdOf(root, "hex")));
    changes = Parsed(session.TakeChanges());
    const Json* letter = StateOf(changes, IdOf(root, "A"));
    ASSERT_NE(letter, nullptr);
    EXPECT_EQ(letter->at("enabled"), true);
    // Inserting fails for a number already in the set, which shows up an element told twice in one
    // answer.
    std::set<int> told;
    for (const Json& state : changes["states"]) EXPECT_TRUE(told.insert(state["id"].get<int>()).second);
}

TEST(WebSession, PressesTheKeyAKeyboardKeyNames) {
    const auto launched = Launch(u"basic");
    ASSERT_TRUE(launched);
    WebSession& session = launched->session();
    const Json root = Parsed(session.Describe())["root"];
    // On these keys the keyboard name and the automation id are the same text, so one name both
    // presses the key and finds the number expected back.
    for (const char16_t* name : {u"1", u"2", u"+", u"3"})
        EXPECT_EQ(session.PressShortcut({name}), IdOf(root, ToUtf8(name)));
    // Enter answers as the "=" key and finishes 12 + 3, which is the 15 on the display.
    EXPECT_EQ(session.PressShortcut({u"Enter"}), IdOf(root, "="));
    EXPECT_EQ(PageAutomation::ForCurrentWindow().Display()->Text(), u"15");
    // A disabled key answers, and does nothing; a key no key answers to is the browser's.
    EXPECT_EQ(session.PressShortcut({u"a"}), IdOf(root, "A"));
    EXPECT_EQ(PageAutomation::ForCurrentWindow().Display()->Text(), u"15");
    // None of the names belongs to a key of the page. The -1 cannot be mistaken for an element,
    // since their numbers start at 0.
    EXPECT_EQ(session.PressShortcut({u"Ctrl+Q", u"q"}), -1);
    // The first name a key answers to wins: a typed character before the key's own.
    EXPECT_EQ(session.PressShortcut({u"Ctrl+Q", u"F5"}), IdOf(root, "hex"));
    // The display held 15, and the same value in hexadecimal is f, so F5 really pressed the base
    // key.
    EXPECT_EQ(PageAutomation::ForCurrentWindow().Display()->Text(), u"f");
}

TEST(WebSession, RefusedInputIsToldInThePagesWords) {
    const auto launched = Launch(u"programmer");
    ASSERT_TRUE(launched);
    WebSession& session = launched->session();
    const Json root = Parsed(session.Describe())["root"];
    // Clears what launching and describing left to tell, so that the answers below hold only what
    // the inputs caused.
    session.TakeChanges();

    EXPECT_TRUE(session.Paste(u"0x1F"));
    // The pasted text carries its own base: 0x1F is 31 on a page that shows decimal.
    EXPECT_EQ(PageAutomation::ForCurrentWindow().Display()->Text(), u"31");
    EXPECT_FALSE(Parsed(session.TakeChanges()).contains("note"));
    // The result is true here too, although the page refuses the text. Whether a paste was
    // accepted is learned from the note, not from the return value.
    EXPECT_TRUE(session.Paste(u"zz"));
    EXPECT_EQ(Parsed(session.TakeChanges())["note"], "Not pasted: not a decimal number");

    // A refused expression is told beneath its field, with its column, and not again in the note line.
    const int entry = IdOf(root, "entry");
    // Here the result does tell of the refusal. The text stays in the field so that it can be
    // corrected.
    EXPECT_FALSE(session.Submit(entry, u"1+"));
    Json changes = Parsed(session.TakeChanges());
    EXPECT_FALSE(changes.contains("note"));
    ASSERT_NE(StateOf(changes, entry), nullptr);
    EXPECT_EQ(StateOf(changes, entry)->at("text"), "1+");
    EXPECT_EQ(StateOf(changes, entry)->at("error"), "Not entered: expected a number or '('");
    // Columns count from 1. "1+" fills columns 1 and 2, and the missing number belongs in column
    // 3.
    EXPECT_EQ(StateOf(changes, entry)->at("errorColumn"), 3);
    // The next key forgets it.
    EXPECT_TRUE(session.Press(IdOf(root, "1")));
    changes = Parsed(session.TakeChanges());
    ASSERT_NE(StateOf(changes, entry), nullptr);
    EXPECT_FALSE(StateOf(changes, entry)->contains("error"));

    const int wordSize = IdOf(root, "wordsize");
    // 65 is just past the largest word size.
    EXPECT_FALSE(session.SetValue(wordSize, 65));
    changes = Parsed(session.TakeChanges());
    EXPECT_EQ(changes["note"], "Not a whole number from 1 to 64: 65");
    // The value is still 32, yet its state is told: the script needs it to put back a field in
    // which 65 was typed.
    ASSERT_NE(StateOf(changes, wordSize), nullptr);
    EXPECT_EQ(StateOf(changes, wordSize)->at("value"), 32);
    EXPECT_TRUE(session.SetValue(wordSize, 12));
    changes = Parsed(session.TakeChanges());
    EXPECT_EQ(StateOf(changes, wordSize)->at("value"), 12);
    // The number box and the word size keys show one setting, so leaving 32 also releases the key
    // for it.
    EXPECT_EQ(StateOf(changes, IdOf(root, "w32"))->at("checked"), false);
}

TEST(WebSession, EntersExpressionsAndRecallsTheirHistory) {
    const auto launched = Launch(u"programmer");
    ASSERT_TRUE(launched);
    WebSession& session = launched->session();
    const Json root = Parsed(session.Describe())["root"];
    session.TakeChanges();
    const int entry = IdOf(root, "entry");
    const int history = IdOf(root, "history");
    // 0x1F shifted left by 3 is 248, and setting the low three bits makes 255.
    EXPECT_TRUE(session.Submit(entry, u"(0x1F<<3)|7"));
    EXPECT_TRUE(session.Submit(entry, u"2*3"));
    Json changes = Parsed(session.TakeChanges());
    EXPECT_EQ(StateOf(changes, IdOf(root, "display"))->at("text"), "6");
    // An expression that was entered leaves the field empty, unlike a refused one.
    EXPECT_EQ(StateOf(changes, entry)->at("text"), "");
    // The newest entry comes first: 2*3 was entered last and has index 0, so index 1 below recalls
    // 255.
    EXPECT_EQ(StateOf(changes, history)->at("items"),
              Json::parse(R"j([{"text": "2*3 = 6", "result": "6"}, {"text": "(0x1F<<3)|7 = 255", "result": "255"}])j"));
    EXPECT_EQ(changes["hasHistory"], true);

    EXPECT_TRUE(session.ClickItem(history, 1));
    EXPECT_EQ(PageAutomation::ForCurrentWindow().Display()->Text(), u"255");
    // There are two entries, so index 7 is out of range; it is refused by the result.
    EXPECT_FALSE(session.ClickItem(history, 7));
    session.ClearHistory();
    changes = Parsed(session.TakeChanges());
    // A cleared list is told as an empty array, not left out, so the script knows to remove the
    // old items.
    EXPECT_EQ(StateOf(changes, history)->at("items"), Json::array());
    EXPECT_EQ(changes["hasHistory"], false);
}

TEST(WebSession, ShowsPagesAndTakesInputOnlyForThePageOnScreen) {
    const auto launched = Launch(u"basic");
    ASSERT_TRUE(launched);
    WebSession& session = launched->session();
    const Json welcome = Parsed(session.Welcome());
    EXPECT_EQ(welcome["pages"], Json::parse(R"([{"name": "basic", "label": "basic"},
        {"name": "programmer", "label": "programmer"}, {"name": "float", "label": "float"}])"));
    EXPECT_EQ(welcome["page"], "basic");
    EXPECT_EQ(welcome["rightToLeft"], false);
    EXPECT_EQ(welcome["words"]["copy"], "Copy");
    EXPECT_EQ(welcome["words"]["copyAs"], "Copy as");

    const Json basic = Parsed(session.Describe())["root"];
    ASSERT_TRUE(session.Press(IdOf(basic, "9")));
    ASSERT_TRUE(session.ShowPage(u"programmer"));
    EXPECT_EQ(Parsed(session.TakeChanges())["page"], "programmer");
    const Json programmer = Parsed(session.Describe())["root"];
    // Numbering goes on from page to page instead of starting again, so a number from one page
    // does not come to mean an element of the next.
    EXPECT_GT(IdOf(programmer, "display"), IdOf(basic, "display"));
    // The key exists, but its page is not on screen. The script may send such a number late, after
    // the page has changed, and the press must not reach the new page.
    EXPECT_FALSE(session.Press(IdOf(basic, "1")));
    EXPECT_EQ(PageAutomation::ForCurrentWindow().Display()->Text(), u"0");
    // An unknown page is refused and the session carries on with the one it shows.
    EXPECT_FALSE(session.ShowPage(u"nowhere"));
    EXPECT_FALSE(session.IsRunOver());
    // Back, the page is as it was left, and its numbers are the same.
    ASSERT_TRUE(session.ShowPage(u"basic"));
    // Because the numbers hold, a script can use again the elements it built on the first visit.
    EXPECT_EQ(IdOf(Parsed(session.Describe())["root"], "display"), IdOf(basic, "display"));
    EXPECT_EQ(PageAutomation::ForCurrentWindow().Display()->Text(), u"9");
}

TEST(WebSession, SharesAndOffersThePagesCopies) {
    const auto launched = Launch(u"programmer");
    ASSERT_TRUE(launched);
    WebSession& session = launched->session();
    session.Describe();
    // 0xFB is 251, and in a signed word of 8 bits that is 251 - 256 = -5. Share gives this value,
    // while the copies below give its bits.
    ASSERT_TRUE(session.FollowLink("word=8&expr=0xFB"));
    EXPECT_EQ(Parsed(session.Share())["text"], "-5");
    const Json formats = Parsed(session.CopyFormats());
    // Asserted because the entries are read by index below.
    ASSERT_EQ(formats.size(), 4U);
    // The raw string needs its own delimiter: the label ends in a bracket and a quotation mark,
    // which would close a plain one early.
    EXPECT_EQ(formats[0], Json::parse(R"j({"key": "x", "label": "Hex (0x…)", "text": "0xFB"})j"));
    EXPECT_EQ(formats[1]["text"], "0b11111011");
}

TEST(WebSession, FollowsALinkWithTheKeysOfItsPage) {
    struct Case {
        const char* fragment;
        const char16_t* page;
        const char16_t* display;
    };
    // In 8 bits 0x1F + 0xF0 = 0x10F loses its top bit and leaves F. In 12 bits 4095 has all bits
    // set, which is -1 when signed. In e5m2 the neighbours of 0.1 are 0.09375 and 0.109375;
    // rounding toward zero takes the lower, shown as 0.09. A single token such as 1.5e-3 may stand
    // for several digits.
    const Case cases[] = {
        {"page=programmer&word=16&expr=(0x1F<<3)|7", u"programmer", u"255"},
        {"page=programmer&word=8&signedness=unsigned&base=hex&expr=0x1F%2B0xF0", u"programmer", u"F"},
        {"page=programmer&word=12&expr=4095", u"programmer", u"-1"},
        {"page=basic&keys=1 2 %2B 3 =", u"basic", u"15"},
        {"page=basic&base=hex&keys=F F", u"basic", u"FF"},
        {"page=float&format=e5m2&rounding=rtz&expr=0.1", u"float", u"0.09"},
        {"page=float&keys=1.5e-3", u"float", u"1.5e-3"},
        {"keys=7", u"basic", u"7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fragment);
        // Starts on the basic page each time, so the last case, whose link names no page, has to
        // stay there.
        const auto launched = Launch(u"basic");
        ASSERT_TRUE(launched);
        EXPECT_TRUE(launched->session().FollowLink(c.fragment));
        const Json changes = Parsed(launched->session().TakeChanges());
        // The note is printed on failure, since it says why the link was not followed.
        EXPECT_FALSE(changes.contains("note")) << changes["note"];
        EXPECT_EQ(changes["page"], ToUtf8(c.page));
        EXPECT_EQ(PageAutomation::ForCurrentWindow().Display()->Text(), c.display);
    }
}

TEST(WebSession, IgnoresALinkItCannotFollowWithANote) {
    struct Case {
        const char* fragment;
        const char* note;
    };
    // Links fail at different stages: the first while it is read, the others when page and tokens
    // are matched against the application. In "1 frobnicate" the first key is a good one, yet it
    // must not be pressed. Keys are split at spaces, so the last case is refused at its first
    // piece, '<img'.
    const Case cases[] = {
        {"page=programmer&base=hexa", "Link not followed: base takes hex, dec, oct or bin, not 'hexa'"},
        {"page=nowhere", "Link not followed: no page named 'nowhere' (there are basic, programmer, float)"},
        {"page=float&word=16&expr=1", "Link not followed: this page takes no 'w16'"},
        {"page=programmer&keys=1 frobnicate", "Link not followed: this page takes no 'frobnicate'"},
        {"page=basic&keys=<img src=x onerror=alert(1)>", "Link not followed: this page takes no '<img'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fragment);
        const auto launched = Launch(u"basic");
        ASSERT_TRUE(launched);
        WebSession& session = launched->session();
        session.Describe();
        // Empties the changes before the link is tried, so that the note below belongs to the
        // link.
        session.TakeChanges();
        EXPECT_FALSE(session.FollowLink(c.fragment));
        const Json changes = Parsed(session.TakeChanges());
        EXPECT_EQ(changes["note"], c.note);
        // Nothing of it ran: the page it named is left again, and nothing was pressed.
        EXPECT_EQ(PageAutomation::ForCurrentWindow().Page()->TypeName(), u"Bexaro.MainPage");
        EXPECT_EQ(PageAutomation::ForCurrentWindow().Display()->Text(), u"0");
        // A refused link does not end the application, even when it led to another page for a
        // moment.
        EXPECT_FALSE(session.IsRunOver());
    }
}

// Goes round once: a link sets a page up, Link writes one for what is shown, and a fresh
// application follows that one and must show the same.
TEST(WebSession, GivesALinkToWhatIsShownThatOpensWithTheSame) {
    struct Case {
        const char* shown;  // a link that sets the page up
        const char* link;   // what Copy link gives for it
        const char16_t* display;
        const char* note;
    };
    // The written link spells out settings the first one left to the page, such as signedness and
    // base. Integer values go out as hexadecimal bits: -5 in 8 bits is 0xFB. The float shown as
    // 0.09 is really 0.09375, or 0x1.8p-4. Read back as 0.09 and rounded toward zero, it would
    // become 0.078125, the next value below.
    const Case cases[] = {
        {"page=programmer&word=16&expr=(0x1F<<3)|7", "page=programmer&word=16&signedness=signed&base=dec&expr=0xFF",
         u"255", ""},
        {"page=programmer&word=8&base=bin&expr=-0b101", "page=programmer&word=8&signedness=signed&base=bin&expr=0xFB",
         u"11111011", ""},
        // Rounding toward zero reads the shown decimal back as another value: the hex float is exact.
        {"page=float&format=e5m2&rounding=rtz&expr=0.1", "page=float&format=e5m2&rounding=rtz&expr=0x1.8p-4", u"0.09",
         ""},
        {"page=basic&base=hex&keys=F 1", "page=basic&base=hex&keys=F%201", u"F1", ""},
        {"page=basic", "page=basic&base=dec", u"0", ""},
        {"page=basic&keys=0 - 5 =", "page=basic&base=dec", u"-5",
         "The link leaves out the value: this page's keys cannot type it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        auto launched = Launch(u"basic");
        ASSERT_TRUE(launched);
        ASSERT_TRUE(launched->session().FollowLink(c.shown));
        // Drops the changes from following the link, so that a note found after Link comes from
        // Link.
        launched->session().TakeChanges();
        EXPECT_EQ(launched->session().Link(), c.link);
        // A missing note counts as an empty one, which is what the cases without a note expect.
        EXPECT_EQ(Parsed(launched->session().TakeChanges()).value("note", ""), c.note);
        // A new application, so that nothing on the display can be left over from the first.
        launched = Launch(u"basic");
        ASSERT_TRUE(launched->session().FollowLink(c.link));
        // Where the note says the value was left out, the display cannot match: the page opens
        // without the -5. Following the link must still work.
        if (*c.note == '\0') {
            EXPECT_EQ(PageAutomation::ForCurrentWindow().Display()->Text(), c.display);
        }
    }
}

TEST(WebSession, GroupsDigitsWhereItDrawsThemOnly) {
    const auto launched = Launch(u"programmer");
    ASSERT_TRUE(launched);
    WebSession& session = launched->session();
    const Json root = Parsed(session.Describe())["root"];
    ASSERT_TRUE(session.FollowLink("expr=1234567"));
    Json changes = Parsed(session.TakeChanges());
    // Decimal digits are grouped in threes and binary digits in fours, both counted from the
    // right, so the first group may be shorter.
    EXPECT_EQ(StateOf(changes, IdOf(root, "display"))->at("text"), "1 234 567");
    EXPECT_EQ(StateOf(changes, IdOf(root, "bin"))->at("text"), "1 0010 1101 0110 1000 0111");
    // What is shared has no spaces, so that it can be read as a number elsewhere.
    EXPECT_EQ(Parsed(session.Share())["text"], "1234567");
    session.GroupDigits(false);
    changes = Parsed(session.TakeChanges());
    EXPECT_EQ(StateOf(changes, IdOf(root, "display"))->at("text"), "1234567");
    // Every element is drawn again: what each shows may hold a number.
    EXPECT_EQ(changes["states"].size(), CountElements(root));
    // The choice is also part of the welcome, so a script can learn it without asking for changes.
    EXPECT_EQ(Parsed(session.Welcome())["groupDigits"], false);
}

}  // namespace
