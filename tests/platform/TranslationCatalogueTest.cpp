// Translation turned on with a test catalogue (translation_test.po, compiled
// at build time), as a host turns it on: the user's language from the
// environment, the catalogue's words for the window's texts and the page's,
// a message's arguments put in place, plural forms by count, and values and
// numbers left as they are.

#include "platform/PageAutomation.h"
#include "platform/ShownText.h"
#include "platform/Translation.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace bexaro::platform {
namespace {

class TranslationCatalogueTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // As a German desktop sets it, numbers included.
        setenv("LANGUAGE", "de", 1);
        setenv("LC_ALL", "de_DE.UTF-8", 1);
        EnableTranslation(BEXARO_TEST_LOCALE_DIR);
    }
    void SetUp() override {
        if (TranslationLanguage().empty()) GTEST_SKIP() << "the locale de_DE.UTF-8 is not installed (locales-all)";
    }
};

TEST_F(TranslationCatalogueTest, TheCatalogueOfTheUsersLanguageIsInUse) {
    EXPECT_EQ(TranslationLanguage(), "de");
    EXPECT_STREQ(Tr("&View"), "&Ansicht");
    EXPECT_STREQ(Tr("a text the catalogue lacks"), "a text the catalogue lacks");
}

TEST_F(TranslationCatalogueTest, NumbersStayInTheCLocaleFormat) {
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    char number[16];
    std::snprintf(number, sizeof number, "%.1f", 1.5);
    EXPECT_STREQ(number, "1.5");
}

TEST_F(TranslationCatalogueTest, PageWordsAreTranslatedWithTheirArgumentsInPlace) {
    const auto value = [](std::u16string_view text) { return Message::Value(String(text)); };
    const Message unknown(u"unknown name '%1'", {value(u"zz")});
    struct Case {
        Message words;
        std::u16string shown;
    };
    const Case cases[] = {
        {Message(u"Divide by zero"), u"Division durch null"},
        {MarkupWords(u"Bit 12"), u"Bit Nr. 12"},
        {MarkupWords(u"64-bit word"), u"Wort mit 64 Bit"},
        // Words as an argument are translated in turn, and the translator may move them.
        {Message(u"%1 (column %2)", {unknown, value(u"3")}), u"Spalte 3: unbekannter Name „zz“"},
        // The count picks the form.
        {Message(u"too big for %1 bits", {value(u"1")}, 1), u"zu groß für 1 Bit (eins)"},
        {Message(u"too big for %1 bits", {value(u"3")}, 3), u"zu groß für 3 Bit (wenige)"},
        {Message(u"too big for %1 bits", {value(u"64")}, 64), u"zu groß für 64 Bit (viele)"},
        // A value is never looked up, whatever it reads, alone or as an argument.
        {value(u"Divide by zero"), u"Divide by zero"},
        {value(u"DEC"), u"DEC"},
        {Message(u"Bit %1", {value(u"DEC")}), u"Bit Nr. DEC"},
        // Markup numbers alone, or inside a word, are no arguments.
        {MarkupWords(u"12345"), u"12345"},
        {MarkupWords(u"Bit 0x1F"), u"Bit 0x1F"},
        {Message(u"unknown"), u"unknown"},
        {Message(), u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToUtf8(c.words.Text()));
        EXPECT_EQ(Translate(c.words), c.shown);
    }
    EXPECT_EQ(TranslateWord(u"DEC"), u"DEZ");
}

// A block says whether its text is words or a value; its text is never looked
// up to find out. A value comes back without a copy, however long.
TEST_F(TranslationCatalogueTest, ABlockShowsItsWordsTranslatedAndItsValuesAsTheyAre) {
    TextBlock label;
    label.Text(u"DEC");
    TextBlock display;
    display.ShowsValues(true);
    display.Notices({u"Divide by zero"});
    String translated;
    EXPECT_EQ(ShownText(label, translated), u"DEZ");
    for (const std::u16string_view text : {u"DEC", u"dec", u"Bit 12", u"%1"}) {
        display.Text(String(text));
        EXPECT_EQ(ShownText(display, translated), text);
    }
    display.Text(u"Divide by zero");
    EXPECT_EQ(ShownText(display, translated), u"Division durch null");
    display.Text(Message(u"Bit %1", {Message::Value(u"7")}));
    EXPECT_EQ(ShownText(display, translated), u"Bit Nr. 7");
    display.Text(String(100000, u'7'));
    translated.clear();
    EXPECT_EQ(ShownText(display, translated).data(), display.Text().data());
    EXPECT_TRUE(translated.empty());

    Button key;
    key.Content(u"dec");
    EXPECT_EQ(ShownContent(key), u"dez");
    key.ShowsValues(true);
    EXPECT_EQ(ShownContent(key), u"dec");
    key.Content(MarkupWords(u"64-bit word"));
    EXPECT_EQ(ShownContent(key), u"Wort mit 64 Bit");
}

TEST_F(TranslationCatalogueTest, PluralsFollowTheCatalogueRule) {
    EXPECT_STREQ(TrPlural("%1 more", "%1 more", 1), "noch %1 (eins)");
    EXPECT_STREQ(TrPlural("%1 more", "%1 more", 4), "noch %1 (wenige)");
    EXPECT_STREQ(TrPlural("%1 more", "%1 more", 11), "noch %1 (viele)");
}

TEST_F(TranslationCatalogueTest, ARefusalIsOneSentenceWithItsReasonTranslated) {
    EXPECT_EQ(RefusalNote(InputKind::Key, Message(u"too big for %1 bits", {Message::Value(u"8")}, 8)),
              u"Nicht angenommen: zu groß für 8 Bit (viele)");
    // Not in the test catalogue: English words in the German frame, never a mix within one.
    EXPECT_EQ(RefusalNote(InputKind::Paste, Message(u"no digits")), u"Not pasted: no digits");
    // A refused value stays as it was typed.
    EXPECT_EQ(RefusalNote(InputKind::Key, Message::Value(u"Divide by zero")), u"Nicht angenommen: Divide by zero");
}

}  // namespace
}  // namespace bexaro::platform
