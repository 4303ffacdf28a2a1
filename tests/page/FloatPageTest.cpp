// The float page as its markup builds it: every key is wired and answers to its
// token, the rows and fields show what the value is, the bit grid follows the
// format (enabled to its width, its fields told apart by their accent), the
// trace names every field, the copy formats give the value's texts, and what
// it keeps comes back on a new page handed the same section, a damaged record
// costing itself alone.

#include "page/FloatPage.h"

#include "platform/ApplicationData.h"
#include "platform/ListView.h"
#include "platform/StateFileFormat.h"
#include "platform/ToggleButton.h"
#include "platform/Window.h"
#include "support/PageDriver.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <map>

namespace bexaro {
namespace {

using platform::String;
using platform::ToUtf8;
using testing::PageDriver;

// A page on its first arrival, as the frame brings it, with its keys.
struct ShownPage {
    // The section is handed over before the arrival and the driver is made last, over a page that
    // has already arrived. The default null section suits the tests that have no saved state to
    // show.
    explicit ShownPage(std::shared_ptr<platform::ApplicationDataContainer> section = nullptr)
        : page(std::make_shared<FloatPage>()) {
        page->KeepStateIn(std::move(section));
        page->OnNavigatedTo(platform::NavigationEventArgs{});
        driver = std::make_unique<PageDriver>(page);
    }
    // The id must name a text block on the page, since the looked-up element is used without a
    // check.
    std::string Text(std::u16string_view id) const {
        return platform::ToUtf8(platform::As<platform::TextBlock>(driver->Keys().FindElement(id))->Text());
    }
    // Grid bits, formats, roundings and flags are all toggle buttons, so this one lookup serves
    // them all. It goes through FindElement, which also reaches the flags that Find does not give
    // as keys.
    std::shared_ptr<platform::ToggleButton> Toggle(std::u16string_view id) const {
        return platform::As<platform::ToggleButton>(driver->Keys().FindElement(id));
    }
    std::deque<String> History() const {
        return platform::As<platform::ListView>(driver->Keys().FindElement(u"history"))->Items();
    }
    // Enters a text input as a key script does: "bits:7F800001".
    std::optional<platform::Message> Enter(std::u16string_view token) {
        // Inputs with an empty prefix are skipped here because every token starts with the empty
        // string, and one listed early would swallow "bits:7F800001" whole. With the prefix
        // "bits:" matched, the page is given "7F800001".
        for (const auto& input : page->TextInputs()) {
            if (!input.prefix.empty() && token.starts_with(input.prefix))
                return page->EnterText(input.prefix, token.substr(input.prefix.size()));
        }
        // A token that no prefix begins goes in whole. As above, an empty result means the text
        // was taken, and a message is the reason it was refused.
        return page->EnterText(u"", token);
    }

    std::shared_ptr<FloatPage> page;
    // Declared after the page, so it is destroyed first.
    std::unique_ptr<PageDriver> driver;
};

// The trace's fields, as text.
struct Fields : platform::StateWriter {
    // The three overloads turn every kind of field into text under its name, so a whole trace can
    // be compared as one map. A name written twice keeps its last value.
    void Field(std::string_view name, const String& text) override { values[std::string(name)] = ToUtf8(text); }
    void Field(std::string_view name, bool value) override { values[std::string(name)] = value ? "true" : "false"; }
    void Field(std::string_view name, int64_t value) override { values[std::string(name)] = std::to_string(value); }
    std::map<std::string, std::string> values;
};

class FloatPageTest : public ::testing::Test {
protected:
    // Runs before each test body, so every page is built with a new current window and nothing set
    // on an earlier one carries over.
    void SetUp() override { platform::Window::Current(std::make_shared<platform::Window>()); }
};

TEST_F(FloatPageTest, EveryKeyAnswersToItsToken) {
    ShownPage shown;
    // Finding a key is enough here; none is pressed. For the grid, bit0 and bit63 stand for its
    // two ends.
    for (const char* token :
         {"0",    "9",    ".",    "exp", "neg",  "back",   "ce",       "clear", "+",    "-",   "*",
          "/",    "=",    "sqrt", "abs", "rint", "nextup", "nextdown", "f16",   "bf16", "f32", "f64",
          "e5m2", "e4m3", "rne",  "rna", "rtz",  "rup",    "rdn",      "bit0",  "bit63"}) {
        SCOPED_TRACE(token);
        EXPECT_NE(shown.driver->Keys().Find(platform::FromUtf8(token)), nullptr);
    }
    // The flags show a state: no key presses them.
    for (const char* flag : {"invalid", "divbyzero", "overflow", "underflow", "inexact"}) {
        SCOPED_TRACE(flag);
        EXPECT_EQ(shown.driver->Keys().Find(platform::FromUtf8(flag)), nullptr);
    }
}

TEST_F(FloatPageTest, TheRowsAndFieldsShowTheValue) {
    struct Case {
        const char* keys;
        const char* exact;
        const char* hexFloat;
        const char* bits;
        const char* sign;
        const char* exponent;
        const char* unbiased;
        const char* fraction;
        const char* kind;
    };
    // In f32, 0.1 is 3DCCCCCD: the exponent field is 7B, or 123, less the bias of 127 gives -4,
    // and the low 23 bits are 4CCCCD. A subnormal has exponent field 0 but shows -126, the scale
    // it is read at, while zero and infinity show a dash. In e4m3, 7E has all four exponent bits
    // set and is still a normal number: 15 - 7 = 8 and 1.75 * 256 = 448.
    const Case cases[] = {
        {"0 . 1", "0.100000001490116119384765625", "0x1.99999ap-4", "3DCCCCCD", "0", "123", "-4", "4CCCCD", "normal"},
        {"1 neg", "-1", "-0x1p+0", "BF800000", "1", "127", "0", "000000", "normal"},
        {"0 nextup",
         "1.40129846432481707092372958328991613128026194187651577175706828388979108268586060148663818836212158203125e-"
         "45",
         "0x0.000002p-126", "00000001", "0", "0", "-126", "000001", "subnormal"},
        {"0 neg", "-0", "-0x0p+0", "80000000", "1", "0", "–", "000000", "zero"},
        {"1 / 0 =", "inf", "inf", "7F800000", "0", "255", "–", "000000", "infinity"},
        {"f16 6 5 5 0 4", "65504", "0x1.ffcp+15", "7BFF", "0", "30", "15", "3FF", "normal"},
        {"e4m3 4 4 8", "448", "0x1.cp+8", "7E", "0", "15", "8", "6", "normal"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        // A new page for each case, so a format key such as f16 does not reach the cases after it.
        ShownPage shown;
        shown.driver->Press(c.keys);
        EXPECT_EQ(shown.Text(u"exact"), c.exact);
        EXPECT_EQ(shown.Text(u"hexfloat"), c.hexFloat);
        EXPECT_EQ(shown.Text(u"bits"), c.bits);
        EXPECT_EQ(shown.Text(u"sign"), c.sign);
        // The exponent field is shown in decimal, the fraction in hex padded to its width: six
        // digits for 23 bits, three for 10, one for 3.
        EXPECT_EQ(shown.Text(u"exponent"), c.exponent);
        EXPECT_EQ(shown.Text(u"unbiased"), c.unbiased);
        EXPECT_EQ(shown.Text(u"fraction"), c.fraction);
        EXPECT_EQ(shown.Text(u"class"), c.kind);
    }
}

TEST_F(FloatPageTest, TheBitGridFollowsTheFormat) {
    struct Case {
        const char* format;
        unsigned width;
        unsigned fractionBits;
    };
    // The widths go down, up, down and up again on one page, so bits must be enabled again as well
    // as disabled when the format changes.
    const Case cases[] = {{"f32", 32, 23}, {"f16", 16, 10}, {"f64", 64, 52}, {"e4m3", 8, 3}, {"bf16", 16, 7}};
    ShownPage shown;
    using platform::Accent;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        shown.driver->Press(c.format);
        for (unsigned bit = 0; bit < 64; ++bit) {
            SCOPED_TRACE(bit);
            const auto key = shown.Toggle(platform::FromUtf8("bit" + std::to_string(bit)));
            EXPECT_EQ(key->IsEnabled(), bit < c.width);
            // The width is tested first, because bits beyond it are also at or above fractionBits.
            // For f16, bit 15 is the sign (First), 14 to 10 the exponent (Second), 9 to 0 the
            // fraction (Third), and 16 to 63 have no accent.
            const Accent want = bit >= c.width          ? Accent::None
                                : bit == c.width - 1    ? Accent::First
                                : bit >= c.fractionBits ? Accent::Second
                                                        : Accent::Third;
            EXPECT_EQ(key->Accent(), want);
        }
    }
    // A custom layout from the key script and from the boxes alike.
    EXPECT_FALSE(shown.Enter(u"e3m4"));
    // e3m4 is 1 + 3 + 4 = 8 bits wide: bit 7 is the sign, 6 to 4 the exponent and 3 to 0 the
    // fraction.
    EXPECT_TRUE(shown.Toggle(u"bit7")->IsEnabled());
    EXPECT_FALSE(shown.Toggle(u"bit8")->IsEnabled());
    EXPECT_EQ(shown.Toggle(u"bit7")->Accent(), platform::Accent::First);
    EXPECT_EQ(shown.Toggle(u"bit4")->Accent(), platform::Accent::Second);
    EXPECT_EQ(shown.Toggle(u"bit3")->Accent(), platform::Accent::Third);
    auto fraction = platform::As<platform::NumberBox>(shown.driver->Keys().FindElement(u"fractionbits"));
    // Only the fraction box is set, so the exponent keeps the 3 bits the token gave it. The layout
    // becomes 1 + 3 + 10 = 14 bits, with bit 13 on top.
    fraction->Value(10);
    Fields fields;
    shown.page->Describe(fields);
    EXPECT_EQ(fields.values["format"], "e3m10");
    EXPECT_TRUE(shown.Toggle(u"bit13")->IsEnabled());
    EXPECT_FALSE(shown.Toggle(u"bit14")->IsEnabled());
}

TEST_F(FloatPageTest, ABitFlipShowsInTheGridAndTheDisplay) {
    ShownPage shown;
    // A new page is f32 at zero. Setting all eight exponent bits over an empty fraction gives
    // 7F800000, which is infinity.
    shown.driver->Press("bit30 bit29 bit28 bit27 bit26 bit25 bit24 bit23");
    EXPECT_EQ(shown.driver->Display(), "inf");
    EXPECT_TRUE(shown.Toggle(u"bit23")->IsChecked());
    EXPECT_FALSE(shown.Toggle(u"bit22")->IsChecked());
    // Clearing the lowest exponent bit leaves 7F000000: field 254, less 127, is 2 to the power
    // 127.
    shown.driver->Press("bit23");
    EXPECT_EQ(shown.driver->Display(), "1.7014118e+38");
    EXPECT_FALSE(shown.Toggle(u"bit23")->IsChecked());
}

TEST_F(FloatPageTest, TheTraceNamesEveryField) {
    ShownPage shown;
    shown.driver->Press("f64 0 . 1 +");
    Fields fields;
    // The page must report that it described itself before the fields are worth comparing.
    ASSERT_TRUE(shown.page->Describe(fields));
    const std::map<std::string, std::string> want = {
        {"page", "float"},
        {"display", "0.1"},
        {"expression", "0.1 +"},
        {"format", "f64"},
        {"rounding", "rne"},
        {"value", "0.1"},
        {"exact", "0.1000000000000000055511151231257827021181583404541015625"},
        {"hexfloat", "0x1.999999999999ap-4"},
        {"bits", "3FB999999999999A"},
        {"sign", "0"},
        {"exponent", "1019"},
        {"fraction", "999999999999A"},
        {"class", "normal"},
        {"invalid", "false"},
        {"divbyzero", "false"},
        {"overflow", "false"},
        {"underflow", "false"},
        {"inexact", "true"},
        {"enabled", "0123456789"},
    };
    // The maps are compared whole, so a field added to the trace or dropped from it fails here as
    // well as a wrong value.
    EXPECT_EQ(fields.values, want);
}

TEST_F(FloatPageTest, TheFlagsLightAsTheLastStepRaisedThem) {
    {
        // The format keys convert once: the layout boxes that follow them
        // neither convert again nor take the conversion's flags away.
        ShownPage shown;
        shown.driver->Press("f64 0 . 1 f32");
        // Going from 52 fraction bits to 23 drops set bits of 0.1, which raises inexact. A second
        // conversion, f32 to f32, would be exact and would put the flag out.
        EXPECT_TRUE(shown.Toggle(u"inexact")->IsChecked());
        EXPECT_EQ(shown.Text(u"bits"), "3DCCCCCD");
    }
    ShownPage shown;
    shown.driver->Press("1 / 0 =");
    EXPECT_TRUE(shown.Toggle(u"divbyzero")->IsChecked());
    EXPECT_FALSE(shown.Toggle(u"inexact")->IsChecked());
    // Flags do not add up over steps: abs raises nothing, so the division's flag goes out.
    shown.driver->Press("abs");
    EXPECT_FALSE(shown.Toggle(u"divbyzero")->IsChecked());
    // The rounding keys exclude one another, so choosing rtz releases rne, which a new page starts
    // with.
    shown.driver->Press("rtz");
    EXPECT_TRUE(shown.Toggle(u"rtz")->IsChecked());
    EXPECT_FALSE(shown.Toggle(u"rne")->IsChecked());
}

TEST_F(FloatPageTest, CopyFormatsGiveTheValuesTexts) {
    ShownPage shown;
    shown.driver->Press("0 . 1");
    std::map<std::string, std::string> texts;
    // Gathered by key, so the order in which the page lists its formats does not matter.
    for (const auto& format : shown.page->CopyFormats()) texts[ToUtf8(format.key)] = ToUtf8(format.text);
    EXPECT_EQ(texts["e"], "0.100000001490116119384765625");
    EXPECT_EQ(texts["x"], "0x1.99999ap-4");
    EXPECT_EQ(texts["b"], "3DCCCCCD");
    EXPECT_EQ(texts["a"], "0.100000001490116119384765625\n0x1.99999ap-4\n3DCCCCCD");
}

TEST_F(FloatPageTest, TextInputsAreTakenOrRefusedWithTheirReason) {
    struct Case {
        const char* token;
        const char* refusal;  // empty when taken
        const char* display;
    };
    // 0x1.8p3 is 1.5 * 8 = 12. The pattern 100000000 needs 33 bits and is refused for f32 rather
    // than cut. For "1+" the column counts from 1 and points just past the end of the text.
    const Case cases[] = {
        {"1.5e3", "", "1.5e3"},
        {"paste:0x1.8p3", "", "12"},
        {"paste:pi", "not a number", "0"},
        {"bits:3f800000", "", "1"},
        {"bits:100000000", "not a pattern of 32 bits", "0"},
        {"recall:1", "there is no such entry in the history", "0"},
        {"expr:1/3", "", "0.33333334"},
        {"expr:1+", "expected a number or '(' (column 3)", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.token);
        // Each page starts at 0 with an empty history, so recall:1 has nothing to find and a
        // refused input leaves the display at 0.
        ShownPage shown;
        const auto refusal = shown.Enter(platform::FromUtf8(c.token));
        EXPECT_EQ(refusal ? ToUtf8(refusal->Text()) : "", c.refusal);
        EXPECT_EQ(shown.driver->Display(), c.display);
    }
}

class FloatPageState : public FloatPageTest {
protected:
    // Each call makes a new store over the same files, as the next run would. It replaces the
    // store in data, so a test flushes the old one before opening again.
    std::shared_ptr<platform::ApplicationDataContainer> OpenStore() {
        data = std::make_shared<platform::ApplicationData>();
        data->UseFiles(directory.Path() / "state", directory.Path() / "config");
        // On a second opening this gives the section with the values read back from the files, not
        // an empty one.
        return data->LocalState()->CreateContainer(u"Float");
    }
    // A section on its own, with no store or files behind it, filled before the page sees it.
    static std::shared_ptr<platform::ApplicationDataContainer> Holding(const platform::PropertyMap& values) {
        auto section = std::make_shared<platform::ApplicationDataContainer>(u"Float");
        section->Values().Load(values);
        return section;
    }

    // Declared before data, so the store is released before the directory object is destroyed.
    testing::TemporaryDirectory directory;
    std::shared_ptr<platform::ApplicationData> data;
};

TEST_F(FloatPageState, ThePageComesBackAsItWasLeft) {
    {
        ShownPage before(OpenStore());
        // Rounded up in f16, 1/3 is 1366/4096 = 0.33349609375, where the nearest would be
        // 1365/4096. The root is then taken in f64 toward zero, so the two results differ in both
        // format and rounding.
        before.driver->Press("f16 rup 1 / 3 = f64 rtz 2 sqrt");
        // Checked before the flush, so a wrong result is not mistaken for a failure to restore.
        // Rounding to nearest would show 1.4142135623730951.
        ASSERT_EQ(before.driver->Display(), "1.414213562373095");
        data->Flush();
    }
    ShownPage after(OpenStore());
    EXPECT_EQ(after.driver->Display(), "1.414213562373095");
    EXPECT_TRUE(after.Toggle(u"f64")->IsChecked());
    EXPECT_TRUE(after.Toggle(u"rtz")->IsChecked());
    // The flags are the last step's: none has been taken since the start.
    EXPECT_FALSE(after.Toggle(u"inexact")->IsChecked());
    // Only the division, ended by "=", made an entry; the square root left none.
    ASSERT_EQ(after.History().size(), 1u);
    EXPECT_EQ(ToUtf8(after.History().front()), "1 ÷ 3 = 0.3335");
    // The entry keeps its own format: recalled, it is converted to this one.
    EXPECT_FALSE(after.Enter(u"recall:1"));
    // The f16 result shows as 0.3335 in its own format, but f64 holds it exactly and needs all its
    // digits to tell it from its neighbours.
    EXPECT_EQ(after.driver->Display(), "0.33349609375");
}

TEST_F(FloatPageState, ADamagedValueFallsBackAlone) {
    using platform::Record;
    using platform::RecordList;
    // Only the format and the first entry are usable. 1FF needs nine bits where e4m3 has eight;
    // the other entries have a pattern that is not hex, an unknown format, and no text.
    ShownPage shown(Holding({
        {u"Format", String(u"e4m3")},
        {u"Rounding", String(u"sideways")},
        {u"Value", String(u"1FF")},  // wider than the format
        {u"History",
         RecordList{
             Record{{u"text", String(u"1 + 1")}, {u"pattern", String(u"40")}, {u"format", String(u"e4m3")}},
             Record{{u"text", String(u"lost")}, {u"pattern", String(u"zz")}, {u"format", String(u"e4m3")}},
             Record{{u"text", String(u"lost")}, {u"pattern", String(u"1")}, {u"format", String(u"f128")}},
             Record{{u"pattern", String(u"1")}, {u"format", String(u"f16")}},
         }},
    }));
    EXPECT_TRUE(shown.Toggle(u"e4m3")->IsChecked());
    EXPECT_TRUE(shown.Toggle(u"rne")->IsChecked());
    // The value that is too wide is dropped for zero, not cut to its low eight bits.
    EXPECT_EQ(shown.driver->Display(), "0");
    ASSERT_EQ(shown.History().size(), 1u);
    // The record holds no result: it is read from the pattern, where 40 in e4m3 has exponent field
    // 8, less 7, and an empty fraction, which is 2.
    EXPECT_EQ(ToUtf8(shown.History().front()), "1 + 1 = 2");
}

}  // namespace
}  // namespace bexaro
