// Translation turned on with a test catalogue (translation_test.po, compiled
// at build time), as a host turns it on: the user's language from the
// environment, the catalogue's words for the window's texts and the page's,
// values lifted out of a page's text and put back, plural forms by count, and
// numbers left as they are.

#include "platform/PageAutomation.h"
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

TEST_F(TranslationCatalogueTest, PageTextsAreLookedUpAsTheirWording) {
    struct Case {
        std::u16string text;
        std::u16string shown;
    };
    const Case cases[] = {
        {u"Divide by zero", u"Division durch null"},
        {u"Bit 12", u"Bit Nr. 12"},
        {u"64-bit word", u"Wort mit 64 Bit"},
        {u"unknown name 'zz' (column 3)", u"Spalte 3: unbekannter Name „zz“"},
        // The first number is the count that picks the form.
        {u"too big for 1 bits", u"zu groß für 1 Bit (eins)"},
        {u"too big for 3 bits", u"zu groß für 3 Bit (wenige)"},
        {u"too big for 64 bits", u"zu groß für 64 Bit (viele)"},
        // Numbers are no messages, nor are numbers inside a word values.
        {u"12345", u"12345"},
        {u"-7", u"-7"},
        {u"1 and 2", u"1 and 2"},
        {u"Bit 0x1F", u"Bit 0x1F"},
        {u"unknown", u"unknown"},
        {u"", u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToUtf8(c.text));
        EXPECT_EQ(DisplayText(c.text), c.shown);
    }
}

TEST_F(TranslationCatalogueTest, ALongTextIsShownAsItIsWithoutACopy) {
    const String display(100000, u'7');
    String translated;
    const std::u16string_view shown = DisplayText(display, translated);
    EXPECT_EQ(shown.data(), display.data());
    EXPECT_TRUE(translated.empty());
}

TEST_F(TranslationCatalogueTest, PluralsFollowTheCatalogueRule) {
    EXPECT_STREQ(TrPlural("%1 more", "%1 more", 1), "noch %1 (eins)");
    EXPECT_STREQ(TrPlural("%1 more", "%1 more", 4), "noch %1 (wenige)");
    EXPECT_STREQ(TrPlural("%1 more", "%1 more", 11), "noch %1 (viele)");
}

TEST_F(TranslationCatalogueTest, ARefusalIsOneSentenceWithItsReasonTranslated) {
    EXPECT_EQ(RefusalNote(InputKind::Key, u"too big for 8 bits"), u"Nicht angenommen: zu groß für 8 Bit (viele)");
    // Not in the test catalogue: English words in the German frame, never a mix within one.
    EXPECT_EQ(RefusalNote(InputKind::Paste, u"no digits"), u"Not pasted: no digits");
}

}  // namespace
}  // namespace bexaro::platform
