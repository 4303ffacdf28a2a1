// What the programmer page offers besides its keys: the value to copy in each
// base, the history to clear, the radix its texts are written in for a host
// that groups digits, and the note when a value loses bits to a narrower word.

#include "page/ProgrammerPage.h"

#include "platform/ApplicationData.h"
#include "platform/ListView.h"
#include "platform/Window.h"
#include "support/PageDriver.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace bexaro {
namespace {

using ::testing::ElementsAre;
using testing::PageDriver;

class ProgrammerPageCopy : public ::testing::Test {
protected:
    // The application data and the window are replaced before the page is built, so whatever the
    // page takes from them belongs to this test alone.
    void SetUp() override {
        platform::ApplicationData::Current(std::make_shared<platform::ApplicationData>());
        platform::Window::Current(std::make_shared<platform::Window>());
        page = std::make_shared<ProgrammerPage>();
        page->OnNavigatedTo(platform::NavigationEventArgs{});
        driver = std::make_unique<PageDriver>(page);
        noted = page->SubscribeNoted(
            [this](const platform::Message& note) { notes.push_back(platform::ToUtf8(note.Text())); });
    }

    // Presses keys and enters text inputs ("paste:-1", "w12"), as a key script does.
    void Run(const std::string& tokens) {
        std::istringstream stream(tokens);
        std::string word;
        while (stream >> word) {
            const platform::String token = platform::FromUtf8(word);
            // Keys are tried before text inputs, so a token that names a key exactly is never
            // split into prefix and text.
            if (const auto key = driver->Keys().Find(token)) {
                key->Invoke();
            } else if (const auto* input = driver->Keys().FindTextInput(token)) {
                // The result is dropped here, so a refused text does not fail the test by itself;
                // tests that care about a refusal call EnterText directly.
                page->EnterText(input->prefix, std::u16string_view(token).substr(input->prefix.size()));
            } else {
                ADD_FAILURE() << "no key or input for " << word;
            }
        }
    }

    std::shared_ptr<platform::ListView> History() const {
        return platform::As<platform::ListView>(driver->Keys().FindElement(u"history"));
    }
    // Each format as "key|label|text".
    std::vector<std::string> Formats() const {
        // Keeps the page's own order, which the tests therefore check along with the texts.
        std::vector<std::string> formats;
        for (const auto& format : page->CopyFormats()) {
            formats.push_back(platform::ToUtf8(format.key + u"|" + format.label + u"|" + format.text));
        }
        return formats;
    }

    std::shared_ptr<ProgrammerPage> page;
    std::unique_ptr<PageDriver> driver;
    std::vector<std::string> notes;
    // Declared last, so it is destroyed first, while the notes its callback writes to and the page
    // still exist.
    platform::EventSubscription noted;
};

TEST_F(ProgrammerPageCopy, OffersTheValueInEveryBaseWithItsPrefix) {
    struct Case {
        const char* keys;
        std::vector<std::string> want;
    };
    // The prefixed texts give the bit pattern, so -1 in 8 bits is 0xFF; only the decimal line of
    // the last format carries a sign. Signedness therefore changes that line alone: 0x800 in 12
    // bits reads -2048 or 2048. Leading zeros are not written, so 0 has one digit in each base.
    const Case cases[] = {
        {"w8 paste:-1",
         {"x|Hex (0x…)|0xFF", "b|Binary (0b…)|0b11111111", "o|Octal (0o…)|0o377",
          "a|All four bases|0xFF\n-1\n0o377\n0b11111111"}},
        {"w8 unsigned paste:255",
         {"x|Hex (0x…)|0xFF", "b|Binary (0b…)|0b11111111", "o|Octal (0o…)|0o377",
          "a|All four bases|0xFF\n255\n0o377\n0b11111111"}},
        {"w12 paste:0x800",
         {"x|Hex (0x…)|0x800", "b|Binary (0b…)|0b100000000000", "o|Octal (0o…)|0o4000",
          "a|All four bases|0x800\n-2048\n0o4000\n0b100000000000"}},
        {"w12 unsigned hex paste:0x800",
         {"x|Hex (0x…)|0x800", "b|Binary (0b…)|0b100000000000", "o|Octal (0o…)|0o4000",
          "a|All four bases|0x800\n2048\n0o4000\n0b100000000000"}},
        {"w64 paste:-0x8000000000000000",
         {"x|Hex (0x…)|0x8000000000000000",
          "b|Binary (0b…)|0b1000000000000000000000000000000000000000000000000000000000000000",
          "o|Octal (0o…)|0o1000000000000000000000",
          "a|All four bases|0x8000000000000000\n-9223372036854775808\n0o1000000000000000000000\n"
          "0b1000000000000000000000000000000000000000000000000000000000000000"}},
        {"w64 unsigned paste:0xFFFFFFFFFFFFFFFF",
         {"x|Hex (0x…)|0xFFFFFFFFFFFFFFFF",
          "b|Binary (0b…)|0b1111111111111111111111111111111111111111111111111111111111111111",
          "o|Octal (0o…)|0o1777777777777777777777",
          "a|All four bases|0xFFFFFFFFFFFFFFFF\n18446744073709551615\n0o1777777777777777777777\n"
          "0b1111111111111111111111111111111111111111111111111111111111111111"}},
        {"0", {"x|Hex (0x…)|0x0", "b|Binary (0b…)|0b0", "o|Octal (0o…)|0o0", "a|All four bases|0x0\n0\n0o0\n0b0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        Run(c.keys);
        EXPECT_EQ(Formats(), c.want);
        // All cases share one page, so word, signedness, radix and value are put back for the
        // next.
        Run("w32 signed dec clear");
    }
}

// Whatever the page copies, pasted back in any base, is the value it was copied from.
TEST_F(ProgrammerPageCopy, EveryCopyPastesBackAsTheValue) {
    // Covers both signs and the edges of the word, down to one bit, where the only set bit is the
    // sign and the pattern 1 reads as -1.
    const char* const cases[] = {"w8 paste:-1",
                                 "w8 unsigned paste:255",
                                 "w12 unsigned hex paste:0x800",
                                 "w64 paste:-0x8000000000000000",
                                 "w1 paste:-1",
                                 "paste:0"};
    for (const char* keys : cases) {
        SCOPED_TRACE(keys);
        Run(keys);
        const std::vector<std::string> copied = Formats();
        for (const auto& format : page->CopyFormats()) {
            for (const char* base : {"hex", "dec", "oct", "bin"}) {
                SCOPED_TRACE(platform::ToUtf8(format.text) + " in " + base);
                // Clearing first means that a paste with no effect would leave 0 and be caught,
                // except in the case whose value is 0 anyway. The base changes how bare digits are
                // read, so the unprefixed decimal line is the hard part of this round trip.
                Run(std::string(base) + " clear");
                EXPECT_EQ(page->EnterText(u"paste:", format.text), std::nullopt);
                EXPECT_EQ(Formats(), copied);
            }
        }
        Run("w32 signed dec clear");
    }
}

TEST_F(ProgrammerPageCopy, LinesThatNameDifferentValuesAreRefused) {
    Run("5");
    // Three of the lines are 255 and the decimal one is 254. The whole text is refused, and the 5
    // entered before it stays.
    const auto refusal = page->EnterText(u"paste:", u"0xFF\n254\n0o377\n0b11111111");
    // Has to be an ASSERT, since the next line reads the optional.
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->Text(), u"the lines name different values");
    EXPECT_EQ(driver->Display(), "5");
}

TEST_F(ProgrammerPageCopy, OffersNothingOverAnError) {
    Run("7 / 0 =");
    EXPECT_TRUE(page->CopyFormats().empty());
    // A digit replaces the error with a number, and all four formats are back.
    Run("5");
    EXPECT_EQ(page->CopyFormats().size(), 4u);
}

TEST_F(ProgrammerPageCopy, ClearingTheHistoryEmptiesTheListAndKeepsTheRest) {
    EXPECT_FALSE(page->HasHistory());
    Run("2 * 3 = 1 0 + 1 =");
    EXPECT_TRUE(page->HasHistory());
    page->ClearHistory();
    EXPECT_FALSE(page->HasHistory());
    EXPECT_TRUE(History()->Items().empty());
    EXPECT_EQ(driver->Display(), "11");
    // If the recall were accepted there would be no message; the empty one put in its place then
    // fails the comparison without reading an empty optional.
    EXPECT_EQ(page->EnterText(u"recall:", u"1").value_or(platform::Message()).Text(),
              u"there is no such entry in the history");
    // New entries come as before.
    Run("+ 1 =");
    // The calculation went on from the 11 still on display, and the two cleared entries did not
    // return with the new one.
    EXPECT_THAT(History()->Items(), ElementsAre(u"11 + 1 = 12"));
}

TEST_F(ProgrammerPageCopy, TextsSayTheRadixTheyAreWrittenIn) {
    const auto radixOf = [&](std::u16string_view id) { return driver->Keys().FindElement(id)->DigitRadix(); };
    EXPECT_EQ(radixOf(u"display"), 10u);
    EXPECT_EQ(radixOf(u"hex"), 16u);
    EXPECT_EQ(radixOf(u"dec"), 10u);
    EXPECT_EQ(radixOf(u"oct"), 8u);
    EXPECT_EQ(radixOf(u"bin"), 2u);
    // Writes one entry in decimal and one in hexadecimal, then leaves the page in binary, so that
    // three radixes are in play at once.
    Run("1 0 + 1 = hex F F + 1 = bin");
    EXPECT_EQ(radixOf(u"display"), 2u);
    EXPECT_EQ(radixOf(u"expression"), 2u);
    // Each entry keeps the radix it was written in.
    EXPECT_THAT(History()->Items(), ElementsAre(u"FF + 1 = 100", u"10 + 1 = 11"));
    EXPECT_EQ(History()->ItemDigitRadix(0), 16u);
    EXPECT_EQ(History()->ItemDigitRadix(1), 10u);
    // An error on display is no number.
    Run("1 / 0 =");
    EXPECT_EQ(radixOf(u"display"), 0u);
}

TEST_F(ProgrammerPageCopy, ANarrowerWordThatChangesTheValueIsNoted) {
    struct Case {
        const char* keys;
        std::vector<std::string> want;
    };
    // What counts is the number and not the bits dropped. 300 is 12C and becomes 2C, which is 44.
    // FFFF cut to FF is still -1 when signed, and an unsigned 255 fits, but a signed 255 turns
    // into -1 and is noted.
    const Case cases[] = {
        {"w16 paste:300 w8", {"Value narrowed to 8 bits"}},
        // The same number in fewer bits is no narrowing; neither is a wider word.
        {"w16 paste:-1 w8", {}},
        {"w16 unsigned paste:255 w8", {}},
        {"w8 paste:-128 w64", {}},
        {"w16 paste:255 w8", {"Value narrowed to 8 bits"}},
        // From the box and the wN input too.
        {"paste:4096 w12", {"Value narrowed to 12 bits"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        // Notes pile up over the life of the fixture, so each case starts by dropping the earlier
        // ones.
        notes.clear();
        Run(c.keys);
        EXPECT_EQ(notes, c.want);
        Run("w32 signed clear");
    }
    notes.clear();
    Run("paste:70000");
    // Sets the box itself and not the wN input: 70000 is 11170 in hexadecimal, and 16 bits keep
    // 1170, which is 4464.
    platform::As<platform::NumberBox>(driver->Keys().FindElement(u"wordsize"))->Value(16);
    EXPECT_THAT(notes, ElementsAre("Value narrowed to 16 bits"));
}

TEST_F(ProgrammerPageCopy, RecallingAResultAWordCutIsNoted) {
    Run("w16 2 0 0 + 1 = 5 + 5 = w8");
    EXPECT_THAT(History()->Items(), ElementsAre(u"5 + 5 = 10", u"200 + 1 = 201"));
    notes.clear();
    // List items count from 0, so this is the older entry, 201. Its pattern C9 reads as -55 in
    // signed 8 bits.
    EXPECT_TRUE(History()->ClickItem(1));
    EXPECT_EQ(driver->Display(), "-55");
    EXPECT_THAT(notes, ElementsAre("Recalled value narrowed to 8 bits"));
    notes.clear();
    // The recall input counts from 1, so this is the newest entry, 10, which fits in 8 bits and
    // gives no note.
    EXPECT_FALSE(page->EnterText(u"recall:", u"1"));
    EXPECT_EQ(driver->Display(), "10");
    EXPECT_TRUE(notes.empty());
    // The entry kept its own word: in 16 bits again, it recalls whole.
    Run("w16");
    notes.clear();
    EXPECT_FALSE(page->EnterText(u"recall:", u"2"));
    EXPECT_EQ(driver->Display(), "201");
    EXPECT_TRUE(notes.empty());
}

}  // namespace
}  // namespace bexaro
