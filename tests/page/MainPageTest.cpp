// The calculator page as a user meets it: the real markup, real key clicks.

#include "page/MainPage.h"

#include "platform/DigitGrouping.h"
#include "platform/Markup.h"
#include "platform/Resources.h"
#include "platform/Share.h"
#include "platform/TextBlock.h"
#include "platform/Window.h"
#include "support/PageDriver.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace bexaro {
namespace {

using testing::PageDriver;

// Presses keys on a newly built calculator page and compares its display, base label and enabled
// digits with worked results. The fixture builds a window, a page and a driver, and the table
// tests call SetUp again for each row so that no row inherits state from the one before. Later
// tests cover sharing, arrival and the wiring of keys to handlers. The last group needs no
// fixture: it loads the page's markup directly or replaces it to make construction fail.
const std::string ones31(31, '1');
// Thirty-two ones are FFFFFFFF in binary; thirty-one ones and a zero are FFFFFFFE, the 32-bit
// pattern of -2.
const std::string ones32(32, '1');

// Spells a number as key tokens: "255" -> "2 5 5".
std::string Keys(const std::string& digits) {
    std::string keys;
    // The space after the last digit stays, so callers can append the next tokens directly, as in
    // Keys("65536") + "* ".
    for (const char digit : digits) (keys += digit) += ' ';
    return keys;
}

class MainPageTest : public ::testing::Test {
protected:
    // The order matters: the page is built and arrives while the new window is already the current
    // one, and the driver needs the finished page.
    void SetUp() override {
        platform::Window::Current(std::make_shared<platform::Window>());
        page = std::make_shared<MainPage>();
        page->OnNavigatedTo(platform::NavigationEventArgs{});
        driver = std::make_unique<PageDriver>(page);
    }

    std::shared_ptr<platform::DataPackage> Share() {
        return platform::DataTransferManager::GetForCurrentView()->RequestData();
    }

    std::shared_ptr<MainPage> page;
    std::unique_ptr<PageDriver> driver;
};

struct Case {
    std::string keys;
    std::string display;
};

// Repeated equals keeps the left operand and takes the display as the right one. So 5 + 3 gives 8,
// then 5 + 8 = 13, then 5 + 13 = 18, and 10 - 3 gives 7, then 10 - 7 = 3, then 10 - 3 = 7. A
// second operator does not work out the first: in 5 + 3 + 2 the 3 replaces the 5, which leaves 3 +
// 2 = 5.
TEST_F(MainPageTest, ArithmeticKeysGiveTheWorkedResults) {
    // An operator empties the display. Equals on an empty display does nothing, but another
    // operator reads it as 0, so 5 + * 3 gives 0. Clear drops the entry and keeps the pending sum:
    // 5 + 4 = 9. Equals without an operator leaves the entry open, hence 123. Division truncates
    // toward zero, -7 / 2 being -3, and results wrap at 32 bits: 65536 * 65536 is 2^32, which
    // shows 0.
    const Case cases[] = {
        {"1 2 + 3 =", "15"},
        {"1 2 =", "12"},
        {"1 2 = 3", "123"},
        {"5 + 3 =", "8"},
        {"5 + 3 = =", "13"},
        {"5 + 3 = = =", "18"},
        {"1 0 - 3 =", "7"},
        {"1 0 - 3 = =", "3"},
        {"1 0 - 3 = = =", "7"},
        {"2 * 3 = = =", "24"},
        {"5 + =", ""},
        {"5 + = 3 =", "8"},
        {"5 + 3 + 2 =", "5"},
        {"5 + * 3 =", "0"},
        {"5 + 3 = 2 =", "7"},
        {"5 + 3 = * 2 =", "16"},
        {"5 + 3 clear 4 =", "9"},
        {"5 / 1 0 =", "0"},
        {"0 - 7 =", "-7"},
        {"0 - 7 = / 2 =", "-3"},
        {"0 0 7", "007"},
        {Keys("2147483647") + "+ 1 =", "-2147483648"},
        {Keys("65536") + "* " + Keys("65536") + "=", "0"},
        {Keys("4294967295") + "+ 0 =", "-1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("keys " + c.keys);
        SetUp();
        driver->Press(c.keys);
        EXPECT_EQ(driver->Display(), c.display);
    }
}

TEST_F(MainPageTest, DivisionByZeroShowsTheMessageAndResets) {
    // In 5 / 10 = = the first quotient is 0, which the second equals then divides by. The message
    // counts as 0 for a following operator, so + 3 = gives 3, and a digit replaces it.
    const Case cases[] = {
        {"5 / 0 =", "Divide by zero"},     {"5 / 0 = =", "Divide by zero"}, {"5 / 0 = 7", "7"},
        {"5 / 1 0 = =", "Divide by zero"}, {"5 / 0 = + 3 =", "3"},          {"hex F / 0 =", "Divide by zero"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("keys " + c.keys);
        SetUp();
        driver->Press(c.keys);
        EXPECT_EQ(driver->Display(), c.display);
        // Only the row that starts in hexadecimal can show that the error brings the page back to
        // decimal; the others were there already.
        EXPECT_EQ(driver->Base(), "dec");
        EXPECT_EQ(driver->Enabled(), "0123456789");
    }
}

// The one quotient that does not fit 32 bits wraps, as sums and products do,
// instead of trapping.
TEST_F(MainPageTest, MostNegativeDividedByMinusOneWraps) {
    // -2147483648 / -1 is 2147483648, one more than a signed 32-bit number holds, so it wraps to
    // 80000000, the number it started from.
    driver->Press("hex 8 0 0 0 0 0 0 0 / F F F F F F F F =");
    EXPECT_EQ(driver->Display(), "80000000");
    driver->Press("dec");
    EXPECT_EQ(driver->Display(), "-2147483648");
}

struct BaseCase {
    std::string keys;
    std::string display;
    std::string base;
    std::string enabled;
};

// A base key reads the display in the old base and writes it in the new one, even when the base
// stays the same: 007 becomes 7, and typed FF becomes ff, since converted values use lower case.
// Text beyond 32 bits wraps, so 4294967296 reads as 0. An empty display converts to 0 while the
// pending sum survives: 12 + 0 shows c, and 12 + 3 shows f.
TEST_F(MainPageTest, BaseKeysConvertTheDisplayAndEnableItsDigits) {
    const BaseCase cases[] = {
        {"", "0", "dec", "0123456789"},
        {"2 5 5 hex", "ff", "hex", "0123456789ABCDEF"},
        {"2 5 5 hex bin", "11111111", "bin", "01"},
        {"0 - 2 = hex", "fffffffe", "hex", "0123456789ABCDEF"},
        {"0 - 2 = hex bin", ones31 + "0", "bin", "01"},
        {"0 - 2 = hex bin dec", "-2", "dec", "0123456789"},
        {"0 0 7 dec", "7", "dec", "0123456789"},
        {"hex F F hex", "ff", "hex", "0123456789ABCDEF"},
        {Keys("4294967296") + "dec", "0", "dec", "0123456789"},
        {"5 / 0 = hex", "0", "hex", "0123456789ABCDEF"},
        {"1 2 + hex", "0", "hex", "0123456789ABCDEF"},
        {"1 2 + hex =", "c", "hex", "0123456789ABCDEF"},
        {"1 2 + hex 3 =", "f", "hex", "0123456789ABCDEF"},
        {"5 + hex A =", "f", "hex", "0123456789ABCDEF"},
        {"bin 1 0 1 dec", "5", "dec", "0123456789"},
        {"hex 1 0 1 dec", "257", "dec", "0123456789"},
        {"hex F F F F F F F F bin", ones32, "bin", "01"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("keys " + c.keys);
        SetUp();
        driver->Press(c.keys);
        EXPECT_EQ(driver->Display(), c.display);
        EXPECT_EQ(driver->Base(), c.base);
        EXPECT_EQ(driver->Enabled(), c.enabled);
    }
}

// A host groups the display's digits by the radix the page states, never by the base label's
// words, which a catalogue may translate ("dec" reads "DEZ" in German).
TEST_F(MainPageTest, TheDisplayStatesTheRadixOfItsDigits) {
    const struct {
        const char* keys;
        unsigned radix;
    } cases[] = {{"", 10}, {"hex", 16}, {"hex bin", 2}, {"bin dec", 10}, {"hex 5 / 0 =", 10}, {"bin 1 hex", 16}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("keys ") + c.keys);
        SetUp();
        driver->Press(c.keys);
        const auto display = page->FindName(u"txtOutput");
        // Overwrites the label after the keys are pressed, so a radix worked out from its words
        // would come out wrong.
        page->FindName<platform::TextBlock>(u"txtBase")->Text(u"DEZ");
        EXPECT_EQ(platform::DigitRadixOf(*display, *page), c.radix);
    }
}

TEST_F(MainPageTest, DisabledDigitKeysDoNothing) {
    // 7 and A are disabled in binary and are dropped without ending the entry, which leaves 10.
    driver->Press("bin 1 7 A 0");
    EXPECT_EQ(driver->Display(), "10");
    EXPECT_FALSE(driver->Keys().Find(u"7")->Invoke());
}

TEST_F(MainPageTest, ADigitAfterABaseSwitchStartsANewEntry) {
    // The switch turns 12 into c, and the 3 replaces it instead of making c3.
    driver->Press("1 2 hex 3");
    EXPECT_EQ(driver->Display(), "3");
}

TEST_F(MainPageTest, AMillionDigitsAllStayOnTheDisplay) {
    // Looked up once, so the loop below measures key presses, not a million searches.
    const auto one = driver->Keys().Find(u"1");
    for (int i = 0; i < 1'000'000; ++i) one->Invoke();
    EXPECT_EQ(driver->Display(), std::string(1'000'000, '1'));
    driver->Press("+ 1 =");  // Over-long text reads modulo 2^32.
    EXPECT_FALSE(driver->Display().empty());
}

TEST_F(MainPageTest, ShareAnswersWithTheDisplayText) {
    const Case cases[] = {
        {"", "0"}, {"1 2", "12"}, {"1 2 +", ""}, {"5 / 0 =", "Divide by zero"}, {"2 5 5 hex", "ff"}, {"5 bin", "101"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("keys " + c.keys);
        SetUp();
        driver->Press(c.keys);
        const auto package = Share();
        EXPECT_EQ(package->Properties().Title, u"Calculator data");
        EXPECT_EQ(package->Properties().Description, u"A demonstration of sharing");
        // After an operator the display is empty, and the package must still carry a text, an
        // empty one. The check also has to come before the optional is dereferenced.
        ASSERT_TRUE(package->Text().has_value());
        EXPECT_EQ(platform::ToUtf8(*package->Text()), c.display);
    }
}

TEST_F(MainPageTest, SharingChangesNothing) {
    // Leaves a sum pending, so that a share which touched the left operand or the operator would
    // change the final 8.
    driver->Press("5 +");
    Share();
    Share();
    driver->Press("3 =");
    EXPECT_EQ(driver->Display(), "8");
}

TEST_F(MainPageTest, BeforeArrivalTheKeysAreAsTheMarkupDeclares) {
    auto fresh = std::make_shared<MainPage>();
    PageDriver before(fresh);
    EXPECT_EQ(before.Display(), "0");
    EXPECT_EQ(before.Base(), "dec");
    EXPECT_EQ(before.Enabled(), "0123456789");
    // Pressed before arrival, so that the arrival has something to undo if the key already works.
    before.Press("hex");
    fresh->OnNavigatedTo(platform::NavigationEventArgs{});
    EXPECT_EQ(before.Base(), "dec");
    EXPECT_EQ(before.Enabled(), "0123456789");
    EXPECT_EQ(before.Display(), "0");
}

TEST_F(MainPageTest, ASecondInitializeComponentLoadsAndWiresNothing) {
    // Constructing the page has already wired the keys; a second wiring would make one press of 1
    // show 11.
    page->InitializeComponent();
    driver->Press("1");
    EXPECT_EQ(driver->Display(), "1");
}

TEST_F(MainPageTest, ConnectWiresKnownIdsOnlyAndEachTimeItIsCalled) {
    const auto one = driver->Keys().Find(u"1");
    for (const int32_t unknownId : {0, -1, 26}) page->Connect(unknownId, one);
    driver->Press("1");
    EXPECT_EQ(driver->Display(), "1");

    page->Connect(7, one);  // btnOne's id: the handler now runs twice per click.
    // The earlier 1 and two more from this single click make 111.
    driver->Press("1");
    EXPECT_EQ(driver->Display(), "111");
}

TEST_F(MainPageTest, ConnectRejectsATargetThatIsNotAKey) {
    // Id 1 belongs to a key, while the display is a text element, so the cast inside Connect must
    // fail.
    EXPECT_THROW(page->Connect(1, driver->Keys().Display()), platform::InvalidCastException);
}

TEST_F(MainPageTest, ASecondArrivalRegistersAgainAndResets) {
    driver->Press("hex A");
    page->OnNavigatedTo(platform::NavigationEventArgs{});
    EXPECT_EQ(driver->Base(), "dec");
    EXPECT_EQ(driver->Display(), "A");  // Arrival never writes the display.
    EXPECT_EQ(platform::ToUtf8(*Share()->Text()), "A");
}

// The markup names each key's handler; the page wires ids through its own table.
// Both must say the same for every id.
TEST(MainPageMarkup, ClickHandlerNamesAgreeWithTheConnectTable) {
    // A bare page to load the markup into, so the connections come back as the markup lists them,
    // without MainPage's own wiring.
    struct Recorder : platform::Page {};
    Recorder recorder;
    const auto connections = platform::LoadMarkup(recorder, u"ms-appx:///MainPage.xaml");
    // Must hold before the loop, which uses one index for both lists and so compares their order
    // as well.
    ASSERT_EQ(connections.size(), MainPage::Connections.size());
    for (std::size_t i = 0; i < connections.size(); ++i) {
        SCOPED_TRACE("id " + std::to_string(connections[i].id) + " " + platform::ToUtf8(connections[i].elementName));
        EXPECT_EQ(connections[i].id, MainPage::Connections[i].id);
        EXPECT_EQ(connections[i].handlerName, MainPage::Connections[i].handlerName);
    }
}

TEST(MainPageMarkup, AMissingNameFailsTheConstruction) {
    // Replaces the page's markup for the life of this object, so it must exist before MainPage is
    // constructed. Only the display is declared here, and btnHexA is the name the page reports as
    // missing.
    const platform::ScopedResourceOverride markup(u"ms-appx:///MainPage.xaml", R"(
<Page x:Class="Bexaro.MainPage" xmlns="urn:bexaro:markup"
      xmlns:x="urn:bexaro:markup:x">
  <TextBlock x:Name="txtOutput" Text="0"/>
</Page>)");
    EXPECT_THAT([] { MainPage page; }, ::testing::ThrowsMessage<platform::MarkupException>(
                                           ::testing::HasSubstr("no element named 'btnHexA'")));
}

TEST(MainPageMarkup, AnElementOfTheWrongTypeIsAnInvalidCast) {
    // The name is present this time, but on a TextBlock, so the lookup succeeds and the conversion
    // to a key is what throws.
    const platform::ScopedResourceOverride markup(u"ms-appx:///MainPage.xaml", R"(
<Page x:Class="Bexaro.MainPage" xmlns="urn:bexaro:markup"
      xmlns:x="urn:bexaro:markup:x">
  <TextBlock x:Name="btnHexA" Text="0"/>
</Page>)");
    EXPECT_THROW(MainPage{}, platform::InvalidCastException);
}

}  // namespace
}  // namespace bexaro
